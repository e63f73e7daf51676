// Reading a table from CSV text, with a type for every column.
#pragma once

#include "jet4writer.h"

#include <string>
#include <string_view>
#include <vector>

namespace jet4 {

// The whole file; throws Error when it cannot be read.
std::string readFile(const std::string &path);

// "Name=Type": Type is Text, Long or Double; Name may hold '*' wildcards.
struct TypeRule {
    std::string pattern;
    ColumnType type;
};

// Parses "A=Text,B=Text,Ha-*=Text,*=Double" (commas or newlines between
// rules; '#' starts a comment line). Throws Error.
std::vector<TypeRule> parseTypeRules(std::string_view text);

// The type of a column: an exact name first, then the first wildcard rule
// that matches. False when no rule matches.
bool typeFor(const std::vector<TypeRule> &rules, const std::string &name, ColumnType &type);

// Reads CSV text (RFC 4180, UTF-8): a header of column names, then one line
// per row; an empty cell is NULL. Every rule without a wildcard names a
// column that must be present, and every column must match a rule.
// Errors are thrown as Error("source:line:column: message").
Table tableFromCsv(std::string_view csv, const std::string &tableName, const std::vector<TypeRule> &rules,
                   const std::string &source);

} // namespace jet4
