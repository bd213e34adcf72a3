#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace scrivlet {

// What the file's properties dialog shows, caption and value, in order: name, folder, size,
// kind, the three dates, permissions and owner. Empty when there is no such file.
QList<QPair<QString, QString>> FilePropertyRows(const QString &path);

// "rw-r--r-- (644)"
QString PermissionsText(unsigned mode);

} // namespace scrivlet
