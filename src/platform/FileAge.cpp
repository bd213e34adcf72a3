/*
 * Reads and copies file modification times to the nanosecond through stat and utimensat, using the
 * native bytes of each path, so names that are not UTF-8 still reach the right file.
 */
#include "FileAge.h"

#include "NativePath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace scrivlet {

namespace {

bool statFile(const QString &path, struct stat *st)
{
    const QByteArray native = NativePath(path);
    return ::stat(native.constData(), st) == 0;
}

} // namespace

qint64 FileAge(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || !statFile(path, &st) || !S_ISREG(st.st_mode))
        return -1;
    // Seconds and nanoseconds are folded into one count: 3 s and 5 ns give 3000000005.
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool CopyFileAge(const QString &src, const QString &dst)
{
    struct stat st;
    if (!statFile(src, &st))
        return false;
    struct timespec times[2];
    // UTIME_OMIT leaves the access time as it is, so only the modification time is taken from src.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = st.st_mtim;
    const QByteArray native = NativePath(dst);
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

} // namespace scrivlet
