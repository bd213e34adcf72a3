/*
 * Checks with GoogleTest the text scanner behind the page object window: which tags
 * ListPageObjects takes for each choice, the caption and kind it gives each, and how an unclosed
 * tag raises the error flag while the rows found before it stay. Every expected row is built whole
 * by Row and compared as a PageObject. Further tests convert file URLs to displayed paths and page
 * folders, and count pictures, missing files, absent alt and broken links against a fake disk
 * given as a FileExists function.
 */
#include "pageobjects/PageObjects.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

using K = PageObjectKind;

// Builds a PageObject in field order caption, kind, tag, from UTF-8 literals.
PageObject Row(const char *caption, K kind, const char *tag)
{
    return {QString::fromUtf8(caption), kind, QString::fromUtf8(tag)};
}

} // namespace

TEST(PageObjectScans, FixturePage)
{
    // Upper-case tags, unquoted values and an abbr tag; the expected rows show each tag
    // lower-cased and cut at its ">", a mail link's caption without "mailto:", and a script's
    // caption as its whole tag.
    const QString page =
        QStringLiteral("<HTML><body><IMG SRC=\"img/a.gif\" alt=x>\n"
                       "<a href=\"mailto:me\">m</a> <a name=\"top\"></a>\n"
                       "<A HREF=\"filename.htm\">f</a><a href=next.htm title=n>n</a>\n"
                       "<abbr title=\"x\">x</abbr><img src=b.png>\n"
                       "<script src=\"s.js\"></script></body></html>");
    const struct
    {
        PageObjectChoice choice;
        QList<PageObject> rows;
    } cases[] = {
        {PageObjectChoice::Pictures,
         {Row("img/a.gif", K::Picture, "<img src=\"img/a.gif\" alt=x>"),
          Row("b.png", K::Picture, "<img src=b.png>")}},
        {PageObjectChoice::Links,
         {Row("me", K::MailLink, "<a href=\"mailto:me\">"),
          Row("top", K::Anchor, "<a name=\"top\">"),
          // "name" inside a file name makes an anchor too; it has no name= to read.
          Row("", K::Anchor, "<a href=\"filename.htm\">"),
          Row("next.htm", K::Link, "<a href=next.htm title=n>"),
          // Every tag starting with "<a" is taken.
          Row("", K::Link, "<abbr title=\"x\">")}},
        {PageObjectChoice::Scripts,
         {Row("<script src=\"s.js\">", K::Script, "<script src=\"s.js\">")}},
    };
    QList<PageObject> all;
    // Each choice scanned alone must give no error and exactly its rows; all gathers them in case
    // order for the final check.
    for (const auto &c : cases) {
        const PageObjectList list = ListPageObjects(page, c.choice);
        EXPECT_FALSE(list.error);
        EXPECT_EQ(list.rows, c.rows) << int(c.choice);
        all += c.rows;
    }
    // All objects: pictures, links, scripts in that order.
    EXPECT_EQ(ListPageObjects(page, PageObjectChoice::All).rows, all);
}

TEST(PageObjectScans, ValuesAndTheirEnds)
{
    const struct
    {
        const char *source;
        PageObjectChoice choice;
        const char *caption;
        K kind;
    } cases[] = {
        // Unquoted values end at a blank, or at the ">" when none comes first.
        {"<img src=a.gif width=3>", PageObjectChoice::Pictures, "a.gif", K::Picture},
        {"<img src=a.gif>", PageObjectChoice::Pictures, "a.gif", K::Picture},
        {"<img\nsrc=a.gif\nalt=x>", PageObjectChoice::Pictures, "a.gif", K::Picture},
        // A quoted value never runs past its tag's ">".
        {"<img src=\"a.gif>b\">", PageObjectChoice::Pictures, "a.gif", K::Picture},
        {"<img alt=x>", PageObjectChoice::Pictures, "", K::Picture},
        // name= without a quote runs to the end of the tag.
        {"<a name=top class=x>", PageObjectChoice::Links, "top class=x", K::Anchor},
        {"<a href=mailto:me@x.ru title=m>", PageObjectChoice::Links, "me@x.ru", K::MailLink},
        {"<a href=\"mailto:me", PageObjectChoice::Links, "", K::MailLink},
        {"<a href=\"Page.HTM\">", PageObjectChoice::Links, "page.htm", K::Link},
    };
    for (const auto &c : cases) {
        const PageObjectList list = ListPageObjects(QString::fromUtf8(c.source), c.choice);
        // Only sources ending in ">" should give one row; the one that stops inside a quoted value
        // must report an error, and its caption and kind go unchecked. The last case shows link
        // captions come lower-cased.
        if (QByteArray(c.source).endsWith('>')) {
            ASSERT_EQ(list.rows.size(), 1) << c.source;
            EXPECT_EQ(list.rows[0].caption, QString::fromUtf8(c.caption)) << c.source;
            EXPECT_EQ(list.rows[0].kind, c.kind) << c.source;
        } else {
            EXPECT_TRUE(list.error) << c.source;
        }
    }
}

TEST(PageObjectScans, UnclosedTagEndsTheScanKeepingTheRowsFound)
{
    // The second picture tag has no ">" of its own, so it runs on to the link's, giving two
    // pictures and no error.
    const QString page = QStringLiteral("<img src=a.gif><p>x</p><img src=b.gif <a href=c.htm>");
    PageObjectList pictures = ListPageObjects(page, PageObjectChoice::Pictures);
    EXPECT_FALSE(pictures.error);
    // The ">" of the link closes the second picture tag.
    ASSERT_EQ(pictures.rows.size(), 2);

    const QString unclosed = QStringLiteral("<img src=a.gif><a href=b.htm><img src=\"c.gif");
    const PageObjectList all = ListPageObjects(unclosed, PageObjectChoice::All);
    // The quoted c.gif never closes, so the scan reports an error but keeps both rows found before
    // it.
    EXPECT_TRUE(all.error);
    // The picture scan stops at the open tag; the link scan still runs.
    ASSERT_EQ(all.rows.size(), 2);
    EXPECT_EQ(all.rows[0].caption, QStringLiteral("a.gif"));
    EXPECT_EQ(all.rows[1].caption, QStringLiteral("b.htm"));

    // An opening text at the very end of the text.
    for (const char *tail : {"<img", "<a", "x<scrip<script"}) {
        // In the last tail "<scrip" is no script tag, so only the final "<script" is the open one.
        const PageObjectList end =
            ListPageObjects(QString::fromLatin1(tail), PageObjectChoice::All);
        EXPECT_TRUE(end.error) << tail;
        EXPECT_TRUE(end.rows.isEmpty()) << tail;
    }
}

TEST(PageObjectScans, TakingATagOutJoinsItsNeighbours)
{
    // With "<img x>" taken out, "<i" and "mg src=b>" make a tag of their own.
    PageObjectList list =
        ListPageObjects(QStringLiteral("<i<img x>mg src=b>"), PageObjectChoice::Pictures);
    // The first row is "<img x>" itself, with an empty caption; the second comes from the joined
    // text.
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[1].tag, QStringLiteral("<img src=b>"));
    EXPECT_EQ(list.rows[1].caption, QStringLiteral("b"));

    // "<<a x>a href=y>" loses "<a x>" and leaves "<a href=y>" to be found next.
    list = ListPageObjects(QStringLiteral("<<a x>a href=y>"), PageObjectChoice::Links);
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[1].tag, QStringLiteral("<a href=y>"));
}

TEST(PageObjectFiles, LocationsAndFolders)
{
    // Local file URLs lose their scheme and have percent escapes decoded, UTF-8 included;
    // PageFolderOfLocation keeps the trailing slash and is empty for web pages, whose displayed
    // form still decodes escapes.
    EXPECT_EQ(DisplayedLocation(QStringLiteral("file:///home/u/My%20Site/%D1%8F.html")),
              QStringLiteral("/home/u/My Site/я.html"));
    EXPECT_EQ(PageFolderOfLocation(QStringLiteral("file:///home/u/My%20Site/a.html")),
              QStringLiteral("/home/u/My Site/"));
    EXPECT_EQ(PageFolderOfLocation(QStringLiteral("http://example.com/a/b.html")), QString());
    EXPECT_EQ(DisplayedLocation(QStringLiteral("http://example.com/a%20b.html")),
              QStringLiteral("http://example.com/a b.html"));
    // The name is joined to the folder with its percent escapes and "&amp;" decoded.
    EXPECT_EQ(ObjectFileName(QStringLiteral("/s/"), QStringLiteral("my%20pic&amp;1.gif")),
              QStringLiteral("/s/my pic&1.gif"));
}

TEST(PageInventory, MissingFilesAndAlt)
{
    const QSet<QString> onDisk = {QStringLiteral("/site/img/a.gif"),
                                  QStringLiteral("/site/next.htm")};
    const FileExists exists = [&onDisk](const QString &path) { return onDisk.contains(path); };
    const QString page = QStringLiteral(
        "<img src=\"img/a.gif\" alt=\"\"><img src=img/gone.gif><img src=http://x/y.gif>"
        "<a href=next.htm#part>1</a><a href=\"gone.htm?q=1\">2</a><a href=\"#top\">3</a>"
        "<a href=http://x.ru/>4</a><a href=\"mailto:me\">5</a><abbr title=x>6</abbr>"
        "<a name=missing.htm>7</a>");
    const PageInventory inventory = TakeInventory(page, QStringLiteral("/site/"), exists);
    // Three pictures: a.gif's empty alt="" still counts as an alt, so the two without are gone.gif
    // and y.gif, and only gone.gif counts as missing, not the http picture. Four links, of which
    // only gone.htm?q=1 is broken while next.htm#part is not.
    EXPECT_EQ(inventory, (PageInventory{3, 2, 1, 4, 1}));
    EXPECT_EQ(InventoryLine(inventory),
              QStringLiteral("Картинок: 3 (без alt: 2, нет файла: 1), ссылок: 4 (битых: 1)"));

    const struct
    {
        const char *tag;
        bool alt;
    } alts[] = {{"<img src=a alt=x>", true},       {"<img alt src=a>", true},
                {"<img src=a\nalt = \"\">", true}, {"<img src=a>", false},
                {"<img src=salt=x>", false},       {"<img data-alt=x src=a>", false}};
    // alt counts only as a whole attribute name, bare or with blanks around "=", while "salt="
    // inside a value or "data-alt" does not.
    for (const auto &a : alts)
        EXPECT_EQ(HasAltAttribute(QString::fromUtf8(a.tag)), a.alt) << a.tag;
    // A page that is no local file checks nothing on disk.
    EXPECT_FALSE(
        CheckPageObject(Row("gone.gif", K::Picture, "<img src=gone.gif>"), QString(), exists)
            .missingFile);
}
