/*
 * Builds the insert menu's snippets and rewrites selected lines. ProcessLines finds the lines
 * touched by a selection with the small scanners above it, hands each line to a rule and joins the
 * results with the original breaks. Comment out and tag lines therefore differ only in their rule.
 * The other builders format single values and share no state.
 */
#include "tags/SnippetBuilders.h"

#include <QFileInfo>

#include <algorithm>

namespace scrivlet {

namespace {

QString HexByte(int value)
{
    // Components are clamped first and padded to two digits: 300 gives "ff", -5 gives "00", 10
    // gives "0a".
    return QStringLiteral("%1").arg(std::clamp(value, 0, 255), 2, 16, QLatin1Char('0'));
}

// Where the line holding `pos` starts.
qsizetype LineStart(QStringView text, qsizetype pos)
{
    while (pos > 0) {
        const QChar c = text[pos - 1];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        --pos;
    }
    return pos;
}

// Where the line starting at `pos` ends (its break not included).
qsizetype LineEnd(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos] != QLatin1Char('\n') && text[pos] != QLatin1Char('\r'))
        ++pos;
    return pos;
}

// The length of the break at `pos` (0 at the end of the text).
qsizetype BreakLength(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return 0;
    // A CR followed by LF is one two-character break; a lone CR or LF is one character.
    if (text[pos] == QLatin1Char('\r') && pos + 1 < text.size() &&
        text[pos + 1] == QLatin1Char('\n'))
        return 2;
    return 1;
}

qsizetype LineIndexAt(QStringView text, qsizetype pos)
{
    qsizetype line = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n'))
            ++line;
        else if (c == QLatin1Char('\r') &&
                 !(i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')))
            ++line;
    }
    return line;
}

} // namespace

QString ColorToHex(int red, int green, int blue)
{
    return QLatin1Char('#') + HexByte(red) + HexByte(green) + HexByte(blue);
}

QString InsertedFileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString FlashObjectSnippet(const QString &path)
{
    const QString name = InsertedFileName(path);
    // Every %1 in the template becomes the bare file name.
    return QStringLiteral(
               "<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" "
               "codebase=\"http://download.macromedia.com/pub/shockwave/cabs/flash/"
               "swflash.cab#4,0,0,0\" width=\"100%\" height=\"100%\">\n"
               "  <param name=\"src\" value=\"%1\">\n"
               "  <embed src=\"%1\" pluginspage=\"http://www.macromedia.com/shockwave/download/\" "
               "type=\"application/x-shockwave-flash\" width=\"100%\" height=\"100%\"></embed>\n"
               "</object>")
        .replace(QLatin1String("%1"), name);
}

QString SpecialComment(const QDateTime &when)
{
    return QStringLiteral("<!-- Комментарий вставлен %1 -->")
        .arg(when.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
}

QString GeneratorMetaTag(const QString &version)
{
    return QStringLiteral("<meta name=\"Generator\" content=\"Scrivlet v%1\">").arg(version);
}

LineEdit ProcessLines(QStringView text, qsizetype start, qsizetype length, const LineRule &rule)
{
    // Out-of-range input is pulled into the text: a start past the end becomes the end, and the
    // length never reaches beyond it.
    start = std::clamp<qsizetype>(start, 0, text.size());
    length = std::clamp<qsizetype>(length, 0, text.size() - start);
    LineEdit edit;
    edit.selectionStart = start;
    edit.selectionLength = length;
    edit.firstLine = LineIndexAt(text, start);
    edit.lastLine = edit.firstLine + LineIndexAt(text.sliced(start, length), length);
    // A CR LF split by the selection's end counts once: the end then sits inside that break,
    // on the line before it.
    const qsizetype end = start + length;
    if (length > 0 && text[end - 1] == QLatin1Char('\r') && end < text.size() &&
        text[end] == QLatin1Char('\n'))
        --edit.lastLine;

    // Rewriting starts at the beginning of the first line, not at the selection, so whole lines
    // are replaced and edit.length reaches the end of the last one.
    edit.from = LineStart(text, start);
    qsizetype pos = edit.from;
    // Runs lastLine - firstLine + 1 times. Breaks between lines are copied unchanged, and the
    // break after the last line stays outside the replaced range.
    for (qsizetype i = edit.firstLine;; ++i) {
        const qsizetype lineEnd = LineEnd(text, pos);
        edit.text += rule(text.sliced(pos, lineEnd - pos), i, edit.firstLine, edit.lastLine);
        if (i == edit.lastLine) {
            edit.length = lineEnd - edit.from;
            break;
        }
        const qsizetype brk = BreakLength(text, lineEnd);
        edit.text += text.sliced(lineEnd, brk);
        pos = lineEnd + brk;
    }
    return edit;
}

LineEdit CommentOutLines(QStringView text, qsizetype start, qsizetype length)
{
    return ProcessLines(text, start, length,
                        [](QStringView line, qsizetype i, qsizetype first, qsizetype last) {
                            QString out;
                            // When first and last are the same line, both marks land on it, giving
                            // "<!-- line -->".
                            if (i == first)
                                out += QLatin1String("<!-- ");
                            out += line;
                            if (i == last)
                                out += QLatin1String(" -->");
                            return out;
                        });
}

LineEdit TagLines(QStringView text, qsizetype start, qsizetype length, const QString &begin,
                  const QString &end)
{
    return ProcessLines(text, start, length,
                        [&](QStringView line, qsizetype, qsizetype, qsizetype) {
                            return begin + line.toString() + end;
                        });
}

QStringList TagLineBeginItems()
{
    return {QStringLiteral("<b>"),  QStringLiteral("<br>"), QStringLiteral("<center>"),
            QStringLiteral("<i>"),  QStringLiteral("<li>"), QStringLiteral("<p>"),
            QStringLiteral("<td>"), QStringLiteral("<th>"), QStringLiteral("<tr>"),
            QStringLiteral(">>")};
}

QStringList TagLineEndItems()
{
    return {QStringLiteral("</b>"), QStringLiteral("<br>"),  QStringLiteral("</center>"),
            QStringLiteral("</i>"), QStringLiteral("</li>"), QStringLiteral("</p>"),
            QStringLiteral("<p>"),  QStringLiteral("</td>"), QStringLiteral("</th>"),
            QStringLiteral("</tr>")};
}

} // namespace scrivlet
