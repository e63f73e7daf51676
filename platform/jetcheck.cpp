#include "jetcheck.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr unsigned char kDataPage = 0x01, kTdefPage = 0x02, kBitmapPage = 0x05;
constexpr unsigned kOffsetMask = 0x1fff;
constexpr std::uint32_t kInline = 0x80, kSinglePage = 0x40, kMultiPage = 0x00; // long value kinds (top byte)

std::uint32_t u16(const unsigned char *p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t u32(const unsigned char *p) { return u16(p) | u16(p + 2) << 16; }

std::string page(std::uint64_t n) { return "page " + std::to_string(n); }

} // namespace

JetCheck::JetCheck(MdbHandle *mdb)
    : mdb_(mdb), pageSize_(static_cast<int>(mdb->fmt->pg_size)), rowCountAt_(mdb->fmt->row_count_offset)
{
    struct stat st {};
    if (mdb->f && mdb->f->stream && ::fstat(::fileno(mdb->f->stream), &st) == 0 && st.st_size > 0)
        fileSize_ = static_cast<std::uint64_t>(st.st_size);
    pageCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(fileSize_ / pageSize_, UINT32_MAX));
}

Fault JetCheck::fileLength() const
{
    if (fileSize_ % pageSize_ != 0)
        return "file cut: " + std::to_string(fileSize_) + " bytes, not whole pages of " + std::to_string(pageSize_);
    if (pageCount_ < 3) // header, global usage map, catalog definition
        return "file cut: " + std::to_string(pageCount_) + " pages";
    return std::nullopt;
}

bool JetCheck::read(std::uint32_t n, Page &out)
{
    if (n >= pageCount_ || mdb_read_alt_pg(mdb_, n) != pageSize_)
        return false;
    out.assign(mdb_->alt_pg_buf, mdb_->alt_pg_buf + pageSize_);
    return true;
}

// Rows fill a data page from its end towards the offset table: every offset
// lies behind the table and before the start of the row before it.
Fault JetCheck::rowOffsets(std::uint32_t n, const Page &p)
{
    const std::uint32_t rows = u16(&p[rowCountAt_]);
    const std::uint32_t tableEnd = rowCountAt_ + 2 + 2 * rows;
    if (tableEnd > static_cast<std::uint32_t>(pageSize_))
        return page(n) + ": " + std::to_string(rows) + " row offsets do not fit the page";
    std::uint32_t end = pageSize_;
    for (std::uint32_t i = 0; i < rows; ++i) {
        const std::uint32_t start = u16(&p[rowCountAt_ + 2 + 2 * i]) & kOffsetMask;
        if (start < tableEnd || start > end)
            return page(n) + ": row " + std::to_string(i) + " lies outside its place in the page";
        end = start;
    }
    return std::nullopt;
}

// The row that a row pointer (page << 8 | row) names, on a data page.
Fault JetCheck::row(std::uint32_t pageRow, Page &p, RowPlace &place, const char *what)
{
    const std::uint32_t n = pageRow >> 8, r = pageRow & 0xff;
    if (n == 0 || !read(n, p))
        return std::string(what) + " on " + page(n) + ", outside the file";
    if (p[0] != kDataPage)
        return std::string(what) + " on " + page(n) + ", not a data page";
    if (Fault f = rowOffsets(n, p))
        return f;
    if (r >= u16(&p[rowCountAt_]))
        return std::string(what) + ": " + page(n) + " has no row " + std::to_string(r);
    const int at = rowCountAt_ + 2 + 2 * static_cast<int>(r);
    place.start = static_cast<int>(u16(&p[at]) & kOffsetMask);
    place.len = (r == 0 ? pageSize_ : static_cast<int>(u16(&p[at - 2]) & kOffsetMask)) - place.start;
    return std::nullopt;
}

// A page that a table's usage map names must be a data page of that table.
Fault JetCheck::dataPage(std::uint32_t tdefPage, std::uint32_t n)
{
    Page p;
    if (n == 0 || !read(n, p))
        return "usage map of the table on " + page(tdefPage) + " names " + page(n) + ", outside the file";
    if (p[0] != kDataPage || u32(&p[4]) != tdefPage)
        return page(n) + " is not a data page of the table on " + page(tdefPage);
    return rowOffsets(n, p);
}

Fault JetCheck::usageMapPages(std::uint32_t tdefPage, const Page &map, RowPlace place)
{
    if (place.len < 5)
        return "usage map of the table on " + page(tdefPage) + " is too short";
    const unsigned char *m = &map[place.start];
    const int bitmapBytes = place.len - 5;
    if (m[0] == 0) { // bitmap in the row, from a start page on
        const std::uint64_t first = u32(m + 1);
        for (int i = 0; i < bitmapBytes * 8; ++i)
            if (m[5 + i / 8] & (1 << (i % 8)))
                if (Fault f = dataPage(tdefPage, static_cast<std::uint32_t>(std::min<std::uint64_t>(first + i, UINT32_MAX))))
                    return f;
        return std::nullopt;
    }
    if (m[0] == 1) { // page numbers of bitmap pages, each covering the next stretch of the file
        const std::uint32_t bitsPerPage = static_cast<std::uint32_t>(pageSize_ - 4) * 8;
        Page bits;
        for (int k = 0; k < (place.len - 1) / 4; ++k) {
            const std::uint32_t n = u32(m + 1 + 4 * k);
            if (n == 0)
                continue;
            if (!read(n, bits))
                return "usage map of the table on " + page(tdefPage) + " names " + page(n) + ", outside the file";
            if (bits[0] != kBitmapPage)
                return page(n) + " is not a usage bitmap page";
            for (std::uint32_t i = 0; i < bitsPerPage; ++i)
                if (bits[4 + i / 8] & (1 << (i % 8)))
                    if (Fault f = dataPage(tdefPage, k * bitsPerPage + i))
                        return f;
        }
        return std::nullopt;
    }
    return "usage map of the table on " + page(tdefPage) + " has the unknown type " + std::to_string(m[0]);
}

Fault JetCheck::table(std::uint32_t tdefPage)
{
    const MdbFormatConstants &fmt = *mdb_->fmt;
    // The definition's pages, chained by the number at +4; continuation pages
    // carry an 8-byte header.
    Page first;
    if (tdefPage == 0 || !read(tdefPage, first))
        return "table definition on " + page(tdefPage) + ", outside the file";
    if (first[0] != kTdefPage)
        return page(tdefPage) + " is not a table definition";
    std::vector<unsigned char> def(first);
    std::set<std::uint32_t> seen{tdefPage};
    Page p = first;
    for (std::uint32_t next = u32(&p[4]); next != 0; next = u32(&p[4])) {
        if (!seen.insert(next).second)
            return "table definition on " + page(tdefPage) + " returns to " + page(next);
        if (!read(next, p))
            return "table definition on " + page(tdefPage) + " goes on at " + page(next) + ", outside the file";
        if (p[0] != kTdefPage)
            return "table definition on " + page(tdefPage) + " goes on at " + page(next) + ", not a definition page";
        def.insert(def.end(), p.begin() + 8, p.end());
    }
    if (u32(&first[8]) > def.size())
        return "table definition on " + page(tdefPage) + " is longer than its pages";

    // Column descriptors and names, in the order libmdb reads them.
    std::uint64_t at = fmt.tab_cols_start_offset +
                       std::uint64_t(u32(&first[fmt.tab_num_ridxs_offset])) * fmt.tab_ridx_entry_size;
    const std::uint32_t columns = u16(&first[fmt.tab_num_cols_offset]);
    if (at + std::uint64_t(columns) * fmt.tab_col_entry_size > def.size())
        return "columns of the table on " + page(tdefPage) + " run past its definition";
    // A column's number picks its bit in each row's null mask: below the
    // most columns the table ever had, and each its own. Its type is one
    // that Jet knows.
    const std::uint32_t mostColumns = u16(&first[fmt.tab_num_cols_offset - 4]);
    std::set<unsigned> numbers;
    for (std::uint32_t c = 0; c < columns; ++c) {
        const unsigned char *column = &def[at + c * fmt.tab_col_entry_size];
        const unsigned number = column[fmt.col_num_offset];
        if (number >= mostColumns || !numbers.insert(number).second)
            return "table on " + page(tdefPage) + " has a column numbered " + std::to_string(number);
        if (column[0] < MDB_BOOL || column[0] > MDB_COMPLEX)
            return "table on " + page(tdefPage) + " has a column of the unknown type " + std::to_string(column[0]);
    }
    at += std::uint64_t(columns) * fmt.tab_col_entry_size;
    const bool jet3 = IS_JET3(mdb_);
    for (std::uint32_t c = 0; c < columns && at <= def.size(); ++c) {
        const int lenBytes = jet3 ? 1 : 2;
        if (at + lenBytes > def.size())
            break;
        at += lenBytes + (jet3 ? def[at] : u16(&def[at]));
    }
    if (at > def.size())
        return "columns of the table on " + page(tdefPage) + " run past its definition";

    // Both usage maps must be rows of data pages; the pages of the first
    // (the table's own) must be its data pages.
    Page map;
    RowPlace place;
    if (Fault f = row(u32(&first[fmt.tab_free_map_offset]), map, place, "free-space map"))
        return f;
    if (Fault f = row(u32(&first[fmt.tab_usage_map_offset]), map, place, "usage map"))
        return f;
    return usageMapPages(tdefPage, map, place);
}

Fault JetCheck::longValue(const unsigned char *value, int len, std::string *bytes)
{
    if (len < MDB_MEMO_OVERHEAD)
        return "long value shorter than its header";
    const std::uint32_t head = u32(value);
    const std::uint32_t stated = head & 0x00ffffff, kind = head >> 24;
    std::string data;
    if (kind == kInline) {
        if (stated != static_cast<std::uint32_t>(len - MDB_MEMO_OVERHEAD))
            return "long value of " + std::to_string(len - MDB_MEMO_OVERHEAD) + " bytes in the row states " +
                   std::to_string(stated);
        data.assign(reinterpret_cast<const char *>(value + MDB_MEMO_OVERHEAD), stated);
    } else if (kind == kSinglePage || kind == kMultiPage) {
        // Each piece is a row of its own; in a chain each starts with the row pointer of the next.
        std::set<std::uint32_t> seen;
        Page p;
        RowPlace place;
        std::uint32_t next = u32(value + 4);
        do {
            if (!seen.insert(next).second)
                return "long value returns to " + page(next >> 8) + " row " + std::to_string(next & 0xff);
            if (Fault f = row(next, p, place, "long value"))
                return f;
            const int skip = kind == kMultiPage ? 4 : 0;
            if (place.len < skip || data.size() + (place.len - skip) > stated)
                return "long value on " + page(next >> 8) + " runs past the length it states";
            data.append(reinterpret_cast<const char *>(&p[place.start + skip]), place.len - skip);
            next = kind == kMultiPage ? u32(&p[place.start]) : 0;
        } while (next != 0);
        if (data.size() != stated)
            return "long value of " + std::to_string(data.size()) + " bytes states " + std::to_string(stated);
    } else {
        return "long value of unknown kind " + std::to_string(kind);
    }
    if (bytes)
        *bytes = std::move(data);
    return std::nullopt;
}

// The records libmdb walks in mdb_kkd_to_props: after a 4-byte format tag,
// records of u32 length and u16 type: a list of names (type 0x80, each a
// u16 length and the name) or a block of properties (types 0-2: u16 length,
// u16 name length, name, then entries of u16 length, flags, type, u16 name
// index, u16 size, value). libmdb steps by these lengths as it finds them:
// one of 0 keeps it in place for ever, one too long reads past the block.
Fault JetCheck::properties(const std::string &blob)
{
    const auto *b = reinterpret_cast<const unsigned char *>(blob.data());
    const std::size_t len = blob.size();
    if (len < 4 || (blob.compare(0, 4, std::string("MR2\0", 4)) != 0 && blob.compare(0, 4, std::string("KKD\0", 4)) != 0))
        return std::nullopt; // libmdb reads no further
    for (std::size_t pos = 4; pos < len;) {
        if (len - pos < 6)
            return "property record runs past its block";
        const std::size_t recLen = u32(b + pos), type = u16(b + pos + 4);
        if (recLen < 6 || recLen > len - pos)
            return "property record of length " + std::to_string(recLen);
        const unsigned char *r = b + pos + 6;
        const std::size_t n = recLen - 6;
        if (type == 0x80) {
            for (std::size_t i = 0; i < n; i += 2 + u16(r + i))
                if (n - i < 2 || u16(r + i) > n - i - 2)
                    return "property name runs past its record";
        } else if (type <= 2) {
            if (n < 6 || u16(r + 4) > n - 6)
                return "property block name runs past its record";
            for (std::size_t i = 6 + u16(r + 4); i < n; i += u16(r + i)) {
                const std::size_t entryLen = n - i < 8 ? 0 : u16(r + i);
                if (entryLen < 8 || entryLen > n - i || u16(r + i + 6) > entryLen - 8)
                    return "property entry of length " + std::to_string(entryLen);
            }
        }
        pos += recLen;
    }
    return std::nullopt;
}

} // namespace platform
