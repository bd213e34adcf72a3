#pragma once

#include <QByteArray>
#include <QString>

namespace scrivlet {

// The modification time of a file in nanoseconds, -1 when it is missing (or is no regular
// file). Equal ages mean unchanged.
qint64 FileAge(const QString &path);

// Copies src over dst byte for byte (through a temporary file, so dst is whole or untouched)
// and gives the copy src's modification time, so both have equal ages right after.
bool CopyFileKeepingAge(const QString &src, const QString &dst, QString *error = nullptr);

// Gives dst the modification time of src.
bool CopyFileAge(const QString &src, const QString &dst);

} // namespace scrivlet

namespace scrivlet {

// Writes a whole file so that it is either complete or left as it was: through a temporary
// file renamed over it, keeping its permissions; a symlink is written through to its target.
// A file with several hard links is written in place so the links stay one file.
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// True when the path is a symlink or a file with more than one hard link: renaming over it
// would split it from its other names.
bool IsLinkedFile(const QString &path);

} // namespace scrivlet
