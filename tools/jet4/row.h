// Packing one row: fixed area, variable data, offset table, null mask.
#pragma once

#include "bytes.h"
#include "columns.h"

#include <optional>
#include <string>
#include <vector>

namespace jet4 {

// One stored cell: nullopt is NULL. A boolean is present (true) or NULL
// (false) and has no bytes.
using Cell = std::optional<Bytes>;

// Encoders of single values.
Bytes encodeLong(std::int32_t v);
Bytes encodeInt(std::int16_t v);
Bytes encodeDouble(double v);

Bytes packRow(const std::vector<ColumnDef> &columns, const ColumnLayout &layout, const std::vector<Cell> &cells);

} // namespace jet4
