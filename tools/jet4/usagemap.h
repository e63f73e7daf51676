// Usage maps: which pages a table owns, which have room, which are free.
#pragma once

#include "bytes.h"

#include <vector>

namespace jet4 {

// An inline usage map (type 0) starting at page 0, with a bit set for each
// page listed.
Bytes inlineUsageMap(const std::vector<std::uint32_t> &pages);

} // namespace jet4
