// Slot histories, slot 3's repeated insertion and the date items.
#include "tags/Slots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

// Same printer as in the other gtest files, so failing QString comparisons show readable text.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Short helper for UTF-8 literals, since most strings here are Cyrillic.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(SlotsTest, HistoryIgnoresLetterCase)
{
    // Repeats count as the same text whatever the letter case: the second and third calls add
    // nothing. The first spelling is kept. A new entry, even an empty one, goes to the front.
    QStringList history;
    RememberSlotText(history, U("<b>Жирный</b>"));
    RememberSlotText(history, U("<b>Жирный</b>"));
    RememberSlotText(history, U("<B>жирный</B>"));
    EXPECT_EQ(history, QStringList{U("<b>Жирный</b>")});
    RememberSlotText(history, QString());
    EXPECT_EQ(history, (QStringList{QString(), U("<b>Жирный</b>")})) << "empty goes on top too";
}

TEST(SlotsTest, Slot3Loop)
{
    // Each row gives the loop flag, the count as typed and the line-break flag, with the expected
    // success and text.
    struct Case
    {
        const char *what;
        bool loop;
        const char *count;
        bool newLine;
        bool ok;
        const char *text;
    };
    // Zero and negative counts succeed with nothing inserted. Text, fractions, an empty field and
    // a value too big for an int fail with empty text. With the loop off the count is never
    // parsed.
    const std::vector<Case> cases = {
        {"loop off: once, count unread", false, "abc", true, true, "<li></li>"},
        {"three on the same line", true, "3", false, true, "<li></li><li></li><li></li>"},
        {"three, each on its line", true, "3", true, true, "<li></li>\n<li></li>\n<li></li>\n"},
        {"blanks around the count", true, " 2 ", false, true, "<li></li><li></li>"},
        {"zero", true, "0", true, true, ""},
        {"negative", true, "-2", true, true, ""},
        {"not a number", true, "три", false, false, ""},
        {"a fraction", true, "2.5", false, false, ""},
        {"empty field", true, "", false, false, ""},
        {"too many to hold", true, "999999999999", false, false, ""},
    };
    for (const Case &c : cases) {
        const SlotInsertion got = Slot3Insertion(U("<li></li>"), c.loop, U(c.count), c.newLine);
        EXPECT_EQ(got.ok, c.ok) << c.what;
        EXPECT_EQ(got.text, U(c.text)) << c.what;
        // The error is set exactly when ok is false, so each row checks that the two agree.
        EXPECT_EQ(got.error.isEmpty(), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_TRUE(got.error.contains(U("«Количество вставок слота 3»")))
                << c.what << ": " << got.error.toStdString();
        }
    }
    // The message names the field and quotes the typed count; the tag text plays no part in it.
    EXPECT_EQ(Slot3Insertion(U("три"), true, u"abc", false).error,
              U("Поле «Количество вставок слота 3»: «abc» — не целое число. Ничего не вставлено."));
}

TEST(SlotsTest, DateItems)
{
    // Seven captions in a fixed order. Index 2 is the long day form with the month in the
    // genitive, index 3 the month name alone, and index 6 the 12-hour time.
    EXPECT_EQ(SlotDateCaptions(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))),
              (QStringList{U("05.03.2026 14:07"), U("05.03.26"), U("05 марта 2026 г."),
                           U("март 2026 г."), U("14:07"), U("14:07:09"), U("02:07 PM")}));
    // Hour 0 shows as 12 AM and noon as 12 PM in the 12-hour caption.
    const QStringList midnight = SlotDateCaptions(QDateTime(QDate(2025, 12, 31), QTime(0, 5)));
    EXPECT_EQ(midnight[2], U("31 декабря 2025 г."));
    EXPECT_EQ(midnight[6], U("12:05 AM"));
    EXPECT_EQ(SlotDateCaptions(QDateTime(QDate(2025, 1, 1), QTime(12, 0)))[6], U("12:00 PM"));

    // The comment form puts a space after the opening marker but none before "-->".
    EXPECT_EQ(SlotDateText(U("05.03.26"), true), U("<!-- 05.03.26-->"));
    EXPECT_EQ(SlotDateText(U("05.03.26"), false), U("05.03.26"));
}
