// The system catalog MSysObjects and the other tables the engine creates
// with every new file: MSysACEs, MSysQueries, MSysRelationships.
#pragma once

#include "bytes.h"
#include "columns.h"
#include "index.h"

#include <string>
#include <vector>

namespace jet4 {

struct CatalogEntry {
    std::uint32_t id;
    std::uint32_t parentId;
    std::u16string name;
    std::int16_t type;
    std::uint32_t flags;
    Bytes owner; // short security id
};

std::vector<ColumnDef> msysObjectsColumns();
std::vector<ColumnDef> msysAcesColumns();
std::vector<ColumnDef> msysQueriesColumns();
std::vector<ColumnDef> msysRelationshipsColumns();

// The catalog rows of a new file, ending with the user table whose
// definition starts on page `tablePage`.
std::vector<CatalogEntry> catalogEntries(const std::u16string &tableName, std::uint32_t tablePage);

// Names the user table may not take: those of the system tables.
bool isCatalogName(const std::u16string &name);

// The indexes the engine gives each system table, in real-index order.
std::vector<IndexDef> msysObjectsIndexes();
std::vector<IndexDef> msysAcesIndexes();
std::vector<IndexDef> msysQueriesIndexes();
std::vector<IndexDef> msysRelationshipsIndexes();

// Keys of the catalog rows, per index and row. Throws Error for a name with
// a character that has no sort code.
std::vector<std::vector<Bytes>> catalogIndexKeys(const std::vector<CatalogEntry> &entries);
std::vector<std::vector<Bytes>> aceIndexKeys();

// Packed rows.
std::vector<Bytes> catalogRows(const std::vector<CatalogEntry> &entries, double date);
std::vector<Bytes> aceRows();

} // namespace jet4
