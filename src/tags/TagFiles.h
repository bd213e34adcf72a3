#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace scrivlet {

// The data files behind the tag toolbar: five tag group files and the favourites, plain text
// in the program folder, one entry per line so the user extends them with any text editor.
// They are read as UTF-8 when valid, else as Windows-1251, with CR LF, LF or CR breaks, and
// written as UTF-8 with CR LF. A final line break ends the last line; it adds no entry.

// One line of a menu file: the whole line is both the caption and what a click uses.
struct MenuFileEntry
{
    QString text;
    bool separator = false; // the line was "-" alone
    friend bool operator==(const MenuFileEntry &, const MenuFileEntry &) = default;
};

// The lines of a menu file, in order. An empty line is an entry with empty text. Bytes are
// kept as the codec gives them (a NUL stays a NUL; a file that is not UTF-8 is read as
// Windows-1251 throughout), and the work is linear in the file's size.
QList<MenuFileEntry> ParseMenuFile(QByteArrayView bytes);

// "Tags/TagGroup<n>.dat" for n = 1..5, relative to the program folder.
constexpr int TagGroupCount = 5;
QString TagGroupFileName(int number);

// What reading a file of the program folder gave.
struct MenuFileRead
{
    bool ok = false;
    QList<MenuFileEntry> entries;
    QString error; // Russian, naming the file, ready to show; empty when ok
};

// Reads tag group n (1..5) from programFolder (which ends with "/"). A missing or unreadable
// file is an error; the caller reports it and skips the groups after it.
MenuFileRead LoadTagGroup(const QString &programFolder, int number);

// --- Favourites ------------------------------------------------------------------------------

// "Favorites.dat": one full file path per line; "-" is a menu separator. No duplicate check:
// the same document added twice is two favourites.
QString FavoritesFileName();

// The favourites menu's entries. A missing file is an error here (the menu then holds only
// its two fixed items).
MenuFileRead LoadFavorites(const QString &programFolder);

struct FavoritesRows
{
    QStringList rows;
    QString error; // Russian; set when the file was missing or unreadable (rows are empty)
};

// The organizer's rows: every line as it stands. A missing file gives an error to report and
// an empty list; "Ok" then creates the file.
FavoritesRows ReadFavoriteRows(const QString &programFolder);

// Appends `path` as a new last line. A missing file is created. The whole file is written
// anew through a safe write, so a failure leaves the old file as it was; a file that exists
// but cannot be read is left alone and reported, since rewriting it would lose its lines.
// False with *error (Russian, ready to show) when nothing was written.
bool AddFavorite(const QString &programFolder, const QString &path, QString *error = nullptr);

// Replaces the file with `rows`, each followed by CR LF, through a safe write.
bool WriteFavorites(const QString &programFolder, const QStringList &rows,
                    QString *error = nullptr);

// The organizer's list and its single selection (-1: none).
struct FavoritesList
{
    QStringList rows;
    int selected = -1;
};

enum class ListEdit {
    Changed,    // the rows or the selection changed
    Unchanged,  // first row up, last row down: nothing happens and nothing is shown
    NoSelection // nothing selected (also in an empty list): show NoLinkSelectedMessage()
};

// "Удалить": removes the selected row and selects the one above it (nothing when it was the
// first).
ListEdit DeleteFavoriteRow(FavoritesList &list);
// "Вверх" / "Вниз": swaps the selected row with its neighbour and selects it where it went.
ListEdit MoveFavoriteRowUp(FavoritesList &list);
ListEdit MoveFavoriteRowDown(FavoritesList &list);

// The organizer's message for NoSelection and its caption.
QString NoLinkSelectedMessage();
QString NoLinkSelectedCaption();

} // namespace scrivlet
