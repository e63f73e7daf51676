// Test databases, written by the project's own Access writer.
#pragma once

#include <string>
#include <vector>

namespace testdb {

enum class Kind {
    Full,          // Tesmarin with every row of data/tesmarin.csv
    OneRow,        // Tesmarin with the first row only
    NoRows,        // Tesmarin with the 62 fields and no rows
    OtherTable,    // the only table is not called Tesmarin
    MissingFields, // Tesmarin without a few of the 62 fields
    LongNumbers,   // Tesmarin whose number fields are Long, not Double
    Nulls,         // Tesmarin with a row of NULLs besides full rows
};

// Writes the database of that kind to `path`. Throws on failure.
void write(Kind kind, const std::string &path);

// The rows of data/tesmarin.csv, header first, cells as they stand.
const std::vector<std::vector<std::string>> &tesmarinCsv();

} // namespace testdb
