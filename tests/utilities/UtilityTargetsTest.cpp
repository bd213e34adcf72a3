/*
 * Checks the helpers behind the utilities menu without any window. They cover the screenshot file
 * and folder names built from a time and a program folder, and the parsing of the JPEG quality the
 * user types. They also cover the mailto address for the letter to the author and the search for
 * companion programs across a list of folders. Most tests run tables of inputs against expected
 * outputs, so a new case is one more row. The companion test writes real files into a temporary
 * directory, because the search judges each entry by its content and its permissions.
 */
#include "utilities/UtilityTargets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace scrivlet;

// The name is day-month-year then hours-minutes-seconds, each part two digits and the year four,
// so 3 March 2004 at 14:05:09 gives shot_03-03-2004_14-05-09.jpg.
TEST(UtilityTargetsTest, ScreenShotFileName)
{
    const struct
    {
        QDateTime time;
        const char *name;
    } cases[] = {
        {QDateTime(QDate(2004, 3, 3), QTime(14, 5, 9)), "shot_03-03-2004_14-05-09.jpg"},
        // The hours are the day's 24, never a.m./p.m.; a year before 1000 keeps four digits.
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), "shot_31-12-2026_23-59-59.jpg"},
        {QDateTime(QDate(999, 1, 2), QTime(0, 0, 0)), "shot_02-01-0999_00-00-00.jpg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScreenShotFileName(c.time), QString::fromUtf8(c.name)) << c.name;
    // The folder given already ends in a slash, and the result also ends in one, so a file name
    // can be appended to it directly.
    EXPECT_EQ(ScreenShotFolder(QStringLiteral("/p/")), QStringLiteral("/p/ScreenShot/"));
}

// Only a whole decimal number from 1 to 100 is accepted, with blanks around it trimmed. Fractions,
// signs, percent, hex and numbers past int range give no value, which value_or turns into the 0 of
// the table.
TEST(UtilityTargetsTest, JpegQuality)
{
    const struct
    {
        const char *answer;
        int quality; // 0: refused
    } cases[] = {
        {"70", 70},         {"1", 1}, {"100", 100}, {" 5 ", 5}, {"0", 0},   {"101", 0},
        {"-3", 0},          {"", 0},  {"abc", 0},   {"7.5", 0}, {"70%", 0}, {"0x10", 0},
        {"99999999999", 0},
    };
    for (const auto &c : cases) {
        const std::optional<int> q = ParseJpegQuality(QString::fromUtf8(c.answer));
        EXPECT_EQ(q.value_or(0), c.quality) << c.answer;
    }
}

// The body is the subject followed by " от " and the time as dd.MM.yyyy HH:mm; the seconds are
// dropped, so 14:05:09 becomes 14:05.
TEST(UtilityTargetsTest, MailAddressCarriesTheRussianTextEscaped)
{
    const QUrl url = AuthorMailUrl(QStringLiteral("author@example.org"),
                                   QDateTime(QDate(2004, 3, 3), QTime(14, 5, 9)));
    const QString subject = QStringLiteral("Письмо пользователя Scrivlet");
    // The fully encoded form is the text handed to the mail program, so the ASCII check below runs
    // on it.
    const QString sent = url.toString(QUrl::FullyEncoded);
    // What the mail program receives is plain ASCII, UTF-8 bytes escaped, spaces as %20.
    for (const QChar ch : sent)
        EXPECT_TRUE(ch.unicode() > 32 && ch.unicode() < 127) << qPrintable(sent);
    // The colon of the time stays unescaped, and "%2003" is the escaped space followed by the day
    // 03.
    EXPECT_TRUE(sent.endsWith(QStringLiteral("%20%D0%BE%D1%82%2003.03.2004%2014:05")))
        << qPrintable(sent);
    EXPECT_TRUE(sent.startsWith(QStringLiteral(
        "mailto:author@example.org?subject=%D0%9F%D0%B8%D1%81%D1%8C%D0%BC%D0%BE%20")));

    // And reads back as it was written.
    const QUrl received(sent);
    // Parsing the sent text again must give back the scheme, the address as the path, and the
    // Cyrillic subject and body once fully decoded.
    EXPECT_EQ(received.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(received.path(), QStringLiteral("author@example.org"));
    const QUrlQuery query(received);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              subject + QStringLiteral(" от 03.03.2004 14:05"));
}

// FindCompanion checks the folders in list order and returns the full path from the first folder
// holding a real program by that name, or an empty string when none does.
TEST(UtilityTargetsTest, CompanionsAreProgramsFoundInTheFirstFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.path() + QStringLiteral("/first/");
    const QString second = dir.path() + QStringLiteral("/second/");
    QDir().mkpath(first);
    QDir().mkpath(second);
    // The ASSERT inside the lambda can only leave the lambda, not the test. Permissions are set
    // for the owner only, with the execute bit when asked.
    const auto write = [](const QString &path, const QByteArray &bytes, bool executable) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        f.setPermissions(p);
    };
    // A page by the name, even an executable one, is no program; a folder neither.
    write(first + QStringLiteral("scrivlet-calc"), "<html>", true);
    // The first folder's executable page is skipped, so the program in the second folder is the
    // one found.
    write(second + QStringLiteral("scrivlet-calc"), "#!/bin/sh\n", true);
    QDir().mkpath(first + QStringLiteral("stylix"));
    // A folder in the first place and a non-executable script in the second give no program at
    // all.
    write(second + QStringLiteral("stylix"), "#!/bin/sh\n", false);
    // Both folders hold a real program here, so the first folder wins.
    write(first + QStringLiteral("scrivlet-gradient"), "#!/bin/sh\n", true);
    write(second + QStringLiteral("scrivlet-gradient"), "#!/bin/sh\n", true);

    const QStringList folders{first, second};
    EXPECT_EQ(FindCompanion(folders, QStringLiteral("scrivlet-calc")),
              second + QStringLiteral("scrivlet-calc"));
    EXPECT_EQ(FindCompanion(folders, QStringLiteral("stylix")), QString());
    EXPECT_EQ(FindCompanion(folders, QStringLiteral("scrivlet-gradient")),
              first + QStringLiteral("scrivlet-gradient"));
    // A name present in neither folder gives the empty string.
    EXPECT_EQ(FindCompanion(folders, QStringLiteral("scrivlet-magnifier")), QString());

    // Every item of the menu has its program, each a name of its own.
    QStringList files;
    // The table's order is the menu's order; joining the file names checks both the names and that
    // order.
    for (const CompanionProgram &p : CompanionPrograms())
        files << QLatin1String(p.file);
    EXPECT_EQ(files.join(QLatin1Char(' ')),
              QStringLiteral("scrivlet-calc scrivlet-magnifier scrivlet-gradient "
                             "scrivlet-colorpicker stylix"));
}
