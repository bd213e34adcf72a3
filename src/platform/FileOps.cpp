/*
 * Thin wrappers over lstat, stat, unlink and rename that work on the native bytes of a name. On
 * failure they report the system's reason in Russian through SystemErrorText.
 */
#include "FileOps.h"

#include "FileRead.h"
#include "NativePath.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

bool PathExists(const QString &path)
{
    struct stat st;
    // lstat does not follow links, so a dangling symlink still counts as existing.
    return !path.isEmpty() && ::lstat(NativePath(path).constData(), &st) == 0;
}

bool IsSymLink(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(NativePath(path).constData(), &st) == 0 &&
           S_ISLNK(st.st_mode);
}

bool IsDirectory(const QString &path)
{
    struct stat st;
    // stat follows links, so a symlink pointing to a folder counts as a directory.
    return !path.isEmpty() && ::stat(NativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(const QString &path, QString *error)
{
    if (::unlink(NativePath(path).constData()) == 0)
        return true;
    // errno is read straight after the failed call, before any other call can overwrite it.
    if (error)
        *error = SystemErrorText(errno);
    return false;
}

bool RenameFile(const QString &from, const QString &to, QString *error)
{
    if (std::rename(NativePath(from).constData(), NativePath(to).constData()) == 0)
        return true;
    if (error)
        *error = SystemErrorText(errno);
    return false;
}

} // namespace scrivlet
