/*
 * Builds the tables that the round-trip tests write and read back, and renders a table as the CSV
 * and type rules that mdbwrite takes. repeat, generated and oneColumn assemble tables;
 * roundTripCases keeps the fixed list of named cases in a function-local static, so it is built
 * once on first call and the returned reference stays valid. The cases cover text limits and
 * non-ASCII text, Long and Double extremes, NULLs in every type, empty and many-row tables, wide
 * and long table definitions, and table names whose catalog keys need every sort code. caseCsv and
 * caseTypes only read the table they are given.
 */
#include "roundtripcases.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

using jet4::ColumnType;
using jet4::Table;
using jet4::Value;

// A zero or negative n gives the empty string.
std::string repeat(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Column c gets types[c % 3]: Text, Double, Long, Text, and so on.
Table generated(int columns, int rows, const std::string &namePrefix)
{
    Table t{"Generated", {}, {}};
    const ColumnType types[] = {ColumnType::Text, ColumnType::Double, ColumnType::Long};
    for (int c = 0; c < columns; ++c) t.columns.push_back({namePrefix + std::to_string(c), types[c % 3]});
    for (int r = 0; r < rows; ++r) {
        std::vector<Value> row;
        for (int c = 0; c < columns; ++c) {
            // NULLs fall where (r + c) % 7 == 0, so cell (0, 0) is always NULL. Otherwise the
            // value kind follows c % 3 and matches the column type: row 3, column 0 gives "3-M0";
            // row 1, column 1 gives 1 * 0.5 + 1 / 10.0 = 0.6; row 2, column 2 gives 2 * 1000 - 2 =
            // 1998.
            if ((r + c) % 7 == 0) row.emplace_back(std::monostate{});
            else if (c % 3 == 0) row.emplace_back(std::to_string(r) + "-M" + std::to_string(c));
            else if (c % 3 == 1) row.emplace_back(r * 0.5 + c / 10.0);
            else row.emplace_back(std::int32_t(r * 1000 - c));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

Table oneColumn(ColumnType type, std::vector<Value> values)
{
    Table t{"Values", {{"V", type}}, {}};
    // Each value becomes a one-cell row in the single column "V".
    for (auto &v : values) t.rows.push_back({std::move(v)});
    return t;
}

namespace {

// Two columns and one row ("x", 1), so that only the table name differs between these cases.
Table named(const std::string &name)
{
    return Table{name, {{"A", ColumnType::Text}, {"N", ColumnType::Long}}, {{std::string("x"), std::int32_t(1)}}};
}

} // namespace

const std::vector<RoundTripCase> &roundTripCases()
{
    // libmdbReadsIt keeps its default of true except for the case with characters beyond U+FFFF.
    // The "no rows" case still carries 62 generated columns.
    static const std::vector<RoundTripCase> cases = {
        {"ASCII text, 1 to 255 characters",
         oneColumn(ColumnType::Text, {std::string("a"), std::string("ab"), std::string("abc"), std::string("Hello, \"world\""),
                                      std::string(255, 'x')})},
        {"Japanese text, up to 255 characters",
         oneColumn(ColumnType::Text, {std::string("呼び径"), std::string("ｴﾙﾎﾞ･ﾁｰ"), std::string("全角　空白"),
                                      std::string("10A～1000A"), std::string("－"), repeat("径", 255)})},
        {"characters beyond U+FFFF", oneColumn(ColumnType::Text, {std::string("😀 U+1F600"), std::string("𠮷野家")}), false},
        {"characters that prevent compression",
         oneColumn(ColumnType::Text, {std::string("Ā"), std::string("x€y"), std::string("a\u3000b"),
                                      std::string("café Āb"), std::string("ÿÿÿ"), std::string("\x7f\x01\x02"),
                                      repeat("é", 254) + "Ā"})},
        {"Long limits",
         oneColumn(ColumnType::Long, {std::int32_t(INT32_MIN), std::int32_t(-1), std::int32_t(0), std::int32_t(1),
                                      std::int32_t(INT32_MAX)})},
        {"Double limits",
         oneColumn(ColumnType::Double, {DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), -0.0, 0.1,
                                        17.8, M_PI, 1e-300})},
        {"NULLs in every type, empty text as NULL",
         Table{"Nulls",
               {{"T", ColumnType::Text}, {"L", ColumnType::Long}, {"D", ColumnType::Double}},
               {{std::monostate{}, std::monostate{}, std::monostate{}},
                {std::string(), std::int32_t(0), 0.0},
                {std::string("t"), std::monostate{}, 2.5},
                {std::monostate{}, std::int32_t(7), std::monostate{}}}}},
        {"no rows", generated(62, 0, "F")},
        {"one row", generated(62, 1, "F")},
        {"several data pages", generated(62, 400, "F")},
        {"table definition over several pages", generated(200, 3, repeat("寸法", 29) + "_")},
        {"only fixed columns", Table{"Fixed", {{"L", ColumnType::Long}, {"D", ColumnType::Double}},
                                     {{std::int32_t(5), 1.25}, {std::monostate{}, std::monostate{}}, {std::int32_t(-5), std::monostate{}}}}},
        {"255 columns", generated(255, 20, "c")},
        // Names whose keys in the catalog's index need every sort code.
        {"table named Work", named("Work")},
        {"table named Table5", named("Table5")},
        {"table named xyz_0589", named("xyz_0589")},
        {"table name of every kind of character", named(kEveryKindName)},
    };
    return cases;
}


// The first line holds the quoted column names. Each row then has as many fields as the row has
// cells.
std::string caseCsv(const Table &table)
{
    auto quoted = [](const std::string &s) {
        std::string q = "\"";
        // Embedded quotes are doubled: Hello, "world" becomes "Hello, ""world""".
        for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return q + "\"";
    };
    std::string out;
    for (std::size_t c = 0; c < table.columns.size(); ++c) out += (c ? "," : "") + quoted(table.columns[c].name);
    out += "\n";
    for (const auto &row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) out += ",";
            // A NULL cell writes nothing between its commas. An empty string is still written as
            // "", so the two stay distinct in the CSV.
            if (const auto *s = std::get_if<std::string>(&row[c])) out += quoted(*s);
            else if (const auto *l = std::get_if<std::int32_t>(&row[c])) out += std::to_string(*l);
            else if (const auto *d = std::get_if<double>(&row[c])) {
                char buf[40];
                // 17 significant digits are enough for the text to read back as the same double;
                // 0.1, for instance, prints as 0.10000000000000001. 40 bytes hold the longest such
                // form.
                std::snprintf(buf, sizeof buf, "%.17g", *d);
                out += buf;
            }
        }
        out += "\n";
    }
    return out;
}

std::string caseTypes(const Table &table)
{
    std::string out;
    for (const auto &c : table.columns)
        out += c.name + "=" + (c.type == ColumnType::Text ? "Text" : c.type == ColumnType::Long ? "Long" : "Double") + "\n";
    return out;
}
