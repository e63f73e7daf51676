#include "index.h"

#include "constants.h"
#include "jet4writer.h"
#include "text.h"

#include <algorithm>
#include <numeric>

namespace jet4 {

namespace {

// Sort codes of the "General" order, as the engine writes them in index
// keys (letters ignore case).
std::optional<Bytes> sortCode(char16_t c)
{
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    static constexpr struct {
        char16_t c;
        std::uint8_t code;
    } codes[] = {
        {u' ', 0x07}, {u'1', 0x38}, {u'2', 0x3A}, {u'3', 0x3C}, {u'4', 0x3E}, {u'6', 0x42}, {u'7', 0x44}, {u'9', 0x48},
        {u'a', 0x4A}, {u'b', 0x4C}, {u'c', 0x4D}, {u'd', 0x4F}, {u'e', 0x51}, {u'f', 0x53}, {u'g', 0x55},
        {u'h', 0x57}, {u'i', 0x59}, {u'j', 0x5B}, {u'l', 0x5E}, {u'm', 0x60}, {u'n', 0x62}, {u'o', 0x64},
        {u'p', 0x66}, {u'q', 0x68}, {u'r', 0x69}, {u's', 0x6B}, {u't', 0x6D}, {u'u', 0x6F}, {u'v', 0x71},
        {u'y', 0x76},
    };
    for (const auto &e : codes)
        if (e.c == c) return Bytes{e.code};
    if (c == u'_') return Bytes{0x2B, 0x03};
    return std::nullopt;
}

} // namespace

Bytes longKey(std::int32_t v)
{
    const auto u = std::uint32_t(v) ^ 0x80000000u;
    return {kKeyAscending, std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}

std::optional<Bytes> textKey(const std::u16string &s)
{
    Bytes key{kKeyAscending};
    for (char16_t c : s) {
        const auto code = sortCode(c);
        if (!code) return std::nullopt;
        putBytes(key, *code);
    }
    key.push_back(0x01); // end of the characters
    key.push_back(0x00); // no case or accent marks
    return key;
}

Bytes entryPointer(std::uint32_t page, std::uint8_t row)
{
    return {std::uint8_t(page >> 16), std::uint8_t(page >> 8), std::uint8_t(page), row};
}

IndexSections encodeIndexes(const std::vector<IndexDef> &indexes, const std::vector<std::uint32_t> &maps,
                            const std::vector<std::uint32_t> &leafPages, std::uint32_t rowCount)
{
    IndexSections s;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const auto &idx = indexes[i];
        if (idx.columns.size() > kIndexColumnSlots) throw Error("index with too many columns");
        put32(s.slots, 0);
        put32(s.slots, rowCount);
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
