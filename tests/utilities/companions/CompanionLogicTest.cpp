/*
 * Checks the window-free logic of the four companion programs. This covers the calculator's
 * expression evaluator with its error texts and its decimal and hexadecimal formatting. It also
 * covers writing, reading and blending colour codes, the per-letter gradient HTML, and the
 * magnifier's sampled area and wheel zoom. Tables of inputs and expected results drive most tests,
 * and each failure prints the input that caused it.
 */
#include "utilities/calculator/Expression.h"
#include "utilities/colorpicker/ColorText.h"
#include "utilities/gradient/TextGradient.h"
#include "utilities/magnifier/MagnifierArea.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scrivlet {
namespace {

// Precedence is usual and operators group from the left (2-3-4 = -5). Both comma and dot mark
// decimals, 0x starts hex, and × and ÷ are accepted. After + or -, x% is a share of the left side
// (200+10% = 220). Elsewhere x% is x/100 (200*10% = 20, 200/50% = 400, 50% = 0.5).
TEST(Calculator, EvaluatesTheTable)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"2+3*4", 14},      {"(2+3)*4", 20},  {"2-3-4", -5},    {"8/2/2", 2},
        {"-3+5", 2},        {"-(2+3)", -5},   {"2*-3", -6},     {"--2", 2},
        {"+4", 4},          {"10/4", 2.5},    {"1,5 + 1.5", 3}, {".5*2", 1},
        {" ( ( 7 ) ) ", 7}, {"50%", 0.5},     {"200+10%", 220}, {"200-10%", 180},
        {"200*10%", 20},    {"200/50%", 400}, {"-10%", -0.1},   {"100+(5+5)%", 110},
        {"100+-10%", 90},   {"0xFF+1", 256},  {"0x1a", 26},     {"2*(3+4)-5/2", 11.5},
        {"12 × 2 ÷ 3", 8},
    };
    for (const auto &c : cases) {
        const Evaluation e = Evaluate(QString::fromUtf8(c.text));
        EXPECT_TRUE(e.ok) << c.text << ": " << e.error.toStdString();
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so values like 2.5 or 11.5
        // compare without an exact-bit match.
        EXPECT_DOUBLE_EQ(e.value, c.value) << c.text;
    }
}

// Positions count from 1 and include blanks: in "2 3" the 3 is at position 3. In "1/0%" the 0% is
// zero, so it is a division by zero.
TEST(Calculator, ExplainsWhatItCannotEvaluate)
{
    const struct
    {
        const char *text;
        const char *error;
    } cases[] = {
        {"1/0", "Деление на ноль"},
        {"5/(2-2)", "Деление на ноль"},
        {"1/0%", "Деление на ноль"},
        {"", "Введите выражение"},
        {"   ", "Введите выражение"},
        {"(1+2", "Не хватает закрывающей скобки"},
        {"1+2)", "Лишняя закрывающая скобка"},
        {"()", "Пустые скобки или лишняя закрывающая скобка"},
        {"2+", "Выражение не закончено"},
        {"2**3", "Непонятный символ «*» в позиции 3"},
        {"abc", "Непонятный символ «a» в позиции 1"},
        {"2 3", "Непонятный символ «3» в позиции 3"},
        {"1.2.3", "Лишний десятичный разделитель"},
        {"1+,", "Нет цифр в числе"},
        {"0x", "Нет цифр после 0x"},
        {"1e5", "Непонятный символ «e» в позиции 2"},
    };
    for (const auto &c : cases) {
        const Evaluation e = Evaluate(QString::fromUtf8(c.text));
        EXPECT_FALSE(e.ok) << c.text;
        EXPECT_EQ(e.error, QString::fromUtf8(c.error)) << c.text;
    }
    // Numbers past the range of a double are reported, never shown as "inf".
    const Evaluation huge = Evaluate(QString(400, QLatin1Char('9')));
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.error, QStringLiteral("Слишком большое число"));
    // 1e300 times 1e300 would be 1e600, so the result is refused with its own message.
    const QString big = QLatin1Char('1') + QString(300, QLatin1Char('0'));
    const Evaluation product = Evaluate(big + QLatin1Char('*') + big);
    EXPECT_FALSE(product.ok);
    EXPECT_EQ(product.error, QStringLiteral("Результат слишком велик"));
}

TEST(Calculator, FormatsAndShowsHexadecimal)
{
    // 0.1+0.2 is slightly above 0.3 in binary but is shown as 0.3. Negative zero shows as 0, and
    // large whole numbers show without an exponent.
    EXPECT_EQ(FormatNumber(Evaluate(QStringLiteral("0.1+0.2")).value), QStringLiteral("0.3"));
    EXPECT_EQ(FormatNumber(-0.0), QStringLiteral("0"));
    EXPECT_EQ(FormatNumber(123456789012.0), QStringLiteral("123456789012"));
    EXPECT_EQ(FormatNumber(-2.5), QStringLiteral("-2.5"));

    // Hex text comes only for whole values: uppercase, with the sign kept. 200+10% is 220, which
    // is DC, while 2.5, 1e300 and NaN give none.
    EXPECT_EQ(HexText(255), QStringLiteral("FF"));
    EXPECT_EQ(HexText(0), QStringLiteral("0"));
    EXPECT_EQ(HexText(-26), QStringLiteral("-1A"));
    EXPECT_EQ(HexText(16777215), QStringLiteral("FFFFFF"));
    EXPECT_EQ(HexText(Evaluate(QStringLiteral("200+10%")).value), QStringLiteral("DC"));
    EXPECT_FALSE(HexText(2.5));
    EXPECT_FALSE(HexText(1e300));
    EXPECT_FALSE(HexText(std::nan("")));
}

// Codes are written in lowercase; 26, 43 and 60 are 1a, 2b and 3c. The alpha byte 0x80 is dropped
// from ARGB. Reading needs the #, ignores case and surrounding blanks, and expands three digits by
// doubling each.
TEST(ColorText, WritesAndReadsColourCodes)
{
    const Rgb c{26, 43, 60};
    EXPECT_EQ(HexColor(c), QStringLiteral("#1a2b3c"));
    EXPECT_EQ(CssRgb(c), QStringLiteral("rgb(26, 43, 60)"));
    EXPECT_EQ(HexColor({0, 0, 0}), QStringLiteral("#000000"));
    EXPECT_EQ(CssRgb({255, 255, 255}), QStringLiteral("rgb(255, 255, 255)"));
    EXPECT_EQ(RgbFromArgb(0x801a2b3cu), c);

    EXPECT_EQ(ParseHexColor(QStringLiteral("#1A2b3C")), c);
    EXPECT_EQ(ParseHexColor(QStringLiteral(" #abc ")), (Rgb{0xaa, 0xbb, 0xcc}));
    for (const char *bad : {"1a2b3c", "#1a2b3", "#0x1234", "#+12345", "#ggg", "", "#"})
        EXPECT_FALSE(ParseHexColor(QString::fromLatin1(bad))) << bad;
}

// The position runs from 0 to 1 over evenly spaced stops, and values past 1 stay on the last stop.
// Halfway from 0 to 255 is 127.5, which becomes 128. With three stops, 0.25 lies midway between
// red and green, giving 128, 128, 0.
TEST(ColorText, RunsEvenlyAlongTheStops)
{
    const QList<Rgb> two{{0, 0, 0}, {255, 100, 10}};
    EXPECT_EQ(ColorAlong(two, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(ColorAlong(two, 1), (Rgb{255, 100, 10}));
    EXPECT_EQ(ColorAlong(two, 0.5), (Rgb{128, 50, 5}));
    EXPECT_EQ(ColorAlong(two, 7), (Rgb{255, 100, 10}));
    const QList<Rgb> three{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    EXPECT_EQ(ColorAlong(three, 0.5), (Rgb{0, 255, 0}));
    EXPECT_EQ(ColorAlong(three, 0.25), (Rgb{128, 128, 0}));
    EXPECT_EQ(ColorAlong(three, 0.75), (Rgb{0, 128, 128}));
}

// Builds the expected markup for one coloured letter.
QString Span(const char *colour, const QString &letter)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(QString::fromLatin1(colour), letter);
}

// Only letters share the run, the first at 0 and the last at 1; blanks stay as they are. Both \n
// and \r\n become <br>\n, and the HTML special characters are escaped inside spans. A middle
// letter of three sits at 0.5, giving #800080.
TEST(Gradient, OneSpanPerLetter)
{
    const QList<Rgb> redBlue{{255, 0, 0}, {0, 0, 255}};
    const QList<Rgb> threeStops{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const struct
    {
        QString text;
        QList<Rgb> stops;
        QString html;
    } cases[] = {
        {QStringLiteral("ab"), redBlue, Span("#ff0000", "a") + Span("#0000ff", "b")},
        {QStringLiteral("abc"), threeStops,
         Span("#ff0000", "a") + Span("#00ff00", "b") + Span("#0000ff", "c")},
        // Blanks stay, without a span and without a share of the run.
        {QStringLiteral(" a  b\t"), redBlue,
         QStringLiteral(" ") + Span("#ff0000", "a") + QStringLiteral("  ") + Span("#0000ff", "b") +
             QStringLiteral("\t")},
        {QStringLiteral("a\nb"), redBlue,
         Span("#ff0000", "a") + QStringLiteral("<br>\n") + Span("#0000ff", "b")},
        {QStringLiteral("a\r\nb"), redBlue,
         Span("#ff0000", "a") + QStringLiteral("<br>\n") + Span("#0000ff", "b")},
        {QStringLiteral("<&>"), redBlue,
         Span("#ff0000", "&lt;") + Span("#800080", "&amp;") + Span("#0000ff", "&gt;")},
        {QStringLiteral("Мир"), redBlue,
         Span("#ff0000", QStringLiteral("М")) + Span("#800080", QStringLiteral("и")) +
             Span("#0000ff", QStringLiteral("р"))},
        // A letter with its accent and a character beyond the BMP are one letter each.
        {QStringLiteral("е\u0301😀"), redBlue,
         Span("#ff0000", QStringLiteral("е\u0301")) + Span("#0000ff", QStringLiteral("😀"))},
        {QStringLiteral("x"), redBlue, Span("#ff0000", "x")},
        {QStringLiteral("   "), redBlue, QStringLiteral("   ")},
        {QString(), redBlue, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GradientHtml(c.text, c.stops), c.html) << c.text.toStdString();
}

// A 240x160 view at zoom 4 covers 60 by 40 screen pixels, and the expected size is the odd 61 by
// 41, so the pointer's pixel sits in the middle. Zoom 50 is brought down to 8: 240/8 is 30,
// expected 31.
TEST(Magnifier, CentresTheAreaOnThePointer)
{
    const QRect area = MagnifiedArea(QPoint(100, 200), QSize(240, 160), 4);
    EXPECT_EQ(area.size(), QSize(61, 41));
    EXPECT_EQ(area.center(), QPoint(100, 200));
    EXPECT_EQ(area.x() + area.width() / 2, 100);
    // A zoom outside 2..8 is brought back into it; a tiny view still shows the pixel itself.
    EXPECT_EQ(MagnifiedArea(QPoint(0, 0), QSize(240, 240), 50).width(), 31);
    EXPECT_EQ(MagnifiedArea(QPoint(5, 5), QSize(1, 1), 8), QRect(5, 5, 1, 1));

    const struct
    {
        int zoom, delta, expected;
    } wheel[] = {{4, 120, 5}, {4, -120, 3}, {4, 15, 5}, {8, 120, 8}, {2, -120, 2}, {3, 0, 3}};
    for (const auto &w : wheel)
        EXPECT_EQ(ZoomAfterWheel(w.zoom, w.delta), w.expected) << w.zoom << " " << w.delta;
}

} // namespace
} // namespace scrivlet
