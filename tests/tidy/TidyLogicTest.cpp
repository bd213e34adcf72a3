// The checker's logic: the configuration text, the option list appending to the command box,
// the arguments the checker gets, its log's code page and the log lines a double click follows.
#include "tidy/TidyCommand.h"
#include "tidy/TidyConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace scrivlet;

// googletest uses these PrintTo overloads to print QString and QStringList values in failure
// messages. Without them it would print unreadable object bytes. [[maybe_unused]] keeps the
// compiler quiet when no assertion needs one.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// The list is joined with "|", so a missing, extra or split element shows in the failure message.
[[maybe_unused]] static void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace {

// The folder ends with a slash. The expected error-file lines show "error.log" appended straight
// after it, for example "/home/user/Scrivlet/" + "error.log".
const QString Folder = QStringLiteral("/home/user/Scrivlet/");

// Each row names itself for the failure message. It also gives a change to apply to a freshly
// constructed TidyConfigChoice and the lines TidyConfigLines must then return.
struct ConfigCase
{
    const char *name;
    std::function<void(TidyConfigChoice &)> change;
    QStringList expected;
};

} // namespace

TEST(TidyConfig, DefaultLinesAreEncodingErrorFileWrap)
{
    // The default lines come in the order encoding, error file, wrap. The next test shows that
    // building from the dialog's choices puts wrap before the error file.
    EXPECT_EQ(TidyDefaultConfigLines(Folder),
              (QStringList{QStringLiteral("char-encoding: raw"),
                           QStringLiteral("error-file:/home/user/Scrivlet/error.log"),
                           QStringLiteral("wrap: 80")}));
}

TEST(TidyConfig, CreateBuildsItsLinesInItsOwnOrder)
{
    const QString errorLine = QStringLiteral("error-file:/home/user/Scrivlet/error.log");
    // Every case starts from a default-constructed TidyConfigChoice, so each change lists only
    // what differs from the dialog's start state.
    const ConfigCase cases[] = {
        {"right after opening: wrap before the error file, unlike the defaults",
         [](TidyConfigChoice &) {},
         {QStringLiteral("char-encoding: raw"), QStringLiteral("wrap: 80"), errorLine}},
        {"wrap unticked and ticked again leaves the column empty: no wrap line",
         [](TidyConfigChoice &c) {
             // The box is ticked while the column is empty, as in the dialog after unticking and
             // ticking again. An empty column gives no wrap line even though the box is ticked.
             c.wrapTicked = true;
             c.wrapColumn.clear();
         },
         {QStringLiteral("char-encoding: raw"), errorLine}},
        {"encoding unticked writes raw whatever the combo says",
         [](TidyConfigChoice &c) {
             // With the box unticked, the combo's "utf8" is ignored and "raw" is written.
             c.encodingTicked = false;
             c.encoding = QStringLiteral("utf8");
         },
         {QStringLiteral("char-encoding: raw"), QStringLiteral("wrap: 80"), errorLine}},
        {"every box ticked, texts taken as typed",
         [](TidyConfigChoice &c) {
             c.encoding = QStringLiteral("utf8");
             // "1x0" is not a number, yet it comes out unchanged: the column text is not checked.
             c.wrapColumn = QStringLiteral("1x0");
             // The extra lines follow the error file in a fixed order (uppercase-tags,
             // uppercase-attributes, indent, clean, quote-marks), whatever order the fields are
             // set in.
             c.upperTags = c.upperAttributes = c.clean = c.quoteMarks = true;
             c.indentTicked = true;
             c.indent = QStringLiteral("yes");
         },
         {QStringLiteral("char-encoding: utf8"), QStringLiteral("wrap: 1x0"), errorLine,
          QStringLiteral("uppercase-tags: yes"), QStringLiteral("uppercase-attributes: yes"),
          QStringLiteral("indent: yes"), QStringLiteral("clean: yes"),
          QStringLiteral("quote-marks: yes")}},
        {"nothing but the encoding",
         [](TidyConfigChoice &c) {
             c.wrapTicked = false;
             c.errorFileTicked = false;
             // The indent box stays unticked, so "no" adds no line. Only the encoding line
             // remains.
             c.indent = QStringLiteral("no");
         },
         {QStringLiteral("char-encoding: raw")}},
    };
    for (const ConfigCase &c : cases) {
        TidyConfigChoice choice;
        c.change(choice);
        // Streaming the name labels the failing row. EXPECT keeps the loop going, so every row is
        // checked.
        EXPECT_EQ(TidyConfigLines(choice, Folder), c.expected) << c.name;
    }
}

TEST(TidyConfig, ErrorFileKeepsTheFolderAsItIsSpelled)
{
    // The file systems here tell capitals apart: a lowered folder would be another folder.
    const QString folder = QStringLiteral("/home/Пётр/Мои Программы/Scrivlet/");
    EXPECT_EQ(TidyErrorFileLine(folder),
              QStringLiteral("error-file:/home/Пётр/Мои Программы/Scrivlet/error.log"));
    // An empty choice still yields exactly the line TidyErrorFileLine builds, so both paths spell
    // the folder the same way.
    EXPECT_TRUE(TidyConfigLines({}, folder).contains(TidyErrorFileLine(folder)));
}

TEST(TidyConfig, FileEndsEveryLineWithCrLfInUtf8)
{
    // Every line, the last included, gets "\r\n", and the Cyrillic letter is written as its UTF-8
    // bytes.
    EXPECT_EQ(TidyConfigFileBytes({QStringLiteral("a: 1"), QStringLiteral("error-file:/д/")}),
              QByteArray("a: 1\r\nerror-file:/\xd0\xb4/\r\n"));
    // An empty list gives no bytes at all, not a lone line break.
    EXPECT_EQ(TidyConfigFileBytes({}), QByteArray());
}

TEST(TidyCommand, OptionListHasItsThirtyFiveItemsInOrder)
{
    const QStringList &list = TidyOptionList();
    // ASSERT stops the test here, so the indexed reads below cannot run past a shorter list.
    ASSERT_EQ(list.size(), 35);
    EXPECT_EQ(list.first(), QStringLiteral("indent"));
    EXPECT_EQ(list.at(2), QStringLiteral("wrap <column>"));
    EXPECT_EQ(list.at(28), QStringLiteral("config <config.tidy>"));
    EXPECT_EQ(list.at(30), QStringLiteral("modify"));
    EXPECT_EQ(list.last(), QStringLiteral("show-config"));
    // The list is copied because TidyOptionList hands back a const reference. removeDuplicates
    // returns the count it removed, so 0 means all 35 are distinct.
    QStringList unique = list;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(TidyCommand, EveryChangeOfTheListTextAppends)
{
    // Typing "ab" is two changes, "a" and then "ab": both are appended.
    QString box;
    for (const char *text : {"a", "ab"})
        box = AppendTidyOption(box, QLatin1String(text));
    EXPECT_EQ(box, QStringLiteral(" -a -ab"));
    box = AppendTidyOption(QString(), QStringLiteral("indent"));
    box = AppendTidyOption(box, QStringLiteral("wrap <column>"));
    EXPECT_EQ(box, QStringLiteral(" -indent -wrap <column>"));
    // An empty text appends nothing, so clearing the combo's edit text leaves the box as it was.
    EXPECT_EQ(AppendTidyOption(QStringLiteral(" -m"), QString()), QStringLiteral(" -m"));
}

TEST(TidyCommand, CommandBoxSplitsLikeAShellWithoutMeaningAnything)
{
    // The rows pin down the splitting rules. Blanks and tabs separate words, and double or single
    // quotes group text and join onto adjacent letters. Inside double quotes a backslash escapes
    // only a quote or a backslash, so "\n" stays two characters. Outside quotes a backslash
    // escapes a blank, '' gives one empty word, and an unclosed quote takes the rest of the text.
    const struct
    {
        const char *box;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {" -indent  -wrap 72 ", {"-indent", "-wrap", "72"}},
        {"-config \"my config.tidy\"", {"-config", "my config.tidy"}},
        {"-config 'a \"b\" c'", {"-config", "a \"b\" c"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"a \\\"q\\\" \\\\ \\n\"", {"a \"q\" \\ \\n"}},
        {"a\\ b", {"a b"}},
        {"''", {""}},
        {"\"unclosed quote", {"unclosed quote"}},
        // What a shell would run stays text: the checker sees it as options or names.
        {"; rm -rf ~", {";", "rm", "-rf", "~"}},
        {"$(touch x)", {"$(touch", "x)"}},
        {"`id` | cat && ls > out", {"`id`", "|", "cat", "&&", "ls", ">", "out"}},
        {"-config файл\tконфигурации", {"-config", "файл", "конфигурации"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitCommandLine(QString::fromUtf8(c.box)), c.words) << c.box;
}

TEST(TidyCommand, ArgumentsEndWithTheLogAndTheDocumentWhole)
{
    const QString doc = QStringLiteral("/home/user/Мои Документы/Index Page.HTML");
    const QString log = QStringLiteral("/opt/Scrivlet Data/error.log");
    // The box's words come first, then "-f", the log and the document. The log and document paths
    // contain blanks yet stay one argument each, without added quotes.
    EXPECT_EQ(TidyArguments(QStringLiteral(" -m -config \"/x y/config.tidy\""), log, doc),
              (QStringList{QStringLiteral("-m"), QStringLiteral("-config"),
                           QStringLiteral("/x y/config.tidy"), QStringLiteral("-f"), log, doc}));
    // An empty box leaves only the three fixed arguments.
    EXPECT_EQ(TidyArguments(QString(), log, doc), (QStringList{QStringLiteral("-f"), log, doc}));
}

TEST(TidyCommand, LogIsUtf8WhenValidElseDos866)
{
    // Bytes that are valid UTF-8 are decoded as UTF-8.
    EXPECT_EQ(DecodeTidyLog("line 1 column 1 - \xd0\x9e\xd1\x88\xd0\xb8\xd0\xb1\xd0\xba\xd0\xb0"),
              QStringLiteral("line 1 column 1 - Ошибка"));
    // "Ошибка" in code page 866, and the Windows line breaks of such a log.
    EXPECT_EQ(DecodeTidyLog("\x8e\xe8\xa8\xa1\xaa\xa0\r\n\xa5\xf1\r\n"),
              QStringLiteral("Ошибка\nеё\n"));
    // Empty input gives an empty string.
    EXPECT_EQ(DecodeTidyLog(""), QString());
}

TEST(TidyCommand, LogLinesWithAPlaceAreRecognised)
{
    // A place is read only when the line starts with "line N column M", after optional blanks. A
    // trailing newline is allowed. Row 0, a missing column number or any text before "line" all
    // give no place.
    const struct
    {
        const char *line;
        bool place;
        int row;
        int column;
    } cases[] = {
        {"line 3 column 12 - Warning: missing </b> before </p>", true, 3, 12},
        {"line 120 column 1 - Error: <foo> is not recognized!", true, 120, 1},
        {"  line 7 column 2 - Info: x\n", true, 7, 2},
        {"Info: Document content looks like HTML5", false, 0, 0},
        {"Tidy found 2 warnings and 0 errors!", false, 0, 0},
        {"line 0 column 1 - Warning: x", false, 0, 0},
        {"line 3 column - Warning: x", false, 0, 0},
        {"see line 3 column 4 - x", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto &c : cases) {
        int row = 0;
        int column = 0;
        EXPECT_EQ(ParseTidyLogLine(QLatin1String(c.line), &row, &column), c.place) << c.line;
        // Row and column are compared only when a place is expected. For the other rows only the
        // returned bool is checked.
        if (c.place) {
            EXPECT_EQ(row, c.row) << c.line;
            EXPECT_EQ(column, c.column) << c.line;
        }
    }
}
