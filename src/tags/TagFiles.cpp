/*
 * Reads the program folder's data files and writes them back. ReadProgramFile wraps each read into
 * an ok, missing or error result. LoadMenuFile and ReadFavoriteRows turn that result into menu
 * entries or plain rows, and AddFavorite reads the existing rows before writing the whole list.
 * Every write goes through RowsToBytes, which adds CR LF after each row and encodes with
 * TextCodec, and then through WriteFileSafely. The favourites list functions only change an
 * in-memory list and its selected index.
 */
#include "tags/TagFiles.h"

#include "platform/FileRead.h"
#include "platform/SafeWrite.h"
#include "platform/TextCodec.h"

namespace scrivlet {

namespace {

const QString CrLf = QStringLiteral("\r\n");

struct FileText
{
    // ok and missing cannot both be true, and both false means the file exists but could not be
    // read.
    bool ok = false;
    bool missing = false;
    QByteArray bytes;
    QString error;
};

FileText ReadProgramFile(const QString &path)
{
    FileText out;
    const ReadResult read = ReadRegularFile(path, &out.bytes);
    out.ok = read.status == ReadStatus::Ok;
    out.missing = read.status == ReadStatus::Missing;
    out.error = ReadFailureText(path, read);
    return out;
}

MenuFileRead LoadMenuFile(const QString &path)
{
    FileText file = ReadProgramFile(path);
    MenuFileRead out;
    out.ok = file.ok;
    out.error = file.error;
    if (file.ok)
        out.entries = ParseMenuFile(file.bytes);
    return out;
}

QByteArray RowsToBytes(const QStringList &rows)
{
    // Each row adds two characters for CR LF; reserving the total up front avoids repeated growth.
    // For {"a", "-"} the text is "a\r\n-\r\n", six characters.
    qsizetype size = 0;
    for (const QString &row : rows)
        size += row.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &row : rows) {
        text += row;
        text += CrLf;
    }
    return TextCodec::encodeDataFile(text);
}

bool WriteRows(const QString &path, const QStringList &rows, QString *error)
{
    QString why;
    if (WriteFileSafely(path, RowsToBytes(rows), &why))
        return true;
    // The error pointer is optional; the message names the file and adds the reason the safe write
    // gave.
    if (error)
        *error = QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, why);
    return false;
}

} // namespace

QList<MenuFileEntry> ParseMenuFile(QByteArrayView bytes)
{
    const QStringList lines = TextCodec::dataFileLines(bytes);
    QList<MenuFileEntry> entries;
    entries.reserve(lines.size());
    for (const QString &line : lines)
        entries.append({line, line == QLatin1String("-")});
    return entries;
}

QString TagGroupFileName(int number)
{
    // The number is not range-checked, so 3 gives "Tags/TagGroup3.dat", and any other int gives
    // its own name.
    return QStringLiteral("Tags/TagGroup%1.dat").arg(number);
}

MenuFileRead LoadTagGroup(const QString &programFolder, int number)
{
    return LoadMenuFile(programFolder + TagGroupFileName(number));
}

QString FavoritesFileName()
{
    return QStringLiteral("Favorites.dat");
}

MenuFileRead LoadFavorites(const QString &programFolder)
{
    return LoadMenuFile(programFolder + FavoritesFileName());
}

FavoritesRows ReadFavoriteRows(const QString &programFolder)
{
    const FileText file = ReadProgramFile(programFolder + FavoritesFileName());
    FavoritesRows out;
    out.error = file.error;
    if (file.ok)
        out.rows = TextCodec::dataFileLines(file.bytes);
    return out;
}

bool AddFavorite(const QString &programFolder, const QString &path, QString *error)
{
    const QString file = programFolder + FavoritesFileName();
    const FileText old = ReadProgramFile(file);
    // A missing file counts as an empty list, but any other read failure stops here before
    // anything is written.
    if (!old.ok && !old.missing) {
        if (error)
            *error = old.error;
        return false;
    }
    // Rewritten whole rather than appended to, so the file stays one encoding (an old
    // Windows-1251 file becomes UTF-8) and a last line without its break is not joined.
    QStringList rows = old.ok ? TextCodec::dataFileLines(old.bytes) : QStringList();
    rows.append(path);
    return WriteRows(file, rows, error);
}

bool WriteFavorites(const QString &programFolder, const QStringList &rows, QString *error)
{
    return WriteRows(programFolder + FavoritesFileName(), rows, error);
}

ListEdit DeleteFavoriteRow(FavoritesList &list)
{
    // In a list of three with row 2 selected, row 2 is removed and row 1 becomes selected.
    // Removing row 0 leaves -1, meaning no selection.
    const int i = list.selected;
    if (i < 0 || i >= list.rows.size())
        return ListEdit::NoSelection;
    list.rows.removeAt(i);
    list.selected = i - 1;
    return ListEdit::Changed;
}

ListEdit MoveFavoriteRowUp(FavoritesList &list)
{
    const int i = list.selected;
    if (i < 0 || i >= list.rows.size())
        return ListEdit::NoSelection;
    if (i == 0)
        return ListEdit::Unchanged;
    // Selected row 2 swaps with row 1, and the selection follows it to row 1.
    list.rows.swapItemsAt(i, i - 1);
    list.selected = i - 1;
    return ListEdit::Changed;
}

ListEdit MoveFavoriteRowDown(FavoritesList &list)
{
    const int i = list.selected;
    if (i < 0 || i >= list.rows.size())
        return ListEdit::NoSelection;
    // The last row has no neighbour below, so nothing changes.
    if (i == list.rows.size() - 1)
        return ListEdit::Unchanged;
    list.rows.swapItemsAt(i, i + 1);
    list.selected = i + 1;
    return ListEdit::Changed;
}

QString NoLinkSelectedMessage()
{
    return QStringLiteral("Не выбрана ссылка!");
}

QString NoLinkSelectedCaption()
{
    return QStringLiteral("Ошибка");
}

} // namespace scrivlet
