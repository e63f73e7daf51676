// Table definition ("tdef") pages.
#pragma once

#include "bytes.h"
#include "columns.h"

#include <vector>

namespace jet4 {

struct TableDefinition {
    bool system = false;
    std::vector<ColumnDef> columns;
    std::uint32_t rowCount = 0;
    std::uint32_t ownedMap = 0; // row pointer to the map of the pages holding rows
    std::uint32_t freeMap = 0;  // row pointer to the map of pages with room

    // Indexes, already encoded: one 12-byte slot and one 52-byte block per
    // real index, one 28-byte block per logical index, then the names.
    std::uint32_t realIndexCount = 0;
    std::uint32_t logicalIndexCount = 0;
    Bytes indexSlots, realIndexes, logicalIndexes, indexNames;

    // Usage maps of each memo/OLE column.
    struct LongValueMaps {
        std::uint16_t column;
        std::uint32_t ownedMap, freeMap;
    };
    std::vector<LongValueMaps> longValueMaps;
};

// The whole definition as one run of bytes, laid out as on its first page
// (the page header fields are filled in by splitTableDefinition).
Bytes encodeTableDefinition(const TableDefinition &def);

// How many pages the definition needs.
std::size_t tableDefinitionPages(const Bytes &encoded);

// The definition cut into pages; `pages` are their page numbers, in order.
std::vector<Bytes> splitTableDefinition(const Bytes &encoded, const std::vector<std::uint32_t> &pages);

} // namespace jet4
