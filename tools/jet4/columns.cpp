/*
 * Classifies column types as fixed or variable, gives each column its place in a row, and makes
 * the definitions of ordinary text and fixed columns.
 */
#include "columns.h"

#include "constants.h"

namespace jet4 {

bool isFixedType(std::uint8_t type)
{
    switch (type) {
    case kTypeBoolean: case kTypeByte: case kTypeInt: case kTypeLong: case kTypeDouble: case kTypeDateTime:
        return true;
    default:
        return false;
    }
}

bool isLongValueType(std::uint8_t type) { return type == kTypeMemo || type == kTypeOle; }

ColumnLayout layoutColumns(const std::vector<ColumnDef> &columns)
{
    ColumnLayout layout;
    for (const auto &c : columns) {
        if (isFixedType(c.type)) {
            const bool takesSpace = c.type != kTypeBoolean;
            // The engine notes how many variable columns come before.
            layout.places.push_back({true, std::uint16_t(takesSpace ? layout.fixedSize : 0), layout.varCount});
            if (takesSpace) layout.fixedSize = std::uint16_t(layout.fixedSize + c.length);
        } else {
            layout.places.push_back({false, 0, layout.varCount++});
        }
    }
    return layout;
}

ColumnDef textColumn(const std::u16string &name, std::uint16_t characters, bool compressed)
{
    // The length is in bytes of UTF-16, so 255 characters give 510.
    return {name, kTypeText, std::uint16_t(characters * 2), kColNullable, compressed};
}

ColumnDef fixedColumn(const std::u16string &name, std::uint8_t type)
{
    std::uint16_t length = 0;
    switch (type) {
    case kTypeBoolean: case kTypeByte: length = 1; break;
    case kTypeInt: length = 2; break;
    case kTypeLong: length = 4; break;
    // Double, DateTime and any other type passed in get 8 bytes.
    default: length = 8; break;
    }
    return {name, type, length, std::uint8_t(kColFixed | kColNullable), false};
}

} // namespace jet4
