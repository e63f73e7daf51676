/*
 * Builds test databases from one table, parsed from embedded CSV text and its type rules, and
 * writes them with the jet4 writer. tesmarin() parses that table once, and each call of make
 * copies it and changes the copy by Kind: rows cut, the table renamed, columns dropped, Double
 * turned into Long, or a NULL row put between the first two rows. tesmarinCsv parses the same text
 * again with every column as Text, so tests can compare shown values with the raw cells.
 */
#include "testdb.h"

#include "csvtable.h"
#include "jet4writer.h"

#include <algorithm>
#include <cmath>

namespace testdb {

// The text of data/tesmarin.csv and data/tesmarin.types.
extern const char kTesmarinCsv[];
extern const char kTesmarinTypes[];

namespace {

const char *const kCsvName = "data/tesmarin.csv";

const jet4::Table &tesmarin()
{
    static const jet4::Table table = jet4::tableFromCsv(kTesmarinCsv, "Tesmarin", jet4::parseTypeRules(kTesmarinTypes), kCsvName);
    return table;
}

// Leaves out the columns named in `drop`.
jet4::Table without(const jet4::Table &t, const std::vector<std::string> &drop)
{
    // One empty row is made per input row first, so each kept column's cells can be appended to
    // every row in column order; e.g. columns A, Da, B with drop {Da} give A, B.
    jet4::Table out{t.name, {}, std::vector<std::vector<jet4::Value>>(t.rows.size())};
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (std::find(drop.begin(), drop.end(), t.columns[c].name) != drop.end()) continue;
        out.columns.push_back(t.columns[c]);
        for (std::size_t r = 0; r < t.rows.size(); ++r) out.rows[r].push_back(t.rows[r][c]);
    }
    return out;
}

// Double columns become Long; values are rounded half away from zero.
jet4::Table asLong(jet4::Table t)
{
    // Only cells that hold a double change; e.g. 17.8 becomes 18 and -2.5 becomes -3, while cells
    // of any other alternative stay as they are.
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (t.columns[c].type != jet4::ColumnType::Double) continue;
        t.columns[c].type = jet4::ColumnType::Long;
        for (auto &row : t.rows)
            if (const double *d = std::get_if<double>(&row[c])) row[c] = std::int32_t(std::lround(*d));
    }
    return t;
}

jet4::Table make(Kind kind)
{
    jet4::Table t = tesmarin();
    switch (kind) {
    case Kind::Full:
        break;
    case Kind::OneRow:
        t.rows.resize(1);
        break;
    case Kind::NoRows:
        t.rows.clear();
        break;
    case Kind::OtherTable:
        t.name = "Dimensions";
        break;
    case Kind::MissingFields:
        t = without(t, {"Da", "Ha-10k", "Tb-63k", "P"});
        break;
    case Kind::LongNumbers:
        t = asLong(std::move(t));
        break;
    // at(0) and at(1) throw if the table has fewer than two rows.
    case Kind::Nulls: {
        // first row, a row of NULLs only, second row
        std::vector<std::vector<jet4::Value>> rows{t.rows.at(0), std::vector<jet4::Value>(t.columns.size()), t.rows.at(1)};
        t.rows = std::move(rows);
        break;
    }
    }
    return t;
}

} // namespace

void write(Kind kind, const std::string &path) { jet4::writeDatabase(path, make(kind)); }

const std::vector<std::vector<std::string>> &tesmarinCsv()
{
    static const std::vector<std::vector<std::string>> cells = [] {
        // Every column read as text keeps the cells as they stand.
        const auto t = jet4::tableFromCsv(kTesmarinCsv, "Tesmarin", jet4::parseTypeRules("*=Text"), kCsvName);
        std::vector<std::vector<std::string>> out(1);
        for (const auto &c : t.columns) out[0].push_back(c.name);
        // A cell that does not hold a string becomes an empty cell.
        for (const auto &row : t.rows) {
            out.emplace_back();
            for (const auto &v : row) {
                const auto *s = std::get_if<std::string>(&v);
                out.back().push_back(s ? *s : std::string());
            }
        }
        return out;
    }();
    return cells;
}

} // namespace testdb
