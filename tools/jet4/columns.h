// Columns as the file describes them, and where each sits in a row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jet4 {

struct ColumnDef {
    std::u16string name;
    std::uint8_t type;       // TypeCode
    std::uint16_t length;    // bytes: text 2 x characters, memo/OLE 0
    std::uint8_t flags;      // kColFixed, kColNullable, kColSystem
    bool compressed = false; // text: Unicode compression allowed
};

struct ColumnPlace {
    bool fixed;
    std::uint16_t fixedOffset; // within the fixed area
    std::uint16_t varIndex;    // within the variable offset table (fixed: variable columns before it)
};

struct ColumnLayout {
    std::vector<ColumnPlace> places;
    std::uint16_t fixedSize = 0;
    std::uint16_t varCount = 0;
};

bool isFixedType(std::uint8_t type);
bool isLongValueType(std::uint8_t type);

// Fixed columns get offsets in column order with no padding (booleans live
// in the null mask and take none); variable columns are numbered in order.
ColumnLayout layoutColumns(const std::vector<ColumnDef> &columns);

// Ordinary columns of a user table.
ColumnDef textColumn(const std::u16string &name, std::uint16_t characters, bool compressed = true);
ColumnDef fixedColumn(const std::u16string &name, std::uint8_t type);

} // namespace jet4
