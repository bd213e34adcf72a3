/*
 * Turns a StyledText (UTF-8 bytes with one style number per byte, plus a 256-entry style table)
 * into a standalone HTML page or an RTF document. Both exporters walk the text with ForEachRun,
 * which cuts it into maximal runs of one style. Every run passes through a single BreakFolder, so
 * CR, LF and CR LF each become one "\n", even when a CR LF straddles two runs. HTML writes a CSS
 * rule only for the styles that occur. RTF builds its body first, because the colour table is only
 * known once every run has been seen, and writes that table in front of the body.
 */
#include "editor/StyledExport.h"

#include <QList>

namespace scrivlet {

namespace {

// Masks off anything above 24 bits and pads to six hex digits in lower case, e.g. 0xFF gives
// "#0000ff".
QByteArray HexColour(quint32 rgb)
{
    return "#" + QByteArray::number(rgb & 0xFFFFFF, 16).rightJustified(6, '0');
}

// A byte with no style entry, when styles is shorter than utf8, counts as style 0, so the runs
// still cover every byte.
quint8 StyleAt(const StyledText &t, qsizetype i)
{
    return i < t.styles.size() ? static_cast<quint8>(t.styles[i]) : 0;
}

// Calls run(style, text) for every maximal run of one style. A character's bytes share its
// style, so every run is whole UTF-8.
template <typename Fn> void ForEachRun(const StyledText &t, Fn run)
{
    qsizetype i = 0;
    const qsizetype n = t.utf8.size();
    while (i < n) {
        const quint8 style = StyleAt(t, i);
        qsizetype j = i + 1;
        while (j < n && StyleAt(t, j) == style)
            ++j;
        // sliced(i, j - i) takes bytes i to j-1; e.g. styles 3,3,5 give the run (3, first two
        // bytes) and then (5, third byte).
        run(style, QString::fromUtf8(t.utf8.sliced(i, j - i)));
        i = j;
    }
}

// Line breaks of any kind as "\n"; a CR LF split between two runs stays one break.
struct BreakFolder
{
    // Kept across calls, so a run that ends in CR followed by a run that starts with LF still
    // makes a single break.
    bool afterCr = false;
    // Returns true when c is to be written (as "\n" when it is a break).
    bool take(QChar &c)
    {
        // Example: runs "a\r" then "\nb": the CR is written as "\n" and sets afterCr, and the LF
        // at the start of the next run sees wasCr and is dropped; "\r\r" stays two breaks, since
        // every CR is written.
        const bool wasCr = afterCr;
        afterCr = c == QLatin1Char('\r');
        if (c == QLatin1Char('\n') && wasCr)
            return false;
        if (c == QLatin1Char('\r'))
            c = QLatin1Char('\n');
        return true;
    }
    // The run with every break written as one "\n"; a CR LF split between two runs included.
    QString fold(const QString &run)
    {
        QString text;
        text.reserve(run.size());
        for (QChar c : run) {
            if (take(c))
                text += c;
        }
        return text;
    }
};

QString HtmlEscaped(const QString &s)
{
    QString out;
    // Reserves an eighth more than the input for the longer entity texts.
    out.reserve(s.size() + s.size() / 8);
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray StyleRule(int number, const ExportStyle &s)
{
    QByteArray rule = ".s" + QByteArray::number(number) + " { color: " + HexColour(s.foreground) +
                      "; background: " + HexColour(s.background) + ";";
    if (s.bold)
        rule += " font-weight: bold;";
    if (s.italic)
        rule += " font-style: italic;";
    return rule + " }\n";
}

QByteArray RtfText(const QString &s)
{
    QByteArray out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\par\r\n";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            // Other control characters become a two-digit hex escape, e.g. 0x0C gives \'0c; CR
            // does not arrive here from the folded runs, since BreakFolder has already turned it
            // into LF.
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // \uN takes a signed 16-bit number; "?" is what readers without Unicode show.
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray ExportHtml(const StyledText &t)
{
    // First pass: marks the styles that occur, so the style sheet carries a rule only for those.
    std::array<bool, 256> used{};
    ForEachRun(t, [&](quint8 style, const QString &) { used[style] = true; });

    const ExportStyle &base = t.table[0];
    QString family = t.fontFamily;
    // Quotes and semicolons are dropped, so the name cannot close the quoted font-family value or
    // the rule it sits in.
    family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';'));
    QByteArray out;
    out.reserve(t.utf8.size() * 2 + 1024);
    // Void elements are closed XML-style, so the page also reads as well-formed XHTML.
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\" />\n";
    out += "<meta name=\"generator\" content=\"Scrivlet\" />\n";
    out += "<title>" + HtmlEscaped(t.title).toUtf8() + "</title>\n<style>\n";
    // The page colours come from style 0, which is also the style of any byte without a style
    // entry.
    out += "body { color: " + HexColour(base.foreground) +
           "; background: " + HexColour(base.background) + "; }\n";
    out += "pre { font-family: '" + family.toUtf8() +
           "', monospace; font-size: " + QByteArray::number(t.fontSize) +
           "pt; tab-size: " + QByteArray::number(t.tabWidth) + "; }\n";
    for (int i = 0; i < 256; ++i) {
        if (used[i])
            out += StyleRule(i, t.table[i]);
    }
    out += "</style>\n</head>\n<body>\n<pre>";
    BreakFolder breaks;
    ForEachRun(t, [&](quint8 style, const QString &run) {
        const QString text = breaks.fold(run);
        // A run that was only the LF of a split CR LF folds to nothing and gets no empty span.
        if (text.isEmpty())
            return;
        out += "<span class=\"s" + QByteArray::number(style) + "\">" + HtmlEscaped(text).toUtf8() +
               "</span>";
    });
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

QByteArray ExportRtf(const StyledText &t)
{
    // The colour table lists each colour once, in order of first use; index 0 is "auto".
    QList<quint32> colours;
    // Returns the colour's 1-based place in the table; e.g. a first run with foreground 0x000080
    // puts it at index 1 (\cf1), and every later use of that colour reuses 1.
    const auto colourIndex = [&colours](quint32 rgb) {
        rgb &= 0xFFFFFF;
        qsizetype i = colours.indexOf(rgb);
        if (i < 0) {
            colours.append(rgb);
            i = colours.size() - 1;
        }
        return i + 1;
    };
    // Style 0's background stands for the page: runs with that background write no \cb or
    // \highlight, so it does not enter the colour table on their account.
    const quint32 page = t.table[0].background & 0xFFFFFF;
    QByteArray body;
    body.reserve(t.utf8.size() * 2);
    BreakFolder breaks;
    // The body is built before the header because the colour table is complete only after every
    // run.
    ForEachRun(t, [&](quint8 number, const QString &run) {
        const QString text = breaks.fold(run);
        if (text.isEmpty())
            return;
        const ExportStyle &s = t.table[number];
        body += "{\\cf" + QByteArray::number(colourIndex(s.foreground));
        if ((s.background & 0xFFFFFF) != page) {
            const QByteArray back = QByteArray::number(colourIndex(s.background));
            body += "\\cb" + back + "\\highlight" + back;
        }
        if (s.bold)
            body += "\\b";
        if (s.italic)
            body += "\\i";
        // The space ends the control words, so a run starting with a letter or digit is not read
        // as part of them.
        body += ' ' + RtfText(text) + '}';
    });

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n";
    out += "{\\fonttbl{\\f0\\fmodern\\fcharset0 " + RtfText(t.fontFamily) + ";}}\r\n";
    out += "{\\colortbl;";
    for (const quint32 rgb : colours) {
        out += "\\red" + QByteArray::number((rgb >> 16) & 0xFF) + "\\green" +
               QByteArray::number((rgb >> 8) & 0xFF) + "\\blue" + QByteArray::number(rgb & 0xFF) +
               ';';
    }
    // \fs counts half-points: a fontSize of 10 gives \fs20.
    out += "}\r\n\\f0\\fs" + QByteArray::number(t.fontSize * 2) + "\r\n";
    out += body;
    out += "\r\n}\r\n";
    return out;
}

} // namespace scrivlet
