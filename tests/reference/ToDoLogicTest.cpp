// The to-do list's rules without a window: the lunar day table method, the header and its
// author, the file's line breaks, the user help lines and the help targets.
#include "reference/HelpCommandTargets.h"
#include "reference/LunarDay.h"
#include "reference/ToDoList.h"
#include "reference/UserHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace scrivlet;

// gtest finds this overload through argument-dependent lookup and uses it to print QString values
// in failure messages; it is marked maybe_unused because only gtest's templates call it.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Decodes UTF-8 literals, so Cyrillic text in the source becomes the intended QString.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(LunarDayTest, TableMethod)
{
    // Each case carries a reason that is printed beside the date when it fails.
    const struct
    {
        const char *date;
        int day;
        const char *why;
    } cases[] = {
        {"21.01.2004", 29, "the worked example: x below zero takes 29.5"},
        {"22.01.2004", 1, "the day after"},
        {"15.02.2004", 25, "February reads the year before (2004 itself gives 7)"},
        {"01.01.2000", 25, "the borrow runs through every digit: 1999 (2000 gives 7)"},
        {"01.03.2004", 10, "March keeps its own year"},
        {"31.03.2006", 32, "N reduces to 0.1: no wrap at the end of the month"},
        {"31.07.1992", 32, "the same in the previous century"},
        {"31.12.2024", 31, "above 30 as well"},
    };
    for (const auto &c : cases) {
        const std::optional<int> day = LunarDay(QLatin1String(c.date));
        ASSERT_TRUE(day.has_value()) << c.date;
        EXPECT_EQ(*day, c.day) << c.date << ": " << c.why;
    }
}

TEST(LunarDayTest, IncompleteDatesHaveNone)
{
    // Only the exact "dd.mm.yyyy" form counts: two-digit day and month, four-digit year, dots, a
    // month from 01 to 12, and nothing before it. Every other case gives no value.
    for (const char *text : {"", "1.01.2004", "21.1.2004", "21.01.04", "21-01-2004", "2a.01.2004",
                             "21.13.2004", "21.00.2004", " 21.01.2004"})
        EXPECT_FALSE(LunarDay(QLatin1String(text)).has_value()) << '"' << text << '"';
}

TEST(ToDoListTest, AuthorFromTheAccountsFullName)
{
    const struct
    {
        const char *fullName;
        ToDoAuthor author;
    } cases[] = {
        {"", {}},
        {" , ,", {}},
        {"Иван", {U("Иван"), {}, {}}},
        {"Иван Петров", {U("Иван"), {}, U("Петров")}},
        {"Иван  Сергеевич Петров,Комната 5,555-1234,", {U("Иван"), U("Сергеевич"), U("Петров")}},
        {"Jean Paul van Dyke", {U("Jean"), U("Paul"), U("van Dyke")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AuthorFromFullName(U(c.fullName)), c.author) << c.fullName;
}

TEST(ToDoListTest, HeaderSignsWithTheMiddleInitial)
{
    const QString rule = QString(70, QLatin1Char('-'));
    // The middle name shows only as its initial with a dot, "С.".
    const QString full = ToDoHeader({U("Иван"), U("Сергеевич"), U("Петров")});
    const QStringList lines = full.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], U("// История всех обновлений и изменений"));
    EXPECT_EQ(lines[2], U("// автор листа: Иван С. Петров"));
    EXPECT_EQ(lines[3], rule);
    EXPECT_EQ(lines[4], U("Условные обозначения"));
    EXPECT_EQ(lines[11], U("[...] - мысли, рассуждения вслух..."));
    EXPECT_EQ(lines[12], rule);
    // The header ends in two line breaks after the second rule, so splitting on line breaks leaves
    // two empty strings at the end.
    EXPECT_EQ(lines[13], QString()) << "the header ends with an empty line";
    EXPECT_EQ(lines[14], QString());

    EXPECT_TRUE(ToDoHeader({U("Иван"), {}, U("Петров")}).contains(U("листа: Иван Петров\n")));
    // Without names only the blank between the first name and the rest is left.
    EXPECT_TRUE(ToDoHeader({}).contains(U("// автор листа:  \n")));
}

TEST(ToDoListTest, FileLinesEndWithCrLf)
{
    // Empty text gives no bytes. Otherwise every line ends in CRLF, a missing final line break is
    // added and an existing one is not doubled.
    EXPECT_EQ(ToDoFileBytes(QString()), QByteArray());
    EXPECT_EQ(ToDoFileBytes(U("a\nb")), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(ToDoFileBytes(U("a\nb\n")), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(ToDoFileBytes(U("a\n\n")), QByteArray("a\r\n\r\n"));
    EXPECT_EQ(ToDoFileBytes(U("лист")), U("лист\r\n").toUtf8());

    // CRLF and lone CR both read back as a single line break.
    EXPECT_EQ(ToDoTextFromBytes("a\r\nb\rc\n"), U("a\nb\nc\n"));
    EXPECT_EQ(ToDoTextFromBytes("\xEB\xE8\xF1\xF2"), U("лист")) << "Windows-1251 when not UTF-8";
}

TEST(UserHelpTest, LineReading)
{
    const struct
    {
        const char *line;
        UserHelpEntry entry;
    } cases[] = {
        {"Справка по PHP :: /usr/share/doc/php/index.html",
         {U("Справка по PHP"), U("/usr/share/doc/php/index.html"), false}},
        {"  Qt   ::   /opt/qt/doc.html  ", {U("Qt"), U("/opt/qt/doc.html"), false}},
        {"Caption with trailing blank  :: /a.pdf",
         {U("Caption with trailing blank"), U("/a.pdf"), false}},
        // The file name may hold colons; the caption ends at the first.
        {"Web :: http://example.org/help", {U("Web"), U("http://example.org/help"), false}},
        {"Tight::/a.txt", {U("Tight"), U("/a.txt"), false}},
        {"Tighter:/a.txt", {U("Tighter"), U("a.txt"), false}},
        {"-", {{}, {}, true}},
        {" - ", {{}, {}, true}},
        {"--", {{}, U("-"), false}},
        {"", {{}, {}, false}},
        {"no colon", {{}, U("o colon"), false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseUserHelpLine(U(c.line)), c.entry) << c.line;
}

TEST(UserHelpTest, RowsTheDialogAdds)
{
    const QString file = QStringLiteral("/doc/a b.chm");
    // A caption with text is kept untrimmed; an absent or blank one falls back to the default
    // caption.
    EXPECT_EQ(UserHelpRow(U("Моя "), file), U("Моя  :: /doc/a b.chm")) << "kept untrimmed";
    EXPECT_EQ(UserHelpRow(std::nullopt, file), U("Справка пользователя :: /doc/a b.chm"));
    EXPECT_EQ(UserHelpRow(U("   "), file), U("Справка пользователя :: /doc/a b.chm"));
    // Each row is written followed by a line break, in UTF-8.
    EXPECT_EQ(UserHelpFileBytes({U("A :: /a"), U("-")}), U("A :: /a\n-\n").toUtf8());
}

TEST(UserHelpTest, FileInTheProgramFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QString error;
    // A list file that does not exist yet is read as empty and sets no error.
    EXPECT_TRUE(ReadUserHelpRows(folder, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty()) << "no list yet is an empty list";

    ASSERT_TRUE(WriteUserHelpRows(folder, {U("Я :: /я.html"), U("-")}, &error));
    EXPECT_EQ(ReadUserHelpRows(folder, &error), (QStringList{U("Я :: /я.html"), U("-")}));

    QFile crlf(folder + QLatin1String(kUserHelpFileName));
    ASSERT_TRUE(crlf.open(QIODevice::WriteOnly));
    crlf.write("A :: /a\r\nB :: /b\r\n");
    crlf.close();
    // Rows written with CRLF read back without the carriage return.
    EXPECT_EQ(ReadUserHelpRows(folder), (QStringList{U("A :: /a"), U("B :: /b")}));

    // A folder made where the list file should be gives an empty result and a non-empty error.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/sub/UserHelp.dat")));
    EXPECT_TRUE(ReadUserHelpRows(dir.path() + QStringLiteral("/sub/"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty()) << "a list that is there but cannot be read is said";
}

TEST(HelpTargetsTest, TopicAnchors)
{
    EXPECT_EQ(HelpTopicTarget(67), U("Help/index.html#topic67"));
    // The folder's Cyrillic letters and blank are percent-encoded as UTF-8 in the file URL.
    EXPECT_EQ(HelpTopicAddress(U("/opt/Мой Scrivlet/"), 69),
              U("file:///opt/%D0%9C%D0%BE%D0%B9%20Scrivlet/Help/index.html#topic69"));
}
