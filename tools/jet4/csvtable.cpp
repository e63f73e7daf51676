/*
 * Turns CSV text and a list of Name=Type rules into a Table whose columns carry a type and whose
 * rows hold one parsed Value per cell. tableFromCsv drops a UTF-8 byte order mark and lets
 * splitCsv cut the text into records that remember their starting lines. It then checks the header
 * names against the rules with typeFor, and converts each later record cell by cell with
 * parseCell. Every failure throws Error with a "source:line:column: " prefix from at(), where the
 * column is the 1-based cell number. parseTypeRules reads the rules separately, and readFile loads
 * a whole file as bytes.
 */
#include "csvtable.h"

#include "constants.h"
#include "text.h"
#include "usertable.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <cmath>
#include <set>

namespace jet4 {

namespace {

struct CsvCell {
    std::string text;
    std::size_t line;
};

struct CsvRecord {
    std::size_t line; // where the record starts
    std::vector<CsvCell> cells;
};

std::string at(const std::string &source, std::size_t line, std::size_t column)
{
    return source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

// Splits CSV text into records; quoted cells may hold commas, quotes ("")
// and line breaks.
std::vector<CsvRecord> splitCsv(std::string_view s, const std::string &source)
{
    // line counts every '\n' read, including those inside quoted cells, so each cell and record
    // keeps the line it starts on. The outer loop stops at the end of input, so a final line break
    // adds no empty record. A blank line in the middle becomes a record with one empty cell.
    std::vector<CsvRecord> records;
    std::size_t line = 1, i = 0;
    while (i < s.size()) {
        CsvRecord rec{line, {}};
        for (;;) {
            CsvCell cell{{}, line};
            if (i < s.size() && s[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= s.size()) throw Error(at(source, cell.line, rec.cells.size() + 1) + "quoted cell is not closed");
                    if (s[i] == '"') {
                        // A doubled quote stands for one quote and stays inside the cell; a single
                        // quote closes the cell.
                        if (i + 1 < s.size() && s[i + 1] == '"') { cell.text += '"'; i += 2; continue; }
                        ++i;
                        break;
                    }
                    if (s[i] == '\n') ++line;
                    cell.text += s[i++];
                }
                // Only a separator or a line end may follow the closing quote, so "ab"c is
                // refused.
                if (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r')
                    throw Error(at(source, line, rec.cells.size() + 1) + "text after a closing quote");
            } else {
                while (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') {
                    if (s[i] == '"') throw Error(at(source, line, rec.cells.size() + 1) + "quote inside an unquoted cell");
                    cell.text += s[i++];
                }
            }
            rec.cells.push_back(std::move(cell));
            // A comma means another cell of the same record follows. Otherwise an optional CR and
            // then an LF end the record.
            if (i < s.size() && s[i] == ',') { ++i; continue; }
            if (i < s.size() && s[i] == '\r') ++i;
            if (i < s.size() && s[i] == '\n') { ++i; ++line; }
            break;
        }
        records.push_back(std::move(rec));
    }
    return records;
}

// '*' matches any run of characters, even none, by trying every split point. Every other character
// matches only itself, case-sensitively: "Price*" matches "Price" and "Price2" but not "price".
bool wildcardMatch(std::string_view pattern, std::string_view name)
{
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t k = 0; k <= name.size(); ++k)
            if (wildcardMatch(pattern.substr(1), name.substr(k))) return true;
        return false;
    }
    return !name.empty() && pattern.front() == name.front() && wildcardMatch(pattern.substr(1), name.substr(1));
}

bool isWildcard(const std::string &pattern) { return pattern.find('*') != std::string::npos; }

std::string trimmed(std::string_view s)
{
    // Strips spaces, tabs and carriage returns at both ends; an all-blank string gives an empty
    // one.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

Value parseCell(const std::string &text, ColumnType type, const std::string &where)
{
    // The UTF-8 check comes before the empty test, and an empty cell is null whatever the column
    // type.
    if (!utf8ToUtf16(text)) throw Error(where + "bytes that are not UTF-8");
    if (text.empty()) return std::monostate{};
    switch (type) {
    case ColumnType::Text: {
        const auto u = toUtf16(text, where);
        // The length counts UTF-16 units, so a character outside the Basic Multilingual Plane
        // counts twice toward the limit of 255.
        if (u.size() > kMaxTextChars)
            throw Error(where + "text of " + std::to_string(u.size()) + " characters is longer than the " + std::to_string(kMaxTextChars) + " a Text column holds");
        if (!storableText(u)) throw Error(where + "text must not begin with U+FEFF");
        // The original UTF-8 is kept; the UTF-16 copy serves only the checks.
        return text;
    }
    case ColumnType::Long: {
        const char *b = text.data(), *e = b + text.size();
        // from_chars takes no leading '+', so it is skipped here. A lone "+" then leaves b == e
        // and is refused as not a whole number.
        if (*b == '+') ++b;
        // The value is parsed as 64-bit and range-checked afterwards, so "3000000000" is reported
        // as out of range for a Long rather than as a parse failure.
        std::int64_t v = 0;
        const auto [p, ec] = std::from_chars(b, e, v);
        if (ec == std::errc::result_out_of_range) throw Error(where + "\"" + text + "\" is out of range for a Long");
        // p != e catches trailing text such as "12abc".
        if (ec != std::errc() || p != e || b == e) throw Error(where + "\"" + text + "\" is not a whole number");
        if (v < INT32_MIN || v > INT32_MAX) throw Error(where + "\"" + text + "\" is out of range for a Long");
        return std::int32_t(v);
    }
    case ColumnType::Double: {
        const char *b = text.data(), *e = b + text.size();
        if (*b == '+') ++b;
        double v = 0;
        // The general format accepts both fixed and exponent forms. "inf" and "nan" parse, but the
        // isfinite test below refuses them.
        const auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
        // from_chars reports overflow and underflow the same way, so strtod tells them apart.
        // "1e400" gives a huge magnitude and is refused; "1e-400" gives a tiny one and becomes
        // 0.0.
        if (ec == std::errc::result_out_of_range) {
            // Underflow to zero is harmless; overflow is not.
            if (std::fabs(std::strtod(std::string(b, e).c_str(), nullptr)) > 1) throw Error(where + "\"" + text + "\" is out of range for a Double");
            return 0.0;
        }
        if (ec != std::errc() || p != e || b == e || !std::isfinite(v)) throw Error(where + "\"" + text + "\" is not a number");
        return v;
    }
    }
    // Reached only for a type value outside the three cases.
    return std::monostate{};
}

} // namespace

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw Error("cannot read " + path);
    return s.str();
}

std::vector<TypeRule> parseTypeRules(std::string_view text)
{
    std::vector<TypeRule> rules;
    std::vector<std::string> items;
    // The text is split at line feeds, each line trimmed and cut at commas, so rules may come one
    // per line, comma-separated, or both. Using <= makes a last line without a line break count
    // too.
    for (std::size_t pos = 0; pos <= text.size();) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = trimmed(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == '#') continue;
        for (std::size_t p = 0; p <= line.size();) {
            auto comma = line.find(',', p);
            if (comma == std::string::npos) comma = line.size();
            items.push_back(trimmed(std::string_view(line).substr(p, comma - p)));
            p = comma + 1;
        }
    }
    for (const auto &item : items) {
        // Empty items, from a trailing comma or ", ,", are skipped.
        if (item.empty()) continue;
        // The last '=' splits the name from the type, so "A=B=Text" names a column "A=B".
        const auto eq = item.rfind('=');
        if (eq == std::string::npos) throw Error("type rule \"" + item + "\": expected Name=Type");
        const std::string name = trimmed(std::string_view(item).substr(0, eq)), type = trimmed(std::string_view(item).substr(eq + 1));
        if (name.empty()) throw Error("type rule \"" + item + "\": no column name");
        ColumnType t;
        if (type == "Text") t = ColumnType::Text;
        else if (type == "Long") t = ColumnType::Long;
        else if (type == "Double") t = ColumnType::Double;
        else throw Error("type rule \"" + item + "\": type must be Text, Long or Double");
        // Duplicates are found by comparing the patterns as written, so "Id" and "id" are two
        // separate rules.
        for (const auto &r : rules)
            if (r.pattern == name) throw Error("type rule for \"" + name + "\" given twice");
        rules.push_back({name, t});
    }
    // A text with only comments, blank lines or empty items gives no rules and is refused.
    if (rules.empty()) throw Error("no type rules given");
    return rules;
}

bool typeFor(const std::vector<TypeRule> &rules, const std::string &name, ColumnType &type)
{
    // An exact name wins over any wildcard regardless of order; among wildcards the first match
    // listed wins. With "*=Text, Id=Long", "Id" is Long and "Name" is Text.
    for (const auto &r : rules)
        if (!isWildcard(r.pattern) && r.pattern == name) { type = r.type; return true; }
    for (const auto &r : rules)
        if (isWildcard(r.pattern) && wildcardMatch(r.pattern, name)) { type = r.type; return true; }
    return false;
}

Table tableFromCsv(std::string_view csv, const std::string &tableName, const std::vector<TypeRule> &rules,
                   const std::string &source)
{
    if (tableName.empty()) throw Error("empty table name");
    // The byte order mark is dropped so it does not become part of the first header name.
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    const auto records = splitCsv(csv, source);
    // Only empty input, after the mark is dropped, gives no records.
    if (records.empty()) throw Error(source + ":1:1: no header line");

    Table table;
    table.name = tableName;
    const auto &header = records.front();
    std::set<std::string> names;
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
        const std::string &name = header.cells[c].text;
        const std::string where = at(source, header.line, c + 1);
        if (!utf8ToUtf16(name)) throw Error(where + "header name with bytes that are not UTF-8");
        if (name.empty()) throw Error(where + "missing header name");
        // checkedName's message gets the location prefix before it is thrown again.
        try {
            checkedName(name, "header name \"" + name + "\"");
        } catch (const Error &e) {
            throw Error(where + e.what());
        }
        // Header names must be unique as exact byte strings, so "Id" and "id" may both appear.
        if (!names.insert(name).second) throw Error(where + "duplicate header name \"" + name + "\"");
        ColumnType type;
        if (!typeFor(rules, name, type)) throw Error(where + "unknown header name \"" + name + "\" (no type rule matches it)");
        table.columns.push_back({name, type});
    }
    // Every rule without '*' must name a header column. The error points just past the last header
    // cell.
    for (const auto &r : rules)
        if (!isWildcard(r.pattern) && !names.count(r.pattern))
            throw Error(at(source, header.line, header.cells.size() + 1) + "missing header name \"" + r.pattern + "\"");

    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto &rec = records[r];
        // The reported column is the first missing cell or the first extra one. Against a 5-column
        // header, 3 cells give column 4 and 6 cells give column 6.
        if (rec.cells.size() != table.columns.size())
            throw Error(at(source, rec.line, std::min(rec.cells.size(), table.columns.size()) + 1) + "the line has " + std::to_string(rec.cells.size()) +
                        " cells, the header " + std::to_string(table.columns.size()));
        std::vector<Value> row;
        for (std::size_t c = 0; c < rec.cells.size(); ++c) {
            // Uses the cell's own start line, which differs from the record's line when an earlier
            // quoted cell spans several lines.
            const std::string where = at(source, rec.cells[c].line, c + 1) + "column \"" + table.columns[c].name + "\": ";
            row.push_back(parseCell(rec.cells[c].text, table.columns[c].type, where));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace jet4
