#include "readerbounds.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace platform {

bool boundReadingProcess()
{
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A program that ended just before the signal was armed sends none.
    if (::getppid() != parent)
        return false;
    // Checkers that keep shadow memory need far more address space.
#if !defined(__SANITIZE_ADDRESS__)
    if (!RUNNING_ON_VALGRIND) {
        const rlimit memory{kReaderMemory, kReaderMemory};
        ::setrlimit(RLIMIT_AS, &memory);
    }
#endif
    const rlimit cpu{kReaderSeconds, kReaderSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // Ended by a limit, it leaves no core file in the user's folder.
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    return true;
}

} // namespace platform
