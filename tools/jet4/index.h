// Indexes: their entries in the table definition, their keys and their
// leaf pages. The writer indexes only the system tables, as the engine does
// in a new file; every index fits on one leaf page.
#pragma once

#include "bytes.h"

#include <string>
#include <vector>

namespace jet4 {

struct IndexDef {
    std::u16string name;
    std::vector<std::uint16_t> columns; // ascending
    std::uint8_t flags;                 // kIndexUnique, kIndexIgnoreNulls, kIndexRequired
    bool primaryKey = false;
};

// Key of a Long column, ascending.
Bytes longKey(std::int32_t v);

// Whether the writer knows the sort code of a character in the "General"
// order: the printable ASCII characters U+0020..U+007E.
bool hasSortCode(char16_t c);

// Key of a Text column in the "General" sort order, ascending. Throws Error
// for a character without a known sort code.
Bytes textKey(const std::u16string &s);

// The index parts of a table definition, for indexes in real-index order.
// `maps` and `leafPages` give each index's usage map and its leaf page,
// `keys` each index's keys, one per row.
struct IndexSections {
    Bytes slots, realIndexes, logicalIndexes, names;
};
IndexSections encodeIndexes(const std::vector<IndexDef> &indexes, const std::vector<std::uint32_t> &maps,
                            const std::vector<std::uint32_t> &leafPages, const std::vector<std::vector<Bytes>> &keys);

// A leaf page of the table whose definition starts on `tablePage`, holding
// `entries` (key then row pointer) in ascending order.
Bytes leafPage(std::uint32_t tablePage, std::vector<Bytes> entries);

// The row pointer as index entries store it: page big-endian, then the row.
Bytes entryPointer(std::uint32_t page, std::uint8_t row);

} // namespace jet4
