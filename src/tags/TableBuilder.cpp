/*
 * Turns the table dialog's fields into HTML lines. ParseTableCounts checks the typed counts, and
 * TableLineCount sizes the result ahead. TableLines writes the opening tag, the rows and the
 * closing tag, and TableBoxText readies the box text for a document.
 */
#include "TableBuilder.h"

#include <algorithm>

namespace scrivlet {

namespace {

QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}

} // namespace

std::optional<std::pair<int, int>> ParseTableCounts(const QString &rows, const QString &columns)
{
    bool rowsOk = false;
    bool columnsOk = false;
    const int r = rows.trimmed().toInt(&rowsOk);
    const int c = columns.trimmed().toInt(&columnsOk);
    // Only 0 and non-numbers are refused; "-3" parses, and TableLines then writes no rows for it.
    if (!rowsOk || !columnsOk || r == 0 || c == 0)
        return std::nullopt;
    return std::make_pair(r, c);
}

qint64 TableLineCount(int rows, int columns)
{
    // The two table tags, plus per row its two row lines and one line per cell: 3 rows of 4 give 2
    // + 3 * 6 = 20. qint64 keeps the product from overflowing int.
    return 2 + qint64(std::max(rows, 0)) * (2 + qint64(std::max(columns, 0)));
}

QStringList TableLines(const TableSpec &s)
{
    const QString hash = QStringLiteral("#");
    QString open = QStringLiteral("<table border=\"") + s.borderThickness + QLatin1Char('"');
    // The colour counts even while its field is disabled: a thickness set back to 0 keeps it.
    if (s.borderColor != hash)
        open += attribute("borderColor", s.borderColor);
    if (!s.align.isEmpty())
        open += attribute("align", s.align) + QLatin1Char(' ');
    if (!s.width.isEmpty())
        open += attribute("width", s.width + (s.widthPercent ? QStringLiteral("%") : QString()));
    if (!s.height.isEmpty())
        open += attribute("height", s.height + (s.heightPercent ? QStringLiteral("%") : QString()));
    if (!s.cellPadding.isEmpty())
        open += attribute("CellPadding", s.cellPadding);
    if (!s.cellSpacing.isEmpty())
        open += attribute("CellSpacing", s.cellSpacing);
    // As with the border colour, a bare "#" means no colour was chosen.
    if (s.backColor != hash)
        open += attribute("BgColor", s.backColor);
    if (!s.backImage.isEmpty())
        open += attribute("BackGround", s.backImage);
    open += QLatin1Char('>');

    QStringList lines;
    // The reservation is capped at 2^20 entries, so a huge table reserves no more than that in
    // advance.
    lines.reserve(int(std::min<qint64>(TableLineCount(s.rows, s.columns), 1 << 20)));
    lines << open;
    const QString cell = QStringLiteral("   ") + s.cellFormat + QStringLiteral("</td>");
    for (int k = 1; k <= s.rows; ++k) {
        const bool even = k % 2 == 0;
        // Rows count from 1, so the 2nd, 4th and later even rows take the alternate format when it
        // is on.
        lines << QLatin1Char(' ') + (even && s.alternateRows ? s.alternateRowFormat : s.rowFormat);
        for (int c = 0; c < s.columns; ++c)
            lines << cell;
        lines << QStringLiteral(" </tr>");
    }
    lines << QStringLiteral("</table>");
    return lines;
}

QString TableBoxText(const QString &plainText)
{
    // An empty box stays empty rather than becoming a lone line break.
    if (plainText.isEmpty())
        return {};
    return plainText + QLatin1Char('\n');
}

} // namespace scrivlet
