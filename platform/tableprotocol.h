// How the reading process hands a table to the program: a length-prefixed
// byte stream, little-endian.
//   "TMR1" u32 error, str detail, u32 fields, str..., u32 rows,
//   then per cell u8 0 (NULL) or 1 followed by str;   str = u32 length, bytes.
#pragma once

#include "mdbtable.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string encodeTable(const TableData &t);

// Checks every length against what is left and against sane limits; any
// inconsistency gives nullopt.
std::optional<TableData> decodeTable(std::string_view bytes);

} // namespace platform
