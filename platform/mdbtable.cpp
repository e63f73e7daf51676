#include "mdbtable.h"

#include "jetcheck.h"

#include <mdbtools.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// More rows than any dimension table holds; beyond it the file is taken as damaged.
constexpr std::size_t kMaxRows = 1'000'000;
// The catalog MSysObjects is defined on this page in every Jet file.
constexpr std::uint32_t kCatalogPage = 2;

TableData failure(ReadError e, std::string detail = {})
{
    TableData t;
    t.error = e;
    t.detail = std::move(detail);
    return t;
}

template <typename T> std::string shortest(T v)
{
    if (v == 0)
        return "0"; // also turns -0 into 0
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc())
        r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long z, long long &y, unsigned &m, unsigned &d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
}

std::int64_t int64At(const unsigned char *p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

struct MdbCloser {
    void operator()(MdbHandle *m) const { mdb_close(m); }
};
struct TableFreer {
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};

// Bytes a fixed-size column type needs, 0 for the variable ones.
int fixedSize(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT: return 4;
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    default: return 0;
    }
}

// Bytes at the value's start that its conversion reads, whatever the length says.
int bytesRead(int type)
{
    switch (type) {
    case MDB_NUMERIC: return 17;
    case MDB_REPID: return 16;
    case MDB_MEMO: return MDB_MEMO_OVERHEAD;
    case MDB_COMPLEX: return 4;
    default: return fixedSize(type);
    }
}

// The value of `col` in the row just fetched. libmdb says where the value
// lies in the page without checking that it lies inside, and follows a
// memo's chain of pages as it finds it; damage sets `fault`.
Cell cellText(MdbHandle *mdb, JetCheck &check, MdbColumn *col, const char *boolText, Fault &fault)
{
    const int type = col->col_type;
    if (type == MDB_BOOL) // kept in the null mask: never NULL
        return std::string(std::strcmp(boolText, "0") == 0 || boolText[0] == '\0' ? "False" : "True");
    const int start = col->cur_value_start, len = col->cur_value_len;
    if (len == 0)
        return std::nullopt;
    const int pageSize = static_cast<int>(mdb->fmt->pg_size);
    if (len < 0 || start < 0 || start >= pageSize || len > pageSize - start || bytesRead(type) > pageSize - start) {
        fault = std::string("value of ") + col->name + " outside its page";
        return std::nullopt;
    }
    if (type == MDB_MEMO)
        if (Fault f = check.longValue(mdb->pg_buf + start, len)) {
            fault = f;
            return std::nullopt;
        }
    const int need = fixedSize(type);
    if (need == 0) {
        if (type == MDB_OLE || type == MDB_BINARY)
            return std::string(); // no text form
        char *text = type == MDB_NUMERIC ? mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec)
                                         : mdb_col_to_string(mdb, mdb->pg_buf, start, type, len);
        std::string out = text ? text : "";
        g_free(text);
        return out;
    }
    if (len < need)
        return std::nullopt;
    const unsigned char *p = mdb->pg_buf + start;
    switch (type) {
    case MDB_BYTE: return std::to_string(p[0]);
    case MDB_INT: return std::to_string(static_cast<std::int16_t>(p[0] | p[1] << 8));
    case MDB_LONGINT:
        return std::to_string(static_cast<std::int32_t>(
            std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24));
    case MDB_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return singleText(f);
    }
    case MDB_DOUBLE: {
        double d;
        std::memcpy(&d, p, 8);
        return doubleText(d);
    }
    case MDB_MONEY: return currencyText(int64At(p));
    case MDB_DATETIME: {
        double d;
        std::memcpy(&d, p, 8);
        return dateText(d);
    }
    }
    return std::nullopt;
}

MdbColumn *column(MdbTableDef *t, unsigned i) { return static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i)); }

// The catalog's column of that name and type, as libmdb binds it.
MdbColumn *column(MdbTableDef *t, const char *name, int type)
{
    for (unsigned i = 0; i < t->num_cols; ++i) {
        MdbColumn *c = column(t, i);
        if (g_ascii_strcasecmp(c->name, name) == 0)
            return c->col_type == type ? c : nullptr;
    }
    return nullptr;
}

MdbCatalogEntry catalogEntry(MdbHandle *mdb, std::uint32_t tdefPage, const std::string &name)
{
    MdbCatalogEntry e {};
    e.mdb = mdb;
    e.object_type = MDB_TABLE;
    e.table_pg = tdefPage;
    std::snprintf(e.object_name, sizeof e.object_name, "%s", name.c_str());
    return e;
}

std::string rowsRead(std::size_t read, std::uint32_t stated)
{
    return "rows: read " + std::to_string(read) + " of " + std::to_string(stated);
}

// Finds the table `name` in the catalog as mdb_read_catalog does (the first
// row of type table whose name matches, case aside), but checks each value
// before it is turned into text and the property block of every table before
// it is walked. Leaves `tdefPage` empty when there is no such table.
Fault findTable(MdbHandle *mdb, JetCheck &check, const std::string &name, std::optional<std::uint32_t> &tdefPage)
{
    MdbCatalogEntry entry = catalogEntry(mdb, kCatalogPage, "MSysObjects");
    std::unique_ptr<MdbTableDef, TableFreer> catalog(mdb_read_table(&entry));
    if (!catalog || !mdb_read_columns(catalog.get()) || !catalog->columns)
        return "unreadable definition";
    MdbColumn *idCol = column(catalog.get(), "Id", MDB_LONGINT);
    MdbColumn *nameCol = column(catalog.get(), "Name", MDB_TEXT);
    MdbColumn *typeCol = column(catalog.get(), "Type", MDB_INT);
    MdbColumn *propsCol = column(catalog.get(), "LvProp", MDB_OLE);
    if (!idCol || !nameCol || !typeCol || !propsCol)
        return "columns missing";
    mdb_rewind_table(catalog.get());
    std::size_t rows = 0;
    Fault fault;
    while (mdb_fetch_row(catalog.get())) {
        if (++rows > kMaxRows)
            return "rows";
        const Cell type = cellText(mdb, check, typeCol, "", fault);
        const Cell id = cellText(mdb, check, idCol, "", fault);
        const Cell text = cellText(mdb, check, nameCol, "", fault);
        const Cell props = cellText(mdb, check, propsCol, "", fault); // only its place is checked
        if (fault)
            return fault;
        if (!type || std::atoi(type->c_str()) != MDB_TABLE)
            continue;
        if (props) {
            std::string blob;
            if (Fault f = check.longValue(mdb->pg_buf + propsCol->cur_value_start, propsCol->cur_value_len, &blob))
                return "properties: " + *f;
            if (Fault f = JetCheck::properties(blob))
                return f;
        }
        const std::string shown = text ? text->substr(0, MDB_MAX_OBJ_NAME) : ""; // as libmdb keeps it
        if (!tdefPage && id && g_ascii_strcasecmp(shown.c_str(), name.c_str()) == 0)
            tdefPage = static_cast<std::uint32_t>(std::atol(id->c_str())) & 0x00ffffff;
    }
    if (rows != catalog->num_rows)
        return rowsRead(rows, catalog->num_rows);
    return std::nullopt;
}

} // namespace

std::string doubleText(double v) { return shortest(v); }
std::string singleText(float v) { return shortest(v); }

std::string currencyText(long long v)
{
    const bool negative = v < 0;
    // Work in unsigned so that the smallest value does not overflow.
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string s = std::to_string(u / 10000);
    unsigned frac = static_cast<unsigned>(u % 10000);
    if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, ".%04u", frac);
        std::string f(buf);
        while (f.back() == '0')
            f.pop_back();
        s += f;
    }
    return negative ? "-" + s : s;
}

std::string dateText(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 3.0e6)
        return shortest(v); // far outside any calendar Access keeps
    double whole = std::trunc(v);
    long long days = static_cast<long long>(whole);
    long long secs = std::llround(std::fabs(v - whole) * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        days += v < 0 ? -1 : 1;
    }
    long long y;
    unsigned m, d;
    civilFromDays(days - 25569, y, m, d); // 1899-12-30 is 25569 days before 1970-01-01
    char buf[64];
    if (secs == 0)
        std::snprintf(buf, sizeof buf, "%04lld/%02u/%02u", y, m, d);
    else
        std::snprintf(buf, sizeof buf, "%04lld/%02u/%02u %lld:%02lld:%02lld", y, m, d, secs / 3600, secs / 60 % 60,
                      secs % 60);
    return buf;
}

TableData readTable(const std::string &path, const std::string &tableName)
{
    // Why the file cannot be opened, with the system's own words.
    const auto openError = [](int error) {
        if (error == ENOENT || error == ENOTDIR)
            return failure(ReadError::NotFound);
        return failure(error == ELOOP ? ReadError::LinkLoop : ReadError::Unreadable, std::strerror(error));
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return openError(errno);
    if (!S_ISREG(st.st_mode))
        return failure(ReadError::NotAFile, S_ISDIR(st.st_mode) ? "directory" : "");
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return openError(errno);
    ::close(fd);
    if (st.st_size == 0)
        return failure(ReadError::Empty);

    // Never MDB_WRITABLE: the file is only read, and read-only files open too.
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.c_str(), MDB_NOFLAGS));
    if (!mdb)
        return failure(ReadError::NotAccess);
    // Everything libmdb is about to follow is checked first: the file's
    // length, the catalog (its definition on page 2) and the table.
    JetCheck check(mdb.get());
    if (Fault f = check.fileLength())
        return failure(ReadError::Damaged, *f);
    if (Fault f = check.table(kCatalogPage))
        return failure(ReadError::Damaged, "catalog: " + *f);
    std::optional<std::uint32_t> tdefPage;
    if (Fault f = findTable(mdb.get(), check, tableName, tdefPage))
        return failure(ReadError::Damaged, "catalog: " + *f);
    if (!tdefPage)
        return failure(ReadError::NoTable);
    if (Fault f = check.table(*tdefPage))
        return failure(ReadError::Damaged, *f);
    MdbCatalogEntry entry = catalogEntry(mdb.get(), *tdefPage, tableName);
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(&entry));
    if (!table)
        return failure(ReadError::Damaged, "table definition");
    if (!mdb_read_columns(table.get()) || !table->columns)
        return failure(ReadError::Damaged, "columns");
    mdb_rewind_table(table.get());

    TableData out;
    const unsigned n = table->num_cols;
    // Only Yes/No columns are bound: libmdb would turn a bound value into
    // text inside mdb_fetch_row, before its place in the page is checked.
    // Yes/No values come from the null mask and read nothing else.
    std::vector<std::array<char, 8>> boolText(n);
    std::vector<int> lengths(n, 0);
    for (unsigned i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        out.fields.emplace_back(col->name);
        boolText[i].fill('\0');
        if (col->col_type == MDB_BOOL)
            mdb_bind_column(table.get(), static_cast<int>(i + 1), boolText[i].data(), &lengths[i]);
    }
    Fault fault;
    while (mdb_fetch_row(table.get())) {
        if (out.rows.size() >= kMaxRows)
            return failure(ReadError::Damaged, "rows");
        Row row;
        row.reserve(n);
        for (unsigned i = 0; i < n && !fault; ++i)
            row.push_back(cellText(mdb.get(), check, column(table.get(), i), boolText[i].data(), fault));
        if (fault)
            return failure(ReadError::Damaged, *fault);
        out.rows.push_back(std::move(row));
    }
    // libmdb ends its row loop on a page or row it cannot read, without an
    // error; the count in the table's definition tells.
    if (out.rows.size() != table->num_rows)
        return failure(ReadError::Damaged, rowsRead(out.rows.size(), table->num_rows));
    return out;
}

} // namespace platform
