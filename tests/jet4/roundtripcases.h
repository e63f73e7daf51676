// Tables that the round-trip tests write and read back.
#pragma once

#include "jet4writer.h"

#include <string>
#include <vector>

struct RoundTripCase {
    const char *name;
    jet4::Table table;
    bool libmdbReadsIt = true; // libmdb turns characters beyond U+FFFF into "??"
};

const std::vector<RoundTripCase> &roundTripCases();

// A table name with characters of every kind that names may hold: letters
// of both cases, digits, the space and punctuation.
inline constexpr char kEveryKindName[] = "Kwxz WKXZ 0123456789 \"#$%&'()*+,-/:;<=>?@\\^_{|}~";

// Helpers for building tables.
std::string repeat(const std::string &s, int n);
// `columns` columns cycling Text, Double, Long; `rows` rows of values that
// vary with the row, with a NULL here and there.
jet4::Table generated(int columns, int rows, const std::string &namePrefix);
jet4::Table oneColumn(jet4::ColumnType type, std::vector<jet4::Value> values);

// The case as CSV and type rules, as mdbwrite takes them; doubles are
// printed so that they read back exactly.
std::string caseCsv(const jet4::Table &table);
std::string caseTypes(const jet4::Table &table);
