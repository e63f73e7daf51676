/*
 * Encodes a table definition as one run of bytes and cuts it into pages. encodeTableDefinition
 * writes the header, the counts, the pre-encoded index blocks, a descriptor and a name per column,
 * and the long value usage maps. It then patches the total length at offset 8.
 * splitTableDefinition checks the page count against tableDefinitionPages, so both must agree. It
 * copies the first page's bytes as they are and puts the rest behind continuation headers. Finally
 * it fills each page's free-space and next-page fields.
 */
#include "tabledef.h"

#include "constants.h"
#include "jet4writer.h"
#include "text.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace jet4 {

namespace {

// The number argument is the column's index in def.columns, not its position in the written order.
// place supplies the variable slot and fixed offset from layoutColumns.
void putColumnDescriptor(Bytes &b, const ColumnDef &c, std::uint16_t number, const ColumnPlace &place, bool system)
{
    put8(b, c.type);
    put32(b, kTdefMagic);
    put16(b, number);
    put16(b, place.varIndex);
    put16(b, system ? 0 : number); // the engine leaves it 0 in system tables
    put16(b, kSortGeneral); // Access writes it on every column
    put8(b, 0);
    put8(b, 0); // sort order version
    put8(b, c.flags);
    put8(b, c.compressed ? kColExtraCompressed : 0);
    put32(b, 0);
    put16(b, place.fixedOffset);
    put16(b, c.length);
}

} // namespace

Bytes encodeTableDefinition(const TableDefinition &def)
{
    const auto layout = layoutColumns(def.columns);
    const auto count = std::uint16_t(def.columns.size());

    Bytes b;
    put8(b, kPageTableDef);
    put8(b, 0x01);
    put16(b, 0); // free space: set per page
    put32(b, 0); // next page: set per page
    put32(b, 0); // length: set below
    put32(b, kTdefMagic);
    put32(b, def.rowCount);
    put32(b, 0); // next autonumber
    put8(b, 0x01);
    putZeros(b, 15);
    put8(b, def.system ? kTableSystem : kTableUser);
    put16(b, count); // columns ever
    put16(b, layout.varCount);
    put16(b, count);
    put32(b, def.logicalIndexCount);
    put32(b, def.realIndexCount);
    put32(b, def.ownedMap);
    put32(b, def.freeMap);

    putBytes(b, def.indexSlots);
    // The engine lists the columns of its own tables by name; readers go by
    // the column numbers either way.
    std::vector<std::uint16_t> order(count);
    std::iota(order.begin(), order.end(), std::uint16_t(0));
    // stable_sort keeps columns whose folded names are equal in column order. User tables keep
    // plain column order.
    if (def.system)
        std::stable_sort(order.begin(), order.end(),
                         [&](auto a, auto b) { return foldCase(def.columns[a].name) < foldCase(def.columns[b].name); });
    // Descriptors and names are both written in `order`, so the two lists line up entry for entry.
    for (auto i : order) putColumnDescriptor(b, def.columns[i], i, layout.places[i], def.system);
    for (auto i : order) {
        const Bytes name = utf16le(def.columns[i].name);
        put16(b, std::uint16_t(name.size()));
        putBytes(b, name);
    }
    putBytes(b, def.realIndexes);
    putBytes(b, def.logicalIndexes);
    putBytes(b, def.indexNames);
    // The maps follow the written column order. A column with several entries gets all of them; a
    // column with none gets nothing.
    for (auto i : order)
        for (const auto &lv : def.longValueMaps)
            if (lv.column == i) {
                put16(b, lv.column);
                put32(b, lv.ownedMap);
                put32(b, lv.freeMap);
            }
    put16(b, 0xFFFF);
    // Written last because only now is the full size, trailer included, known.
    set32(&b[8], std::uint32_t(b.size()));
    return b;
}

std::size_t tableDefinitionPages(const Bytes &encoded)
{
    // A definition that fits one page needs no continuation. Each further page holds kPageSize
    // minus kTdefContinuationHeader bytes, and the division rounds up. So one byte past a page
    // needs 2 pages.
    if (encoded.size() <= kPageSize) return 1;
    const std::size_t perContinuation = kPageSize - kTdefContinuationHeader;
    return 1 + (encoded.size() - kPageSize + perContinuation - 1) / perContinuation;
}

std::vector<Bytes> splitTableDefinition(const Bytes &encoded, const std::vector<std::uint32_t> &pages)
{
    if (pages.size() != tableDefinitionPages(encoded)) throw Error("table definition: wrong page count");
    std::vector<Bytes> out;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Bytes page(kPageSize, 0);
        std::size_t start = 0;
        // The first page already holds the definition's own header, whose free-space and next-page
        // fields were left zero for this loop to fill.
        if (i == 0) {
            const std::size_t n = std::min(encoded.size(), kPageSize);
            std::memcpy(page.data(), encoded.data(), n);
            pos = n;
            start = n;
        } else {
            page[0] = kPageTableDef;
            page[1] = 0x01;
            const std::size_t n = std::min(encoded.size() - pos, kPageSize - kTdefContinuationHeader);
            std::memcpy(page.data() + kTdefContinuationHeader, encoded.data() + pos, n);
            pos += n;
            start = kTdefContinuationHeader + n;
        }
        const bool last = i + 1 == pages.size();
        // used counts 8 bytes beyond the copied data. Only the last page reports free space;
        // earlier pages report 0.
        const std::size_t used = start + 8;
        set16(&page[2], std::uint16_t(last && used < kPageSize ? kPageSize - used : 0));
        // Each page links to the next page number given, and the last page links to 0.
        set32(&page[4], last ? 0 : pages[i + 1]);
        out.push_back(std::move(page));
    }
    return out;
}

} // namespace jet4
