/*
 * Reads files whole, but only regular files, and turns each outcome into a status plus Russian
 * message text. ReadRegularFile opens without blocking and checks the kind with fstat on the
 * descriptor. It then switches back to blocking reads and reads in 64 KiB chunks, leaving the
 * output empty on any failure. ProbeRegularFile answers the same kind question by name without
 * opening. SystemErrorText and ReadFailureText build the messages.
 */
#include "FileRead.h"

#include "NativePath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

// Regular files are Ok. Folders and every other kind are refused, each with its own status.
ReadStatus kindOf(const struct stat &st)
{
    if (S_ISREG(st.st_mode))
        return ReadStatus::Ok;
    if (S_ISDIR(st.st_mode))
        return ReadStatus::Directory;
    return ReadStatus::NotRegular;
}

ReadResult failed(int err)
{
    return {ReadStatus::Failed, SystemErrorText(err)};
}

} // namespace

QString SystemErrorText(int err)
{
    switch (err) {
    case ENOSPC:
        return QStringLiteral("На диске нет места");
    case EDQUOT:
        return QStringLiteral("Превышена дисковая квота");
    case EACCES:
    case EPERM:
        return QStringLiteral("Доступ запрещён");
    case EROFS:
        return QStringLiteral("Файловая система доступна только для чтения");
    case ENOENT:
        return QStringLiteral("Файл или папка не существует");
    case ENOTDIR:
        return QStringLiteral("Часть пути не является папкой");
    case EISDIR:
        return QStringLiteral("Это папка");
    case EIO:
        return QStringLiteral("Ошибка ввода-вывода");
    case ENOMEM:
        return QStringLiteral("Недостаточно памяти");
    case EFBIG:
        return QStringLiteral("Файл слишком велик");
    case ENAMETOOLONG:
        return QStringLiteral("Слишком длинное имя файла");
    case ELOOP:
        return QStringLiteral("Слишком много символических ссылок");
    case ETXTBSY:
        return QStringLiteral("Файл занят");
    case EBUSY:
        return QStringLiteral("Устройство или ресурс занят");
    default:
        // Any other error number falls back to the C library's message, decoded from the local
        // encoding.
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

ReadStatus ProbeRegularFile(const QString &path)
{
    if (path.isEmpty())
        return ReadStatus::Missing;
    struct stat st;
    if (::stat(NativePath(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    return kindOf(st);
}

ReadResult ReadRegularFile(const QString &path, QByteArray *bytes)
{
    // Cleared first, so every return, the early ones included, leaves bytes empty unless the read
    // succeeds.
    bytes->clear();
    if (path.isEmpty())
        return {ReadStatus::Missing, {}};
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    const int fd =
        ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because close and later calls may overwrite errno.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return {ReadStatus::Missing, {}};
        return failed(err);
    }
    struct stat st;
    // The kind is checked on the open descriptor, so the object checked is the same one that gets
    // read.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return failed(err);
    }
    const ReadStatus kind = kindOf(st);
    if (kind != ReadStatus::Ok) {
        ::close(fd);
        return {kind, {}};
    }
    // Back to blocking reads for the regular file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    try {
        // st_size only sizes the reservation. The loop reads until read returns 0, whatever the
        // size turns out to be.
        if (st.st_size > 0)
            bytes->reserve(static_cast<qsizetype>(st.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got < 0) {
                // A read interrupted by a signal is retried rather than reported as a failure.
                if (errno == EINTR)
                    continue;
                const int err = errno;
                ::close(fd);
                bytes->clear();
                return failed(err);
            }
            bytes->append(buffer, got);
        }
    } catch (const std::bad_alloc &) {
        ::close(fd);
        bytes->clear();
        // squeeze also gives back the reserved capacity, which clear alone keeps, after the
        // allocation failure.
        bytes->squeeze();
        return failed(ENOMEM);
    }
    ::close(fd);
    return {ReadStatus::Ok, {}};
}

QString ReadFailureText(const QString &path, const ReadResult &read)
{
    switch (read.status) {
    case ReadStatus::Ok:
        return QString();
    case ReadStatus::Missing:
        return QStringLiteral("Файл «%1» не найден.").arg(path);
    case ReadStatus::Directory:
        return QStringLiteral("Не удалось прочитать файл «%1»: это папка.").arg(path);
    case ReadStatus::NotRegular:
        return QStringLiteral("Не удалось прочитать файл «%1»: это не обычный файл.").arg(path);
    case ReadStatus::Failed:
        break;
    }
    // Failed falls through to this line, which puts the system's reason after the colon.
    return QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, read.error);
}

} // namespace scrivlet
