// Names derived from a document's path: bak copies, on-disk spelling, tab captions, the
// same-file key and the recent-files list.
#include "documents/DocumentPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

// Lets gtest print QString values in failure messages as quoted UTF-8 text.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Each test gets a fresh temporary folder, removed with the fixture; SetUp stops the test when the
// folder could not be made.
class DocumentPathsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Builds every path inside the temporary folder, so the cases below can be written as relative
    // names.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Makes an empty file, creating any missing parent folders first, so a test can lay out a tree
    // in one call per file.
    void touch(const QString &name) const
    {
        const QString file = path(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DocumentPathsTest, BakNameSwapsInTheTildeExtension)
{
    // Only the last dot of the file name counts, never a dot in a folder. "a.b/readme" has no dot
    // in its name and becomes "readme.~", while "archive.tar.gz" swaps in "~" only before "gz".
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"index.html", "index.~html"},
        {"readme", "readme.~"},
        // A trailing dot is an empty extension: the bak still differs from the document and
        // does not grow a second dot.
        {"name.", "name.~"},
        {"archive.tar.gz", "archive.tar.~gz"},
        {"a.b/readme", "a.b/readme.~"},
        {"a.b/c.d/page.htm", "a.b/c.d/page.~htm"},
        {"Страница.HTML", "Страница.~HTML"},
    };
    for (const auto &[name, bak] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MakeBakFileName(path(QString::fromUtf8(name))), path(QString::fromUtf8(bak)));
    }
}

// Each name already taken adds an underscore before the dot. With index.~html present the result
// is index_.~html, and once that exists too it is index__.~html.
TEST_F(DocumentPathsTest, BakNameStepsAsideFromExistingFiles)
{
    touch(QStringLiteral("index.html"));
    touch(QStringLiteral("index.~html"));
    EXPECT_EQ(MakeBakFileName(path(QStringLiteral("index.html"))),
              path(QStringLiteral("index_.~html")));
    touch(QStringLiteral("index_.~html"));
    EXPECT_EQ(MakeBakFileName(path(QStringLiteral("index.html"))),
              path(QStringLiteral("index__.~html")));

    // A dangling link or a folder of that name is in the way just the same.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("readme.~"))));
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("readme_.~"))));
    EXPECT_EQ(MakeBakFileName(path(QStringLiteral("readme"))), path(QStringLiteral("readme__.~")));
}

TEST_F(DocumentPathsTest, TrueCasePathTakesTheOnDiskSpelling)
{
    touch(QStringLiteral("Site/Index.HTML"));
    touch(QStringLiteral("Site/Pages/About.html"));
    touch(QStringLiteral("Site/Dup.txt"));
    touch(QStringLiteral("Site/DUP.txt"));
    touch(QStringLiteral("Site/Лист.html"));

    // Each typed component is matched against the folder's entries without regard to letter case,
    // and "." and ".." are collapsed. Where no single entry can be found, the rest keeps its typed
    // spelling.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"site/index.html", "Site/Index.HTML"},
        {"SITE/pages/about.HTML", "Site/Pages/About.html"},
        {"Site/./Pages/../Index.HTML", "Site/Index.HTML"},
        {"site/лист.HTML", "Site/Лист.html"},
        // Two entries fit: which one was meant cannot be told.
        {"site/dup.TXT", "Site/dup.TXT"},
        // The exact spelling exists: it wins over any other.
        {"Site/DUP.txt", "Site/DUP.txt"},
        // Below a missing folder nothing can be looked up.
        {"site/missing/INDEX.html", "Site/missing/INDEX.html"},
        {"site/new.html", "Site/new.html"},
    };
    for (const auto &[typed, onDisk] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(TrueCasePath(path(QString::fromUtf8(typed))), path(QString::fromUtf8(onDisk)));
    }

    // The current folder is switched to show that a relative path comes back as the canonical
    // absolute one. It is put back before the check, so a failing EXPECT leaves it as it was.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("Site"))));
    const QString relative = TrueCasePath(QStringLiteral("pages/ABOUT.html"));
    QDir::setCurrent(previous);
    EXPECT_EQ(relative,
              QFileInfo(path(QStringLiteral("Site/Pages/About.html"))).canonicalFilePath());
}

TEST_F(DocumentPathsTest, DefaultExtensionAndTabCaption)
{
    // The extension is added only when the file name has none; a dot in a folder, as in
    // "/a.b/index", does not count, and an empty default leaves the name unchanged.
    const std::vector<std::pair<const char *, const char *>> withExt = {
        {"index", "index.html"},
        {"index.htm", "index.htm"},
        {"/a.b/index", "/a.b/index.html"},
        {"/a.b/index.php", "/a.b/index.php"},
    };
    for (const auto &[name, expected] : withExt) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WithDefaultExtension(QString::fromLatin1(name), QStringLiteral("html")),
                  QString::fromLatin1(expected));
    }
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("index"), QString()), QStringLiteral("index"));

    // TabCaption keeps only the file name and doubles each ampersand, so "p&&q" becomes "p&&&&q"
    // and the tab shows literal ampersands rather than a shortcut mark.
    const std::vector<std::pair<const char *, const char *>> captions = {
        {"a&b.html", "a&&b.html"},
        {"/x&y/p&&q.htm", "p&&&&q.htm"},
        {"/home/user/site/index.html", "index.html"},
    };
    for (const auto &[name, expected] : captions) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TabCaption(QString::fromLatin1(name)), QString::fromLatin1(expected));
    }
}

// SameFileKey resolves a link to the file, a link to the folder, and "." and ".." segments, so all
// three spellings share the original's key while another file gets a different one.
TEST_F(DocumentPathsTest, SameFileKeyResolvesLinksAndDotDot)
{
    touch(QStringLiteral("site/index.html"));
    touch(QStringLiteral("site/other.html"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("site")), path(QStringLiteral("alias"))));
    ASSERT_TRUE(
        QFile::link(path(QStringLiteral("site/index.html")), path(QStringLiteral("link.html"))));

    const QString key = SameFileKey(path(QStringLiteral("site/index.html")));
    EXPECT_EQ(SameFileKey(path(QStringLiteral("link.html"))), key);
    EXPECT_EQ(SameFileKey(path(QStringLiteral("alias/index.html"))), key);
    EXPECT_EQ(SameFileKey(path(QStringLiteral("site/../site/./index.html"))), key);
    EXPECT_NE(SameFileKey(path(QStringLiteral("site/other.html"))), key);

    // A file that is not there yet (a new document) still gets a clean, absolute key.
    const QString base = QDir(m_dir.path()).canonicalPath();
    const QString missing = SameFileKey(base + QStringLiteral("/site/./x/../new.html"));
    EXPECT_EQ(missing, base + QStringLiteral("/site/new.html"));
}

TEST(RecentFiles, KeepsFifteenMostRecentFirstWithoutCaseDuplicates)
{
    // Seventeen adds into a 15-entry list: the two oldest, p1 and p2, drop off, leaving p17 first
    // and p3 last.
    RecentFiles recent;
    for (int i = 1; i <= 17; ++i)
        recent.add(QStringLiteral("/site/p%1.html").arg(i));
    ASSERT_EQ(recent.names().size(), RecentFiles::Limit);
    EXPECT_EQ(RecentFiles::Limit, 15);
    EXPECT_EQ(recent.names().first(), QStringLiteral("/site/p17.html"));
    EXPECT_EQ(recent.names().last(), QStringLiteral("/site/p3.html"));

    // Reopening under another spelling moves the entry up and shows the new spelling.
    recent.add(QStringLiteral("/SITE/P10.html"));
    EXPECT_EQ(recent.names().size(), 15);
    EXPECT_EQ(recent.names().first(), QStringLiteral("/SITE/P10.html"));
    EXPECT_EQ(recent.names().at(1), QStringLiteral("/site/p17.html"));
    EXPECT_FALSE(recent.names().contains(QStringLiteral("/site/p10.html")));
    EXPECT_EQ(recent.names().last(), QStringLiteral("/site/p3.html"));

    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QStringLiteral("/f%1").arg(i);
    // setAll keeps the first 15 of the twenty names, in the order given.
    recent.setAll(twenty);
    EXPECT_EQ(recent.names(), twenty.mid(0, 15));
}

TEST(RecentFiles, CaptionKeysRunFromZeroToE)
{
    const QString name = QStringLiteral("/site/a b&c.html");
    // Indexes 0 to 9 map to digits and 10 to 14 map to A to E, one key for each of the 15 entries.
    // nameFromCaption strips the prefix again, even from a name holding a space and an ampersand.
    const std::vector<std::pair<int, const char *>> cases = {
        {0, "&0 "}, {1, "&1 "}, {9, "&9 "}, {10, "&A "}, {11, "&B "}, {14, "&E "},
    };
    for (const auto &[index, prefix] : cases) {
        SCOPED_TRACE(index);
        const QString caption = RecentFiles::caption(index, name);
        EXPECT_EQ(caption, QString::fromLatin1(prefix) + name);
        EXPECT_EQ(RecentFiles::nameFromCaption(caption), name);
    }
}
