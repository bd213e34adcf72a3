// Code templates (.tpl), auto-correct lists (.atr), the auto-correct rule, and loading and
// saving the six files of the program folder.
#include "documents/SchemeTemplates.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

using namespace scrivlet;

// gtest calls a PrintTo overload it can find when it reports a failed comparison; this one prints
// a QString as its text in quotes rather than as raw bytes.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace scrivlet {
// Kept inside scrivlet beside the types it prints, so a failed template comparison shows name,
// description and body as {name | description: "body"}.
[[maybe_unused]] static void PrintTo(const CodeTemplate &t, std::ostream *os)
{
    *os << "{" << t.name.toStdString() << " | " << t.description.toStdString() << ": \""
        << t.body.toStdString() << "\"}";
}
// Shows a correction as {length, "text"}, the two fields that correctionFor results are compared
// on below.
[[maybe_unused]] static void PrintTo(const AutoCorrection &c, std::ostream *os)
{
    *os << "{" << c.length << ", \"" << c.text.toStdString() << "\"}";
}
} // namespace scrivlet

namespace {

// Short form for the UTF-8 literals, many of them Cyrillic, that the cases below compare against.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A file that cannot be opened yields the marker text rather than an empty array, so a missing
// file never passes a check that expects empty content.
QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The ASSERTs end only this helper, not the calling test; comparing the written count with the
// size catches a short write.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Three schemes, each with one template file and one auto-correct file; the tests that copy or
// parse them walk this list in this order.
const char *const ShippedFiles[] = {"HTMLParser.tpl", "PlainTextParser.tpl", "SQLParser.tpl",
                                    "HTMLParser.atr", "PlainTextParser.atr", "SQLParser.atr"};

// Joins the folder given by the SCRIVLET_SOURCE_DATA_DIR build macro with a file name by literal
// concatenation, so the shipped originals are read where they are kept.
QString Shipped(const char *name)
{
    return QStringLiteral(SCRIVLET_SOURCE_DATA_DIR "/") + QString::fromLatin1(name);
}

} // namespace

// --- .tpl files -------------------------------------------------------------------------------

TEST(TemplateFileTest, HeaderLines)
{
    struct Case
    {
        const char *header;
        const char *name;
        const char *description;
    };
    // The rules these cases pin: blanks around name and description are trimmed; the first bar
    // splits and later ones stay in the description; a missing closing bracket is tolerated; text
    // after the bracket is dropped, even if it holds a bar; the name may be empty; a second
    // opening bracket inside is plain text.
    const std::vector<Case> cases = {
        {"[tbl | Таблица]", "tbl", "Таблица"},
        {"[tbl|Таблица]", "tbl", "Таблица"},
        {"[  tbl \t|   Таблица  ]", "tbl", "Таблица"},
        {"[tbl]", "tbl", ""},
        {"[tbl", "tbl", ""},
        {"[tbl | Таблица", "tbl", "Таблица"},
        {"[tbl | a | b]", "tbl", "a | b"},
        {"[tbl | Таблица] and the rest", "tbl", "Таблица"},
        {"[tbl] later | not a description", "tbl", ""},
        {"[ | Только описание]", "", "Только описание"},
        {"[]", "", ""},
        {"[a b | c [d]", "a b", "c [d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        // Each header is followed by one body line and a break; the break is not part of the body,
        // which is why "body" has none.
        const SchemeTemplates t = SchemeTemplates::fromBytes(QByteArray(c.header) + "\nbody\n");
        ASSERT_EQ(t.templates.size(), 1);
        EXPECT_EQ(t.templates[0].name, U(c.name));
        EXPECT_EQ(t.templates[0].description, U(c.description));
        EXPECT_EQ(t.templates[0].body, QStringLiteral("body"));
    }
}

TEST(TemplateFileTest, TableEntryReadsAlikeWithEveryLineBreak)
{
    // CR LF, LF, lone CR, no final break, and a UTF-8 byte-order mark before CR LF; all five must
    // give the same single entry.
    const std::vector<const char *> files = {
        "[tbl | Таблица]\r\n<table>\r\n</table>\r\n",
        "[tbl | Таблица]\n<table>\n</table>\n",
        "[tbl | Таблица]\r<table>\r</table>\r",
        "[tbl | Таблица]\n<table>\n</table>",
        "\xEF\xBB\xBF[tbl | Таблица]\r\n<table>\r\n</table>\r\n",
    };
    for (const char *file : files) {
        SCOPED_TRACE(file);
        const SchemeTemplates t = SchemeTemplates::fromBytes(QByteArray(file));
        ASSERT_EQ(t.templates.size(), 1);
        EXPECT_EQ(t.templates[0],
                  (CodeTemplate{QStringLiteral("tbl"), U("Таблица"), U("<table>\n</table>")}));
        // The byte-order mark must not show up as a line of text before the first entry.
        EXPECT_TRUE(t.leadingLines.isEmpty());
    }
}

TEST(TemplateFileTest, BodiesRunToTheNextLineStartingWithABracket)
{
    // Only a bracket in the first column starts an entry; the note and the blank line before the
    // first one become leadingLines, and bodies keep blank lines, indented brackets and trailing
    // blanks.
    const QByteArray file = "note above the first entry\n"
                            "\n"
                            "[a | first]\n"
                            "line 1\n"
                            "\n"
                            " [indented, so still body]\n"
                            "  trailing blanks kept  \n"
                            "[empty | no body]\n"
                            "[last | ends with empty lines]\n"
                            "x\n"
                            "\n"
                            "\n";
    const SchemeTemplates t = SchemeTemplates::fromBytes(file);
    EXPECT_EQ(t.leadingLines, (QStringList{QStringLiteral("note above the first entry"), {}}));
    ASSERT_EQ(t.templates.size(), 3);
    // The break that ends the last body line before the next header is not in the body.
    EXPECT_EQ(t.templates[0].body,
              QStringLiteral("line 1\n\n [indented, so still body]\n  trailing blanks kept  "));
    EXPECT_EQ(t.templates[1].body, QString());
    // The last entry's lines are "x", "" and ""; joined with LF and without the final break they
    // give "x\n\n".
    EXPECT_EQ(t.templates[2].body, QStringLiteral("x\n\n"));
    // Such a file comes back byte for byte.
    EXPECT_EQ(t.toBytes(), file);

    // An empty file gives no entries rather than one empty one.
    EXPECT_TRUE(SchemeTemplates::fromBytes("").templates.isEmpty());
}

TEST(TemplateFileTest, Windows1251FileIsReadAsSuch)
{
    // The encoded bytes are not UTF-8, yet must decode to the same Cyrillic text, guillemets and Ё
    // included.
    const QByteArray file =
        TextCodec::encodeCp1251(U("[дата | Сегодняшняя дата]\r\nЁлки, «1 мая»\r\n"));
    const SchemeTemplates t = SchemeTemplates::fromBytes(file);
    ASSERT_EQ(t.templates.size(), 1);
    EXPECT_EQ(t.templates[0], (CodeTemplate{U("дата"), U("Сегодняшняя дата"), U("Ёлки, «1 мая»")}));
}

TEST(TemplateFileTest, WritesExactHeadersUtf8AndLf)
{
    SchemeTemplates t;
    t.templates = {{QStringLiteral("tbl"), U("Таблица"), QStringLiteral("<table>\n</table>")},
                   {QStringLiteral("e"), QString(), QString()}};
    // The writer always puts " | " between name and description, even when the description is
    // empty, ends every body line with LF and writes an empty body as nothing after the header.
    EXPECT_EQ(t.toBytes(), U("[tbl | Таблица]\n<table>\n</table>\n[e | ]\n").toUtf8());
    EXPECT_EQ(SchemeTemplates::fromBytes(t.toBytes()), t);
}

TEST(TemplateFileTest, WhatTheHeaderFormCannotHoldIsAdjustedNotLost)
{
    SchemeTemplates t;
    // A name and description with line breaks, and a body whose lines begin with a bracket: none
    // of these fit the header-and-body form as they are.
    t.templates = {{QStringLiteral("two\nlines"), QStringLiteral("desc\r\nhere"),
                    QStringLiteral("[if IE]\nok\n[x]")},
                   {QStringLiteral("next"), QStringLiteral("d"), QStringLiteral("b")}};
    const SchemeTemplates back = SchemeTemplates::fromBytes(t.toBytes());
    ASSERT_EQ(back.templates.size(), 2);
    // Each break character becomes a space, so CR LF gives two spaces; body lines starting with a
    // bracket get one leading space so they are not read as headers, and the next entry comes back
    // unchanged.
    EXPECT_EQ(back.templates[0],
              (CodeTemplate{QStringLiteral("two lines"), QStringLiteral("desc  here"),
                            QStringLiteral(" [if IE]\nok\n [x]")}));
    EXPECT_EQ(back.templates[1], t.templates[1]);
}

// --- .atr files -------------------------------------------------------------------------------

TEST(AutoCorrectFileTest, EscapesRoundTrip)
{
    AutoCorrectList list;
    // Keys and replacements with tab, LF, CR, backslashes, a leading hash, surrounding spaces and
    // an empty replacement, each of which needs escaping or would otherwise read back differently.
    list.entries = {
        {QStringLiteral("tab\there"), QStringLiteral("two\nlines")},
        {QStringLiteral("back\\slash\\"), QStringLiteral("C:\\temp\\n")},
        {QStringLiteral("#hash"), QStringLiteral("# not a comment")},
        {QStringLiteral(" spaced key "), QStringLiteral(" spaced ")},
        {QStringLiteral("cr"), QStringLiteral("a\rb")},
        {U("вообщем"), QString()},
    };
    // Preset to a non-empty value so the check proves fromBytes clears it on success.
    QString error = QStringLiteral("unset");
    const QByteArray bytes = list.toBytes();
    EXPECT_EQ(AutoCorrectList::fromBytes(bytes, &error), list);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // In the file each backslash is doubled, a real tab separates key from replacement and the
    // line ends in LF; the source text "C:\\temp\\n" holds a backslash and n, not a line break.
    EXPECT_TRUE(bytes.contains("back\\\\slash\\\\\tC:\\\\temp\\\\n\n"));
}

TEST(AutoCorrectFileTest, ReadsHandWrittenLines)
{
    // Hand-written lines: comment and blank lines are skipped, CR LF is accepted, only the first
    // tab splits, "\#" gives a key starting with a hash, an unknown escape such as "\q" and a lone
    // trailing backslash stay as written, and "\t" and "\n" decode.
    const QByteArray file = "# comment\r\n"
                            "\r\n"
                            "teh\tthe\r\n"
                            "a\tb\tc\r\n"
                            "\\#x\t\\q\\\r\n"
                            "\\tkey\tline\\nbreak\r\n";
    QString error;
    const AutoCorrectList list = AutoCorrectList::fromBytes(file, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const QList<AutoCorrectEntry> expected = {
        {QStringLiteral("teh"), QStringLiteral("the")},
        {QStringLiteral("a"), QStringLiteral("b\tc")},
        {QStringLiteral("#x"), QStringLiteral("\\q\\")},
        {QStringLiteral("\tkey"), QStringLiteral("line\nbreak")},
    };
    EXPECT_EQ(list.entries, expected);
}

TEST(AutoCorrectFileTest, MalformedLinesAreReportedAndTheRestKept)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"teh\tthe\nno tab here\nwidht\twidth\n", "строка 2: нет знака табуляции"},
        {"teh\tthe\n\n\tempty key\n", "строка 3: пустое слово"},
    };
    for (const auto &[file, message] : cases) {
        SCOPED_TRACE(file);
        QString error;
        const AutoCorrectList list = AutoCorrectList::fromBytes(QByteArray(file), &error);
        EXPECT_TRUE(error.startsWith(U(message))) << error.toStdString();
        ASSERT_FALSE(list.entries.isEmpty());
        EXPECT_EQ(list.entries[0].key, QStringLiteral("teh"));
    }
}

// --- the auto-correct rule --------------------------------------------------------------------

TEST(AutoCorrectRuleTest, ReplacesTheWordJustEnded)
{
    AutoCorrectList list;
    list.entries = {
        {U("вообщем"), U("в общем")},
        {QStringLiteral("tabel"), QStringLiteral("table")},
        {QStringLiteral("<tabel"), QStringLiteral("<table")},
        {QStringLiteral("(c)"), U("©")},
        {QStringLiteral("teh"), QStringLiteral("the")},
        {QStringLiteral("Teh"), QStringLiteral("Teh exact")},
        {U("вс"), U("всех")},
        {QStringLiteral("ok"), QStringLiteral("ok")},
        {QStringLiteral("selct"), QStringLiteral("select")},
    };
    // length counts the characters just before the ending character that the correction replaces;
    // 0 means no correction is expected.
    struct Case
    {
        const char *before;
        char16_t ending;
        int length; // 0: no correction
        const char *text;
    };
    // The character after the word must not be a letter, digit or underscore, and "ё" counts as a
    // letter; the key must start where a word starts; an all-lowercase key matches lowercase,
    // capitalised or all-capital input and the replacement copies that pattern, while mixed case
    // such as "sElct" does not match.
    const std::vector<Case> cases = {
        {"Я вообщем", u' ', 7, "в общем"},
        {"вообщем", u',', 7, "в общем"},
        {"(вообщем", u')', 7, "в общем"},
        {"Вообщем", u'\n', 7, "В общем"},
        {"ВООБЩЕМ", u'\t', 7, "В ОБЩЕМ"},
        {"SELCT", u' ', 5, "SELECT"},
        {"Selct", u' ', 5, "Select"},
        {"sElct", u' ', 0, ""},
        {"Я вообщем", u'а', 0, ""}, // still typing the word
        {"Я вообщем", u'_', 0, ""},
        {"навообщем", u' ', 0, ""}, // tail of a longer word
        {"вообщем2", u' ', 0, ""},
        {"вс", u'ё', 0, ""}, // "ё" goes on with the word while typing
        {"вс", u' ', 2, "всех"},
        {"ёвс", u' ', 0, ""},
        {"<tabel", u'>', 6, "<table"}, // the longest key wins
        {"x<tabel", u'>', 6, "<table"},
        {"btabel", u'>', 0, ""},
        {"Копирайт (c)", u' ', 3, "©"},
        {"(C)", u' ', 3, "©"},
        {"Teh", u' ', 3, "Teh exact"}, // an exact key beats an earlier case variant
        {"teh", u' ', 3, "the"},
        {"ok", u' ', 0, ""}, // a replacement that changes nothing
        {"", u' ', 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + QString(QChar(c.ending)).toStdString());
        // When several keys end the text, the longest wins and a key matching exactly wins over
        // one matching only by case; a replacement equal to the word gives no result. Example: for
        // "x<tabel" and '>', both "tabel" and "<tabel" fit, and the result replaces 6 characters
        // with "<table".
        const auto result = list.correctionFor(U(c.before), QChar(c.ending));
        // A streamed message is evaluated only when the assertion fails, that is when result holds
        // a value, so result-> is never applied to an empty optional here.
        if (c.length == 0)
            EXPECT_FALSE(result.has_value()) << result->text.toStdString();
        else
            EXPECT_EQ(result, (AutoCorrection{c.length, U(c.text)}));
    }
}

// --- inserting a template ---------------------------------------------------------------------

TEST(PrepareTemplateTest, CaretMarkAndIndent)
{
    struct Case
    {
        const char *body;
        const char *indent;
        const char *text;
        qsizetype caret;
    };
    // The first "|" not next to another "|" is removed and its offset in the output becomes the
    // caret, -1 when there is none; the indent goes before every line after the first. Example:
    // "<ul>\n" plus the indented "    <li>" is 5 + 8 = 13 characters before the mark.
    const std::vector<Case> cases = {
        {"<p></p>", "", "<p></p>", -1},
        {"<p>|</p>", "", "<p></p>", 3},
        {"<ul>\n  <li>|</li>\n</ul>", "  ", "<ul>\n    <li></li>\n  </ul>", 13},
        // "||" is an operator, not a mark; only the first lone "|" is taken out.
        {"a || b|c|d", "", "a || bc|d", 6},
        {"x = a || b;", "", "x = a || b;", -1},
        {"|", "\t", "", 0},
        {"Привет|\nмир", "\t", "Привет\n\tмир", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(PrepareTemplateBody(U(c.body), U(c.indent)),
                  (PreparedTemplate{U(c.text), c.caret}));
    }
}

// --- shipped files ----------------------------------------------------------------------------

TEST(ShippedTemplatesTest, EveryFileRoundTrips)
{
    // Every shipped file must be non-empty UTF-8 without CR, with unique names or keys, and must
    // write back to bytes that parse to the same list and write again identically.
    for (const char *name : ShippedFiles) {
        SCOPED_TRACE(name);
        const QByteArray bytes = ReadBytes(Shipped(name));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(TextCodec::isValidUtf8(bytes));
        EXPECT_FALSE(bytes.contains('\r'));
        if (QByteArrayView(name).endsWith(".tpl")) {
            const SchemeTemplates t = SchemeTemplates::fromBytes(bytes);
            EXPECT_GE(t.templates.size(), 5);
            // The note at the top tells how entries and the caret mark are written.
            EXPECT_TRUE(t.leadingLines.join(u' ').contains(U("Одиночный знак | в тексте")));
            QStringList names;
            for (const CodeTemplate &e : t.templates) {
                EXPECT_FALSE(e.name.isEmpty() || e.description.isEmpty() || e.body.isEmpty())
                    << e.name.toStdString();
                EXPECT_FALSE(names.contains(e.name)) << e.name.toStdString();
                names << e.name;
            }
            // Writing, parsing and writing again must give equal lists and equal bytes, so the
            // writer's output is stable after one save.
            const QByteArray written = t.toBytes();
            EXPECT_EQ(SchemeTemplates::fromBytes(written), t);
            EXPECT_EQ(SchemeTemplates::fromBytes(written).toBytes(), written);
        } else {
            QString error;
            const AutoCorrectList list = AutoCorrectList::fromBytes(bytes, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_GE(list.entries.size(), 4);
            QStringList keys;
            for (const AutoCorrectEntry &e : list.entries) {
                EXPECT_FALSE(keys.contains(e.key)) << e.key.toStdString();
                keys << e.key;
            }
            // A fix must not itself be a key: corrections would chain or undo each other.
            for (const AutoCorrectEntry &e : list.entries)
                EXPECT_FALSE(keys.contains(e.replacement)) << e.replacement.toStdString();
            const QByteArray written = list.toBytes();
            EXPECT_EQ(AutoCorrectList::fromBytes(written), list);
            EXPECT_EQ(AutoCorrectList::fromBytes(written).toBytes(), written);
        }
    }
}

// --- loading and saving -----------------------------------------------------------------------

namespace {

// Each test gets its own temporary folder; folder() ends in a slash so file names are appended
// directly.
class SchemeFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const char *name) const { return folder() + QString::fromLatin1(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SchemeFilesTest, LoadsEveryShippedListUnderItsScheme)
{
    for (const char *name : ShippedFiles)
        ASSERT_TRUE(QFile::copy(Shipped(name), path(name)));
    // All six copied files load with no errors; schemes are numbered from 1, and each one's list
    // must equal a fresh parse of the file it names.
    SchemeTemplateSet set = LoadSchemeTemplates(folder());
    EXPECT_TRUE(set.errors().isEmpty()) << set.errors().join(u'\n').toStdString();
    for (int n = 1; n <= SchemeCount; ++n) {
        const SchemeFiles *s = set.scheme(n);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->scheme, SchemeName(n));
        EXPECT_EQ(s->templates.state, ListState::Loaded);
        EXPECT_EQ(s->autoCorrect.state, ListState::Loaded);
        EXPECT_EQ(s->templates.list,
                  SchemeTemplates::fromBytes(ReadBytes(folder() + s->templatesFileName())));
    }
    // Numbers outside the valid range give nullptr rather than a scheme.
    EXPECT_EQ(set.scheme(0), nullptr);
    EXPECT_EQ(set.scheme(4), nullptr);
    EXPECT_EQ(SchemeName(3), QStringLiteral("SQLParser"));

    // The editor finds a table template in the web scheme and a fix for "<tabel".
    const SchemeFiles &html = *set.scheme(1);
    const auto tbl =
        std::find_if(html.templates.list.templates.begin(), html.templates.list.templates.end(),
                     [](const CodeTemplate &t) { return t.name == u"tbl"; });
    ASSERT_NE(tbl, html.templates.list.templates.end());
    EXPECT_EQ(tbl->description, U("Таблица"));
    // The shipped web scheme's list replaces the 6 characters of "<tabel" when '>' is typed.
    EXPECT_EQ(html.autoCorrect.list.correctionFor(u"<tabel", u'>'),
              (AutoCorrection{6, QStringLiteral("<table")}));
}

TEST_F(SchemeFilesTest, OnlyChangedListsAreWritten)
{
    // A hand-written Windows-1251 file with CR LF stays as it is while unchanged.
    const QByteArray handWritten =
        TextCodec::encodeCp1251(U("Заметка\r\n[дата | Дата]\r\n«__» ____ г.\r\n"));
    WriteBytes(path("PlainTextParser.tpl"), handWritten);
    WriteBytes(path("SQLParser.atr"), "# my own words\nselct\tselect\n");

    // Only two of the six files exist: a present file loads as Loaded, an absent one as Missing;
    // saving an unchanged set writes nothing, so the Windows-1251 file keeps its bytes and no
    // files are created for missing lists.
    SchemeTemplateSet set = LoadSchemeTemplates(folder());
    EXPECT_EQ(set.scheme(2)->templates.state, ListState::Loaded);
    EXPECT_EQ(set.scheme(1)->templates.state, ListState::Missing);
    EXPECT_TRUE(SaveSchemeTemplates(folder(), set).isEmpty());
    EXPECT_EQ(ReadBytes(path("PlainTextParser.tpl")), handWritten);
    EXPECT_EQ(ReadBytes(path("SQLParser.atr")), QByteArray("# my own words\nselct\tselect\n"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2); // no empty files created

    // A changed list is written whole as UTF-8 with LF; a new one is created.
    set.scheme(2)->templates.list.templates.append(
        {QStringLiteral("sign"), U("Подпись"), U("С уважением,\nИмя")});
    set.scheme(1)->autoCorrect.list.entries.append(
        {QStringLiteral("widht"), QStringLiteral("width")});
    EXPECT_TRUE(SaveSchemeTemplates(folder(), set).isEmpty());
    // The changed template file is rewritten whole, note, old entry and new entry, now in UTF-8
    // with LF.
    EXPECT_EQ(
        ReadBytes(path("PlainTextParser.tpl")),
        U("Заметка\n[дата | Дата]\n«__» ____ г.\n[sign | Подпись]\nС уважением,\nИмя\n").toUtf8());
    // Reloading from disk gives the same lists, and the list that was missing and then saved is
    // now Loaded.
    const SchemeTemplateSet again = LoadSchemeTemplates(folder());
    EXPECT_EQ(again.scheme(2)->templates.list, set.scheme(2)->templates.list);
    EXPECT_EQ(again.scheme(1)->autoCorrect.list, set.scheme(1)->autoCorrect.list);
    EXPECT_EQ(again.scheme(1)->autoCorrect.state, ListState::Loaded);

    // What was written is now what the file holds: a second save writes nothing.
    ASSERT_TRUE(QFile::remove(path("HTMLParser.atr")));
    // The set remembers what it last wrote, so this save sees no change and does not recreate the
    // deleted file.
    EXPECT_TRUE(SaveSchemeTemplates(folder(), set).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("HTMLParser.atr")));
}

TEST_F(SchemeFilesTest, AListThatFailedToLoadIsNeverWrittenOver)
{
    // An unreadable template file (a folder in its place) and an .atr with a broken line.
    ASSERT_TRUE(QDir().mkdir(path("HTMLParser.tpl")));
    const QByteArray brokenAtr = "selct\tselect\nthis line has no tab\n";
    WriteBytes(path("SQLParser.atr"), brokenAtr);
    WriteBytes(path("HTMLParser.atr"), "widht\twidth\n");
    WriteBytes(path("SQLParser.tpl"), "[sel | Выборка]\nSELECT *\n");

    // A folder in place of a file and an .atr line without a tab both fail; each error names its
    // file, the broken line's error names the line, and here the scheme-1 error comes first.
    SchemeTemplateSet set = LoadSchemeTemplates(folder());
    const QStringList errors = set.errors();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(path("HTMLParser.tpl"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(path("SQLParser.atr"))) << errors[1].toStdString();
    EXPECT_TRUE(errors[1].contains(U("строка 2"))) << errors[1].toStdString();
    EXPECT_EQ(set.scheme(1)->templates.state, ListState::Failed);
    EXPECT_EQ(set.scheme(3)->autoCorrect.state, ListState::Failed);
    // The other lists load, and the good part of the broken list still works.
    EXPECT_EQ(set.scheme(1)->autoCorrect.state, ListState::Loaded);
    EXPECT_EQ(set.scheme(3)->templates.list.templates.size(), 1);
    EXPECT_TRUE(set.scheme(3)->autoCorrect.list.correctionFor(u"selct", u' ').has_value());

    // Unchanged: nothing to say, nothing written.
    EXPECT_TRUE(SaveSchemeTemplates(folder(), set).isEmpty());
    EXPECT_EQ(ReadBytes(path("SQLParser.atr")), brokenAtr);

    // Changed: still not written, and the caller learns why; the other lists are saved.
    set.scheme(1)->templates.list.templates.append({QStringLiteral("a"), U("Ссылка"), {}});
    set.scheme(3)->autoCorrect.list.entries.clear();
    set.scheme(3)->templates.list.templates.clear();
    // A changed list that failed to load is reported again and left on disk as it was, while the
    // changed SQL template list, though now empty, is written as an empty file.
    const QStringList saveErrors = SaveSchemeTemplates(folder(), set);
    ASSERT_EQ(saveErrors.size(), 2);
    EXPECT_TRUE(saveErrors[0].contains(path("HTMLParser.tpl")));
    EXPECT_TRUE(saveErrors[1].contains(path("SQLParser.atr")));
    EXPECT_TRUE(QFileInfo(path("HTMLParser.tpl")).isDir());
    EXPECT_EQ(ReadBytes(path("SQLParser.atr")), brokenAtr);
    EXPECT_EQ(ReadBytes(path("SQLParser.tpl")), QByteArray());
}
