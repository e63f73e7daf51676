// Data pages: rows stored from the end of the page towards its header.
#pragma once

#include "bytes.h"

#include <vector>

namespace jet4 {

// Splits rows, in order, into groups that each fit on one data page.
std::vector<std::vector<Bytes>> fillPages(const std::vector<Bytes> &rows);

// A data page of `owner` (a table's first tdef page, 0 for usage maps)
// holding `rows` in order.
Bytes dataPage(std::uint32_t owner, const std::vector<Bytes> &rows);

// Free bytes left on a data page holding `rows`.
std::size_t dataPageFree(const std::vector<Bytes> &rows);

} // namespace jet4
