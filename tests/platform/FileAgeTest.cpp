// File ages and the age-keeping copy behind bak files and the "changed on disk" check.
#include "platform/FileAge.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace scrivlet;

namespace {

// Each test gets a fresh temporary folder in m_dir. The helpers write, read and stamp files in it
// through plain Qt and POSIX calls, so only FileAge and CopyFileKeepingAge are under test.
class FileAgeTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    static void write(const QString &file, const QByteArray &content)
    {
        QFile f(file);
        // Truncate matters when a test rewrites a file that is already there, so no tail of the
        // earlier content survives.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        ASSERT_EQ(f.write(content), content.size());
    }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        // A failed open yields a marker rather than empty bytes, so an unreadable file never
        // compares equal to expected content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    // An age far from "now" with a nanosecond part, so an equal age cannot come from the copy
    // simply being written in the same tick as the source.
    static void setAge(const QString &file, time_t sec, long nsec)
    {
        struct timespec times[2];
        // times[0] is the access time, which UTIME_OMIT leaves alone. times[1] sets the
        // modification time that the ages below are compared against. Flags 0 makes utimensat
        // follow a link to its target.
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = sec;
        times[1].tv_nsec = nsec;
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    }

    static mode_t mode(const QString &file)
    {
        struct stat st;
        if (::stat(QFile::encodeName(file).constData(), &st) != 0)
            return 0;
        // Masks to the permission, set-id and sticky bits so the file type stays out of the
        // comparison; gives 0 when the file cannot be stat'ed.
        return st.st_mode & 07777;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileAgeTest, IsMinusOneForAnythingButAnExistingFile)
{
    ASSERT_TRUE(m_dir.isValid());
    write(path(QStringLiteral("page.html")), "x");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.html")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("page.html")), path(QStringLiteral("link.html"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("dangling.html"))));

    // A missing file, a folder, a link to nothing and an empty path all give -1, which lets
    // callers tell "no file" from any real age.
    EXPECT_EQ(FileAge(path(QStringLiteral("missing.html"))), -1);
    EXPECT_EQ(FileAge(path(QStringLiteral("folder.html"))), -1);
    EXPECT_EQ(FileAge(path(QStringLiteral("dangling.html"))), -1);
    EXPECT_EQ(FileAge(QString()), -1);

    setAge(path(QStringLiteral("page.html")), 1000000000, 123456789);
    // The age is in nanoseconds: 1000000000 s * 1e9 + 123456789 ns = 1000000000123456789.
    EXPECT_EQ(FileAge(path(QStringLiteral("page.html"))), 1000000000123456789LL);
    // A link is judged by the file it points at.
    EXPECT_EQ(FileAge(path(QStringLiteral("link.html"))), 1000000000123456789LL);
}

TEST_F(FileAgeTest, CopyOverwritesTargetAndKeepsBytesAndAge)
{
    ASSERT_TRUE(m_dir.isValid());
    QByteArray content;
    // Every byte value from 0 to 255, three times over (768 bytes), so a copy that altered or
    // dropped any value would show.
    for (int i = 0; i < 3; ++i) {
        for (int b = 0; b < 256; ++b)
            content.append(static_cast<char>(b));
    }
    const QString src = path(QStringLiteral("index.html"));
    const QString dst = path(QStringLiteral("index.~html"));
    write(src, content);
    // A longer old copy shows that nothing of it is left at the end.
    write(dst, QByteArray(5000, 'o'));
    setAge(src, 1000000000, 987654321);

    QString error;
    ASSERT_TRUE(CopyFileKeepingAge(src, dst, &error)) << error.toStdString();
    // The 5000-byte old target must end up exactly these 768 bytes, so the copy has to truncate
    // rather than only write over the start.
    EXPECT_EQ(read(dst), content);
    // The copy carries the source's nanosecond age, not the moment it was written.
    EXPECT_EQ(FileAge(dst), FileAge(src));
    EXPECT_EQ(FileAge(dst), 1000000000987654321LL);
    // The source is only read, never changed.
    EXPECT_EQ(read(src), content);
}

TEST_F(FileAgeTest, FreshCopyTakesSourcePermissionsExistingKeepsItsOwn)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString src = path(QStringLiteral("page.html"));
    write(src, "<p>");
    ASSERT_EQ(::chmod(QFile::encodeName(src).constData(), 0640), 0);

    const QString fresh = path(QStringLiteral("fresh.~html"));
    ASSERT_TRUE(CopyFileKeepingAge(src, fresh));
    // A target that did not exist is created with the source's mode bits.
    EXPECT_EQ(mode(fresh), mode_t(0640));

    const QString existing = path(QStringLiteral("existing.~html"));
    write(existing, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0600), 0);
    ASSERT_TRUE(CopyFileKeepingAge(src, existing));
    // An existing target keeps its own mode while its bytes are replaced.
    EXPECT_EQ(mode(existing), mode_t(0600));
    EXPECT_EQ(read(existing), QByteArray("<p>"));
}

TEST_F(FileAgeTest, FailedCopyLeavesTargetUntouched)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString dst = path(QStringLiteral("index.~html"));
    write(dst, "keep me");
    setAge(dst, 1000000000, 5);

    QString error;
    // A missing source fails with a message and leaves both the target's bytes and its age (5 ns
    // past the second) untouched.
    EXPECT_FALSE(CopyFileKeepingAge(path(QStringLiteral("missing.html")), dst, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(dst), QByteArray("keep me"));
    EXPECT_EQ(FileAge(dst), 1000000000000000005LL);

    // Nowhere to write: the source stays as it was and no stray file appears.
    const QString src = path(QStringLiteral("page.html"));
    write(src, "x");
    EXPECT_FALSE(CopyFileKeepingAge(src, path(QStringLiteral("no/such/folder/page.~html"))));
    // Only index.~html and page.html remain. QDir::Hidden also counts dot-named files, so a
    // leftover partial copy of either kind would raise the count.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
