// The recovery store: its file format and which runs' texts count as left behind.
#include "documents/Recovery.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scrivlet {
namespace {

TEST(RecoveryFormat, TextsAndNamesComeBackExactly)
{
    const QDateTime when = QDateTime::fromString("2026-12-13T10:00:00.250Z", Qt::ISODateWithMs);
    const QByteArray text("line 1\r\nстрока\0NUL\xff\xfe raw\n", 28);
    const QString name = PathFromNative("/home/u/\xff страница.html");
    const QByteArray bytes = RecoveryStore::serialize(name, text, when);
    const auto back = RecoveryStore::parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->utf8, text);
    EXPECT_EQ(NativePath(back->document), NativePath(name));
    EXPECT_EQ(back->saved, when);

    // Anything cut short or tampered with is no text to offer.
    for (qsizetype cut : {qsizetype(0), qsizetype(5), bytes.size() - text.size(), bytes.size() - 1})
        EXPECT_FALSE(RecoveryStore::parse(bytes.left(cut))) << cut;
    EXPECT_FALSE(RecoveryStore::parse(bytes + "x"));
    QByteArray wrongMagic = bytes;
    wrongMagic[0] = 's';
    EXPECT_FALSE(RecoveryStore::parse(wrongMagic));
    EXPECT_FALSE(RecoveryStore::parse("Scrivlet recovery 1\nzz\n2026-12-13T10:00:00Z\n0\n"));
    EXPECT_FALSE(RecoveryStore::parse("Scrivlet recovery 1\n2f61\n2026-12-13T10:00:00Z\n-1\n"));
}

TEST(RecoveryStore, OnlyRunsThatEndedLeaveTexts)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("recovery");
    auto running = std::make_unique<RecoveryStore>(root);
    ASSERT_TRUE(running->write(1, "/docs/a.html", "unsaved a"));
    ASSERT_TRUE(running->write(2, "/docs/b.html", "first"));
    ASSERT_TRUE(running->write(2, "/docs/b.html", "second"));
    running->remove(1);

    RecoveryStore later(root);
    EXPECT_TRUE(later.leftovers().isEmpty()); // the first run is still alive

    running.reset(); // the run dies without a clean exit: its texts stay
    const QList<RecoveredText> left = later.leftovers();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].document, "/docs/b.html");
    EXPECT_EQ(left[0].utf8, "second");
    EXPECT_EQ(QFileInfo(QFileInfo(left[0].file).path()).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther),
              0);

    RecoveryStore::discard(left[0]);
    EXPECT_TRUE(later.leftovers().isEmpty());
    EXPECT_TRUE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // A clean exit leaves nothing behind.
    RecoveryStore clean(root);
    ASSERT_TRUE(clean.write(7, "/docs/c.html", "text"));
    clean.removeAll();
    EXPECT_TRUE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
} // namespace scrivlet
