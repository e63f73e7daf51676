/*
 * Loads a resource icon; debug builds assert the resource exists first.
 */
#include "icons.h"

#include <QFile>

namespace icons {

QIcon load(const char *path)
{
    Q_ASSERT_X(QFile::exists(QString::fromLatin1(path)), "icons::load", path);
    return QIcon(QString::fromLatin1(path));
}

} // namespace icons
