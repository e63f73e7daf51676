#include "index.h"

#include "constants.h"
#include "jet4writer.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>

namespace jet4 {

namespace {

// A character that sorts as if it were absent: its code goes after the
// text, with its place.
constexpr std::uint16_t kAside = 0x8000;

// The code of a character of the "General" order, as the engine writes it
// in index keys: one byte, or two where the code is above 0xFF. Case does
// not count. Only for characters with hasSortCode().
std::uint16_t sortCode(char16_t c)
{
    static constexpr std::uint8_t letters[26] = {0x4A, 0x4C, 0x4D, 0x4F, 0x51, 0x53, 0x55, 0x57, 0x59, 0x5B, 0x5C, 0x5E, 0x60,
                                                 0x62, 0x64, 0x66, 0x68, 0x69, 0x6B, 0x6D, 0x6F, 0x71, 0x73, 0x75, 0x76, 0x78};
    if (c >= u'a' && c <= u'z') return letters[c - u'a'];
    if (c >= u'A' && c <= u'Z') return letters[c - u'A'];
    if (c >= u'0' && c <= u'9') return std::uint16_t(0x36 + 2 * (c - u'0'));
    // The rest of printable ASCII, in sort order; the apostrophe and the
    // hyphen are set aside.
    static constexpr struct {
        char16_t c;
        std::uint16_t code;
    } others[] = {
        {u' ', 0x07},    {u'!', 0x09},    {u'"', 0x0A},    {u'#', 0x0C},    {u'$', 0x0E},    {u'%', 0x10},
        {u'&', 0x12},    {u'(', 0x14},    {u')', 0x16},    {u'*', 0x18},    {u',', 0x1A},    {u'.', 0x1C},
        {u'/', 0x1E},    {u':', 0x20},    {u';', 0x22},    {u'?', 0x24},    {u'@', 0x26},    {u'[', 0x27},
        {u'\\', 0x29},   {u']', 0x2A},    {u'^', 0x2B02},  {u'_', 0x2B03},  {u'`', 0x2B07},  {u'{', 0x2B09},
        {u'|', 0x2B0B},  {u'}', 0x2B0D},  {u'~', 0x2B0F},  {u'+', 0x2C},    {u'<', 0x2E},    {u'=', 0x30},
        {u'>', 0x32},    {u'\'', kAside | 0x80}, {u'-', kAside | 0x82},
    };
    for (const auto &e : others)
        if (e.c == c) return e.code;
    throw Error("internal error: no sort code");
}

} // namespace

bool hasSortCode(char16_t c) { return c >= 0x20 && c <= 0x7E; }

Bytes longKey(std::int32_t v)
{
    const auto u = std::uint32_t(v) ^ 0x80000000u;
    return {kKeyAscending, std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}

Bytes textKey(const std::u16string &s)
{
    Bytes key{kKeyAscending};
    Bytes aside;
    unsigned placed = 0; // characters with their code in the text so far
    for (char16_t c : s) {
        if (!hasSortCode(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", unsigned(c));
            throw Error(std::string("no sort code for the character U+") + hex);
        }
        const std::uint16_t code = sortCode(c);
        if (code & kAside) {
            // Its place, big-endian with the top bit set, then 0x06 and the code.
            const unsigned place = 0x8000 | (7 + 4 * placed);
            putBytes(aside, {std::uint8_t(place >> 8), std::uint8_t(place), 0x06, std::uint8_t(code)});
            continue;
        }
        if (code > 0xFF) key.push_back(std::uint8_t(code >> 8));
        key.push_back(std::uint8_t(code));
        ++placed;
    }
    key.push_back(0x01); // end of the characters
    if (!aside.empty()) {
        putBytes(key, {0x01, 0x01, 0x01});
        putBytes(key, aside);
    }
    key.push_back(0x00); // end of the key
    return key;
}

Bytes entryPointer(std::uint32_t page, std::uint8_t row)
{
    return {std::uint8_t(page >> 16), std::uint8_t(page >> 8), std::uint8_t(page), row};
}

IndexSections encodeIndexes(const std::vector<IndexDef> &indexes, const std::vector<std::uint32_t> &maps,
                            const std::vector<std::uint32_t> &leafPages, const std::vector<std::vector<Bytes>> &keys)
{
    IndexSections s;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const auto &idx = indexes[i];
        if (idx.columns.size() > kIndexColumnSlots) throw Error("index with too many columns");
        put32(s.slots, 0);
        put32(s.slots, std::uint32_t(std::set<Bytes>(keys[i].begin(), keys[i].end()).size())); // distinct keys
        put32(s.slots, 0);

        put32(s.realIndexes, kRealIndexMark);
        for (std::size_t k = 0; k < kIndexColumnSlots; ++k) {
            put16(s.realIndexes, k < idx.columns.size() ? idx.columns[k] : 0xFFFF);
            put8(s.realIndexes, k < idx.columns.size() ? 0x01 : 0x00); // ascending
        }
        put32(s.realIndexes, maps[i]);
        put32(s.realIndexes, leafPages[i]);
        put32(s.realIndexes, 0);
        put8(s.realIndexes, std::uint8_t(idx.flags | kIndexEngineFlag));
        putZeros(s.realIndexes, 5);
    }
    // Logical indexes go by name; each names the real index of the same number.
    std::vector<std::size_t> byName(indexes.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(), [&](auto a, auto b) { return indexes[a].name < indexes[b].name; });
    for (auto i : byName) {
        put32(s.logicalIndexes, kTdefMagic);
        put32(s.logicalIndexes, std::uint32_t(i));
        put32(s.logicalIndexes, std::uint32_t(i));
        put8(s.logicalIndexes, 0);
        put32(s.logicalIndexes, 0xFFFFFFFF); // no relationship
        put32(s.logicalIndexes, 0);
        put8(s.logicalIndexes, 0x04);
        put8(s.logicalIndexes, 0x04);
        put8(s.logicalIndexes, indexes[i].primaryKey ? 0x01 : 0x00);
        put32(s.logicalIndexes, 0);
        const Bytes name = utf16le(indexes[i].name);
        put16(s.names, std::uint16_t(name.size()));
        putBytes(s.names, name);
    }
    return s;
}

Bytes leafPage(std::uint32_t tablePage, std::vector<Bytes> entries)
{
    std::sort(entries.begin(), entries.end());
    Bytes page(kPageSize, 0);
    page[0] = kPageIndexLeaf;
    page[1] = 0x01;
    set32(&page[4], tablePage);
    std::size_t pos = kLeafEntries;
    for (const auto &e : entries) {
        if (pos + e.size() > kPageSize) throw Error("index entries do not fit on one leaf page");
        std::copy(e.begin(), e.end(), page.begin() + std::ptrdiff_t(pos));
        pos += e.size();
        // A bit per entry byte; set where an entry ends.
        const std::size_t bit = pos - kLeafEntries;
        page[kLeafBitmask + bit / 8] |= std::uint8_t(1u << (bit % 8));
    }
    set16(&page[2], std::uint16_t(kPageSize - pos));
    return page;
}

} // namespace jet4
