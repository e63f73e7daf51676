// The bounds that the reading process tesmarin-mdbread sets on itself: it
// ends with the program that started it, and its memory and processor time
// are limited, whatever the file makes the library do.
#pragma once

#include <sys/resource.h>

namespace platform {

// Address space of the reading process. Reading the real table takes some
// 4 MB. The program itself takes some 40 MB while it reads (some 110 MB
// once it holds the largest reply it takes in, when the reading process has
// ended), so the two together stay under 200 MB.
constexpr rlim_t kReaderMemory = 64ull * 1024 * 1024;
// Processor time of the reading process, beyond the program's own deadline.
constexpr rlim_t kReaderSeconds = 10;

// Sets the bounds. False when the program that started this process has
// already ended, in which case the process should end too.
bool boundReadingProcess();

} // namespace platform
