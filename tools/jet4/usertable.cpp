/*
 * Validates a caller's table and turns it into stored column definitions and packed rows.
 * packUserTable checks the table name: it must be well formed, not a catalog name, and sortable.
 * It then checks the column count and rejects column names that clash without regard to case.
 * Columns are laid out once, and each row's values become cells through cellFor before packRow
 * packs them. Errors from packRow are rethrown with the row number in front.
 */
#include "usertable.h"

#include "catalog.h"
#include "constants.h"
#include "index.h"
#include "row.h"
#include "text.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace jet4 {

namespace {

ColumnDef columnFor(const Column &c, std::u16string name)
{
    switch (c.type) {
    // Every Text column gets the maximum length; Long and Double columns are fixed.
    case ColumnType::Text: return textColumn(name, kMaxTextChars);
    case ColumnType::Long: return fixedColumn(name, kTypeLong);
    case ColumnType::Double: return fixedColumn(name, kTypeDouble);
    }
    throw Error("unknown column type");
}

Cell cellFor(const Value &v, const Column &c, const std::string &where)
{
    // A monostate value is NULL for any column type, so this check comes before the type match.
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    switch (c.type) {
    case ColumnType::Text: {
        const auto *s = std::get_if<std::string>(&v);
        if (!s) throw Error(where + ": a Text column needs text");
        // An empty text is stored as NULL: Access takes "" only where a field
        // allows zero length, and libmdb cannot tell the two apart.
        if (s->empty()) return std::nullopt;
        const auto u = toUtf16(*s, where);
        if (u.size() > kMaxTextChars) throw Error(where + ": text of " + std::to_string(u.size()) + " characters is longer than " + std::to_string(kMaxTextChars));
        if (!storableText(u)) throw Error(where + ": text must not begin with U+FEFF");
        return encodeText(u, true);
    }
    case ColumnType::Long: {
        const auto *n = std::get_if<std::int32_t>(&v);
        if (!n) throw Error(where + ": a Long column needs a whole number");
        return encodeLong(*n);
    }
    case ColumnType::Double: {
        const auto *d = std::get_if<double>(&v);
        if (!d) throw Error(where + ": a Double column needs a number");
        // NaN and infinities are refused before encoding.
        if (!std::isfinite(*d)) throw Error(where + ": not a finite number");
        return encodeDouble(*d);
    }
    }
    throw Error(where + ": unknown column type");
}

// The catalog's index holds the table's name: every character of it needs a
// sort code.
void checkSortable(const std::string &name)
{
    // Reads one UTF-8 sequence at a time: the lead byte plus any continuation bytes. Each is
    // decoded alone so the error can quote the offending character.
    for (std::size_t i = 0; i < name.size();) {
        std::size_t n = 1;
        while (i + n < name.size() && (std::uint8_t(name[i + n]) & 0xC0) == 0x80) ++n;
        const auto u = toUtf16(name.substr(i, n), "table name");
        if (u.size() != 1 || !hasSortCode(u[0])) {
            // A surrogate pair is rebuilt into one code point for the message, so D83D DE00 gives
            // U+1F600.
            const unsigned cp = u.size() == 2 ? 0x10000 + ((u[0] - 0xD800u) << 10) + (u[1] - 0xDC00u) : u[0];
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", cp);
            throw Error("table name \"" + name + "\": the character \"" + name.substr(i, n) + "\" (" + hex +
                        ") has no sort code in the catalog's index; use printable ASCII characters");
        }
        i += n;
    }
}

} // namespace

std::u16string checkedName(const std::string &name, const std::string &what)
{
    const auto u = toUtf16(name, what);
    if (u.empty()) throw Error(what + ": empty name");
    if (u.size() > kMaxNameChars) throw Error(what + ": name longer than " + std::to_string(kMaxNameChars) + " characters");
    if (u.front() == u' ') throw Error(what + ": name begins with a space");
    // Control characters below U+0020 and the five listed characters are refused anywhere in the
    // name.
    for (char16_t c : u)
        if (c < 0x20 || c == u'.' || c == u'!' || c == u'`' || c == u'[' || c == u']')
            throw Error(what + ": name holds a character that Access does not allow in names");
    return u;
}

PackedTable packUserTable(const Table &table)
{
    PackedTable out;
    out.name = checkedName(table.name, "table name");
    if (isCatalogName(out.name)) throw Error("table name \"" + table.name + "\" is taken by the system catalog");
    checkSortable(table.name);
    if (table.columns.empty()) throw Error("table \"" + table.name + "\" has no columns");
    if (table.columns.size() > kMaxColumns) throw Error("table \"" + table.name + "\" has more than " + std::to_string(kMaxColumns) + " columns");

    std::set<std::u16string> seen;
    for (const auto &c : table.columns) {
        auto name = checkedName(c.name, "column \"" + c.name + "\"");
        // Duplicates are found on folded names, so "Name" and "NAME" clash.
        if (!seen.insert(foldCase(name)).second) throw Error("column \"" + c.name + "\" appears twice");
        out.columns.push_back(columnFor(c, std::move(name)));
    }

    // Computed once from the converted columns and reused for every row.
    const auto layout = layoutColumns(out.columns);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto &row = table.rows[r];
        // Rows are numbered from 1 in messages.
        const std::string rowName = "row " + std::to_string(r + 1);
        if (row.size() != table.columns.size())
            throw Error(rowName + ": " + std::to_string(row.size()) + " values for " + std::to_string(table.columns.size()) + " columns");
        std::vector<Cell> cells;
        for (std::size_t i = 0; i < row.size(); ++i)
            cells.push_back(cellFor(row[i], table.columns[i], rowName + ", column \"" + table.columns[i].name + "\""));
        try {
            out.rows.push_back(packRow(out.columns, layout, cells));
        } catch (const Error &e) {
            throw Error(rowName + ": " + e.what());
        }
    }
    return out;
}

} // namespace jet4
