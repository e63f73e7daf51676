// Reading one table of an Access (Jet) database file into text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Why a table could not be read. The numbers travel between processes.
enum class ReadError : int {
    None = 0,
    NotFound = 1,     // no such file
    NotAFile = 2,     // a directory or other non-regular file of that name
    Unreadable = 3,   // exists but cannot be opened for reading
    Empty = 4,        // zero bytes
    NotAccess = 5,    // not an Access database, or its header is damaged
    NoTable = 6,      // the database has no table of that name
    Damaged = 7,      // the file is damaged beyond reading
    TimedOut = 8,     // reading took too long (a damaged file, most likely)
    HelperFailed = 9, // the reading process could not be started
    LinkLoop = 10,    // symbolic links that lead round in a loop
};

using Cell = std::optional<std::string>; // nullopt for NULL
using Row = std::vector<Cell>;

struct TableData {
    ReadError error = ReadError::None;
    std::string detail; // extra words for the error (the system's, for open errors), may be empty
    std::vector<std::string> fields;
    std::vector<Row> rows; // in file order, one cell per field
};

// Opens `path` read-only and reads every row of `table`. Values become text:
// numbers in their shortest exact decimal form, dates as yyyy/MM/dd[ H:mm:ss],
// Yes/No as True/False, NULL as nullopt. Never writes the file.
TableData readTable(const std::string &path, const std::string &table);

// Conversions of raw Jet values, exposed for the reader's tests.
std::string doubleText(double v);
std::string singleText(float v);
std::string currencyText(long long tenThousandths);
std::string dateText(double daysSince18991230);

} // namespace platform
