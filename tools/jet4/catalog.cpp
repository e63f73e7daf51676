/*
 * Builds the contents of the system tables of a new file: the column lists and index definitions
 * of MSysObjects, MSysACEs, MSysQueries and MSysRelationships, and the packed rows and index keys
 * for the catalog and the permission list. catalogEntries yields the three containers, the
 * database object, the four system tables and the user table. catalogRows and catalogIndexKeys
 * both walk that list in order, so row i and key i describe the same object. The permission rows
 * and their keys likewise both walk the one static list from aces(). Cells are filled by position,
 * so each column list fixes which cell holds what.
 */
#include "catalog.h"

#include "constants.h"
#include "row.h"
#include "text.h"

#include <algorithm>

namespace jet4 {

namespace {

// Short security ids that the engine writes as owners and in the
// permissions of a new file.
const Bytes kAdmins{0x65, 0x89};
const Bytes kAdmin{0x64, 0x8B};
const Bytes kCreator{0x65, 0x8E};
const Bytes kUsers{0x65, 0x8B};

// Adds the system flag on top of whatever flags the column's maker set.
ColumnDef sys(ColumnDef c)
{
    c.flags |= kColSystem;
    return c;
}

// 255 characters means 510 bytes, stored uncompressed.
ColumnDef sysText(const std::u16string &name) { return sys(textColumn(name, 255, false)); }
ColumnDef sysFixed(const std::u16string &name, std::uint8_t type) { return sys(fixedColumn(name, type)); }
// Variable-length columns carry no fixed flag. They are nullable and system unless other flags are
// given.
ColumnDef sysVar(const std::u16string &name, std::uint8_t type, std::uint16_t length, std::uint8_t flags = kColNullable | kColSystem)
{
    return {name, type, length, flags, false};
}
// Security ids: flagged as Access flags them.
ColumnDef sid(const std::u16string &name) { return sysVar(name, kTypeBinary, 510, 0x32); }

} // namespace

std::vector<ColumnDef> msysObjectsColumns()
{
    // The order matters. catalogRows fills cells 0 to 7 by position, and the index definitions
    // name columns by position, e.g. 1 is ParentId and 2 is Name.
    return {
        sysFixed(u"Id", kTypeLong),          sysFixed(u"ParentId", kTypeLong),
        sysText(u"Name"),                    sysFixed(u"Type", kTypeInt),
        sysFixed(u"DateCreate", kTypeDateTime), sysFixed(u"DateUpdate", kTypeDateTime),
        sid(u"Owner"),                       sysFixed(u"Flags", kTypeLong),
        sysVar(u"Database", kTypeMemo, 0),   sysVar(u"Connect", kTypeMemo, 0),
        sysText(u"ForeignName"),             sysVar(u"RmtInfoShort", kTypeBinary, 510),
        sysVar(u"RmtInfoLong", kTypeOle, 0), sysVar(u"Lv", kTypeOle, 0),
        sysVar(u"LvProp", kTypeOle, 0),      sysVar(u"LvModule", kTypeOle, 0),
        sysVar(u"LvExtra", kTypeOle, 0),
    };
}

std::vector<ColumnDef> msysAcesColumns()
{
    return {sysFixed(u"ObjectId", kTypeLong), sid(u"SID"), sysFixed(u"ACM", kTypeLong),
            sysFixed(u"FInheritable", kTypeBoolean)};
}

std::vector<ColumnDef> msysQueriesColumns()
{
    return {sysFixed(u"ObjectId", kTypeLong), sysFixed(u"Attribute", kTypeByte),
            sysVar(u"Order", kTypeBinary, 510), sysText(u"Name1"), sysText(u"Name2"),
            sysVar(u"Expression", kTypeMemo, 0), sysFixed(u"Flag", kTypeInt),
            sysFixed(u"LvExtra", kTypeLong)};
}

std::vector<ColumnDef> msysRelationshipsColumns()
{
    return {sysText(u"szRelationship"), sysFixed(u"grbit", kTypeLong), sysFixed(u"ccolumn", kTypeLong),
            sysFixed(u"icolumn", kTypeLong), sysText(u"szObject"), sysText(u"szColumn"),
            sysText(u"szReferencedObject"), sysText(u"szReferencedColumn")};
}

std::vector<CatalogEntry> catalogEntries(const std::u16string &tableName, std::uint32_t tablePage)
{
    // A table's id is the page its definition starts on, e.g. 2 for MSysObjects. Containers and
    // the database object use the constant ids, and the containers hang off the root.
    return {
        {kTablesId, kRootId, u"Tables", kObjContainer, kFlagSystemObject, kAdmins},
        {kDatabasesId, kRootId, u"Databases", kObjContainer, kFlagSystemObject, kAdmins},
        {kRelationshipsId, kRootId, u"Relationships", kObjContainer, kFlagSystemObject, kAdmins},
        {kMSysDbId, kDatabasesId, u"MSysDb", kObjDatabase, kFlagSystemObject, kAdmin},
        {kMSysObjectsPage, kTablesId, u"MSysObjects", kObjTable, kFlagSystemObject, kAdmins},
        {kMSysAcesPage, kTablesId, u"MSysACEs", kObjTable, kFlagSystemObject, kAdmins},
        {kMSysQueriesPage, kTablesId, u"MSysQueries", kObjTable, kFlagSystemObject, kAdmins},
        {kMSysRelationshipsPage, kTablesId, u"MSysRelationships", kObjTable, kFlagSystemObject, kAdmins},
        {tablePage, kTablesId, tableName, kObjTable, 0, kAdmin},
    };
}

bool isCatalogName(const std::u16string &name)
{
    // The list is built with an empty user table name, which the emptiness test skips, and the
    // three containers are skipped by their root parent. So only MSysDb and the four system table
    // names count, compared case-folded: "msysaces" is refused and "Tables" is allowed.
    const auto n = foldCase(name);
    // Containers live under another parent; the user table may share their names.
    for (const auto &e : catalogEntries(u"", 0))
        if (!e.name.empty() && e.parentId != kRootId && foldCase(e.name) == n) return true;
    return false;
}

std::vector<Bytes> catalogRows(const std::vector<CatalogEntry> &entries, double date)
{
    // The layout depends only on the columns, so it is computed once for all rows.
    const auto columns = msysObjectsColumns();
    const auto layout = layoutColumns(columns);
    std::vector<Bytes> rows;
    for (const auto &e : entries) {
        std::vector<Cell> cells(columns.size());
        // Ids and flags pass through int32_t, so kFlagSystemObject 0x80000000 is stored as the bit
        // pattern of INT32_MIN.
        cells[0] = encodeLong(std::int32_t(e.id));
        cells[1] = encodeLong(std::int32_t(e.parentId));
        cells[2] = encodeText(e.name, false);
        cells[3] = encodeInt(e.type);
        cells[4] = encodeDouble(date);
        cells[5] = encodeDouble(date);
        // The columns after Flags keep their default-constructed cells.
        cells[6] = e.owner;
        cells[7] = encodeLong(std::int32_t(e.flags));
        rows.push_back(packRow(columns, layout, cells));
    }
    return rows;
}

namespace {

// The permissions the engine grants on the objects of a new file.
struct Ace {
    std::uint32_t object;
    // Points at the namespace-scope ids above, which exist for the whole run.
    const Bytes *sid;
    std::int32_t acm;
    bool inheritable;
};

const std::vector<Ace> &aces()
{
    // Built once, on first use. aceRows and aceIndexKeys both iterate this list, so their rows and
    // keys line up by position.
    static const std::vector<Ace> list = {
        {kMSysObjectsPage, &kAdmin, 393216, false},
        {kMSysAcesPage, &kAdmin, 393216, false},
        {kMSysQueriesPage, &kAdmin, 393216, false},
        {kMSysRelationshipsPage, &kAdmin, 917504, false},
        {kTablesId, &kCreator, 983294, true},
        {kTablesId, &kAdmin, 393217, false},
        {kRelationshipsId, &kCreator, 983294, true},
        {kRelationshipsId, &kAdmin, 393217, false},
        {kDatabasesId, &kAdmin, 393216, false},
        {kMSysDbId, &kAdmin, 393230, false},
        {kMSysDbId, &kUsers, 14, false},
        {kMSysQueriesPage, &kUsers, 20, false},
        {kMSysRelationshipsPage, &kUsers, 20, false},
        {kMSysObjectsPage, &kUsers, 20, false},
        {kTablesId, &kUsers, 1048319, true},
        {kRelationshipsId, &kUsers, 1048575, true},
    };
    return list;
}

} // namespace

std::vector<Bytes> aceRows()
{
    const auto columns = msysAcesColumns();
    const auto layout = layoutColumns(columns);
    std::vector<Bytes> rows;
    for (const auto &a : aces()) {
        std::vector<Cell> cells(columns.size());
        cells[0] = encodeLong(std::int32_t(a.object));
        cells[1] = *a.sid;
        cells[2] = encodeLong(a.acm);
        // FInheritable is a boolean, which takes no space in the fixed area. It gets an empty
        // value when true and keeps its default cell otherwise.
        if (a.inheritable) cells[3] = Bytes{};
        rows.push_back(packRow(columns, layout, cells));
    }
    return rows;
}

std::vector<std::vector<Bytes>> aceIndexKeys()
{
    // MSysACEs has one index, on ObjectId, so there is a single key list, ordered like aceRows.
    std::vector<std::vector<Bytes>> keys(1);
    for (const auto &a : aces()) keys[0].push_back(longKey(std::int32_t(a.object)));
    return keys;
}

std::vector<IndexDef> msysObjectsIndexes()
{
    // The numbers are positions in msysObjectsColumns: ParentId and Name for the first index, Id
    // for the second.
    return {{u"ParentIdName", {1, 2}, kIndexUnique}, {u"Id", {0}, kIndexUnique, true}};
}

std::vector<IndexDef> msysAcesIndexes() { return {{u"ObjectId", {0}, kIndexRequired}}; }

std::vector<IndexDef> msysQueriesIndexes() { return {{u"ObjectIdAttribute", {0, 1, 2}, kIndexUnique, true}}; }

std::vector<IndexDef> msysRelationshipsIndexes()
{
    // Positions 0, 4 and 6 are szRelationship, szObject and szReferencedObject.
    return {{u"szRelationship", {0}, kIndexIgnoreNulls},
            {u"szObject", {4}, kIndexIgnoreNulls},
            {u"szReferencedObject", {6}, kIndexIgnoreNulls}};
}

std::vector<std::vector<Bytes>> catalogIndexKeys(const std::vector<CatalogEntry> &entries)
{
    // keys[0] serves the first index of msysObjectsIndexes and keys[1] the second. Within each
    // list the keys follow the order of entries.
    std::vector<std::vector<Bytes>> keys(2);
    for (const auto &e : entries) {
        // One key per row holds both index columns: the parent's key followed by the name's key,
        // matching the column order {1, 2}.
        Bytes parentName = longKey(std::int32_t(e.parentId));
        putBytes(parentName, textKey(e.name));
        keys[0].push_back(std::move(parentName));
        keys[1].push_back(longKey(std::int32_t(e.id)));
    }
    return keys;
}

} // namespace jet4
