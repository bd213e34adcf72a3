/*
 * Checks the pure helpers behind the preview pane against fixed expectations. The helpers cover
 * five rules: turning a file address into a local path, keeping the list of recent addresses, the
 * percentage shown on the splitter, scroll positions for the pane's commands, and the size limit
 * and notice for automatic preview. Each case pins one exact result, so the tables set out the
 * rules for casing, rounding, truncation and boundaries.
 */
#include "preview/PreviewRules.h"

#include <gtest/gtest.h>

using namespace scrivlet;

TEST(UrlToFileName, LocalAddressesAndOthers)
{
    const struct
    {
        const char *address;
        const char *file;
    } cases[] = {
        {"file:///home/a%20b/c.htm?x=1#y", "/home/a b/c.htm"},
        {"file:///home/My%20Site/index.htm#top", "/home/My Site/index.htm"},
        {"file:///C:/a%20b/c.htm?x=1#y", "/C:/a b/c.htm"},
        {"file:///srv/%D1%81%D0%B0%D0%B9%D1%82/%D0%B3%D0%BB%D0%B0%D0%B2%D0%BD%D0%B0%D1%8F.html",
         "/srv/сайт/главная.html"},
        // Escaped "#", "?" and "%" belong to the name; the real ones end it.
        {"file:///tmp/a%23b/100%25.html#part", "/tmp/a#b/100%.html"},
        {"file:///tmp/q%3F.html?a=1", "/tmp/q?.html"},
        {"file:///tmp/x.html?a=1#b?c", "/tmp/x.html"},
        {"file:///tmp/x.html#b?c", "/tmp/x.html"},
        // Typed without escapes.
        {"file:///tmp/папка/стр.html", "/tmp/папка/стр.html"},
        {"FILE:///tmp/c.htm", ""},
        {"File:///tmp/c.htm", ""},
        {"file://localhost/tmp/c.htm", ""},
        {"http://example.com/a.html", ""},
        {"/tmp/c.htm", ""},
        {"", ""},
    };
    // The address is streamed into the failure message so a failing row names itself.
    for (const auto &c : cases)
        EXPECT_EQ(UrlToFileName(QString::fromUtf8(c.address)), QString::fromUtf8(c.file))
            << c.address;
}

TEST(UrlHistory, KeepsTheMostRecentAndMovesRepeatsUp)
{
    QStringList history;
    for (int i = 1; i <= 25; ++i)
        AddToUrlHistory(history, QStringLiteral("http://site%1.example/").arg(i));
    // Twenty-five additions leave 21 entries with the newest at the front, so sites 1 to 4 fell
    // off the end and site 5 is last.
    ASSERT_EQ(history.size(), 21);
    EXPECT_EQ(history.first(), QStringLiteral("http://site25.example/"));
    EXPECT_EQ(history.last(), QStringLiteral("http://site5.example/"));

    // Confirmed again in other letters: the stored entry moves up with its own letters.
    AddToUrlHistory(history, QStringLiteral("HTTP://SITE10.EXAMPLE/"));
    EXPECT_EQ(history.size(), 21);
    // The match ignores case. The entry moved to the front keeps its stored lowercase spelling
    // rather than the typed one, the size stays 21 and only one copy remains.
    EXPECT_EQ(history.first(), QStringLiteral("http://site10.example/"));
    EXPECT_EQ(history.count(QStringLiteral("http://site10.example/")), 1);

    // An empty address is ignored and leaves the front entry where it was.
    AddToUrlHistory(history, QString());
    EXPECT_EQ(history.first(), QStringLiteral("http://site10.example/"));
}

TEST(SplitterHint, PreviewShareRoundedHalfToEven)
{
    // The first argument is the preview's size and the second the editor's: 300 of 300 + 100
    // pixels gives 75%.
    EXPECT_EQ(SplitterPercentHint(300, 100), QStringLiteral("75%"));
    EXPECT_EQ(SplitterPercentHint(100, 100), QStringLiteral("50%"));
    // 12.5 and 37.5 go to the even neighbours.
    EXPECT_EQ(SplitterPercentHint(1, 7), QStringLiteral("12%"));
    // 1 of 8 is 12.5, which rounds to the even 12, and 3 of 8 is 37.5, which rounds to the even
    // 38.
    EXPECT_EQ(SplitterPercentHint(3, 5), QStringLiteral("38%"));
    EXPECT_EQ(SplitterPercentHint(0, 100), QStringLiteral("0%"));
    // With both sizes zero the hint is 0%.
    EXPECT_EQ(SplitterPercentHint(0, 0), QStringLiteral("0%"));
}

TEST(PaneScroll, StepsKeepATenthInView)
{
    // Pane 768 high: a tenth is 76 (truncated).
    EXPECT_EQ(ScrolledPosition(PaneScroll::Down, 100, 768, 1000), 176);
    // A line step moves by a truncated tenth of the pane: 100 + 76 = 176 down and 100 − 76 = 24
    // up.
    EXPECT_EQ(ScrolledPosition(PaneScroll::Up, 100, 768, 1000), 24);
    // A page step moves by the pane less its tenth, so the last tenth of the old view stays
    // visible: 768 − 76 = 692, and 100 + 692 = 792.
    EXPECT_EQ(ScrolledPosition(PaneScroll::PageDown, 100, 768, 1000), 792);
    // 800 − 692 = 108.
    EXPECT_EQ(ScrolledPosition(PaneScroll::PageUp, 800, 768, 1000), 108);
    EXPECT_EQ(ScrolledPosition(PaneScroll::Home, 800, 768, 1000), 0);
    // End goes to the maximum given as the last argument, here 1000.
    EXPECT_EQ(ScrolledPosition(PaneScroll::End, 0, 768, 1000), 1000);
    // Horizontal steps use the width in the same way: a tenth of 505 is 50, so a page is 505 − 50
    // = 455.
    EXPECT_EQ(ScrolledPosition(PaneScroll::HorzPageDown, 0, 505, 900), 455);
    EXPECT_EQ(ScrolledPosition(PaneScroll::HorzEnd, 0, 505, 900), 900);
    // IsVertical separates the vertical commands, such as End, from horizontal ones such as Left.
    EXPECT_TRUE(IsVertical(PaneScroll::End));
    EXPECT_FALSE(IsVertical(PaneScroll::Left));
}

TEST(AutoPreviewLimit, NoticeAndLimit)
{
    // The limit is strict: exactly 4096 KB is not above it, and one byte more is. Sizes of a
    // megabyte or more are shown in MB with one decimal after a comma and no thousands separator
    // (1177,4). Smaller sizes are shown in whole KB rounded up (2049 bytes is 3 KB, and 1000 ×
    // 1024 bytes is still below 1 MB). The limit is always in KB, with spaces between thousands.
    const struct
    {
        qint64 bytes;
        // Limit in kilobytes; zero or below means no limit at all, even for a terabyte.
        int limitKb;
        bool above;
        // Expected notice text, or null where the row checks only the limit test.
        const char *notice;
    } cases[] = {
        {21496709, 4096, true,
         "Страница велика для автоматического просмотра: 20,5 МБ (предел 4 096 КБ)."},
        {4096 * 1024, 4096, false,
         "Страница велика для автоматического просмотра: 4,0 МБ (предел 4 096 КБ)."},
        {4096 * 1024 + 1, 4096, true,
         "Страница велика для автоматического просмотра: 4,0 МБ (предел 4 096 КБ)."},
        // Below a megabyte in KB, a started one counted whole.
        {2049, 1, true, "Страница велика для автоматического просмотра: 3 КБ (предел 1 КБ)."},
        {1000 * 1024, 999, true,
         "Страница велика для автоматического просмотра: 1 000 КБ (предел 999 КБ)."},
        {1234567890, 1048576, true,
         "Страница велика для автоматического просмотра: 1177,4 МБ (предел 1 048 576 КБ)."},
        // No limit.
        {qint64(1) << 40, 0, false, nullptr},
        {qint64(1) << 40, -5, false, nullptr},
        // Not a local file.
        {-1, 4096, false, nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AboveAutoPreviewLimit(c.bytes, c.limitKb), c.above) << c.bytes;
        // LargePageNotice is called only for rows that give a notice.
        if (c.notice) {
            EXPECT_EQ(LargePageNotice(c.bytes, c.limitKb).toStdString(), c.notice) << c.bytes;
        }
    }
}
