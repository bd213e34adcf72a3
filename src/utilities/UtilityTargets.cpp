/*
 * Holds the plain data and helpers behind the utility commands: the companion table, the search
 * for a companion among folders, the screenshot folder and file name, the check of the quality
 * answer and the mailto address for the letter to the author. Apart from the table, which is built
 * once, they keep no state, and each result depends only on its arguments and on the files found.
 */
#include "UtilityTargets.h"

#include "platform/ShellRun.h"

#include <QUrlQuery>

namespace scrivlet {

const QList<CompanionProgram> &CompanionPrograms()
{
    // Built on the first call and shared afterwards; the commands and file names are string
    // literals, so the pointers stay valid for the program's whole run.
    static const QList<CompanionProgram> programs = {
        {"UCalculator", "scrivlet-calc"},
        {"UZoom", "scrivlet-magnifier"},
        {"UGradient", "scrivlet-gradient"},
        {"URGBPixer", "scrivlet-colorpicker"},
        {"UCss", "stylix"},
    };
    return programs;
}

QString FindCompanion(const QStringList &folders, const QString &file)
{
    for (const QString &folder : folders) {
        // A data file that happens to carry the name is no program to start.
        const QString path = folder + file;
        if (IsProgramFile(path))
            return path;
    }
    return {};
}

QString ScreenShotFolder(const QString &programFolder)
{
    return programFolder + QStringLiteral("ScreenShot/");
}

QString ScreenShotFileName(const QDateTime &time)
{
    return QStringLiteral("shot_") + time.toString(QStringLiteral("dd-MM-yyyy_hh-mm-ss")) +
           QStringLiteral(".jpg");
}

std::optional<int> ParseJpegQuality(const QString &answer)
{
    bool ok = false;
    // Base 10 only, so "0x40" and "1e2" are refused while " 70 " passes as 70; 0 and 101 fail the
    // range check.
    const int quality = answer.trimmed().toInt(&ok, 10);
    if (!ok || quality < 1 || quality > 100)
        return std::nullopt;
    return quality;
}

QUrl AuthorMailUrl(const QString &address, const QDateTime &now)
{
    const QString title = QStringLiteral("Письмо пользователя Scrivlet");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), title);
    query.addQueryItem(QStringLiteral("body"),
                       title + QStringLiteral(" от ") +
                           now.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The trimmed address becomes the path of the mailto URL, and subject and body travel in its
    // query.
    url.setPath(address.trimmed());
    url.setQuery(query);
    return url;
}

} // namespace scrivlet
