// Page assembly: where every table, map and row of the file goes.
//
//   0       header
//   1       global usage map (free pages)
//   2-5     definitions of MSysObjects, MSysACEs, MSysQueries, MSysRelationships
//   6       usage maps of every table
//   7...    index leaf pages of the system tables, catalog rows, permission
//           rows, then the user table's definition and its data pages
#include "jet4writer.h"

#include "catalog.h"
#include "constants.h"
#include "datapage.h"
#include "header.h"
#include "index.h"
#include "tabledef.h"
#include "usagemap.h"
#include "usertable.h"

#include <filesystem>
#include <fstream>

namespace jet4 {

namespace {

// The rows of the usage-map page, handed out in order.
class UsageMaps {
public:
    // Appends an inline usage map listing `pages` as the next row of the usage-map page and
    // returns a row pointer to it, so the row number is the call's position: the third call points
    // at row 2.
    std::uint32_t add(const std::vector<std::uint32_t> &pages)
    {
        rows_.push_back(inlineUsageMap(pages));
        return rowPointer(kUsageMapPage, std::uint8_t(rows_.size() - 1));
    }
    const std::vector<Bytes> &rows() const { return rows_; }

private:
    std::vector<Bytes> rows_;
};

// Everything decided about one table before any page is written: its definition, its index keys,
// its rows grouped per data page, and the page numbers given to its definition, data and index
// leaves.
struct TablePlan {
    TableDefinition def;
    std::vector<IndexDef> indexes;
    std::vector<std::vector<Bytes>> keys; // per index, one per row
    // One page per index, in index order, handed out by take() in buildDatabase.
    std::vector<std::uint32_t> leafPages;
    std::vector<Bytes> rows;
    std::vector<std::vector<Bytes>> groups; // rows per data page
    std::vector<std::uint32_t> tdefPages;
    std::vector<std::uint32_t> dataPages;
};

// Builds a plan with no page numbers yet; rows are grouped onto data pages here, so only page
// numbers remain to be assigned.
TablePlan plan(std::vector<ColumnDef> columns, std::vector<Bytes> rows, bool system, std::vector<IndexDef> indexes = {},
               std::vector<std::vector<Bytes>> keys = {})
{
    TablePlan p;
    p.indexes = std::move(indexes);
    p.keys = std::move(keys);
    // Without given keys, each index gets an empty key list; leafPages() then finds no key for a
    // row, so such a table must have no rows or get its keys later, as MSysObjects does.
    if (p.keys.empty()) p.keys.resize(p.indexes.size());
    p.def.system = system;
    p.def.columns = std::move(columns);
    p.def.rowCount = std::uint32_t(rows.size());
    // Groups are taken from `rows` before it is moved into the plan.
    p.groups = fillPages(rows);
    p.rows = std::move(rows);
    return p;
}

// Hands out `count` consecutive page numbers from `next` and advances it: next 7 and count 3 give
// 7, 8, 9 and leave next at 10.
std::vector<std::uint32_t> take(std::uint32_t &next, std::size_t count)
{
    std::vector<std::uint32_t> pages;
    for (std::size_t i = 0; i < count; ++i) pages.push_back(next++);
    return pages;
}

// Owned and free-space maps, then a pair per memo/OLE column, then one per
// index, as the engine lays them out.
void addMaps(TablePlan &t, UsageMaps &maps)
{
    // The owned and free-space maps both list every data page of the table.
    t.def.ownedMap = maps.add(t.dataPages);
    t.def.freeMap = maps.add(t.dataPages);
    t.def.longValueMaps.clear();
    for (std::size_t i = 0; i < t.def.columns.size(); ++i) {
        if (!isLongValueType(t.def.columns[i].type)) continue;
        // Memo/OLE columns get an owned and a free map that are both empty.
        const auto owned = maps.add({});
        const auto free = maps.add({});
        t.def.longValueMaps.push_back({std::uint16_t(i), owned, free});
    }
    std::vector<std::uint32_t> indexMaps;
    // Each index's usage map lists only its own leaf page.
    for (auto page : t.leafPages) indexMaps.push_back(maps.add({page}));
    const auto sections = encodeIndexes(t.indexes, indexMaps, t.leafPages, t.keys);
    // Both counts are equal because each logical index names the real index of the same number.
    t.def.realIndexCount = t.def.logicalIndexCount = std::uint32_t(t.indexes.size());
    t.def.indexSlots = sections.slots;
    t.def.realIndexes = sections.realIndexes;
    t.def.logicalIndexes = sections.logicalIndexes;
    t.def.indexNames = sections.names;
}

// Each index's leaf page: every row's key followed by where the row lies.
std::vector<Bytes> leafPages(const TablePlan &t)
{
    std::vector<Bytes> pages;
    for (std::size_t i = 0; i < t.indexes.size(); ++i) {
        std::vector<Bytes> entries;
        // `row` counts across all groups, so keys[i][row] must follow the same order as the rows
        // that fillPages grouped.
        std::size_t row = 0;
        for (std::size_t g = 0; g < t.groups.size(); ++g)
            for (std::size_t k = 0; k < t.groups[g].size(); ++k, ++row) {
                Bytes e = t.keys[i].at(row);
                putBytes(e, entryPointer(t.dataPages[g], std::uint8_t(k)));
                entries.push_back(std::move(e));
            }
        // All entries of an index go on a single leaf page owned by the table's first definition
        // page.
        pages.push_back(leafPage(t.tdefPages.front(), std::move(entries)));
    }
    return pages;
}

} // namespace

// Plans the five tables, hands out page numbers, fixes the catalog to the user table's real page,
// adds usage maps, then writes each page into its slot.
std::vector<std::uint8_t> buildDatabase(const Table &table)
{
    const PackedTable user = packUserTable(table);

    // The catalog is first built with 0 as the user table's page, only to learn how many data
    // pages it needs; it is rebuilt below once that page is known.
    TablePlan objects = plan(msysObjectsColumns(), catalogRows(catalogEntries(user.name, 0), kCreationDate), true,
                             msysObjectsIndexes());
    TablePlan aces = plan(msysAcesColumns(), aceRows(), true, msysAcesIndexes(), aceIndexKeys());
    TablePlan queries = plan(msysQueriesColumns(), {}, true, msysQueriesIndexes());
    TablePlan relations = plan(msysRelationshipsColumns(), {}, true, msysRelationshipsIndexes());
    // The user table has no indexes, so it gets no leaf pages.
    TablePlan users = plan(user.columns, user.rows, false);
    objects.tdefPages = {kMSysObjectsPage};
    aces.tdefPages = {kMSysAcesPage};
    queries.tdefPages = {kMSysQueriesPage};
    relations.tdefPages = {kMSysRelationshipsPage};

    std::uint32_t next = kFirstFreePage;
    // From kFirstFreePage on: the system tables' leaf pages, then MSysObjects' and MSysACEs' data
    // pages, then the user table's definition and data pages; MSysQueries and MSysRelationships
    // have no rows and so no data pages.
    for (auto *t : {&objects, &aces, &queries, &relations}) t->leafPages = take(next, t->indexes.size());
    objects.dataPages = take(next, objects.groups.size());
    aces.dataPages = take(next, aces.groups.size());
    const std::size_t userTdefPages = tableDefinitionPages(encodeTableDefinition(users.def));
    users.tdefPages = take(next, userTdefPages);
    users.dataPages = take(next, users.groups.size());
    // Every page below `next` has now been given out, so it is the file's page count.
    const std::uint32_t pageCount = next;
    if (pageCount > kMaxPages)
        throw Error("the table needs " + std::to_string(pageCount) + " pages; this writer fits at most " + std::to_string(kMaxPages));

    // The catalog names the user table by its first definition page.
    objects.rows = catalogRows(catalogEntries(user.name, users.tdefPages.front()), kCreationDate);
    // Page numbers are already fixed, so a rebuilt catalog that groups onto a different number of
    // pages is rejected.
    const std::size_t objectPages = objects.groups.size();
    objects.groups = fillPages(objects.rows);
    if (objects.groups.size() != objectPages) throw Error("catalog rows changed size");
    objects.keys = catalogIndexKeys(catalogEntries(user.name, users.tdefPages.front()));

    // Maps are added only after all page numbers are known, since they list data and leaf pages;
    // their rows follow the order of `tables`.
    UsageMaps maps;
    TablePlan *tables[] = {&objects, &aces, &queries, &relations, &users};
    for (auto *t : tables) addMaps(*t, maps);

    std::vector<Bytes> pages(pageCount);
    pages[0] = headerPage(kCreationDate);
    std::vector<std::uint32_t> freePages;
    // The global map marks every page from pageCount up to kMaxPages as free.
    for (std::uint32_t p = pageCount; p < kMaxPages; ++p) freePages.push_back(p);
    pages[kGlobalMapPage] = dataPage(kGlobalMapPage, {inlineUsageMap(freePages), inlineUsageMap({})});
    pages[kUsageMapPage] = dataPage(0, maps.rows());
    for (auto *t : tables) {
        // Definitions are encoded only now, after addMaps has filled in their map pointers and
        // index sections.
        const auto tdef = splitTableDefinition(encodeTableDefinition(t->def), t->tdefPages);
        for (std::size_t i = 0; i < tdef.size(); ++i) pages[t->tdefPages[i]] = tdef[i];
        for (std::size_t i = 0; i < t->groups.size(); ++i) pages[t->dataPages[i]] = dataPage(t->tdefPages.front(), t->groups[i]);
        const auto leaves = leafPages(*t);
        for (std::size_t i = 0; i < leaves.size(); ++i) pages[t->leafPages[i]] = leaves[i];
    }

    std::vector<std::uint8_t> file;
    file.reserve(pageCount * kPageSize);
    for (const auto &p : pages) {
        // A page never assigned is still an empty Bytes, so it fails this size check.
        if (p.size() != kPageSize) throw Error("internal error: a page was left unwritten");
        file.insert(file.end(), p.begin(), p.end());
    }
    return file;
}

void writeDatabase(const std::string &path, const Table &table)
{
    // The whole file is built in memory before anything touches the disk, so a table that cannot
    // be stored leaves no file behind.
    const auto bytes = buildDatabase(table);
    namespace fs = std::filesystem;
    const fs::path target(path);
    // The temporary file sits in the same directory as the target, named after it with ".tmp"
    // appended.
    const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw Error("cannot create " + temp.string());
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        // Closing before the check makes a failed final flush show up as an error.
        out.close();
        if (!out) {
            // Errors from removing the temporary file are ignored so that the write error is the
            // one reported.
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw Error("cannot write " + temp.string());
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw Error("cannot rename " + temp.string() + " to " + target.string() + ": " + ec.message());
    }
}

} // namespace jet4
