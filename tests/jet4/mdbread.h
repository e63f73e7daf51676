// Reads a table back through libmdb's C API, for checking written files.
#pragma once

#include "jet4writer.h"

#include <string>
#include <vector>

struct LibmdbColumn {
    std::string name;
    int type; // libmdb's type code
    int size;
};

struct LibmdbTable {
    std::vector<std::string> userTables; // as the catalog lists them
    std::vector<LibmdbColumn> columns;
    unsigned storedRowCount = 0;
    std::vector<std::vector<jet4::Value>> rows; // text, Long and Double cells; empty is NULL
};

// Throws std::runtime_error when the file, or the table, cannot be read.
LibmdbTable readWithLibmdb(const std::string &path, const std::string &table);

// The indexes of the catalog MSysObjects as libmdb lists them: the number
// of real indexes and the names of the logical ones.
struct CatalogIndexes {
    unsigned real = 0;
    std::vector<std::string> names;
};
CatalogIndexes catalogIndexes(const std::string &path);
