/*
 * Reads, parses and writes the user's help list, a text file of "caption :: file" rows in the
 * program folder. Parsing turns each row into an entry. UserHelpRow and UserHelpFileBytes go the
 * other way, building a row from what the dialog collected and encoding all rows for writing.
 */
#include "UserHelp.h"

#include "platform/FileRead.h"
#include "platform/SafeWrite.h"
#include "platform/TextCodec.h"

namespace scrivlet {

UserHelpEntry ParseUserHelpLine(const QString &line)
{
    UserHelpEntry e;
    // Trimming lets a row such as " - " count as a separator too.
    if (line.trimmed() == QLatin1String(kUserHelpSeparatorRow)) {
        e.separator = true;
        return e;
    }
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    e.caption = colon < 0 ? QString() : line.left(colon).trimmed();
    // For "Guide :: /x/a.pdf" the colon is at 6, so the file part starts at 8 and is "/x/a.pdf".
    // Without a colon it starts at index 1.
    e.file = line.mid(colon < 0 ? 1 : colon + 2).trimmed();
    return e;
}

QList<UserHelpEntry> ParseUserHelp(const QStringList &lines)
{
    QList<UserHelpEntry> out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out << ParseUserHelpLine(line);
    return out;
}

QString UserHelpRow(const std::optional<QString> &typedCaption, const QString &file)
{
    // A cancelled box (nullopt) and a blank caption both get the default caption.
    if (!typedCaption || typedCaption->trimmed().isEmpty())
        return QStringLiteral("Справка пользователя :: ") + file;
    return *typedCaption + QStringLiteral(" :: ") + file;
}

QByteArray UserHelpFileBytes(const QStringList &rows)
{
    QString text;
    for (const QString &row : rows)
        text += row + QLatin1Char('\n');
    // Every row, the last included, ends in '\n' before TextCodec encodes the text.
    return TextCodec::encodeDataFile(text);
}

QStringList ReadUserHelpRows(const QString &programFolder, QString *error)
{
    const QString path = programFolder + QLatin1String(kUserHelpFileName);
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(path, &bytes);
    // A fresh program folder has no list yet: that is an empty one.
    if (read.status == ReadStatus::Missing)
        return {};
    // Any failure other than a missing file is reported, with the reader's own reason when it gave
    // one.
    if (read.status != ReadStatus::Ok) {
        if (error) {
            *error = QStringLiteral("Не удалось прочитать файл ") + path +
                     (read.error.isEmpty() ? QString() : QStringLiteral(": ") + read.error);
        }
        return {};
    }
    return TextCodec::dataFileLines(bytes);
}

bool WriteUserHelpRows(const QString &programFolder, const QStringList &rows, QString *error)
{
    const QString path = programFolder + QLatin1String(kUserHelpFileName);
    QString why;
    if (WriteFileSafely(path, UserHelpFileBytes(rows), &why))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось записать файл ") + path + QStringLiteral(": ") + why;
    return false;
}

} // namespace scrivlet
