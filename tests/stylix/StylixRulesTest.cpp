// What Stylix writes and keeps: rules, declarations, colours, style tags, its settings and
// the script that shows the edited sheet in the sample page.
#include "stylix/StylixRules.h"

#include "platform/SettingsStore.h"
#include "support/IniFiles.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <ostream>

using namespace scrivlet;

// Lets gtest print a QString as quoted UTF-8 text when a comparison fails.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Each declaration goes on its own line, indented by two spaces and ended by ";" and CR LF. With
// no declarations, the rule still has its selector line and both braces.
TEST(StylixRule, ExampleRuleWithTwoDeclarations)
{
    EXPECT_EQ(WholeRule(QStringLiteral("a:hover"),
                        {{QStringLiteral("color"), QStringLiteral("#FF0000")},
                         {QStringLiteral("text-decoration"), QStringLiteral("underline")}}),
              QStringLiteral("a:hover\r\n{\r\n  color: #FF0000;\r\n"
                             "  text-decoration: underline;\r\n}\r\n"));
    EXPECT_EQ(WholeRule(QStringLiteral("p"), {}), QStringLiteral("p\r\n{\r\n}\r\n"));
}

TEST(StylixRule, AllTenRowsAtTheirDefaults)
{
    // Builds one declaration for each property row, in the table's order, each with the row's
    // default value.
    QList<RuleDeclaration> all;
    for (const PropertyRow &row : PropertyRows()) {
        QString value = row.defaultValue;
        // font-family gets a fixed name here, so the expected text names a known font whatever the
        // row's default is.
        if (row.name == QLatin1String("font-family"))
            value = QStringLiteral("Verdana");
        if (row.name == QLatin1String("font-size"))
            value = FontSizeValue(value, QLatin1String(kDefaultFontSizeUnit));
        all << RuleDeclaration{row.name, value};
    }
    // The selector, the braces and the ten declarations, each line ended by CR LF.
    EXPECT_EQ(WholeRule(QStringLiteral("body"), all),
              QStringLiteral("body\r\n{\r\n"
                             "  font-family: Verdana;\r\n"
                             "  font-size: 10pt;\r\n"
                             "  font-weight: normal;\r\n"
                             "  color: #000000;\r\n"
                             "  background-color: #000000;\r\n"
                             "  text-decoration: none;\r\n"
                             "  text-align: left;\r\n"
                             "  text-transform: none;\r\n"
                             "  border: 3;\r\n"
                             "  border-style: none;\r\n"
                             "}\r\n"));
}

TEST(StylixRule, SingleDeclarationHasNoIndentAndNoBreak)
{
    EXPECT_EQ(SingleDeclaration(QStringLiteral("font-size"),
                                FontSizeValue(QStringLiteral("10"), QStringLiteral("pt"))),
              QStringLiteral("font-size: 10pt;"));
    // Typed values go in unchecked.
    EXPECT_EQ(SingleDeclaration(QStringLiteral("border"), QStringLiteral("thick")),
              QStringLiteral("border: thick;"));
}

TEST(StylixRule, SelectorChoicesInOrder)
{
    // The list is taken by reference and is expected to hold exactly 40 selectors: "a" first,
    // "a:hover" fifth (index 4) and "ul" last.
    const QStringList &s = SelectorChoices();
    ASSERT_EQ(s.size(), 40);
    EXPECT_EQ(s.first(), QStringLiteral("a"));
    EXPECT_EQ(s.at(4), QStringLiteral("a:hover"));
    EXPECT_EQ(s.last(), QStringLiteral("ul"));
}

TEST(StylixColor, ColorToHex)
{
    // Each colour becomes six upper-case hex digits with no "#".
    const struct
    {
        QColor color;
        const char *hex;
    } cases[] = {
        {QColor(255, 128, 0), "FF8000"}, {QColor(Qt::blue), "0000FF"},
        {QColor(Qt::black), "000000"},   {QColor(Qt::white), "FFFFFF"},
        {QColor(1, 2, 171), "0102AB"},   {QColor::fromHsv(30, 255, 255), "FF8000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToHex(c.color), QLatin1String(c.hex)) << c.hex;
}

TEST(StylixStyleTag, WholeTextBetweenTheTags)
{
    const struct
    {
        const char *text;
        const char *wrapped;
    } cases[] = {
        // A text ending in a line break: an empty line stands before the closing tag.
        {"a { color: red }\r\n", "<style>\r\na { color: red }\r\n\r\n</style>"},
        {"a { color: red }\n", "<style>\r\na { color: red }\r\n\r\n</style>"},
        {"a\nb", "<style>\r\na\r\nb\r\n\r\n</style>"},
        {"", "<style>\r\n\r\n</style>"},
        {"\n\n", "<style>\r\n\r\n\r\n\r\n</style>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WrapInStyleTag(QString::fromUtf8(c.text)), QString::fromUtf8(c.wrapped))
            << c.text;
    // The bare block equals the wrapped empty text.
    EXPECT_EQ(StyleTagBlock(), QStringLiteral("<style>\r\n\r\n</style>"));
}

namespace {

// Gives each test its own settings name, taken from the test's name, so a store written by one
// test is never read by another.
QString uniqueApplication()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("StylixTest-%1").arg(QString::fromLatin1(info->name()));
}

} // namespace

TEST(StylixSettings, ReadingStopsAtTheFirstMissingOrUnreadableNumber)
{
    // Default-constructed options: what reading returns when nothing is stored.
    const StylixOptions design;
    StylixOptions all;
    all.editorState = false;
    all.lightCode = false;
    all.lineSel = true;
    all.groupUndo = true;
    all.saveUndo = false;
    all.cssSample = QStringLiteral("/home/user/сайт/style.css");
    all.htmSample = QStringLiteral("/home/user/сайт/index.htm");
    // A stored 0 must read back as 0 rather than count as missing; the "everything" row checks
    // this.
    all.editorHeight = 0;

    // Expected when LineSel is missing or unreadable. Only the two keys before it are taken;
    // everything after it stays at the defaults, even the texts and the height when they are
    // present.
    StylixOptions firstTwo = design;
    firstTwo.editorState = false;
    firstTwo.lightCode = false;
    StylixOptions noHeight = all;
    noHeight.editorHeight = design.editorHeight;
    // Missing texts read as empty strings, not as their defaults. Reading goes on past them, so
    // EditorHeight is still taken.
    StylixOptions noTexts = all;
    noTexts.cssSample.clear();
    noTexts.htmSample.clear();

    // The paths are written as UTF-8 bytes and must read back equal to the paths in all.
    const QByteArray full = "EditorState=0\nLightCode=0\nLineSel=1\nGroupUndo=1\nSaveUndo=0\n"
                            "CssSample=/home/user/\xd1\x81\xd0\xb0\xd0\xb9\xd1\x82/style.css\n"
                            "HtmSample=/home/user/\xd1\x81\xd0\xb0\xd0\xb9\xd1\x82/index.htm\n"
                            "EditorHeight=0\n";
    const struct
    {
        const char *name;
        QByteArray ini;
        StylixOptions expected;
    } cases[] = {
        {"nothing stored", "", design},
        {"everything", "[General]\n" + full, all},
        {"LineSel missing",
         "[General]\nEditorState=0\nLightCode=0\nGroupUndo=1\nSaveUndo=0\nEditorHeight=10\n",
         firstTwo},
        {"LineSel not a number",
         "[General]\n" + QByteArray(full).replace("LineSel=1", "LineSel=maybe"), firstTwo},
        {"height missing", "[General]\n" + QByteArray(full).replace("EditorHeight=0\n", ""),
         noHeight},
        {"height not a number",
         "[General]\n" + QByteArray(full).replace("EditorHeight=0", "EditorHeight=tall"), noHeight},
        {"texts missing read as empty",
         "[General]\nEditorState=0\nLightCode=0\nLineSel=1\nGroupUndo=1\nSaveUndo=0\n"
         "EditorHeight=0\n",
         noTexts},
    };
    // Counter appended to the settings name, so every case reads a file of its own and never the
    // keys left by the previous case.
    int n = 0;
    for (const auto &c : cases) {
        const QString app = uniqueApplication() + QString::number(n++);
        writeIni(app, c.ini);
        // Each read goes through a new store over the file that writeIni just wrote.
        EXPECT_EQ(ReadStylixOptions(SettingsStore(app)), c.expected) << c.name;
    }
}

TEST(StylixSettings, WrittenValuesReadBack)
{
    StylixOptions o;
    o.editorState = false;
    o.lineSel = true;
    o.cssSample = QStringLiteral("/tmp/a b/стиль.css");
    o.htmSample = QStringLiteral("/tmp/a b/Sample.htm");
    o.editorHeight = 0;
    {
        SettingsStore store(uniqueApplication());
        WriteStylixOptions(store, o);
        ASSERT_TRUE(store.sync());
    }
    EXPECT_EQ(ReadStylixOptions(SettingsStore(uniqueApplication())), o);
    // The file lies at the path that iniPath gives for the same settings name.
    EXPECT_TRUE(QFileInfo::exists(iniPath(uniqueApplication())));
}

TEST(StylixLivePreview, TheSheetAndItsTextGoInAsStringLiterals)
{
    // The location keeps its percent escape ("%20"); it must come back unchanged.
    const QString url = QStringLiteral("file:///home/user/my%20site/style.css");
    // The sheet holds an escaped quote, a comment made of quote and bracket characters, U+2028 and
    // "</script>". Pasted raw into a quoted JavaScript string, any of these could end the string
    // or the script early.
    const QString css = QStringLiteral("body { font-family: \"A\\\"B\" }\n"
                                       "/* ')); alert(1); (' */ p::after { content: '\u2028' }\n"
                                       "</script>");
    const QString script = LiveCssScript(url, css);
    // The arguments are the last thing the script holds: parsing them back gives both texts.
    const QString tail = QStringLiteral(");");
    ASSERT_TRUE(script.endsWith(tail));
    // The last "})([" starts the argument list of the function that is called at once. Adding 3
    // skips "})(", so the slice starts at "[" and stops before the closing ");", which leaves a
    // JSON array.
    const qsizetype open = script.lastIndexOf(QStringLiteral("})(["));
    ASSERT_GT(open, 0);
    const QString arguments = script.mid(open + 3, script.size() - open - 3 - tail.size());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(arguments.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << arguments.toStdString();
    // The array decodes to exactly the location and the sheet, so both went in as complete
    // literals.
    EXPECT_EQ(doc.array(), QJsonArray({url, css}));
    // Nothing of the sheet stands raw in the script.
    EXPECT_FALSE(script.contains(QStringLiteral("')); alert(1); ('") + QLatin1Char('\n')));
    // U+2028 must not appear raw anywhere in the script either.
    EXPECT_FALSE(script.contains(QChar(0x2028)));
}

TEST(StylixHelp, TopicAddress)
{
    // The folder, given with its trailing slash, becomes a file URL with the space written as %20,
    // followed by "Help/index.html#topic69".
    EXPECT_EQ(StylixHelpAddress(QStringLiteral("/opt/my tools/")),
              QStringLiteral("file:///opt/my%20tools/Help/index.html#topic69"));
}
