/*
 * Lays rows out on fixed-size data pages, where each row costs its bytes plus a 2-byte offset slot
 * after the header. fillPages groups rows greedily, in order, and dataPage writes one group: rows
 * packed backwards from the page end, their offsets in slot order.
 */
#include "datapage.h"

#include "constants.h"
#include "jet4writer.h"

#include <cstring>

namespace jet4 {

namespace {

std::size_t used(const std::vector<Bytes> &rows)
{
    std::size_t n = kDataPageHeader;
    for (const auto &r : rows) n += 2 + r.size();
    return n;
}

} // namespace

std::size_t dataPageFree(const std::vector<Bytes> &rows) { return kPageSize - used(rows); }

std::vector<std::vector<Bytes>> fillPages(const std::vector<Bytes> &rows)
{
    std::vector<std::vector<Bytes>> pages;
    std::size_t room = 0;
    for (const auto &r : rows) {
        // A new page starts when none exists yet, when the row and its slot do not fit in the room
        // left, or when the page already holds kMaxRowsPerPage rows.
        if (pages.empty() || room < r.size() + 2 || pages.back().size() >= kMaxRowsPerPage) {
            pages.emplace_back();
            room = kPageSize - kDataPageHeader;
        }
        pages.back().push_back(r);
        room -= r.size() + 2;
    }
    return pages;
}

Bytes dataPage(std::uint32_t owner, const std::vector<Bytes> &rows)
{
    if (used(rows) > kPageSize || rows.size() > kMaxRowsPerPage) throw Error("rows do not fit on one data page");
    Bytes page(kPageSize, 0);
    page[0] = kPageData;
    page[1] = 0x01;
    set16(&page[2], std::uint16_t(dataPageFree(rows)));
    set32(&page[4], owner);
    set16(&page[12], std::uint16_t(rows.size()));
    std::size_t end = kPageSize;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first row ends at the page's last byte; each later row sits just before the one
        // written before it.
        end -= rows[i].size();
        std::memcpy(page.data() + end, rows[i].data(), rows[i].size());
        set16(&page[kDataPageHeader + 2 * i], std::uint16_t(end));
    }
    return page;
}

} // namespace jet4
