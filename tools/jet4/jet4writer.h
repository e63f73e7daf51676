// Writes a Microsoft Access 2000 (Jet 4) database file holding one user table.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace jet4 {

enum class ColumnType { Text, Long, Double };

struct Column {
    std::string name;   // UTF-8
    ColumnType type;
};

// One cell: NULL, or a value of the column's type (Text holds UTF-8; an
// empty text is stored as NULL).
using Value = std::variant<std::monostate, std::string, std::int32_t, double>;

struct Table {
    std::string name;                       // not empty; printable ASCII, which the catalog's index can sort
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;   // written in this order
};

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the whole file in memory. Same input, same bytes. Throws Error for
// a table it cannot store as given.
std::vector<std::uint8_t> buildDatabase(const Table &table);

// Writes buildDatabase(table) to a temporary file beside `path`, then renames it
// into place. On failure nothing is left behind and Error is thrown.
void writeDatabase(const std::string &path, const Table &table);

} // namespace jet4
