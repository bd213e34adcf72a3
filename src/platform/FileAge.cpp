#include "FileAge.h"

#include "NativePath.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool CopyFileAge(const QString &src, const QString &dst)
{
    struct stat st;
    if (!statFile(src, &st))
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = st.st_mtim;
    const QByteArray native = NativePath(dst);
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

bool CopyFileKeepingAge(const QString &src, const QString &dst, QString *error)
{
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    QSaveFile out(dst);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            if (error)
                *error = out.errorString();
            return false;
        }
    }
    if (in.error() != QFile::NoError) {
        out.cancelWriting();
        if (error)
            *error = in.errorString();
        return false;
    }
    // A fresh copy takes the document's permissions; an existing one keeps its own.
    if (!QFileInfo::exists(dst))
        out.setPermissions(in.permissions());
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (!CopyFileAge(src, dst)) {
        if (error)
            *error = QStringLiteral("cannot set the modification time");
        return false;
    }
    return true;
}

} // namespace scrivlet

namespace scrivlet {

bool IsLinkedFile(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        return true;
    struct stat st;
    return statFile(path, &st) && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    QFileInfo info(path);
    QString target = path;
    if (info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        if (!resolved.isEmpty())
            target = resolved;
    }
    struct stat st;
    if (statFile(target, &st) && S_ISREG(st.st_mode) && st.st_nlink > 1) {
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(bytes) != bytes.size() || !out.flush()) {
            if (error)
                *error = out.errorString();
            return false;
        }
        return true;
    }
    const bool existed = QFileInfo::exists(target);
    const QFileDevice::Permissions perms = QFileInfo(target).permissions();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (existed)
        out.setPermissions(perms);
    if (out.write(bytes) != bytes.size()) {
        if (error)
            *error = out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace scrivlet
