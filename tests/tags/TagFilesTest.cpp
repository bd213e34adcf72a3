// Tag group files, the favourites file and the organizer's list edits.
#include "tags/TagFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

// Lets googletest print QString values in failure messages as quoted text.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Creates the parent folder first by dropping the last path part; a failed assertion returns from
// this helper only.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    // The marker makes a failed open compare unequal to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QString Folder(const QTemporaryDir &dir)
{
    // Adds a trailing slash because the file functions take a folder ending in one and append the
    // names.
    return dir.path() + QLatin1Char('/');
}

} // namespace

TEST(TagGroupFileTest, LinesSeparatorsAndEmptyItems)
{
    // Lines split on CR LF, a lone CR or a lone LF; an empty line is an empty item, leading blanks
    // are kept, and the final break adds no item.
    const QList<MenuFileEntry> entries =
        ParseMenuFile("<b></b>\r\n-\r\n\r\n<br>\r<hr>\n <a href=\"\"></a>\r\n");
    const QList<MenuFileEntry> expected = {{U("<b></b>"), false}, {U("-"), true},
                                           {QString(), false},    {U("<br>"), false},
                                           {U("<hr>"), false},    {U(" <a href=\"\"></a>"), false}};
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(ParseMenuFile("").isEmpty());
    // The one break ends an empty line, which gives one empty item; " -" shows that only an exact
    // "-" is a separator.
    EXPECT_EQ(ParseMenuFile("\n").size(), 1) << "one empty line is one empty item";
    EXPECT_EQ(ParseMenuFile(" -").first().separator, false);
}

TEST(TagGroupFileTest, LongLinesNulBytesAndInvalidUtf8)
{
    const QByteArray longLine(1 << 20, 'a');
    // The length is given as 8 because the literal holds a NUL that would end a plain C string.
    const QByteArray withNul("<b>\0</b>", 8);

    // Valid UTF-8: a NUL is a character like any other.
    QList<MenuFileEntry> utf8 = ParseMenuFile(longLine + "\r\n" + withNul + "\r\nжир\r\n");
    ASSERT_EQ(utf8.size(), 3);
    EXPECT_EQ(utf8[0].text.size(), longLine.size());
    EXPECT_EQ(utf8[1].text, QString::fromUtf8(withNul));
    EXPECT_EQ(utf8[1].text.size(), 8);
    EXPECT_EQ(utf8[2].text, U("жир"));

    // One byte that is not UTF-8 makes the whole file Windows-1251, NULs still kept.
    QList<MenuFileEntry> cp1251 =
        ParseMenuFile(longLine + "\n" + withNul + "\n\xE6\xE8\xF0\n\xFF\xC0\x80\n");
    ASSERT_EQ(cp1251.size(), 4);
    EXPECT_EQ(cp1251[0].text.size(), longLine.size());
    EXPECT_EQ(cp1251[1].text.size(), 8);
    EXPECT_EQ(cp1251[1].text.at(3), QChar(0));
    EXPECT_EQ(cp1251[2].text, U("жир"));
    EXPECT_EQ(cp1251[3].text, U("яА\u0402"));

    // And through the file reader, from the program folder.
    QTemporaryDir dir;
    // WriteBytes creates any folder the group file's name includes; the lone invalid byte forces
    // the code page path through the reader too.
    WriteBytes(Folder(dir) + TagGroupFileName(2), longLine + '\n' + withNul + "\n\xFF\n");
    const MenuFileRead read = LoadTagGroup(Folder(dir), 2);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.entries.size(), 3);
}

TEST(TagGroupFileTest, MissingFileIsAnErrorNamingIt)
{
    QTemporaryDir dir;
    // A missing file gives ok false, no entries and an error holding the file's path under the
    // folder.
    const MenuFileRead read = LoadTagGroup(Folder(dir), 4);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.entries.isEmpty());
    EXPECT_TRUE(read.error.contains(U("Tags/TagGroup4.dat"))) << read.error.toStdString();

    // A folder standing where the favourites file belongs is an error that names the file.
    QDir().mkpath(Folder(dir) + FavoritesFileName());
    const MenuFileRead folder = LoadFavorites(Folder(dir));
    EXPECT_FALSE(folder.ok);
    EXPECT_TRUE(folder.error.contains(FavoritesFileName())) << folder.error.toStdString();
}

TEST(TagGroupFileTest, ShippedFilesLoad)
{
    // For each shipped group the test checks that it loads, has at least 10 items, round-trips
    // unchanged through UTF-8 and has no blank item; the shipped favourites file loads and is
    // empty.
    const QString data = QStringLiteral(SCRIVLET_SOURCE_DATA_DIR "/");
    for (int n = 1; n <= TagGroupCount; ++n) {
        const MenuFileRead read = LoadTagGroup(data, n);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_GE(read.entries.size(), 10) << n;
        const QByteArray bytes = ReadBytes(data + TagGroupFileName(n));
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << n << ": shipped as UTF-8";
        for (const MenuFileEntry &e : read.entries)
            EXPECT_FALSE(e.text.trimmed().isEmpty()) << n << ": no blank items shipped";
    }
    const MenuFileRead favorites = LoadFavorites(data);
    EXPECT_TRUE(favorites.ok);
    EXPECT_TRUE(favorites.entries.isEmpty());
}

TEST(FavoritesFileTest, AddCreatesAppendsAndKeepsDuplicates)
{
    QTemporaryDir dir;
    const QString file = Folder(dir) + FavoritesFileName();
    QString error;
    ASSERT_TRUE(AddFavorite(Folder(dir), U("/home/user/Сайт/Index.html"), &error))
        << error.toStdString();
    // The first add creates the file, and each row ends with CR LF.
    EXPECT_EQ(ReadBytes(file), QByteArray("/home/user/Сайт/Index.html\r\n"));
    // Adding the same path again appends a second row rather than merging the two.
    ASSERT_TRUE(AddFavorite(Folder(dir), U("/home/user/Сайт/Index.html"), &error));
    EXPECT_EQ(ReadFavoriteRows(Folder(dir)).rows,
              QStringList({U("/home/user/Сайт/Index.html"), U("/home/user/Сайт/Index.html")}));

    // An old Windows-1251 file without a final break: its last line is not joined to the new
    // one, and the file becomes UTF-8 as a whole.
    WriteBytes(file, "/srv/\xF1\xE0\xE9\xF2.htm\r\n-\r\n/srv/b.css");
    ASSERT_TRUE(AddFavorite(Folder(dir), U("/srv/новый.js"), &error));
    // The old rows are decoded, a break goes after the unterminated last row, and the whole file
    // is written again in UTF-8.
    EXPECT_EQ(ReadBytes(file), U("/srv/сайт.htm\r\n-\r\n/srv/b.css\r\n/srv/новый.js\r\n").toUtf8());
    const MenuFileRead menu = LoadFavorites(Folder(dir));
    // Four entries, with the "-" row read as a separator.
    ASSERT_EQ(menu.entries.size(), 4);
    EXPECT_TRUE(menu.entries[1].separator);
}

TEST(FavoritesFileTest, UnreadableFileIsNotOverwritten)
{
    QTemporaryDir dir;
    QDir().mkpath(Folder(dir) + FavoritesFileName());
    QString error;
    // The add fails, its error names the file, and the folder is left in place.
    EXPECT_FALSE(AddFavorite(Folder(dir), U("/a.html"), &error));
    EXPECT_TRUE(error.contains(FavoritesFileName())) << error.toStdString();
    EXPECT_TRUE(QFileInfo(Folder(dir) + FavoritesFileName()).isDir());
}

TEST(FavoritesFileTest, OrganizerReadsAndWritesRows)
{
    QTemporaryDir dir;
    // A missing file gives no rows and a non-empty error, unlike LoadFavorites, which has an ok
    // flag.
    const FavoritesRows missing = ReadFavoriteRows(Folder(dir));
    EXPECT_TRUE(missing.rows.isEmpty());
    EXPECT_FALSE(missing.error.isEmpty()) << "a missing file is reported";

    // A separator and an empty row both come back exactly from WriteFavorites and
    // ReadFavoriteRows, each row written with CR LF.
    const QStringList rows = {U("/x/Пример.HTML"), U("-"), U(""), U("/y/b.css")};
    QString error;
    ASSERT_TRUE(WriteFavorites(Folder(dir), rows, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(Folder(dir) + FavoritesFileName()),
              U("/x/Пример.HTML\r\n-\r\n\r\n/y/b.css\r\n").toUtf8());
    const FavoritesRows back = ReadFavoriteRows(Folder(dir));
    EXPECT_TRUE(back.error.isEmpty());
    EXPECT_EQ(back.rows, rows);
}

TEST(FavoritesListTest, DeleteUpAndDownAtTheEdges)
{
    const QStringList abcd = {U("a"), U("b"), U("c"), U("d")};
    enum Op { Delete, Up, Down };
    struct Case
    {
        const char *what;
        QStringList rows;
        int selected;
        Op op;
        ListEdit result;
        QStringList rowsAfter;
        int selectedAfter;
    };
    // After a delete the selection goes to the row before, or -1 when the first row goes; a move
    // takes the selection with the row; at the edges the list and selection stay; with -1 selected
    // every operation reports NoSelection.
    const std::vector<Case> cases = {
        {"delete first row", abcd, 0, Delete, ListEdit::Changed, {U("b"), U("c"), U("d")}, -1},
        {"delete row 3", abcd, 2, Delete, ListEdit::Changed, {U("a"), U("b"), U("d")}, 1},
        {"delete the only row", {U("a")}, 0, Delete, ListEdit::Changed, {}, -1},
        {"up on the first row", abcd, 0, Up, ListEdit::Unchanged, abcd, 0},
        {"up on row 3", abcd, 2, Up, ListEdit::Changed, {U("a"), U("c"), U("b"), U("d")}, 1},
        {"down on the last row", abcd, 3, Down, ListEdit::Unchanged, abcd, 3},
        {"down on row 1", abcd, 0, Down, ListEdit::Changed, {U("b"), U("a"), U("c"), U("d")}, 1},
        {"delete, nothing selected", abcd, -1, Delete, ListEdit::NoSelection, abcd, -1},
        {"up, nothing selected", abcd, -1, Up, ListEdit::NoSelection, abcd, -1},
        {"down, nothing selected", abcd, -1, Down, ListEdit::NoSelection, abcd, -1},
        {"delete in an empty list", {}, -1, Delete, ListEdit::NoSelection, {}, -1},
        {"down in an empty list", {}, -1, Down, ListEdit::NoSelection, {}, -1},
    };
    for (const Case &c : cases) {
        // The list holds the rows and the selected index, and each operation changes both in
        // place.
        FavoritesList list{c.rows, c.selected};
        // The start value is always overwritten, since the switch covers every Op.
        ListEdit result = ListEdit::Unchanged;
        switch (c.op) {
        case Delete:
            result = DeleteFavoriteRow(list);
            break;
        case Up:
            result = MoveFavoriteRowUp(list);
            break;
        case Down:
            result = MoveFavoriteRowDown(list);
            break;
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(list.rows, c.rowsAfter) << c.what;
        EXPECT_EQ(list.selected, c.selectedAfter) << c.what;
    }
    EXPECT_EQ(NoLinkSelectedMessage(), U("Не выбрана ссылка!"));
}
