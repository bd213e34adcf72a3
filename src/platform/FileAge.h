#pragma once

#include <QByteArray>
#include <QString>

// The safe writes and the age-keeping copy live there; callers find them through this header.
#include "SafeWrite.h"

namespace scrivlet {

// The modification time of a file in nanoseconds, -1 when it is missing (or is no regular
// file). Equal ages mean unchanged.
qint64 FileAge(const QString &path);

// Gives dst the modification time of src.
bool CopyFileAge(const QString &src, const QString &dst);

} // namespace scrivlet
