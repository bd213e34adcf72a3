#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace scrivlet {

// The table dialog's fields as the user left them; the defaults are the dialog's start values.
struct TableSpec
{
    int rows = 0;
    int columns = 0;
    QString borderThickness = QStringLiteral("0");
    QString borderColor = QStringLiteral("#");
    QString align;
    QString width;
    bool widthPercent = false;
    QString height;
    bool heightPercent = false;
    QString cellPadding;
    QString cellSpacing;
    QString backColor = QStringLiteral("#");
    QString backImage;
    QString rowFormat = QStringLiteral("<tr>");
    QString cellFormat = QStringLiteral("<td>&nbsp;");
    bool alternateRows = false;
    QString alternateRowFormat = QStringLiteral("<tr BgColor=\"#ffffff\">");
};

// The row and column counts typed by the user: both integers other than 0, else nothing.
std::optional<std::pair<int, int>> ParseTableCounts(const QString &rows, const QString &columns);

// How many lines the table would take; lets the dialog refuse a table too big to show.
qint64 TableLineCount(int rows, int columns);

// The table's lines, without line breaks: the opening tag with its attributes, each row with
// its cells, the closing tag. Negative counts give no rows or no cells.
QStringList TableLines(const TableSpec &spec);

// The text box's text as it goes into a document or onto the clipboard: every line, the last
// one included, ends with a line break.
QString TableBoxText(const QString &plainText);

} // namespace scrivlet
