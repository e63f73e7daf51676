// Fixed numbers of the Access 2000 (Jet 4) file format, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jet4 {

inline constexpr std::size_t kPageSize = 4096;
// One inline usage map covers 512 pages; the whole file stays within it.
inline constexpr std::size_t kMaxPages = 512;

// First byte of a page.
enum PageType : std::uint8_t {
    kPageHeader = 0x00,
    kPageData = 0x01,
    kPageTableDef = 0x02,
    kPageIndexNode = 0x03,
    kPageIndexLeaf = 0x04,
};

// Column type codes.
enum TypeCode : std::uint8_t {
    kTypeBoolean = 0x01,
    kTypeByte = 0x02,
    kTypeInt = 0x03,
    kTypeLong = 0x04,
    kTypeDouble = 0x07,
    kTypeDateTime = 0x08,
    kTypeBinary = 0x09,
    kTypeText = 0x0A,
    kTypeOle = 0x0B,
    kTypeMemo = 0x0C,
};

// Column flags (descriptor byte 15) and extra flags (byte 16).
inline constexpr std::uint8_t kColFixed = 0x01;
inline constexpr std::uint8_t kColNullable = 0x02;
inline constexpr std::uint8_t kColSystem = 0x10;
inline constexpr std::uint8_t kColExtraCompressed = 0x01;

// Table definition.
inline constexpr std::uint32_t kTdefMagic = 1625;
inline constexpr std::size_t kTdefHeaderSize = 63;
inline constexpr std::size_t kTdefContinuationHeader = 8;
inline constexpr std::size_t kColumnDescriptorSize = 25;
inline constexpr std::size_t kRealIndexSlotSize = 12;
inline constexpr std::size_t kRealIndexSize = 52;
inline constexpr std::size_t kLogicalIndexSize = 28;
inline constexpr std::uint8_t kTableUser = 0x4E;
inline constexpr std::uint8_t kTableSystem = 0x53;

// Text, names and sorting.
inline constexpr std::uint16_t kCodePage = 1252;
inline constexpr std::uint16_t kSortGeneral = 0x0409;
inline constexpr std::size_t kMaxTextChars = 255;
inline constexpr std::size_t kMaxNameChars = 64;
inline constexpr std::size_t kMaxColumns = 255;

// Data pages and rows.
inline constexpr std::size_t kDataPageHeader = 14;
inline constexpr std::size_t kMaxRowSize = 4060;
inline constexpr std::size_t kMaxRowsPerPage = 255;

// Indexes: real-index entries, flags, leaf pages and keys.
inline constexpr std::uint32_t kRealIndexMark = 0x0783;
inline constexpr std::size_t kIndexColumnSlots = 10;
inline constexpr std::uint8_t kIndexUnique = 0x01;
inline constexpr std::uint8_t kIndexIgnoreNulls = 0x02;
inline constexpr std::uint8_t kIndexRequired = 0x08;
inline constexpr std::uint8_t kIndexEngineFlag = 0x80; // always set by the engine
inline constexpr std::size_t kLeafBitmask = 0x1B;      // one bit per entry byte
inline constexpr std::size_t kLeafEntries = 0x1E0;
inline constexpr std::uint8_t kKeyAscending = 0x7F;

// Usage maps: type byte, start page, 64-byte bitmap.
inline constexpr std::size_t kUsageMapBitmap = 64;
inline constexpr std::size_t kUsageMapSize = 1 + 4 + kUsageMapBitmap;

// Fixed places: page 2 must hold the catalog's definition; the others
// follow the engine's own layout of a new file.
inline constexpr std::uint32_t kGlobalMapPage = 1;
inline constexpr std::uint32_t kMSysObjectsPage = 2;
inline constexpr std::uint32_t kMSysAcesPage = 3;
inline constexpr std::uint32_t kMSysQueriesPage = 4;
inline constexpr std::uint32_t kMSysRelationshipsPage = 5;
inline constexpr std::uint32_t kUsageMapPage = 6;
inline constexpr std::uint32_t kFirstFreePage = 7;

// Header page.
inline constexpr std::uint8_t kJetVersion4 = 0x01;
inline constexpr std::size_t kHeaderCryptOffset = 0x18;
inline constexpr std::size_t kHeaderCryptSize = 128;
inline constexpr std::uint8_t kHeaderKey[4] = {0xC7, 0xDA, 0x39, 0x6B};

// Every file gets the same creation date (2025-01-01 00:00), so the same
// input gives the same bytes.
inline constexpr double kCreationDate = 45658.0;

// Catalog (MSysObjects) ids, parents, types and flags.
inline constexpr std::uint32_t kRootId = 0x0F000000;
inline constexpr std::uint32_t kTablesId = 0x0F000001;
inline constexpr std::uint32_t kDatabasesId = 0x0F000002;
inline constexpr std::uint32_t kRelationshipsId = 0x0F000003;
inline constexpr std::uint32_t kMSysDbId = 0x10000000;
inline constexpr std::int16_t kObjTable = 1;
inline constexpr std::int16_t kObjDatabase = 2;
inline constexpr std::int16_t kObjContainer = 3;
inline constexpr std::uint32_t kFlagSystemObject = 0x80000000;

} // namespace jet4
