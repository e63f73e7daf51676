// Reads a table in the helper process tesmarin-mdbread, bounded in time and
// memory, so that no database file can hang or crash the program.
#pragma once

#include "mdbtable.h"

#include <QString>

namespace platform {

// Waits for the helper in a local event loop that keeps painting but takes
// no user input. `helper` empty: tesmarin-mdbread beside the program.
TableData readTableIsolated(const QString &path, const QString &table, int deadlineMs = 5000,
                            const QString &helper = {});

} // namespace platform
