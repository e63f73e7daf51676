// Real files written by Access, an extra the project does not hold: the
// folder comes from the build setting TESMARIN_ACCESS_FIXTURES, and a case
// that reads them skips where there is none.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QTest>

namespace accessfiles {

inline QString folder() { return QStringLiteral(TESMARIN_FIXTURES); }
inline bool present() { return !folder().isEmpty() && QFileInfo(folder()).isDir(); }
inline QString path(const QString &name) { return folder() + QLatin1Char('/') + name; }

} // namespace accessfiles

#define SKIP_WITHOUT_ACCESS_FILES()                                                                                    \
    do {                                                                                                               \
        if (!accessfiles::present())                                                                                   \
            QSKIP("no real Access files (build setting TESMARIN_ACCESS_FIXTURES)");                                    \
    } while (false)
