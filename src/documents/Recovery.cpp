/*
 * Keeps crash-recovery copies of editor text on disk, one folder per program run under a root
 * folder. Each run folder holds a "lock" file that stays flock-locked for the run's life and one
 * ".rec" file per key. open makes and locks the folder; write replaces a key's file by writing a
 * temporary, syncing it and renaming it into place; remove, contains and removeAll act only while
 * the store is open. leftovers scans the other run folders, taking each folder's lock to tell an
 * ended run from a live one, and parses each ".rec" file. discard deletes one text and drops its
 * folder once it is empty.
 */
#include "Recovery.h"

#include "platform/FileRead.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

// The first line of every recovery file; parse rejects any file whose first line differs.
const QByteArray kMagic = "Scrivlet recovery 1";
const QString kLockName = QStringLiteral("lock");
const QString kSuffix = QStringLiteral(".rec");

// A lock held by a running program, or taken here (then the folder's run has ended). The
// descriptor is returned only when taken.
int tryLock(const QString &lockFile)
{
    // There is no O_CREAT, so a folder without a lock file gives -1 and is not treated as a
    // session.
    const int fd = ::open(NativePath(lockFile).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a lock held by a live run fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR
        // retries, and any other error returns false with errno left set.
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

QString RecoveryStore::defaultRoot()
{
    // An unset or relative XDG_STATE_HOME falls back to ~/.local/state.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/scrivlet/recovery");
}

RecoveryStore::RecoveryStore(QString root) : m_root(std::move(root)) {}

RecoveryStore::~RecoveryStore()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool RecoveryStore::open(QString *error)
{
    if (isOpen())
        return true;
    if (!QDir().mkpath(m_root)) {
        if (error)
            *error = QStringLiteral("не удалось создать папку ") + m_root;
        return false;
    }
    ::chmod(NativePath(m_root).constData(), 0700);
    // A name no other run can have: our pid and the time, and a retry on the rare clash.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For example, pid 4242 at millisecond 123456 on the first attempt gives "4242-123456-0".
        const QString name = QString::number(::getpid()) + QLatin1Char('-') +
                             QString::number(QDateTime::currentMSecsSinceEpoch()) +
                             QLatin1Char('-') + QString::number(attempt);
        const QString folder = m_root + QLatin1Char('/') + name;
        // mkdir, not mkpath, fails with EEXIST when the name is taken, so two runs never share a
        // folder. Only EEXIST moves on to the next attempt number; after 100 clashes open reports
        // EEXIST.
        if (::mkdir(NativePath(folder).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            if (error)
                *error = SystemErrorText(errno);
            return false;
        }
        const QString lockFile = folder + QLatin1Char('/') + kLockName;
        const int fd = ::open(NativePath(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (fd >= 0)
                ::close(fd);
            if (error)
                *error = SystemErrorText(err);
            return false;
        }
        // The descriptor stays open because the lock lasts only as long as it does; closing it is
        // what makes the folder a leftover.
        m_lockFd = fd;
        m_session = folder;
        return true;
    }
    if (error)
        *error = SystemErrorText(EEXIST);
    return false;
}

QString RecoveryStore::fileFor(quint64 key) const
{
    // For key 7 this gives "<session>/7.rec"; it is only meaningful while a session is open.
    return m_session + QLatin1Char('/') + QString::number(key) + kSuffix;
}

QByteArray RecoveryStore::serialize(const QString &document, QByteArrayView utf8,
                                    const QDateTime &saved)
{
    QByteArray out;
    out.reserve(utf8.size() + 256);
    out += kMagic;
    out += '\n';
    // The path is written as hex of its native bytes, so a name with newlines or non-UTF-8 bytes
    // cannot break the line format: "/a" becomes "2f61".
    out += NativePath(document).toHex();
    out += '\n';
    out += saved.toUTC().toString(Qt::ISODateWithMs).toLatin1();
    out += '\n';
    // This byte count is what lets parse reject a file that a crash cut short.
    out += QByteArray::number(utf8.size());
    out += '\n';
    out += utf8;
    return out;
}

std::optional<RecoveredText> RecoveryStore::parse(QByteArrayView bytes)
{
    // Four header lines, then exactly the announced number of text bytes: a file cut short
    // by a crash in the middle of its write is no text to offer.
    qsizetype pos = 0;
    // Only four lines are split off; the text after them may hold newlines of its own.
    QByteArrayView lines[4];
    for (QByteArrayView &line : lines) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            return std::nullopt;
        line = bytes.sliced(pos, end - pos);
        pos = end + 1;
    }
    if (lines[0] != QByteArrayView(kMagic))
        return std::nullopt;
    RecoveredText text;
    const QByteArray hex = lines[1].toByteArray();
    const QByteArray path = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex, so re-encoding and comparing against the
    // lowercased line rejects anything that is not pure hex; a NUL byte cannot be part of a path.
    if (path.isEmpty() || path.toHex() != hex.toLower() || path.contains('\0'))
        return std::nullopt;
    text.document = PathFromNative(path);
    text.saved = QDateTime::fromString(QString::fromLatin1(lines[2]), Qt::ISODateWithMs);
    if (!text.saved.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 size = lines[3].toByteArray().toLongLong(&ok);
    // The count must equal the bytes that remain: a header saying 10 followed by 6 bytes is
    // rejected, and so are extra bytes.
    if (!ok || size < 0 || size != bytes.size() - pos)
        return std::nullopt;
    text.utf8 = bytes.sliced(pos).toByteArray();
    return text;
}

bool RecoveryStore::write(quint64 key, const QString &document, QByteArrayView utf8, QString *error)
{
    // The first write opens the store if it is not open yet.
    if (!isOpen() && !open(error))
        return false;
    const QString target = fileFor(key);
    // The temporary sits in the same folder, so the rename replaces the target in one step.
    // leftovers lists only "*.rec", so a stray ".new" file is never offered.
    const QString temp = target + QStringLiteral(".new");
    const int fd =
        ::open(NativePath(temp).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    const QByteArray bytes = serialize(document, utf8, QDateTime::currentDateTimeUtc());
    // fsync runs before the rename so the data is on disk before the name points at it.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // errno is saved before close can change it.
    const int err = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(NativePath(temp).constData(), NativePath(target).constData()) == 0;
    if (!ok) {
        if (error)
            *error = SystemErrorText(err ? err : errno);
        ::unlink(NativePath(temp).constData());
        return false;
    }
    return true;
}

void RecoveryStore::remove(quint64 key)
{
    if (isOpen())
        ::unlink(NativePath(fileFor(key)).constData());
}

bool RecoveryStore::contains(quint64 key) const
{
    struct stat st;
    return isOpen() && ::stat(NativePath(fileFor(key)).constData(), &st) == 0;
}

void RecoveryStore::removeAll()
{
    if (!isOpen())
        return;
    // The whole folder goes, lock file included, and then the lock is released; the store is
    // closed, and a later write would open a new session folder.
    QDir(m_session).removeRecursively();
    ::close(m_lockFd);
    m_lockFd = -1;
    m_session.clear();
}

QList<RecoveredText> RecoveryStore::leftovers() const
{
    QList<RecoveredText> out;
    const QStringList sessions =
        QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : sessions) {
        const QString folder = m_root + QLatin1Char('/') + name;
        // This run's own texts are live, not leftovers.
        if (folder == m_session)
            continue;
        const int fd = tryLock(folder + QLatin1Char('/') + kLockName);
        if (fd < 0)
            continue; // still running, or no session of ours
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*") + kSuffix}, QDir::Files);
        for (const QString &f : files) {
            const QString path = folder + QLatin1Char('/') + f;
            QByteArray bytes;
            // A file that cannot be read is skipped and left in place.
            if (ReadRegularFile(path, &bytes).status != ReadStatus::Ok)
                continue;
            // A damaged file is not offered, and not deleted either: it is the user's text.
            if (std::optional<RecoveredText> text = parse(bytes)) {
                // The source path is recorded so that discard can delete this text later.
                text->file = path;
                out << *text;
            }
        }
        // A folder with no texts left is removed while its lock is held.
        if (files.isEmpty())
            QDir(folder).removeRecursively();
        ::close(fd);
    }
    std::sort(out.begin(), out.end(),
              [](const RecoveredText &a, const RecoveredText &b) { return a.saved < b.saved; });
    return out;
}

void RecoveryStore::discard(const RecoveredText &text)
{
    // A text that did not come from a file is ignored.
    if (text.file.isEmpty())
        return;
    QFile::remove(text.file);
    const QDir folder = QFileInfo(text.file).dir();
    if (folder.entryList({QStringLiteral("*") + kSuffix}, QDir::Files).isEmpty()) {
        // The empty folder is removed only when its lock can be taken, so a folder a running
        // program holds is never removed.
        const int fd = tryLock(folder.filePath(kLockName));
        if (fd >= 0) {
            QDir(folder).removeRecursively();
            ::close(fd);
        }
    }
}

} // namespace scrivlet
