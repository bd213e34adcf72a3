#pragma once

#include <QString>

namespace scrivlet {

// Small file operations on names that may hold bytes that are not UTF-8 (see NativePath).

// True when something is there by that name, a dangling symlink included.
bool PathExists(const QString &path);
bool IsSymLink(const QString &path);
bool IsDirectory(const QString &path);

// False, with the system's reason, when it could not be done.
bool RemoveFile(const QString &path, QString *error = nullptr);
// One step: the new name is the old file or the moved one, never half of either.
bool RenameFile(const QString &from, const QString &to, QString *error = nullptr);

} // namespace scrivlet
