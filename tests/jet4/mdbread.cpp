/*
 * Opens an Access file through libmdb's C API and reads back either the index list of the catalog
 * table MSysObjects or every row of one named user table. Each function wraps the libmdb handle
 * and table definition in unique_ptr with libmdb's own free functions, so both are released on
 * every return or throw. catalogIndexes answers an unreadable file with an empty result, while
 * readWithLibmdb throws std::runtime_error.
 */
#include "mdbread.h"

#include <mdbtools.h>

#include <memory>
#include <stdexcept>

CatalogIndexes catalogIndexes(const std::string &path)
{
    CatalogIndexes out;
    std::unique_ptr<MdbHandle, void (*)(MdbHandle *)> mdb(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close);
    // An unreadable file or catalog leaves real at 0 and names empty.
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) return out;
    char name[] = "MSysObjects";
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> t(mdb_read_table_by_name(mdb.get(), name, MDB_TABLE), mdb_free_tabledef);
    if (!t) return out;
    mdb_read_columns(t.get());
    mdb_read_indices(t.get());
    out.real = t->num_real_idxs;
    // The names are copied into std::string before the table definition is freed on return.
    for (unsigned i = 0; i < t->num_idxs; ++i) out.names.push_back(static_cast<MdbIndex *>(g_ptr_array_index(t->indices, i))->name);
    return out;
}

LibmdbTable readWithLibmdb(const std::string &path, const std::string &tableName)
{
    std::unique_ptr<MdbHandle, void (*)(MdbHandle *)> mdb(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close);
    if (!mdb) throw std::runtime_error("libmdb cannot open " + path);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) throw std::runtime_error("libmdb cannot read the catalog of " + path);

    LibmdbTable out;
    MdbCatalogEntry *wanted = nullptr;
    // Every user table goes into userTables, not only the wanted one; if two entries share the
    // name, the later one is read.
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
        out.userTables.push_back(entry->object_name);
        if (tableName == entry->object_name) wanted = entry;
    }
    if (!wanted) throw std::runtime_error("libmdb finds no table " + tableName + " in " + path);

    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> table(mdb_read_table(wanted), mdb_free_tabledef);
    if (!table || !mdb_read_columns(table.get())) throw std::runtime_error("libmdb cannot read the definition of " + tableName);
    out.storedRowCount = table->num_rows;

    const unsigned n = table->num_cols;
    // One MDB_BIND_SIZE buffer and one length per column; libmdb numbers columns from 1, hence i +
    // 1 in the bind call.
    std::vector<std::vector<char>> buffers(n, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(n);
    for (unsigned i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        out.columns.push_back({col->name, col->col_type, col->col_size});
        mdb_bind_column(table.get(), int(i + 1), buffers[i].data(), &lengths[i]);
    }
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        std::vector<jet4::Value> row;
        for (unsigned i = 0; i < n; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            // A zero length is taken as NULL, so empty text also reads back as monostate.
            if (lengths[i] == 0) {
                row.emplace_back(std::monostate{});
            } else if (col->col_type == MDB_DOUBLE) {
                // Doubles and Longs are decoded from the current page at the column's value offset
                // rather than parsed from the bound text.
                row.emplace_back(mdb_get_double(mdb->pg_buf, col->cur_value_start));
            } else if (col->col_type == MDB_LONGINT) {
                row.emplace_back(std::int32_t(mdb_get_int32(mdb->pg_buf, col->cur_value_start)));
            } else {
                // Every other type takes the bound buffer as a NUL-terminated string.
                row.emplace_back(std::string(buffers[i].data()));
            }
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}
