/*
 * Turns text into HTML coloured letter by letter. It first splits the text into grapheme clusters
 * and counts the non-blank ones. Each non-blank cluster then gets the colour at its even share of
 * the way along the stops.
 */
#include "utilities/gradient/TextGradient.h"

#include <QTextBoundaryFinder>

namespace scrivlet {

namespace {

QString Escaped(const QString &letter)
{
    if (letter == QLatin1String("<"))
        return QStringLiteral("&lt;");
    if (letter == QLatin1String(">"))
        return QStringLiteral("&gt;");
    if (letter == QLatin1String("&"))
        return QStringLiteral("&amp;");
    return letter;
}

bool IsBlank(const QString &letter)
{
    for (const QChar c : letter) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

QString GradientHtml(const QString &text, const QList<Rgb> &stops)
{
    QStringList letters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Each boundary after the start closes one letter, running from the previous boundary to this
    // one; the loop ends when toNextBoundary returns -1.
    while (finder.toNextBoundary() >= 0) {
        const qsizetype end = finder.position();
        letters << text.mid(start, end - start);
        start = end;
    }
    qsizetype coloured = 0;
    for (const QString &letter : letters)
        coloured += IsBlank(letter) ? 0 : 1;

    QString html;
    html.reserve(text.size() * 32);
    qsizetype index = 0;
    for (const QString &letter : letters) {
        if (IsBlank(letter)) {
            // "\r\n" is one letter to the boundary finder; either way it is one break.
            if (letter.contains(QLatin1Char('\n')) || letter.contains(QLatin1Char('\r')))
                html += QStringLiteral("<br>\n");
            else
                html += letter;
            continue;
        }
        // With five coloured letters, t runs 0, 0.25, 0.5, 0.75, 1; a single coloured letter gets
        // t = 0, which is the first stop.
        const double t = coloured > 1 ? double(index) / double(coloured - 1) : 0.0;
        // index counts only coloured letters, so blanks leave no gaps in the run.
        ++index;
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(HexColor(ColorAlong(stops, t)), Escaped(letter));
    }
    return html;
}

} // namespace scrivlet
