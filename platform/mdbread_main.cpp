// tesmarin-mdbread PATH TABLE
// Reads one table and writes it to standard output in the form of
// tableprotocol.h. Runs as a separate process so that a damaged file can
// only take this process down; it bounds its own memory and time, and ends
// with the program.
#include "mdbtable.h"
#include "readerbounds.h"
#include "tableprotocol.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::string &bytes)
{
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    while (left) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH TABLE\n", argv[0]);
        return 2;
    }
    if (!platform::boundReadingProcess())
        return 5;
    // The library may print; keep our channel to ourselves.
    const int out = ::dup(STDOUT_FILENO);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (out < 0 || devnull < 0)
        return 3;
    ::dup2(devnull, STDOUT_FILENO);
    ::close(devnull);

    const platform::TableData table = platform::readTable(argv[1], argv[2]);
    return writeAll(out, platform::encodeTable(table)) ? 0 : 4;
}
