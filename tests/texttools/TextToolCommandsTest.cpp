// The text commands of scrivlet-tools, run as the program's main() runs them.
#include "RoutinesTestSupport.h"

#include "platform/TextCodec.h"
#include "texttools/TextToolCommands.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

// Holds the exit code and everything the command wrote to each of its two streams.
struct Outcome
{
    int code;
    QString out;
    QString err;
};

// The streams write into the Outcome strings. They are flushed before returning because
// QTextStream buffers, and unflushed text would be missing from the strings.
Outcome run(const QString &command, const QStringList &arguments)
{
    Outcome r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = RunTextCommand(command, arguments, out, err);
    out.flush();
    err.flush();
    return r;
}

class TextToolCommands : public ::testing::Test
{
protected:
    // Writes raw bytes, so each test controls the encoding and line breaks exactly. The path
    // returned is inside this test's own temporary directory.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The directory and its files are removed when the fixture is destroyed, so tests do not see
    // each other's files.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TextToolCommands, KnowsItsCommands)
{
    // Names match exactly and case-sensitively: "Links" is rejected, and "convert" and "detect"
    // are not text commands.
    for (const char *name : {"links", "mailto", "emails", "strip-tags", "tags", "country", "stats"})
        EXPECT_TRUE(IsTextCommand(QString::fromLatin1(name))) << name;
    for (const char *name : {"convert", "detect", "Links", "", "--help"})
        EXPECT_FALSE(IsTextCommand(QString::fromLatin1(name))) << name;
}

TEST_F(TextToolCommands, ExtractionPrintsOneResultALine)
{
    const QString page = write(QStringLiteral("page.html"),
                               "<a href=\"a.html\">a</a> <a href=\"mailto:Me@Site.ru\">me</a>\r\n"
                               "<a href=\"\">empty</a> you@site.ru <a href=a.html>");
    // links prints each href in order, one per line. The empty href gives an empty line, an
    // unquoted href is read too, and the mailto link is not listed.
    const Outcome links = run(QStringLiteral("links"), {page});
    EXPECT_EQ(links.code, 0);
    EXPECT_EQ(links.out, u"a.html\n\na.html\n"_q);
    EXPECT_TRUE(links.err.isEmpty());
    // mailto lowercases the address, while emails keeps addresses as written and also finds
    // plain-text ones.
    EXPECT_EQ(run(QStringLiteral("mailto"), {page}).out, u"me@site.ru\n"_q);
    EXPECT_EQ(run(QStringLiteral("emails"), {page}).out, u"Me@Site.ru\nyou@site.ru\n"_q);
}

TEST_F(TextToolCommands, TextOfWindows1251AndUtf8Files)
{
    const QString cyrillic = u"<p>Привет, <b>мир</b>!</p>\n"_q;
    const QString cp1251 = write(QStringLiteral("cp1251.html"), TextCodec::encodeCp1251(cyrillic));
    const QString utf8 = write(QStringLiteral("utf8.html"), cyrillic.toUtf8());
    // The same page stored as Windows-1251 and as UTF-8 must give identical output from both
    // commands.
    for (const QString &path : {cp1251, utf8}) {
        EXPECT_EQ(run(QStringLiteral("strip-tags"), {path}).out, u"Привет, мир!\n"_q);
        // tags prints the collected tags with no newline after them, while strip-tags keeps the
        // text's own final newline.
        EXPECT_EQ(run(QStringLiteral("tags"), {path}).out, u"<p><b></b></p>"_q);
    }
}

TEST_F(TextToolCommands, CountryOfAHost)
{
    // Only the host counts: the path is dropped. The output is the zone code, a tab and the
    // country name.
    EXPECT_EQ(run(QStringLiteral("country"), {u"www.site.ru/page"_q}).out,
              u"RU\tРоссийская Федерация\n"_q);
    // A host with no country zone still succeeds, printing "0".
    const Outcome none = run(QStringLiteral("country"), {u"example.com"_q});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, u"0\n"_q);
}

TEST_F(TextToolCommands, StatsReportsTheFile)
{
    // Trace: "a b\r\nc\r\n" held as "a b\nc\n" is 6 characters, or 5 without the one space. The
    // file name is reported in lower case, and the text splits into 20 lines.
    const QString path = write(QStringLiteral("Stat.html"), "a b\r\nc\r\n");
    const Outcome stats = run(QStringLiteral("stats"), {path});
    EXPECT_EQ(stats.code, 0);
    const QStringList lines = stats.out.split(u'\n');
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], u"Статистика файла"_q);
    EXPECT_EQ(lines[2], u"Имя файла: stat.html"_q);
    EXPECT_EQ(lines[10], u"3 - число строк в файле"_q);
    EXPECT_EQ(lines[12], u"0 - выделенных символов с пробелами"_q);
    // The text as the editor holds it: CR LF becomes LF.
    EXPECT_EQ(lines[14], u"6 - число всех символов с пробелами"_q);
    EXPECT_EQ(lines[18], u"5 - число всех символов без пробелов"_q);
}

TEST_F(TextToolCommands, MissingArgumentsAndUnreadableFilesFail)
{
    const struct
    {
        QString command;
        QStringList arguments;
        int code;
    } cases[] = {
        {u"links"_q, {}, 2},
        {u"country"_q, {}, 2},
        {u"stats"_q, {u"a"_q, u"b"_q}, 2},
        {u"emails"_q, {m_dir.filePath(u"missing.html"_q)}, 1},
        {u"tags"_q, {m_dir.path()}, 1},
        {u"convert"_q, {u"win-koi"_q}, 2},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.command, c.arguments);
        EXPECT_EQ(r.code, c.code) << c.command.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.command.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << c.command.toStdString();
    }
}
