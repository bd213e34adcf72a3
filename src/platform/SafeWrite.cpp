#include "SafeWrite.h"

#include "FileRead.h"
#include "NativePath.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace scrivlet {

namespace {

// A descriptor closed on every way out.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    ~Fd() { reset(); }

    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

constexpr qsizetype kChunk = 1 << 20;

Fd openFile(const QByteArray &path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return Fd(fd);
}

// 0 or the errno of the failure.
int writeAt(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(qMin<qint64>(size, kChunk)), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return 0;
}

// Copies `from` from its start to its end (or `size` bytes) into `to` at offset 0.
int copyBytes(int from, int to, qint64 size)
{
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 offset = 0;
    while (size < 0 || offset < size) {
        const qint64 want = size < 0 ? kChunk : qMin<qint64>(kChunk, size - offset);
        const ssize_t n = ::pread(from, buffer.data(), size_t(want), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return size < 0 ? 0 : EIO; // the file got shorter under us
        if (const int err = writeAt(to, buffer.constData(), n, offset))
            return err;
        offset += n;
    }
    return 0;
}

int syncFile(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A new name in a folder is durable only once the folder is synced.
void syncFolder(const QByteArray &folder)
{
    Fd fd = openFile(folder, O_RDONLY | O_DIRECTORY);
    if (fd.valid())
        ::fsync(fd.get());
}

QByteArray absolute(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return path;
    return QByteArray(cwd) + '/' + path;
}

QByteArray uniqueTag()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

// Creates prefix + tag + suffix exclusively; *name gets the name taken.
Fd createUnique(const QByteArray &prefix, const QByteArray &suffix, mode_t mode, QByteArray *name,
                int *err)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = prefix + uniqueTag() + suffix;
        Fd fd = openFile(*name, O_RDWR | O_CREAT | O_EXCL, mode);
        if (fd.valid())
            return fd;
        if (errno != EEXIST) {
            *err = errno;
            return Fd();
        }
    }
    *err = EEXIST;
    return Fd();
}

// Follows a chain of symlinks to the name that finally holds the bytes (which may not exist
// yet: a link to a file still to be written).
QByteArray followLinks(const QByteArray &path, int *err)
{
    QByteArray current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.constData(), &st) != 0) {
            if (errno == ENOENT)
                return current;
            *err = errno;
            return {};
        }
        if (!S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), target, sizeof target);
        if (n < 0 || n == ssize_t(sizeof target)) {
            *err = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        const QByteArray next(target, n);
        current = next.startsWith('/') ? next : folderOf(current) + '/' + next;
    }
    *err = ELOOP;
    return {};
}

// ---- Records of unfinished in-place writes ----------------------------------------------
//
// Before the first byte of a document is overwritten in place, a record in the state folder
// names the document and the copy of its old bytes, so a start after a crash can find both.
// The record is locked while its write runs; a record nobody holds is a leftover.

const QByteArray kRecordHeader = "scrivlet unfinished save 1\n";
const QByteArray kRecordSuffix = ".pending";

QByteArray stateRoot()
{
    QByteArray base = qgetenv("XDG_STATE_HOME");
    if (!base.startsWith('/'))
        base = NativePath(QDir::homePath()) + "/.local/state";
    return base;
}

QByteArray stateFolder()
{
    return stateRoot() + "/scrivlet";
}

// Creates the state folder (private to the user) when missing.
QByteArray makeStateFolder(int *err)
{
    const QByteArray folder = stateFolder();
    QByteArray path;
    for (const QByteArray &part : folder.split('/')) {
        if (part.isEmpty())
            continue;
        path += '/' + part;
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
            *err = errno;
            return {};
        }
    }
    return folder;
}

QByteArray recordText(const QByteArray &document, const QByteArray &copy)
{
    return kRecordHeader + document + '\0' + copy + '\0';
}

bool parseRecord(const QByteArray &text, QByteArray *document, QByteArray *copy)
{
    if (!text.startsWith(kRecordHeader) || !text.endsWith('\0'))
        return false;
    const QList<QByteArray> parts = text.mid(kRecordHeader.size()).split('\0');
    // Two names, each ended by a NUL: the split leaves an empty part after the last one.
    if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty())
        return false;
    *document = parts[0];
    *copy = parts[1];
    return true;
}

int replaceRecord(int fd, const QByteArray &text)
{
    if (::ftruncate(fd, 0) != 0)
        return errno;
    if (const int err = writeAt(fd, text.constData(), text.size(), 0))
        return err;
    return syncFile(fd);
}

// The record of one in-place write, locked for as long as the write runs.
struct Record
{
    Fd fd;
    QByteArray path;
};

Record startRecord(const QByteArray &folder, const QByteArray &text, int *err)
{
    QByteArray fresh;
    Fd fd = createUnique(folder + '/', ".new", 0600, &fresh, err);
    if (!fd.valid())
        return {};
    // Locked before it takes the name a start-up looks at, so it is never taken for a leftover.
    *err = ::flock(fd.get(), LOCK_EX) == 0 ? replaceRecord(fd.get(), text) : errno;
    if (*err) {
        ::unlink(fresh.constData());
        return {};
    }
    const QByteArray path = fresh.left(fresh.size() - 4) + kRecordSuffix;
    if (::rename(fresh.constData(), path.constData()) != 0) {
        *err = errno;
        ::unlink(fresh.constData());
        return {};
    }
    syncFolder(folder);
    return {std::move(fd), path};
}

// Calls `each` for every leftover record (not held by a running write), locked.
template <typename Each> void forEachLeftover(Each each)
{
    const QByteArray folder = stateFolder();
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> names;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name.endsWith(kRecordSuffix))
            names << folder + '/' + name;
    }
    ::closedir(dir);
    for (const QByteArray &path : names) {
        Fd fd = openFile(path, O_RDONLY | O_NOFOLLOW);
        if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        QByteArray text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd.get(), buffer, sizeof buffer)) > 0 && text.size() < 64 * 1024)
            text.append(buffer, n);
        QByteArray document, copy;
        struct stat st;
        if (!parseRecord(text, &document, &copy)) {
            // Cut short before any copy was made: it describes nothing.
            ::unlink(path.constData());
        } else if (::lstat(copy.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            // The copy never got complete (the document was not touched yet) or the write
            // finished: nothing to offer.
            ::unlink((copy + ".part").constData());
            ::unlink(path.constData());
        } else if (!each(path, document, copy)) {
            return;
        }
    }
}

// Writes the complete old bytes to `copy`, under a working name until they are all on disk.
int keepOldBytes(int document, qint64 size, const QByteArray &copy)
{
    const QByteArray part = copy + ".part";
    Fd fd = openFile(part, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (!fd.valid())
        return errno;
    int err = 0;
    if (size > 0 && ::fallocate(fd.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        err = errno;
    if (!err)
        err = copyBytes(document, fd.get(), size);
    if (!err)
        err = syncFile(fd.get());
    if (!err && ::rename(part.constData(), copy.constData()) != 0)
        err = errno;
    if (err) {
        ::unlink(part.constData());
        return err;
    }
    syncFolder(folderOf(copy));
    return 0;
}

int restoreOldBytes(int document, const QByteArray &copy, qint64 size)
{
    Fd from = openFile(copy, O_RDONLY);
    if (!from.valid())
        return errno;
    if (const int err = copyBytes(from.get(), document, size))
        return err;
    if (::ftruncate(document, size) != 0)
        return errno;
    return syncFile(document);
}

bool cannotWriteThere(int err)
{
    return err == EACCES || err == EPERM || err == EROFS || err == ENOSPC || err == EDQUOT;
}

struct Outcome
{
    WriteResult result = WriteResult::Written;
    QString error;
};

Outcome failed(int err)
{
    return {WriteResult::Failed, SystemErrorText(err)};
}

// A FIFO, socket or device by the name: nothing we write as a whole file.
const QString kNotRegular = QStringLiteral("Это не обычный файл");

// Writes over the old bytes of an open file without ever leaving it short: the old bytes are
// copied first (beside the file, or to the state folder when its folder is closed to us), the
// room for the new ones is reserved, and only the last step cuts the file to its new length.
Outcome writeInPlace(int fd, const struct stat &st, const QByteArray &target,
                     const QByteArray &bytes)
{
    int err = 0;
    const QByteArray state = makeStateFolder(&err);
    if (state.isEmpty())
        return failed(err);
    const QByteArray document = absolute(target);
    const QByteArray tag = uniqueTag();
    QByteArray copy = folderOf(document) + "/." + nameOf(document) + '.' + tag + ".old";
    Record record = startRecord(state, recordText(document, copy), &err);
    if (!record.fd.valid())
        return failed(err);
    const auto dropRecord = [&] { ::unlink(record.path.constData()); };

    err = keepOldBytes(fd, st.st_size, copy);
    if (cannotWriteThere(err)) {
        copy = state + '/' + tag + ".old";
        err = replaceRecord(record.fd.get(), recordText(document, copy));
        if (!err)
            err = keepOldBytes(fd, st.st_size, copy);
    }
    if (err) {
        dropRecord();
        return failed(err);
    }
    const auto dropCopy = [&] {
        ::unlink(copy.constData());
        dropRecord();
    };

    // Room first: a disk that cannot take the new bytes fails here, before any is written.
    if (!bytes.isEmpty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        err = errno;
        dropCopy();
        return failed(err);
    }
    err = writeAt(fd, bytes.constData(), bytes.size(), 0);
    if (!err && ::ftruncate(fd, bytes.size()) != 0)
        err = errno;
    if (!err)
        err = syncFile(fd);
    if (err) {
        if (restoreOldBytes(fd, copy, st.st_size) == 0) {
            dropCopy();
            return failed(err);
        }
        // The record stays: the start-up offers the copy.
        return {WriteResult::Failed,
                SystemErrorText(err) +
                    QStringLiteral("\nПрежнее содержимое файла сохранено в файле \"") +
                    PathFromNative(copy) + QStringLiteral("\".")};
    }
    dropCopy();
    return {};
}

enum class Check { None, Identity };

// A complete new file beside the old one, renamed over it. Sets *inPlace instead when the new
// file could not take the old one's place unchanged (an owner or group we may not give, a
// folder closed to us): the caller writes in place then.
Outcome writeReplacing(const QByteArray &target, const struct stat *old, const QByteArray &bytes,
                       Check check, bool *inPlace)
{
    *inPlace = false;
    const QByteArray folder = folderOf(target);
    QByteArray temp;
    int err = 0;
    Fd fd =
        createUnique(folder + "/." + nameOf(target) + '.', ".new", old ? 0600 : 0666, &temp, &err);
    if (!fd.valid()) {
        if (old && (err == EACCES || err == EPERM)) {
            *inPlace = true;
            return {};
        }
        return failed(err);
    }
    const auto drop = [&] { ::unlink(temp.constData()); };
    if (old) {
        // Owner and group before the mode: a change of owner clears some mode bits. What the
        // file system does not let us give (not a member of the group, a file system without
        // owners) the old file keeps when written in place.
        const bool owned = old->st_uid == ::geteuid() && old->st_gid == ::getegid();
        if ((!owned && ::fchown(fd.get(), old->st_uid, old->st_gid) != 0) ||
            ::fchmod(fd.get(), old->st_mode & 0777) != 0) {
            err = errno;
            drop();
            if (err == EPERM) {
                *inPlace = true;
                return {};
            }
            return failed(err);
        }
    }
    err = writeAt(fd.get(), bytes.constData(), bytes.size(), 0);
    if (!err)
        err = syncFile(fd.get());
    if (err) {
        drop();
        return failed(err);
    }
    if (check == Check::Identity) {
        // Last look before the rename: the name must still be the file we checked (or, for a
        // new file, not have become a link).
        struct stat now;
        const bool exists = ::lstat(target.constData(), &now) == 0;
        const bool same = old ? exists && now.st_dev == old->st_dev && now.st_ino == old->st_ino
                              : !exists || !S_ISLNK(now.st_mode);
        if (!same) {
            drop();
            return {WriteResult::IdentityChanged, {}};
        }
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        err = errno;
        drop();
        return failed(err);
    }
    syncFolder(folder);
    return {};
}

Outcome writeFile(const QString &path, const QByteArray &bytes, const FileIdentity *expected)
{
    const Outcome changed{WriteResult::IdentityChanged, {}};
    const QByteArray name = NativePath(path);
    if (name.isEmpty())
        return failed(ENOENT);
    struct stat lst;
    const bool exists = ::lstat(name.constData(), &lst) == 0;
    if (!exists && errno != ENOENT)
        return failed(errno);
    const bool link = exists && S_ISLNK(lst.st_mode);
    if (expected) {
        if (expected->exists ? !exists || link != expected->symlink : link)
            return changed;
    }
    QByteArray target = name;
    if (link) {
        int err = 0;
        target = followLinks(name, &err);
        if (target.isEmpty())
            return failed(err);
    }
    const Check check = expected ? Check::Identity : Check::None;
    // With an expectation, the file opened must be the one checked: never a link put there.
    Fd fd = openFile(target, O_RDWR | O_NONBLOCK | (expected ? O_NOFOLLOW : 0));
    bool inPlace = false;
    if (!fd.valid()) {
        const int err = errno;
        if (err == ENOENT) {
            if (expected && expected->exists && expected->inode != 0)
                return changed;
            return writeReplacing(target, nullptr, bytes, check, &inPlace);
        }
        if (expected && err == ELOOP)
            return changed;
        return failed(err);
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return failed(errno);
    if (expected && expected->exists &&
        (st.st_dev != expected->device || st.st_ino != expected->inode))
        return changed;
    if (S_ISDIR(st.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(st.st_mode))
        return {WriteResult::Failed, kNotRegular};
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    // Several names for one file: a rename would split them.
    if (st.st_nlink > 1)
        return writeInPlace(fd.get(), st, target, bytes);
    Outcome outcome = writeReplacing(target, &st, bytes, check, &inPlace);
    if (inPlace)
        return writeInPlace(fd.get(), st, target, bytes);
    return outcome;
}

} // namespace

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    const Outcome outcome = writeFile(path, bytes, nullptr);
    if (error)
        *error = outcome.error;
    return outcome.result == WriteResult::Written;
}

WriteResult WriteDocumentFile(const QString &path, const QByteArray &bytes,
                              const FileIdentity &expected, QString *error)
{
    const Outcome outcome = writeFile(path, bytes, &expected);
    if (error)
        *error = outcome.error;
    return outcome.result;
}

bool IsLinkedFile(const QString &path)
{
    const QByteArray name = NativePath(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return false;
    return S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1);
}

FileIdentity IdentifyFile(const QString &path)
{
    FileIdentity id;
    const QByteArray name = NativePath(path);
    struct stat st;
    if (name.isEmpty() || ::lstat(name.constData(), &st) != 0)
        return id;
    id.exists = true;
    id.symlink = S_ISLNK(st.st_mode);
    // A dangling link reaches nothing: device and inode stay 0.
    if (id.symlink && ::stat(name.constData(), &st) != 0)
        return id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    return id;
}

bool CopyFileKeepingAge(const QString &src, const QString &dst, QString *error)
{
    const auto fail = [error](int err) {
        if (error)
            *error = SystemErrorText(err);
        return false;
    };
    Fd in = openFile(NativePath(src), O_RDONLY | O_NONBLOCK);
    if (!in.valid())
        return fail(errno);
    struct stat st;
    if (::fstat(in.get(), &st) != 0)
        return fail(errno);
    if (S_ISDIR(st.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(st.st_mode)) {
        if (error)
            *error = kNotRegular;
        return false;
    }
    ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);

    int err = 0;
    const QByteArray target = followLinks(NativePath(dst), &err);
    if (target.isEmpty())
        return fail(err ? err : ENOENT);
    // A fresh copy takes the document's permissions; an existing one keeps its own.
    struct stat old;
    const bool existed = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    QByteArray temp;
    Fd out =
        createUnique(folderOf(target) + "/." + nameOf(target) + '.', ".new", 0600, &temp, &err);
    if (!out.valid())
        return fail(err);
    err = copyBytes(in.get(), out.get(), -1);
    // A file system without permissions keeps its own; the copy is still good.
    if (!err)
        ::fchmod(out.get(), (existed ? old.st_mode : st.st_mode) & 0777);
    // The age is set before the rename, so the copy never shows with an age of its own.
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    if (!err && ::futimens(out.get(), times) != 0)
        err = errno;
    if (!err)
        err = syncFile(out.get());
    if (!err && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err) {
        ::unlink(temp.constData());
        return fail(err);
    }
    return true;
}

QList<PendingWrite> PendingInPlaceWrites()
{
    QList<PendingWrite> out;
    forEachLeftover([&out](const QByteArray &, const QByteArray &document, const QByteArray &copy) {
        out.append({PathFromNative(document), PathFromNative(copy)});
        return true;
    });
    return out;
}

bool DiscardPendingWrite(const PendingWrite &pending)
{
    const QByteArray wantedDocument = NativePath(pending.document);
    const QByteArray wantedCopy = NativePath(pending.oldBytesCopy);
    bool found = false;
    forEachLeftover(
        [&](const QByteArray &record, const QByteArray &document, const QByteArray &copy) {
            if (document != wantedDocument || copy != wantedCopy)
                return true;
            found = ::unlink(copy.constData()) == 0 || errno == ENOENT;
            if (found)
                ::unlink(record.constData());
            return false;
        });
    return found;
}

} // namespace scrivlet
