#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace scrivlet {

// The user's own help files, listed in the program folder's "UserHelp.dat", one per line as
// "caption :: file"; a line "-" separates groups.
inline constexpr char kUserHelpFileName[] = "UserHelp.dat";

struct UserHelpEntry
{
    QString caption;
    QString file;
    bool separator = false; // a "-" line: shown as a separator, opens nothing
    bool operator==(const UserHelpEntry &) const = default;
};

// The caption is the text before the first ':', the file the text from the second character
// after it, both trimmed; so " :: " parts them and the file name may hold colons of its own.
// A line without a colon has no caption, and its file part starts at its second character.
UserHelpEntry ParseUserHelpLine(const QString &line);
QList<UserHelpEntry> ParseUserHelp(const QStringList &lines);

// The row the dialog's "Добавить" appends: the caption as typed (untrimmed), or the default
// caption when the box was cancelled or left blank.
QString UserHelpRow(const std::optional<QString> &typedCaption, const QString &file);
inline constexpr char kUserHelpSeparatorRow[] = "-";

// The rows as the file holds them.
QByteArray UserHelpFileBytes(const QStringList &rows);

// The program folder's list: its rows, or an empty list when there is no such file. *error
// (a message ready to show) is set only when a file that exists cannot be read.
QStringList ReadUserHelpRows(const QString &programFolder, QString *error = nullptr);
bool WriteUserHelpRows(const QString &programFolder, const QStringList &rows,
                       QString *error = nullptr);

} // namespace scrivlet
