// Saves that never lose the old bytes: owners and links kept, full disks, killed saves, names
// swapped for links, names that are not UTF-8.
#include "platform/SafeWrite.h"
#include "platform/FileAge.h"
#include "platform/FileRead.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <grp.h>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace scrivlet {

// Lets googletest print QString values in failure messages as their native bytes, so names that
// are not UTF-8 show as they are on disk.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << NativePath(s).toStdString() << '"';
}

namespace {

// kNobody and kNogroup own the files and folders of the non-root cases, and savers switch to them.
// kSharedGroup is the extra group of a saver who shares a file.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kSharedGroup = 100;

QByteArray readAll(const QString &path)
{
    QByteArray bytes;
    // Any status other than Ok yields a marker that no test content equals, so a missing or
    // non-regular file fails the comparison instead of reading as empty.
    if (ReadRegularFile(path, &bytes).status != ReadStatus::Ok)
        return QByteArray("<unreadable>");
    return bytes;
}

bool writeRaw(const QString &path, const QByteArray &bytes)
{
    // POSIX open on the native bytes reaches names QFile could not spell. A single write that
    // falls short counts as a failure.
    const int fd = ::open(NativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    ::close(fd);
    return ok;
}

struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::lstat(NativePath(path).constData(), &st);
    return st;
}

// Names in a folder as raw bytes, so a stray temporary or copy shows up whatever it is called.
QStringList entries(const QString &folder)
{
    QStringList out;
    if (DIR *dir = ::opendir(NativePath(folder).constData())) {
        while (const dirent *e = ::readdir(dir)) {
            // Skips . and .. so a listing holds only real entries.
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                out << PathFromNative(QByteArray(e->d_name));
        }
        ::closedir(dir);
    }
    // Sorted so that two listings compare equal whatever order readdir gave.
    out.sort();
    return out;
}

// The checks of a forked child, reported back through a pipe: empty when all held.
struct Report
{
    QStringList failures;
    // Collects one message per failed check; text() joins them line by line and is empty when
    // every check held.
    void check(bool ok, const QString &what)
    {
        if (!ok)
            failures << what;
    }
    QString text() const { return failures.join(QLatin1Char('\n')); }
};

// Runs body in a forked child, which may change its user, its limits or its mount namespace
// without touching the test process; returns what body returned ("SKIP: why" to skip).
QString inChild(const std::function<QString()> &body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0)
        return QStringLiteral("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        // body runs only in the child, so the user changes, limits and mounts it makes end with
        // the child. The child then leaves through _exit, skipping the exit handlers and
        // destructors it inherited from the test process.
        const QByteArray report = body().toUtf8();
        qsizetype done = 0;
        // Loops because a write to a pipe may take fewer bytes than asked.
        while (done < report.size()) {
            const ssize_t n = ::write(fds[1], report.constData() + done, report.size() - done);
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent closed its own copy of the write end first. That way read sees end-of-file once
    // the child exits; otherwise this loop would wait forever.
    QByteArray report;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal or exiting non-zero is reported together with whatever it had
    // already sent.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended abnormally: ") + QString::fromUtf8(report);
    return QString::fromUtf8(report);
}

QString becomeUser(uid_t uid, gid_t gid, const std::vector<gid_t> &groups)
{
    // Already that user, as when root saves as root: nothing to change and no privilege needed.
    if (uid == ::geteuid())
        return {};
    // The groups and group id are set before the user id, while still root. Once setresuid drops
    // root, the other two calls would be refused. Setting all three user ids makes the drop
    // permanent for the child.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0)
        return QStringLiteral("SKIP: cannot become user %1: %2").arg(uid).arg(errno);
    return {};
}

// A small disk of our own: a tmpfs in a private mount namespace of the child.
QString mountSmallDisk(const QString &folder, int megabytes)
{
    // A private mount namespace keeps the tmpfs away from the rest of the system.
    if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("SKIP: no private mount namespace (%1)").arg(std::strerror(errno));
    // Marking every mount private, recursively, stops the new mount from propagating back to
    // mounts shared with the parent namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("SKIP: mounts cannot be made private (%1)").arg(std::strerror(errno));
    // For 4 megabytes this gives the option string "size=4m".
    const QByteArray options = "size=" + QByteArray::number(megabytes) + "m";
    if (::mount("tmpfs", NativePath(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return QStringLiteral("SKIP: cannot mount a tmpfs (%1)").arg(std::strerror(errno));
    return {};
}

// Writes into a filler file until the disk says it is full.
bool fillDisk(const QString &filler)
{
    const int fd = ::open(NativePath(filler).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const QByteArray chunk(64 * 1024, 'f');
    // Writes 64 KiB chunks until a write fails.
    for (;;) {
        if (::write(fd, chunk.constData(), chunk.size()) < 0)
            break;
    }
    // errno is read before the byte-by-byte loop, whose final failing write would set it again.
    const bool full = errno == ENOSPC;
    // The last partial block: one byte at a time.
    while (::write(fd, "f", 1) == 1) {
    }
    ::close(fd);
    return full;
}

// Text of a given size that tells old from new at every place.
QByteArray pattern(const QByteArray &line, qsizetype size)
{
    // Repeats line and cuts the result to exactly size: pattern("ab\n", 7) is "ab\nab\na".
    QByteArray out;
    out.reserve(size);
    while (out.size() < size)
        out += line;
    out.truncate(size);
    return out;
}

class SafeWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Children that run as another user must reach their folders.
        ::chmod(NativePath(m_dir.path()).constData(), 0755);
        m_state = m_dir.filePath(QStringLiteral("state"));
        ASSERT_TRUE(QDir().mkpath(m_state));
        // Saves keep their copies of old bytes under the state folder. Pointing XDG_STATE_HOME
        // into the temporary folder keeps those copies out of the real home and lets the tests
        // list them.
        qputenv("XDG_STATE_HOME", NativePath(m_state));
    }
    void TearDown() override
    {
        qunsetenv("XDG_STATE_HOME");
        // Read-only folders and names that are not UTF-8 are beyond QTemporaryDir: empty it here.
        const QByteArray root = NativePath(m_dir.path());
        ::nftw(
            root.constData(),
            [](const char *path, const struct stat *, int type, FTW *) {
                // The first walk makes every folder writable again, since a read-only folder would
                // refuse removal of its entries.
                if (type == FTW_D)
                    ::chmod(path, 0755);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            root.constData(),
            [](const char *path, const struct stat *, int, FTW *level) {
                // The second walk is depth-first, so entries go before their folders. Level 0 is
                // the temporary folder itself, which is left for QTemporaryDir. FTW_PHYS keeps
                // both walks from following links.
                if (level->level > 0)
                    ::remove(path);
                return 0;
            },
            16, FTW_PHYS | FTW_DEPTH);
    }

    QString folder(const QString &name, uid_t owner = 0, mode_t mode = 0755)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        // Only root may give a folder away; otherwise the folder stays with the current user. The
        // group is 0 for owner root and kNogroup for anyone else.
        if (isRoot()) {
            EXPECT_EQ(::chown(NativePath(path).constData(), owner, owner == 0 ? 0 : kNogroup), 0);
        }
        ::chmod(NativePath(path).constData(), mode);
        return path;
    }

    static bool isRoot() { return ::geteuid() == 0; }

    QTemporaryDir m_dir;
    QString m_state;
};

// A save must not hand the file to whoever saved it, nor split it from its other names, nor
// fail because the folder is read-only while the file is writable.
TEST_F(SafeWriteTest, KeepsOwnerGroupModeAndLinks)
{
    if (!isRoot())
        GTEST_SKIP() << "needs root to give files to other users";
    struct Case
    {
        const char *name;
        uid_t fileUid;
        gid_t fileGid;
        mode_t fileMode;
        uid_t folderOwner;
        mode_t folderMode;
        bool hardLinked;
        uid_t saver; // in the group nogroup, and in kSharedGroup when asked
        bool saverShares;
    };
    const Case cases[] = {
        {"another user's file saved by root", kNobody, kNogroup, 0664, 0, 0755, false, 0, false},
        {"shared file saved by a member", kNobody, kSharedGroup, 0660, kNobody, 0755, false,
         kNobody, true},
        {"root's file in the user's folder", 0, 0, 0666, kNobody, 0755, false, kNobody, false},
        {"writable file, read-only folder", kNobody, kNogroup, 0640, kNobody, 0555, false, kNobody,
         false},
        {"hard-linked file", 0, 0, 0604, 0, 0755, true, 0, false},
    };
    // row numbers the folders so that each case starts in fresh ones.
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Root makes the folder first; it gets the case's owner and mode only after the file is
        // set up.
        const QString dir = folder(QStringLiteral("row%1").arg(row++), 0, 0755);
        const QString page = dir + QStringLiteral("/page.html");
        const QString other = dir + QStringLiteral("/other.html");
        ASSERT_TRUE(writeRaw(page, "old text"));
        if (c.hardLinked) {
            ASSERT_EQ(::link(NativePath(page).constData(), NativePath(other).constData()), 0);
        }
        ASSERT_EQ(::chown(NativePath(page).constData(), c.fileUid, c.fileGid), 0);
        ASSERT_EQ(::chmod(NativePath(page).constData(), c.fileMode), 0);
        ASSERT_EQ(::chown(NativePath(dir).constData(), c.folderOwner, c.folderOwner ? kNogroup : 0),
                  0);
        ASSERT_EQ(::chmod(NativePath(dir).constData(), c.folderMode), 0);
        // row has already been advanced, so the state folder gets its own number. It belongs to
        // the saver so the save can keep its copy there.
        const QString state = folder(QStringLiteral("state-row%1").arg(row), c.saver);
        const QStringList before = entries(dir);

        // The save runs in a child so it can become the saver without changing the test process.
        const QString report = inChild([&] {
            qputenv("XDG_STATE_HOME", NativePath(state));
            // The saver joins kNogroup, plus kSharedGroup when the case shares the file. Root
            // keeps group 0 and no extra groups.
            const QString skip = becomeUser(
                c.saver, c.saver ? kNogroup : 0,
                c.saverShares ? std::vector<gid_t>{kNogroup, kSharedGroup} : std::vector<gid_t>{});
            if (!skip.isEmpty())
                return skip;
            QString error;
            Report r;
            r.check(WriteFileSafely(page, "new text, longer than the old one", &error),
                    QStringLiteral("save failed: ") + error);
            // A copy still pending after a successful save would leave old bytes for the start-up
            // to offer.
            r.check(PendingInPlaceWrites().isEmpty(), QStringLiteral("a copy was left behind"));
            return r.text();
        });
        if (report.startsWith(QLatin1String("SKIP: ")))
            GTEST_SKIP() << report.toStdString();
        EXPECT_TRUE(report.isEmpty()) << report.toStdString();
        ::chmod(NativePath(dir).constData(), 0755);

        // The folder is back at 0755 just above, so these checks and TearDown can reach it.
        EXPECT_EQ(readAll(page), QByteArray("new text, longer than the old one"));
        const struct stat st = statOf(page);
        // The saved file keeps its owner, group and mode, whoever saved it.
        EXPECT_EQ(st.st_uid, c.fileUid);
        EXPECT_EQ(st.st_gid, c.fileGid);
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        if (c.hardLinked) {
            // Both names still share one inode with a link count of 2, so the save did not split
            // them.
            EXPECT_EQ(statOf(other).st_ino, st.st_ino);
            EXPECT_EQ(st.st_nlink, nlink_t(2));
        }
        // The folder lists exactly what it did before the save: no temporary stayed behind.
        EXPECT_EQ(entries(dir), before);
        EXPECT_TRUE(entries(state + QStringLiteral("/scrivlet")).isEmpty());
    }
}

// A save that cannot finish (no room, a size limit) leaves the file as it was and says why.
TEST_F(SafeWriteTest, FailedSaveLeavesTheFileAsItWas)
{
    if (!isRoot())
        GTEST_SKIP() << "needs root to mount a small disk";
    enum class Kind { Ordinary, HardLinked, ReadOnlyFolder };
    struct Case
    {
        const char *name;
        Kind kind;
        bool fullDisk; // else a file size limit stops the write half way
        const char *reason;
    };
    const Case cases[] = {
        {"full disk, ordinary file", Kind::Ordinary, true, "На диске нет места"},
        {"full disk, hard-linked file", Kind::HardLinked, true, "На диске нет места"},
        {"full disk, file in a read-only folder", Kind::ReadOnlyFolder, true, "На диске нет места"},
        {"size limit, hard-linked file", Kind::HardLinked, false, "Файл слишком велик"},
        {"size limit, file in a read-only folder", Kind::ReadOnlyFolder, false,
         "Файл слишком велик"},
    };
    // 1 MiB of old text, 1.5 MiB (3 << 19) of new text and 1000 bytes of shorter text. pattern
    // gives each its own line, so any mix of old and new shows.
    const QByteArray oldBytes = pattern("old line of the page\n", 1 << 20);
    const QByteArray newBytes = pattern("NEW LINE\n", 3 << 19);
    const QByteArray shorter = pattern("short\n", 1000);
    QStringList skipped;
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString disk = folder(QStringLiteral("disk%1").arg(row++));
        // Only the read-only-folder rows save as kNobody, who cannot create files in the 0555
        // folder; the other rows save as root.
        const uid_t saver = c.kind == Kind::ReadOnlyFolder ? kNobody : 0;
        const QString state = folder(QStringLiteral("state%1").arg(row), saver);

        const QString report = inChild([&]() -> QString {
            qputenv("XDG_STATE_HOME", NativePath(state));
            if (c.fullDisk) {
                // A 4 MB tmpfs, filled up below, so the 1.5 MiB new text finds no room.
                const QString skip = mountSmallDisk(disk, 4);
                if (!skip.isEmpty())
                    return skip;
            }
            const QString dir = disk + QStringLiteral("/site");
            QDir().mkpath(dir);
            const QString page = dir + QStringLiteral("/page.html");
            const QString other = dir + QStringLiteral("/other.html");
            writeRaw(page, oldBytes);
            if (c.kind == Kind::HardLinked)
                ::link(NativePath(page).constData(), NativePath(other).constData());
            if (c.kind == Kind::ReadOnlyFolder) {
                ::chown(NativePath(page).constData(), kNobody, kNogroup);
                ::chown(NativePath(dir).constData(), kNobody, kNogroup);
                ::chmod(NativePath(dir).constData(), 0555);
            }
            Report r;
            if (c.fullDisk) {
                r.check(fillDisk(disk + QStringLiteral("/filler")),
                        QStringLiteral("the disk did not fill up"));
            } else {
                // The limit is the old size plus 4096 bytes: the old file fits, the 1.5 MiB new
                // text does not. SIGXFSZ is ignored so an oversize write fails with an error
                // instead of killing the child.
                const struct rlimit limit = {rlim_t(oldBytes.size() + 4096),
                                             rlim_t(oldBytes.size() + 4096)};
                ::signal(SIGXFSZ, SIG_IGN);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            // The switch to the saver comes after the disk is filled and the limit is set, both
            // done as root. The limit stays in force for the child.
            const QString skip = becomeUser(saver, kNogroup, {});
            if (!skip.isEmpty())
                return skip;
            const QStringList before = entries(dir);

            QString error;
            // The save must fail, and its message must be exactly the case's reason.
            r.check(!WriteFileSafely(page, newBytes, &error), QStringLiteral("the save succeeded"));
            r.check(error == QString::fromUtf8(c.reason), QStringLiteral("message: ") + error);
            r.check(readAll(page) == oldBytes, QStringLiteral("the file changed"));
            if (c.kind == Kind::HardLinked)
                r.check(statOf(other).st_ino == statOf(page).st_ino,
                        QStringLiteral("the links were split"));
            // No temporary or partial file may stay beside the page.
            r.check(entries(dir) == before,
                    QStringLiteral("left in the folder: ") + entries(dir).join(QLatin1Char(' ')));
            r.check(PendingInPlaceWrites().isEmpty(), QStringLiteral("a copy was left behind"));

            // Written in place, a text that needs no more room still fits on the full disk:
            // the copy of the old bytes goes to the state folder then.
            if (c.kind != Kind::Ordinary) {
                // Only the hard-linked and read-only-folder rows try this. The 1000-byte text must
                // replace the old bytes and leave no file beside the page.
                r.check(WriteFileSafely(page, shorter, &error),
                        QStringLiteral("the shorter save failed: ") + error);
                r.check(readAll(page) == shorter, QStringLiteral("the shorter text is not there"));
                r.check(entries(dir) == before, QStringLiteral("the shorter save left a file"));
            }
            return r.text();
        });
        // Without a private mount namespace the size-limit rows still run.
        if (report.startsWith(QLatin1String("SKIP: "))) {
            // Skipped rows are collected while the remaining rows still run; mid(6) strips "SKIP:
            // ". If any row was skipped, the whole test is marked skipped at the end.
            skipped << QString::fromUtf8(c.name) + QStringLiteral(": ") + report.mid(6);
            continue;
        }
        EXPECT_TRUE(report.isEmpty()) << report.toStdString();
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.join(QLatin1Char('\n')).toStdString();
}

// kill -9 at any moment of a save of a hard-linked file: the file never gets shorter than
// either version, and the old bytes are in the file or in the copy the start-up offers.
TEST_F(SafeWriteTest, KilledSaveOfHardLinkedFileKeepsTheOldBytes)
{
    const QString dir = folder(QStringLiteral("site"));
    // Built from native bytes, so the page name is not UTF-8 and the kill runs cover such names as
    // well.
    const QString page = PathFromNative(NativePath(dir) + "/\xff page.html");
    const QString other = dir + QStringLiteral("/other name.html");
    // 20 MiB of old text and 19 MiB of new text. The new text is the shorter, so "never shorter
    // than either version" means at least 19 MiB.
    const QByteArray oldBytes = pattern("old bytes of the page 0123456789\n", 20 << 20);
    const QByteArray newBytes = pattern("NEW BYTES\n", 19 << 20);
    // Each run starts from the old bytes and a fresh second name hard-linked to the page.
    const auto reset = [&] {
        ASSERT_TRUE(writeRaw(page, oldBytes));
        ::unlink(NativePath(other).constData());
        ASSERT_EQ(::link(NativePath(page).constData(), NativePath(other).constData()), 0);
    };
    const auto startSave = [&] {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(WriteFileSafely(page, newBytes) ? 0 : 1);
        return pid;
    };

    // One save left alone tells how long a save takes here.
    reset();
    QElapsedTimer timer;
    timer.start();
    const pid_t calm = startSave();
    int status = 0;
    ::waitpid(calm, &status, 0);
    // The duration of the undisturbed save, in nanoseconds, sets the spacing of the kills.
    const qint64 saveNs = timer.nsecsElapsed();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Reading through the other name shows that the save reached the shared inode.
    ASSERT_EQ(readAll(other), newBytes);

    // Ten kills spread over the save, the last one as soon as new bytes reach the file.
    QByteArray outcomes;
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        reset();
        const pid_t pid = startSave();
        if (run < 9) {
            ::usleep(useconds_t(saveNs * run / 8 / 1000));
        } else {
            // Run 9 polls the first 9 bytes through the other name until "NEW BYTES" appears or 60
            // s pass. The kill then lands just after the overwrite has begun.
            const int fd = ::open(NativePath(other).constData(), O_RDONLY);
            char head[9] = {};
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 60000 && (::pread(fd, head, sizeof head, 0) != sizeof head ||
                                                std::memcmp(head, "NEW BYTES", sizeof head) != 0)) {
            }
            ::close(fd);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);

        const QByteArray now = readAll(page);
        // The file must hold at least newBytes.size() bytes, the smaller of the two versions.
        EXPECT_GE(now.size(), newBytes.size());
        EXPECT_EQ(statOf(other).st_ino, statOf(page).st_ino);
        const QList<PendingWrite> pending = PendingInPlaceWrites();
        ASSERT_LE(pending.size(), 1);
        // outcomes records whether each run left old, new or mixed bytes and whether a copy was
        // pending; the list is printed at the end.
        outcomes += now == oldBytes ? "old" : now == newBytes ? "new" : "mixed";
        outcomes += pending.isEmpty() ? " " : "+copy ";
        // A pending copy must name the page and hold the full old bytes. Discarding it removes the
        // copy, so the next run starts clean.
        if (!pending.isEmpty()) {
            EXPECT_EQ(pending[0].document, page);
            EXPECT_TRUE(readAll(pending[0].oldBytesCopy) == oldBytes);
            EXPECT_TRUE(DiscardPendingWrite(pending[0]));
            EXPECT_FALSE(QFile::exists(pending[0].oldBytesCopy));
        } else {
            // With no copy, the file itself must be one whole version.
            EXPECT_TRUE(now == oldBytes || now == newBytes) << "neither version, and no copy";
        }
        if (run == 9) {
            // Run 9 was killed mid-write, so its old bytes can survive only in the copy.
            EXPECT_FALSE(pending.isEmpty()) << "the kill came after the save";
        }
        EXPECT_TRUE(PendingInPlaceWrites().isEmpty());
        QStringList expected = {PathFromNative("\xff page.html"), "other name.html"};
        expected.sort();
        // The folder still holds just the two names; no temporary outlived the kill.
        EXPECT_EQ(entries(dir), expected);
    }
    std::cout << "save of " << oldBytes.size() << " bytes took " << saveNs / 1000000
              << " ms; the file after each kill: " << outcomes.constData() << std::endl;
}

// A name put in place of the document after it was opened (a link to another file, another
// file) is not written; a document that is a link stays one.
TEST_F(SafeWriteTest, WritesOnlyTheFileThatWasOpened)
{
    const QString dir = folder(QStringLiteral("site"));
    const QString page = dir + QStringLiteral("/page.html");
    const QString victim = dir + QStringLiteral("/victim.txt");
    const QString elsewhere = dir + QStringLiteral("/elsewhere.html");
    const QString link = dir + QStringLiteral("/link.html");
    // Removes whatever has the name first, since symlink refuses a name that already exists.
    const auto makeLink = [](const QString &target, const QString &name) {
        ::unlink(NativePath(name).constData());
        return ::symlink(NativePath(target).constData(), NativePath(name).constData()) == 0;
    };

    struct Case
    {
        const char *name;
        QString path;
        std::function<void()> before;  // the state when the document was opened
        std::function<void()> between; // what happened to the name since
        WriteResult result;
        QString written; // the file that must hold the new bytes
    };
    const std::vector<Case> cases = {
        {"unchanged file", page, [&] { writeRaw(page, "page"); }, [] {}, WriteResult::Written,
         page},
        {"file swapped for a link",
         page,
         [&] { writeRaw(page, "page"); },
         [&] { makeLink(victim, page); },
         WriteResult::IdentityChanged,
         {}},
        {"hard-linked file swapped for a link",
         page,
         [&] {
             writeRaw(page, "page");
             ::link(NativePath(page).constData(), NativePath(elsewhere).constData());
         },
         [&] { makeLink(victim, page); },
         WriteResult::IdentityChanged,
         {}},
        {"file replaced by another file",
         page,
         [&] { writeRaw(page, "page"); },
         [&] {
             writeRaw(elsewhere, "other");
             ::rename(NativePath(elsewhere).constData(), NativePath(page).constData());
         },
         WriteResult::IdentityChanged,
         {}},
        {"file deleted",
         page,
         [&] { writeRaw(page, "page"); },
         [&] { ::unlink(NativePath(page).constData()); },
         WriteResult::IdentityChanged,
         {}},
        {"link left as it was", link, [&] { makeLink(elsewhere, link); }, [] {},
         WriteResult::Written, elsewhere},
        {"link pointed elsewhere",
         link,
         [&] { makeLink(elsewhere, link); },
         [&] { makeLink(victim, link); },
         WriteResult::IdentityChanged,
         {}},
        {"link replaced by its target's bytes",
         link,
         [&] { makeLink(elsewhere, link); },
         [&] {
             ::unlink(NativePath(link).constData());
             writeRaw(link, "copy");
         },
         WriteResult::IdentityChanged,
         {}},
        {"new file", page, [&] { ::unlink(NativePath(page).constData()); }, [] {},
         WriteResult::Written, page},
        {"new name taken by a link",
         page,
         [&] { ::unlink(NativePath(page).constData()); },
         [&] { makeLink(victim, page); },
         WriteResult::IdentityChanged,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a folder holding only victim and elsewhere.
        for (const QString &name : entries(dir))
            ::unlink(NativePath(dir + QLatin1Char('/') + name).constData());
        writeRaw(victim, "victim");
        writeRaw(elsewhere, "elsewhere");
        c.before();
        // This identity stands for the document as it was opened. between() then plays another
        // program changing the name.
        const FileIdentity opened = IdentifyFile(c.path);
        const bool wasLink = opened.symlink;
        c.between();
        const FileIdentity now = IdentifyFile(c.path);

        QString error;
        // WriteDocumentFile gets the identity taken at opening, not the current one, so it has to
        // notice the change itself.
        EXPECT_EQ(WriteDocumentFile(c.path, "new bytes", opened, &error), c.result)
            << error.toStdString();
        // The victim is never written, whatever the name has come to point at.
        EXPECT_EQ(readAll(victim), QByteArray("victim"));
        if (c.result == WriteResult::Written) {
            EXPECT_EQ(readAll(c.written), QByteArray("new bytes"));
            // A document that was a link is written through and stays a link; a plain file stays
            // plain.
            EXPECT_EQ(IdentifyFile(c.path).symlink, wasLink);
        } else {
            // Nothing written: the name is just as the other program left it.
            EXPECT_EQ(IdentifyFile(c.path), now);
            // The refused name must not have received the new bytes.
            EXPECT_NE(readAll(c.path), QByteArray("new bytes"));
        }
    }
}

// File names are bytes: one that is not UTF-8 is written, copied, aged and identified under
// its own name.
TEST_F(SafeWriteTest, NamesThatAreNotUtf8)
{
    // The folder name is not UTF-8 either, so every path below has raw bytes in more than one
    // place.
    const QByteArray rawDir = NativePath(m_dir.path()) + "/\xfe folder";
    ASSERT_EQ(::mkdir(rawDir.constData(), 0755), 0);
    const QString page = PathFromNative(rawDir + "/\xff.html");
    const QString bak = PathFromNative(rawDir + "/\xff.~html");
    const QString link = PathFromNative(rawDir + "/\xfd link.html");

    QString error;
    ASSERT_TRUE(WriteFileSafely(page, "first", &error)) << error.toStdString();
    EXPECT_EQ(readAll(page), QByteArray("first"));
    // A freshly written file has a positive age.
    EXPECT_GT(FileAge(page), 0);
    EXPECT_FALSE(IsLinkedFile(page));
    ASSERT_TRUE(CopyFileKeepingAge(page, bak, &error)) << error.toStdString();
    EXPECT_EQ(readAll(bak), QByteArray("first"));
    // The bak copy carries the page's age, as for ordinary names.
    EXPECT_EQ(FileAge(bak), FileAge(page));

    const FileIdentity id = IdentifyFile(page);
    EXPECT_TRUE(id.exists);
    EXPECT_EQ(WriteDocumentFile(page, "second", id, &error), WriteResult::Written);
    EXPECT_EQ(readAll(page), QByteArray("second"));

    ASSERT_EQ(::symlink(NativePath(page).constData(), NativePath(link).constData()), 0);
    EXPECT_TRUE(IsLinkedFile(link));
    // Saving through the link writes its target and leaves the link in place.
    ASSERT_TRUE(WriteFileSafely(link, "third", &error)) << error.toStdString();
    EXPECT_EQ(readAll(page), QByteArray("third"));
    EXPECT_TRUE(IdentifyFile(link).symlink);
    // Three entries, the page, the bak and the link, so no temporary stayed behind.
    EXPECT_EQ(entries(PathFromNative(rawDir)).size(), 3);
}

} // namespace
} // namespace scrivlet
