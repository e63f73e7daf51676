// The system catalog MSysObjects and the other tables the engine creates
// with every new file: MSysACEs, MSysQueries, MSysRelationships.
#pragma once

#include "bytes.h"
#include "columns.h"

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

// Page numbers of the system tables' definitions; the catalog's must be 2.
inline constexpr std::uint32_t kMSysObjectsPage = 2;
inline constexpr std::uint32_t kMSysAcesPage = 3;
inline constexpr std::uint32_t kMSysQueriesPage = 4;
inline constexpr std::uint32_t kMSysRelationshipsPage = 5;

// The catalog rows of a new file, ending with the user table whose
// definition starts on page `tablePage`.
std::vector<CatalogEntry> catalogEntries(const std::u16string &tableName, std::uint32_t tablePage);

// Names the user table may not take.
bool isCatalogName(const std::u16string &name);

// Packed rows.
std::vector<Bytes> catalogRows(const std::vector<CatalogEntry> &entries, double date);
std::vector<Bytes> aceRows();

} // namespace jet4
