// The "Статистика" report: its lines, zero forms, number and time formats, and the facts read
// from the disk.
#include "RoutinesTestSupport.h"

#include "texttools/FileStatistics.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

// The default locale of reportLines: the full report expects dates as dd.MM.yyyy and thousands
// grouped with a no-break space (U+00A0).
const QLocale kRussian(QLocale::Russian, QLocale::Russia);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Builds the facts of an existing file last written on 13 December 2024. The default 08:29:05
// shows as 08:29:04 in the report, since times go in two-second steps.
FileFacts facts(qint64 size, qint64 lines, QTime time = QTime(8, 29, 5))
{
    FileFacts f;
    f.exists = true;
    f.size = size;
    f.lineCount = lines;
    f.lastWrite = QDateTime(QDate(2024, 12, 13), time);
    return f;
}

// Splits the report at each newline, so an index is a report line: text sits at the even indexes 0
// to 18, with empty lines between. In the default path the expected lines show Latin letters
// lowered, while the Cyrillic directory name keeps its capital.
QStringList reportLines(const FileFacts &file, const CharacterCounts &counts,
                        const QLocale &locale = kRussian,
                        const QString &path = QStringLiteral("/home/Ann/Сайт/Index.HTML"))
{
    return StatisticsReport(path, file, counts, locale).split(u'\n');
}

// The QFile closes when it leaves scope, so the bytes are on disk before the caller reads the
// path. A failed open fails the test, but the path is still returned.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(FileStatistics, FullReportWithEmptyLinesBetween)
{
    // The counts go in the order selected, all, selected without spaces, all without spaces, as
    // the matching report lines show.
    const CharacterCounts counts{6, 12345, 3, 1234567};
    const QString nbsp(QChar(0x00A0));
    const QStringList expected = {
        u"Статистика файла"_q,
        u""_q,
        u"Имя файла: index.html"_q,
        u""_q,
        u"Путь к файла: /home/ann/Сайт/"_q,
        u""_q,
        u"Время создания файла: 13.12.2024 08:29:04"_q,
        u""_q,
        u"Размер файла в байтах: 12"_q + nbsp + u"345"_q,
        u""_q,
        u"3 - число строк в файле"_q,
        u""_q,
        u"6 - число выделенных символов с пробелами"_q,
        u""_q,
        u"12"_q + nbsp + u"345 - число всех символов с пробелами"_q,
        u""_q,
        u"3 - число выделенных символов без пробелов"_q,
        u""_q,
        u"1"_q + nbsp + u"234"_q + nbsp + u"567 - число всех символов без пробелов"_q,
    };
    EXPECT_EQ(reportLines(facts(12345, 3), counts), expected);
}

TEST(FileStatistics, ZeroForms)
{
    // All counts are zero and the file has zero bytes and zero lines: each count line drops the
    // word "число", while the size line keeps its wording.
    const QStringList lines = reportLines(facts(0, 0), CharacterCounts{});
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[8], u"Размер файла в байтах: 0"_q);
    EXPECT_EQ(lines[10], u"0 - строк в файле"_q);
    EXPECT_EQ(lines[12], u"0 - выделенных символов с пробелами"_q);
    EXPECT_EQ(lines[14], u"0 - всех символов с пробелами"_q);
    EXPECT_EQ(lines[16], u"0 - выделенных символов без пробелов"_q);
    EXPECT_EQ(lines[18], u"0 - всех символов без пробелов"_q);
}

TEST(FileStatistics, NumbersAndTimeFollowTheLocale)
{
    const QStringList english =
        reportLines(facts(12345, 1000), CharacterCounts{1, 1, 1, 1}, kEnglish);
    EXPECT_EQ(english[6], u"Время создания файла: 12/13/24 8:29:04 AM"_q);
    EXPECT_EQ(english[8], u"Размер файла в байтах: 12,345"_q);
    EXPECT_EQ(english[10], u"1,000 - число строк в файле"_q);
    // The C locale has no thousands separator switched on by default; the report always
    // groups.
    EXPECT_EQ(reportLines(facts(12345, 1), {}, QLocale::c())[8],
              u"Размер файла в байтах: 12,345"_q);
}

TEST(FileStatistics, TimeInTwoSecondStepsAndNoTimeAtMidnight)
{
    // 23:59:59.900 rounds down to 23:59:58 and never reaches the next day. 00:00:01 rounds to
    // midnight, which shows the date alone, while 00:00:02 keeps its time.
    const std::pair<QTime, QString> cases[] = {
        {QTime(23, 59, 59, 900), u"13.12.2024 23:59:58"_q},
        {QTime(0, 0, 1), u"13.12.2024"_q},
        {QTime(0, 0), u"13.12.2024"_q},
        {QTime(0, 0, 2), u"13.12.2024 00:00:02"_q},
    };
    for (const auto &[time, shown] : cases)
        EXPECT_EQ(reportLines(facts(1, 1, time), {})[6], u"Время создания файла: "_q + shown);
}

TEST(FileStatistics, CharacterCountsOnlyDropBlanks)
{
    // The selection "a b  c" is 6 characters, or 3 without its 3 spaces. The whole text is 13 with
    // the emoji counted once; dropping its 5 spaces leaves 8, so the tab and the newline still
    // count.
    const CharacterCounts counts = CountCharacters(u"a b  c", u"x\ty\n a b  c 😀");
    EXPECT_EQ(counts.selected, 6);
    EXPECT_EQ(counts.selectedWithoutSpaces, 3);
    EXPECT_EQ(counts.all, 13);
    EXPECT_EQ(counts.allWithoutSpaces, 8);
    // An empty selection counts zero both ways, whatever the whole text holds.
    const CharacterCounts none = CountCharacters({}, u"abc");
    EXPECT_EQ(none.selected, 0);
    EXPECT_EQ(none.selectedWithoutSpaces, 0);
}

TEST(FileStatistics, LineCountFromTheBytesOnDisk)
{
    QTemporaryDir dir;
    // Empty bytes give 0 lines; otherwise the count is one more than the number of "\n". So
    // "one\r\ntwo\r\n" gives 3, and a lone "\r" never starts a line.
    const std::pair<QByteArray, qint64> cases[] = {
        {QByteArray(), 0},
        {QByteArray("one line"), 1},
        {QByteArray("one\r\ntwo\r\n"), 3},
        {QByteArray("\n"), 2},
        {QByteArray("a\rb\rc"), 1},
        // Across the 4096-byte blocks.
        {QByteArray(5000, '\n'), 5001},
    };
    int n = 0;
    for (const auto &[bytes, lines] : cases) {
        const FileFacts f = ReadFileFacts(writeFile(dir, QString::number(++n), bytes));
        EXPECT_TRUE(f.exists);
        EXPECT_EQ(f.size, bytes.size());
        EXPECT_EQ(f.lineCount, lines) << bytes.left(20).toStdString();
    }
}

TEST(FileStatistics, UnsavedEditsCountButTheFileIsReadFromDisk)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("Page.html"), "<p>\r\nold\r\n");
    // On disk the file is 10 bytes in 3 lines. The editor text is 21 characters, or 19 without its
    // 2 spaces, and the selection "new" is 3. Size and lines come from disk; the character counts
    // come from the given text.
    const QStringList lines =
        FileStatisticsReport(path, u"<p>\nnew text, longer\n", u"new", kRussian).split(u'\n');
    EXPECT_EQ(lines[2], u"Имя файла: page.html"_q);
    EXPECT_EQ(lines[8], u"Размер файла в байтах: 10"_q);
    EXPECT_EQ(lines[10], u"3 - число строк в файле"_q);
    EXPECT_EQ(lines[12], u"3 - число выделенных символов с пробелами"_q);
    EXPECT_EQ(lines[14], u"21 - число всех символов с пробелами"_q);
    EXPECT_EQ(lines[18], u"19 - число всех символов без пробелов"_q);
}

TEST(FileStatistics, MissingFileSaysSoInsteadOfSizeAndTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.html"));
    // Nothing is written at this path, so the facts say the file does not exist. The report still
    // counts the 3 characters of "abc".
    const FileFacts f = ReadFileFacts(path);
    EXPECT_FALSE(f.exists);
    const QStringList lines = FileStatisticsReport(path, u"abc", {}, kRussian).split(u'\n');
    EXPECT_EQ(lines[6], u"Время создания файла: файл не найден на диске"_q);
    EXPECT_EQ(lines[8], u"Размер файла в байтах: файл не найден на диске"_q);
    EXPECT_EQ(lines[10], u"0 - строк в файле"_q);
    EXPECT_EQ(lines[14], u"3 - число всех символов с пробелами"_q);
}
