/*
 * The rules behind the preferences dialog, kept apart from its widgets: reading an integer field
 * along with the position of its first bad character, which title parts may be switched, a menu
 * caption without its accelerator mark, and the search for known browsers along a PATH-style
 * folder list. None of these functions keeps state; each works only from its arguments.
 */
#include "PrefsRules.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace scrivlet {

IntegerField ParseIntegerField(const QString &text)
{
    IntegerField out;
    const int n = int(text.size());
    int i = 0;
    // Only the space character counts as a blank; a tab is a bad character.
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const int firstDigit = i;
    qint64 value = 0;
    // A negative number may go one further: "-2147483648" reaches 2147483648, which is not above
    // this limit and negates to int's minimum. "2147483648" fails at its last digit, giving
    // badIndex 10.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > limit) {
            out.badIndex = i;
            return out;
        }
        ++i;
    }
    // No digits after the optional sign: "" gives badIndex 0, and "-" or " " give 1.
    if (i == firstDigit) {
        out.badIndex = i;
        return out;
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    // Anything after the trailing blanks is the fault: " 12a" stops at 'a', giving badIndex 3, and
    // value stays empty.
    if (i < n) {
        out.badIndex = i;
        return out;
    }
    out.value = int(negative ? -value : value);
    return out;
}

TitleEnabling TitleRules(bool programName, bool browserFile, bool editorFile)
{
    TitleEnabling t;
    const bool anyFile = browserFile || editorFile;
    t.programNameOn = programName || !anyFile;
    t.programNameEnabled = anyFile;
    t.versionEnabled = t.programNameOn;
    // Before or after only means something when the name shares the title with a file part.
    t.placeEnabled = t.programNameOn && anyFile;
    t.browserTypesEnabled = browserFile;
    t.editorTypesEnabled = editorFile;
    t.firstFileEnabled = browserFile && editorFile;
    return t;
}

QString CaptionWithoutMark(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone '&' is dropped and "&&" yields one '&': "&Открыть" becomes "Открыть", and "A&&B"
        // becomes "A&B".
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&');
            else
                continue;
            ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

QStringList KnownBrowserPrograms()
{
    return {QStringLiteral("firefox"),       QStringLiteral("firefox-esr"),
            QStringLiteral("chromium"),      QStringLiteral("google-chrome"),
            QStringLiteral("brave-browser"), QStringLiteral("vivaldi"),
            QStringLiteral("opera"),         QStringLiteral("epiphany"),
            QStringLiteral("falkon"),        QStringLiteral("konqueror")};
}

QList<FoundBrowser> FindBrowsers(const QString &pathVariable)
{
    const QStringList folders = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QList<FoundBrowser> found;
    // Programs form the outer loop, so the result follows the known list's order, not PATH's; the
    // break keeps only the first folder that holds each program.
    for (const QString &program : KnownBrowserPrograms()) {
        for (const QString &folder : folders) {
            // A relative folder in PATH would depend on where the program was started.
            if (QDir::isRelativePath(folder))
                continue;
            const QFileInfo file(QDir(folder).filePath(program));
            if (file.isFile() && file.isExecutable()) {
                found.append({program, file.absoluteFilePath()});
                break;
            }
        }
    }
    return found;
}

} // namespace scrivlet
