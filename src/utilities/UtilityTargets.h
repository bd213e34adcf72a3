#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace scrivlet {

// A companion program of the menu "Утилиты": its command and its file among the executables.
struct CompanionProgram
{
    const char *command;
    const char *file;
};

// The five companions, in the menu's order.
const QList<CompanionProgram> &CompanionPrograms();

// The companion's program in the first of the folders (each with a trailing '/') that holds
// it as a program of its own; empty when none does.
QString FindCompanion(const QStringList &folders, const QString &file);

// "ScreenShot/" under the program folder.
QString ScreenShotFolder(const QString &programFolder);
// "shot_03-03-2004_14-05-09.jpg" for 3 March 2004, 14:05:09.
QString ScreenShotFileName(const QDateTime &time);
// The answer to the quality question: an integer from 1 to 100, blanks around it allowed.
std::optional<int> ParseJpegQuality(const QString &answer);

// The letter to the author: subject and body in the address, escaped so that a mail program
// receives the Russian text intact.
QUrl AuthorMailUrl(const QString &address, const QDateTime &now);

} // namespace scrivlet
