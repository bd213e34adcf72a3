#pragma once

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
