// The table text: the opening tag's attribute parts and their order, the row openers, and the
// counts the dialog accepts.
#include "tags/TableBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace scrivlet;

// Lets googletest print QString values in failure messages as quoted text.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// fill sets only the fields a case needs; a fresh TableSpec supplies the rest.
struct TableCase
{
    const char *name;
    std::function<void(TableSpec &)> fill;
    QStringList expected;
};

// A cell line is three blanks, the cell format and "</td>"; the default format "<td>&nbsp;" is the
// one a fresh spec uses, as the first case shows.
QString cell(const char *format = "<td>&nbsp;")
{
    return QStringLiteral("   ") + QLatin1String(format) + QStringLiteral("</td>");
}

} // namespace

TEST(TableBuilder, LinesForEachCase)
{
    // Row lines are indented by one blank and cells by three; alt is the opener that alternate
    // rows use.
    const QString tr = QStringLiteral(" <tr>");
    const QString endTr = QStringLiteral(" </tr>");
    const QString end = QStringLiteral("</table>");
    const QString alt = QStringLiteral(" <tr BgColor=\"#ffffff\">");
    const TableCase cases[] = {
        {"two by two with the start values",
         [](TableSpec &s) { s.rows = 2, s.columns = 2; },
         {QStringLiteral("<table border=\"0\">"), tr, cell(), cell(), endTr, tr, cell(), cell(),
          endTr, end}},
        {"centred at 80 per cent: two blanks between align and width",
         [](TableSpec &s) {
             // The align part ends with a blank and the width part begins with one, so two blanks
             // fall between them; with align alone, the next case keeps that blank before ">".
             s.rows = 1, s.columns = 1;
             s.align = QStringLiteral("Center");
             s.width = QStringLiteral("80");
             s.widthPercent = true;
         },
         {QStringLiteral("<table border=\"0\" align=\"Center\"  width=\"80%\">"), tr, cell(), endTr,
          end}},
        {"align alone: a blank before the closing bracket",
         [](TableSpec &s) {
             // A negative row count gives no rows at all, only the opening and closing lines.
             s.rows = -1, s.columns = 1;
             s.align = QStringLiteral("Left");
         },
         {QStringLiteral("<table border=\"0\" align=\"Left\" >"), end}},
        {"three rows, the even one in the alternate format",
         [](TableSpec &s) {
             // With alternate rows on, only the second of the three rows gets the alternate
             // opener.
             s.rows = 3, s.columns = 1;
             s.cellFormat = QStringLiteral("<td>");
             s.alternateRows = true;
         },
         {QStringLiteral("<table border=\"0\">"), tr, cell("<td>"), endTr, alt, cell("<td>"), endTr,
          tr, cell("<td>"), endTr, end}},
        {"alternate format given but not marked: every row alike",
         [](TableSpec &s) {
             // The alternate format is ignored while alternateRows is off, and zero columns leave
             // rows without cells.
             s.rows = 2, s.columns = 0;
             s.alternateRowFormat = QStringLiteral("<tr class=\"x\">");
         },
         {QStringLiteral("<table border=\"0\">"), tr, endTr, tr, endTr, end}},
        {"a border colour kept while the thickness is back to 0",
         [](TableSpec &s) {
             s.rows = -1, s.columns = 1;
             // A border colour is written even while the thickness is 0.
             s.borderColor = QStringLiteral("#ff0000");
         },
         {QStringLiteral("<table border=\"0\" borderColor=\"#ff0000\">"), end}},
        {"rows -2, columns 3: only the first and last lines",
         [](TableSpec &s) { s.rows = -2, s.columns = 3; },
         {QStringLiteral("<table border=\"0\">"), end}},
        {"one row, negative columns: a row without cells",
         [](TableSpec &s) { s.rows = 1, s.columns = -4; },
         {QStringLiteral("<table border=\"0\">"), tr, endTr, end}},
        {"every attribute, in the table's order; an empty thickness is still written",
         [](TableSpec &s) {
             // Sets every attribute to pin the written order; the cleared thickness still gives
             // border="".
             s.rows = -1, s.columns = 1;
             s.borderThickness.clear();
             s.borderColor = QStringLiteral("#000080");
             s.align = QStringLiteral("Right");
             s.width = QStringLiteral("500");
             s.height = QStringLiteral("50");
             s.heightPercent = true;
             s.cellPadding = QStringLiteral("2");
             s.cellSpacing = QStringLiteral("3");
             s.backColor = QStringLiteral("#c0c0c0");
             s.backImage = QStringLiteral("Fon.GIF");
         },
         {QStringLiteral("<table border=\"\" borderColor=\"#000080\" align=\"Right\"  "
                         "width=\"500\" height=\"50%\" CellPadding=\"2\" CellSpacing=\"3\" "
                         "BgColor=\"#c0c0c0\" BackGround=\"Fon.GIF\">"),
          end}},
        {"a percent mark without a width writes nothing",
         [](TableSpec &s) {
             // The percent marks alone add nothing while width and height are empty.
             s.rows = -1, s.columns = 1;
             s.widthPercent = true;
             s.heightPercent = true;
         },
         {QStringLiteral("<table border=\"0\">"), end}},
    };
    for (const TableCase &c : cases) {
        TableSpec spec;
        // Each case fills a new spec, so no setting leaks into the next one.
        c.fill(spec);
        EXPECT_EQ(TableLines(spec), c.expected) << c.name;
    }
}

TEST(TableBuilder, CountsMustBeIntegersOtherThanZero)
{
    // A pair comes back only when both fields are whole numbers other than zero that fit an int;
    // negatives are accepted, blanks around a number are trimmed, and any other input gives
    // nullopt.
    const struct
    {
        const char *rows;
        const char *columns;
        std::optional<std::pair<int, int>> expected;
    } cases[] = {
        {"2", "2", std::make_pair(2, 2)},
        {"-2", "3", std::make_pair(-2, 3)},
        {" 4 ", "1", std::make_pair(4, 1)},
        {"0", "3", std::nullopt},
        {"3", "0", std::nullopt},
        {"", "3", std::nullopt},
        {"3", "", std::nullopt},
        {"two", "3", std::nullopt},
        {"2.5", "3", std::nullopt},
        {"99999999999", "3", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ParseTableCounts(QLatin1String(c.rows), QLatin1String(c.columns)), c.expected)
            << c.rows << " x " << c.columns;
    }
}

TEST(TableBuilder, LineCountAndBoxText)
{
    // 2 × 2: table line + 2 rows × (opener + 2 cells + closer) + closing line = 1 + 8 + 1 = 10; -2
    // rows leave the 2 outer lines, and -1 columns count as no cells, so 3 × 2 + 2 = 8.
    EXPECT_EQ(TableLineCount(2, 2), 10);
    EXPECT_EQ(TableLineCount(-2, 3), 2);
    EXPECT_EQ(TableLineCount(3, -1), 8);
    // No overflow with the largest counts a field can hold.
    EXPECT_GT(TableLineCount(2147483647, 2147483647), qint64(1) << 60);

    // Every line of the box ends with a break when it goes out, the last one too.
    EXPECT_EQ(TableBoxText(QStringLiteral("<table>\n</table>")),
              QStringLiteral("<table>\n</table>\n"));
    // An empty box stays empty: it gets no lone break.
    EXPECT_EQ(TableBoxText(QString()), QString());
}
