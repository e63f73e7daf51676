/*
 * Builds the byte image of one table row, and encodes single Long, Int and Double values. packRow
 * checks that there is one Cell per column. It then writes the column count, a zeroed fixed area
 * that the fixed cells fill, the variable cells in varIndex order, the offset table in reverse,
 * the variable count and a null mask. Last, it enforces the row size limit.
 */
#include "row.h"

#include "constants.h"
#include "jet4writer.h"

#include <algorithm>

namespace jet4 {

Bytes encodeLong(std::int32_t v)
{
    Bytes b;
    put32(b, std::uint32_t(v));
    return b;
}

Bytes encodeInt(std::int16_t v)
{
    Bytes b;
    put16(b, std::uint16_t(v));
    return b;
}

Bytes encodeDouble(double v)
{
    Bytes b;
    putDouble(b, v);
    return b;
}

Bytes packRow(const std::vector<ColumnDef> &columns, const ColumnLayout &layout, const std::vector<Cell> &cells)
{
    if (cells.size() != columns.size()) throw Error("row has " + std::to_string(cells.size()) + " cells for " + std::to_string(columns.size()) + " columns");
    const std::size_t count = columns.size();

    Bytes row;
    put16(row, std::uint16_t(count));
    const std::size_t fixedStart = row.size();
    putZeros(row, layout.fixedSize);
    std::vector<std::uint16_t> varOffsets(layout.varCount);
    std::vector<std::size_t> varColumn(layout.varCount);
    // Maps each variable slot back to its column, so variable data is appended in slot order
    // rather than column order.
    for (std::size_t i = 0; i < count; ++i)
        if (!layout.places[i].fixed) varColumn[layout.places[i].varIndex] = i;

    for (std::size_t i = 0; i < count; ++i) {
        const auto &place = layout.places[i];
        // Booleans carry no bytes because the null mask holds their value. NULL fixed cells keep
        // the zeros written by putZeros.
        if (!place.fixed || !cells[i] || columns[i].type == kTypeBoolean) continue;
        const Bytes &v = *cells[i];
        if (v.size() != columns[i].length) throw Error("fixed value of wrong size");
        std::copy(v.begin(), v.end(), row.begin() + std::ptrdiff_t(fixedStart + place.fixedOffset));
    }
    for (std::uint16_t k = 0; k < layout.varCount; ++k) {
        // Offsets count from the start of the row, including the leading two-byte column count.
        varOffsets[k] = std::uint16_t(row.size());
        const auto &cell = cells[varColumn[k]];
        if (cell) putBytes(row, *cell);
    }
    const auto end = std::uint16_t(row.size());
    if (layout.varCount > 0) {
        put16(row, end);
        // The end offset goes first, then the slots from last to first. With slots at 10 and 14
        // and an end at 20, the table reads 20, 14, 10.
        for (std::size_t k = layout.varCount; k-- > 0;) put16(row, varOffsets[k]);
    }
    put16(row, layout.varCount);
    // One bit per column, set where the cell is present. Nine columns need (9+7)/8 = 2 bytes.
    Bytes mask((count + 7) / 8, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (cells[i]) mask[i / 8] |= std::uint8_t(1u << (i % 8));
    putBytes(row, mask);
    if (row.size() > kMaxRowSize) throw Error("row of " + std::to_string(row.size()) + " bytes is longer than the " + std::to_string(kMaxRowSize) + " bytes a row may take");
    return row;
}

} // namespace jet4
