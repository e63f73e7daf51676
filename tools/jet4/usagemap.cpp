/*
 * Builds an inline usage map: a zero type byte, a 32-bit first page of 0, then a bitmap from byte
 * 5. Page 10 sets bit 2 of byte 6.
 */
#include "usagemap.h"

#include "constants.h"
#include "jet4writer.h"

namespace jet4 {

Bytes inlineUsageMap(const std::vector<std::uint32_t> &pages)
{
    Bytes map(kUsageMapSize, 0);
    map[0] = 0x00;         // inline
    set32(&map[1], 0);     // first page covered
    for (auto page : pages) {
        if (page >= kUsageMapBitmap * 8) throw Error("page " + std::to_string(page) + " lies beyond the usage map");
        map[5 + page / 8] |= std::uint8_t(1u << (page % 8));
    }
    return map;
}

} // namespace jet4
