/*
 * Checks the conversion of file names between raw bytes and QString, and reading a path only when
 * it is a regular file. Names with bytes that are not valid UTF-8 must come back byte for byte,
 * and HasRawBytes flags only names that needed such bytes. For each kind of path, ReadRegularFile
 * and ProbeRegularFile must report the same status. A refused read must leave the output buffer
 * empty.
 */
#include "platform/FileRead.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {
namespace {

TEST(NativePath, NamesRoundTripByteForByte)
{
    const QList<QByteArray> names = {
        QByteArray("plain.html"),
        QByteArray("Папка/страница.html"),
        QByteArray("\xff.html"),
        QByteArray("cp1251-\xcf\xf0\xe8\xe2\xe5\xf2.html"), // "Привет" in Windows-1251
        QByteArray("\xed\xb2\x80 encoded surrogate"),
        QByteArray("\xc0\xaf overlong"),
        QByteArray("cut \xe2\x82"),
        QByteArray("emoji \xf0\x9f\x98\x80"),
    };
    for (const QByteArray &name : names) {
        const QString text = PathFromNative(name);
        // The failure message shows the name in hex because its raw bytes would not print
        // readably.
        EXPECT_EQ(NativePath(text), name) << name.toHex().constData();
    }
    EXPECT_FALSE(HasRawBytes(PathFromNative("Папка/страница.html")));
    EXPECT_TRUE(HasRawBytes(PathFromNative("\xff.html")));
    EXPECT_EQ(PathFromNative("Папка"), QStringLiteral("Папка"));
}

TEST(ReadRegularFile, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray rawName = NativePath(dir.path()) + "/\xff.html";
    {
        // The file is created from the raw bytes with POSIX open, since the name cannot be spelled
        // as ordinary text.
        const int fd = ::open(rawName.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "abc", 3), 3);
        ::close(fd);
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(NativePath(fifo).constData(), 0600), 0);

    QByteArray bytes;
    EXPECT_EQ(ReadRegularFile(PathFromNative(rawName), &bytes).status, ReadStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("abc"));

    struct Case
    {
        QString path;
        ReadStatus status;
    };
    // A FIFO and /dev/zero are not regular files. Reading the first could block and reading the
    // second never ends, so both must be refused before any read.
    const Case cases[] = {
        {fifo, ReadStatus::NotRegular},
        {QStringLiteral("/dev/zero"), ReadStatus::NotRegular},
        {dir.path(), ReadStatus::Directory},
        {dir.filePath(QStringLiteral("missing.html")), ReadStatus::Missing},
        {QString(), ReadStatus::Missing},
    };
    for (const Case &c : cases) {
        // The buffer is refilled before each case to prove that every non-Ok status clears it.
        bytes = "left over";
        EXPECT_EQ(ReadRegularFile(c.path, &bytes).status, c.status) << c.path.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_EQ(ProbeRegularFile(c.path), c.status) << c.path.toStdString();
    }
}

} // namespace
} // namespace scrivlet
