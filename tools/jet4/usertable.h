// The caller's table, checked and turned into stored columns and rows.
#pragma once

#include "bytes.h"
#include "columns.h"
#include "jet4writer.h"

#include <string>
#include <vector>

namespace jet4 {

struct PackedTable {
    std::u16string name;
    std::vector<ColumnDef> columns;
    std::vector<Bytes> rows;
};

// Throws Error naming the table, column or row at fault.
PackedTable packUserTable(const Table &table);

// Checks a table or column name; throws Error naming `what`.
std::u16string checkedName(const std::string &name, const std::string &what);

} // namespace jet4
