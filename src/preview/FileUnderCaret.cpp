/*
 * Turns the text around the caret into a file name or address, and decides how each target opens
 * it. FileNameAtCaret cuts the name out of the text first. LinkedFilePath then gives the editor
 * and the preview an absolute path. ResolveShellTarget sorts the name for the desktop shell into
 * opened, asked-about or refused. A relative name is always taken from the document's folder, and
 * the remaining helpers build the picture wrapper address and the browser menu captions.
 */
#include "FileUnderCaret.h"

#include "documents/DocumentPaths.h"
#include "platform/ShellRun.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace scrivlet {

namespace {

// Shell names keep "#" and "?" because ResolveShellTarget cuts an anchor or query off itself, and
// only when the whole name is not a file; for the editor and the browser the name stops at them.
bool isDelimiter(QChar c, OpenIn where)
{
    switch (c.unicode()) {
    case '\t':
    case '\r':
    case '\n':
    case ' ':
    case '"':
    case '\'':
    case '(':
    case ')':
    case '<':
    case '>':
        return true;
    case '#':
    case '?':
        return where != OpenIn::Shell;
    default:
        return false;
    }
}

// A relative name is joined to the folder and an absolute one is kept as it is; cleanPath then
// folds "." and ".." parts, so "img/../a.png" in "/doc" gives "/doc/a.png".
QString absoluteIn(const QString &name, const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absoluteFilePath(name));
}

} // namespace

// The caret is clamped into 0..size first. "=" stops only the backward walk, so an "=" after the
// caret stays in the name. Example: in "src=a.png x" with the caret at 6, the start walks back to
// 4 (just after "="), the end stops at the blank at 9, and the result is "a.png".
QString FileNameAtCaret(const QString &text, int caret, OpenIn where)
{
    caret = qBound(0, caret, int(text.size()));
    int start = caret;
    // An unquoted attribute value starts right after its "=".
    while (start > 0 && !isDelimiter(text[start - 1], where) && text[start - 1] != u'=')
        --start;
    int end = caret;
    while (end < text.size() && !isDelimiter(text[end], where))
        ++end;
    return text.mid(start, end - start);
}

// A "file:" address is decoded by QUrl itself; any other name is percent-decoded as UTF-8 here. An
// empty path returns an empty string rather than the document's folder.
QString LinkedFilePath(const QString &name, const QString &documentFolder)
{
    QString path;
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        path = QUrl(name).toLocalFile();
    } else {
        path = QUrl::fromPercentEncoding(name.toUtf8());
        // Pages written on Windows separate folders with backslashes, and browsers read them
        // as slashes.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    if (path.isEmpty())
        return {};
    return TrueCasePath(absoluteIn(path, documentFolder));
}

// Compares the text after the last dot in upper case, so "A.Png" counts and "a.png.bak" does not.
bool IsWrappedPicture(const QString &path)
{
    const QString ext = QFileInfo(path).suffix().toUpper();
    return ext == QLatin1String("GIF") || ext == QLatin1String("JPG") ||
           ext == QLatin1String("JPEG") || ext == QLatin1String("PNG");
}

QString PictureWrapperAddress(const QString &wrapperPage, const QString &picture)
{
    return QUrl::fromLocalFile(wrapperPage).toString(QUrl::FullyEncoded) + QLatin1Char('?') +
           QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
}

// The scheme pattern needs two or more characters before ":", so a drive letter such as "C:" is
// read as a name, not a scheme. Web and mail schemes open as written. "file:" goes to its local
// path and is refused when it has none. Every other scheme is refused.
ShellTarget ResolveShellTarget(const QString &name, const QString &documentFolder)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(name);
    QString file;
    QString target = name;
    if (m.hasMatch()) {
        const QString s = m.captured(1).toLower();
        if (s == QLatin1String("http") || s == QLatin1String("https") ||
            s == QLatin1String("ftp") || s == QLatin1String("mailto"))
            return {ShellTarget::Open, name, {}};
        if (s != QLatin1String("file"))
            return {ShellTarget::Refused, name, {}};
        file = QUrl(name).toLocalFile();
        if (file.isEmpty())
            return {ShellTarget::Refused, name, {}};
    } else {
        const QString whole = absoluteIn(name, documentFolder);
        const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[#?]")));
        // The whole name is tried before the cut one. A cut at 0 (a name that is only an anchor or
        // a query) is never tried.
        if (QFileInfo::exists(whole)) {
            file = whole;
            target = whole;
        } else if (cut > 0 && QFileInfo::exists(absoluteIn(name.left(cut), documentFolder))) {
            // "page.htm#top": the page's address with its anchor, for the browser to scroll to.
            file = absoluteIn(name.left(cut), documentFolder);
            target = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + name.mid(cut);
        } else {
            // Not there: the shell says so, naming it as it was written.
            return {ShellTarget::Open, name, {}};
        }
    }
    // Only a file found on disk can be risky; the returned file is what the question names.
    const bool risky = IsProgramFile(file) || file.endsWith(QLatin1String(".desktop"));
    return {risky ? ShellTarget::AskFirst : ShellTarget::Open, target, file};
}

QString BrowserItemCaption(bool web, int slot, const QString &name)
{
    QString shown = name;
    // "&" marks a menu accelerator, so doubling it shows a literal ampersand.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return (web ? QStringLiteral("(Web) Броузер") : QStringLiteral("(Текст) Броузер")) +
           QString::number(slot) + QStringLiteral(": ") + shown;
}

} // namespace scrivlet
