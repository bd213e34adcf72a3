// The reference panels' rules: the tree file reader, the inspector's letter cases and look-up
// target, the built-in colour and character trees with their insertions, the swatch, and the
// script list with saving.
#include "reference/InspectorRules.h"
#include "reference/Palettes.h"
#include "reference/ScriptList.h"
#include "reference/TreeText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace scrivlet;

// gtest calls PrintTo to show values in failure messages; without it a QString would be printed as
// raw bytes. It stays at global scope, where QString itself is declared.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace scrivlet {
// Declared inside scrivlet so argument-dependent lookup finds it for TreeLine; it prints level and
// text, for example 1:"class".
[[maybe_unused]] static void PrintTo(const TreeLine &l, std::ostream *os)
{
    *os << l.level << ':' << '"' << l.text.toStdString() << '"';
}
} // namespace scrivlet

namespace {

// Test strings hold Cyrillic text, so they are decoded from UTF-8 explicitly rather than taken as
// Latin-1.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Only '\n' splits lines, so a trailing newline leaves a final empty string and any '\r' stays on
// its line.
QStringList Lines(const char *utf8)
{
    return U(utf8).split(QLatin1Char('\n'));
}

// ASSERT inside a void helper only returns from the helper; the calling test goes on, and its
// later checks then fail.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    // A marker instead of an empty array, so a missing file cannot accidentally equal an expected
    // empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(TreeText, LevelsFromTabsOrBlanks)
{
    struct Case
    {
        const char *name;
        const char *text;
        QList<TreeLine> nodes;
    };
    const Case cases[] = {
        {"siblings", "a\nb\nc", {{0, "a"}, {0, "b"}, {0, "c"}}},
        {"children by tab or blank",
         "<b>\n\tclass\n id\n<i>",
         {{0, "<b>"}, {1, "class"}, {1, "id"}, {0, "<i>"}}},
        {"ascend two levels",
         "html\n\t<table>\n\t\t<tr>\n\t\t\talign\n\t<p>\nend",
         {{0, "html"}, {1, "<table>"}, {2, "<tr>"}, {3, "align"}, {1, "<p>"}, {0, "end"}}},
        {"trailing blanks kept, empty lines no node", "a  \n\n\t\n\tb ", {{0, "a  "}, {1, "b "}}},
        {"an indented first line is still at the top", "\t\ta\n\tb", {{0, "a"}, {1, "b"}}},
    };
    // Every case must parse without error and give exactly its node list; c.name identifies the
    // failing case.
    for (const Case &c : cases) {
        const TreeRead read = ParseTreeLines(Lines(c.text));
        EXPECT_TRUE(read.ok()) << c.name;
        EXPECT_EQ(read.nodes, c.nodes) << c.name;
    }
}

// The third line jumps from level 1 to level 3. Parsing stops there with errorLine 3, which counts
// from one, and the two nodes before it are kept.
TEST(TreeText, JumpOfTwoLevelsKeepsWhatWasRead)
{
    const TreeRead read = ParseTreeLines(Lines("html\n\t<b>\n\t\t\tdeep one\n\t<i>"));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.errorLine, 3);
    EXPECT_EQ(read.errorLevel, 3);
    EXPECT_EQ(read.errorText, U("deep one"));
    EXPECT_EQ(read.nodes, (QList<TreeLine>{{0, "html"}, {1, "<b>"}}));

    // Node 0 has children because the next node is one level deeper; node 1 is last, so it has
    // none.
    EXPECT_TRUE(HasChildren(read.nodes, 0));
    EXPECT_FALSE(HasChildren(read.nodes, 1));
}

// Loading from an empty folder gives no nodes and an error naming the relative tree file. The same
// folder is then given a file whose third line is two levels too deep.
TEST(InspectorRules, LoadReportsTheLineAndKeepsTheNodes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    InspectorTree missing = LoadInspectorTree(folder);
    EXPECT_TRUE(missing.nodes.isEmpty());
    EXPECT_TRUE(missing.error.contains(U("Inspector/htmlins.dat"))) << missing.error.toStdString();

    QDir().mkpath(folder + QStringLiteral("Inspector"));
    // Windows-1251, CR LF: "<b>", "\tжирный", "\t\t\tслишком".
    WriteBytes(folder + InspectorTreeFileName(), "<b>\r\n\t\xE6\xE8\xF0\xED\xFB\xE9\r\n"
                                                 "\t\t\t\xF1\xEB\xE8\xF8\xEA\xEE\xEC\r\n");
    const InspectorTree tree = LoadInspectorTree(folder);
    // The Windows-1251 bytes are decoded to Unicode, and the CR before each LF is removed from the
    // node text.
    EXPECT_EQ(tree.nodes, (QList<TreeLine>{{0, "<b>"}, {1, U("жирный")}}));
    EXPECT_TRUE(tree.error.contains(U("строка 3"))) << tree.error.toStdString();
    EXPECT_TRUE(tree.error.contains(U("уровень 3"))) << tree.error.toStdString();
    EXPECT_TRUE(tree.error.contains(U("«слишком»"))) << tree.error.toStdString();
}

// The expected values show that only Latin letters change case. FirstUpper changes only the first
// character, so a leaf starting with '<' or a Cyrillic letter is left as it is.
TEST(InspectorRules, LetterCasesOfALeaf)
{
    struct Case
    {
        const char *leaf;
        const char *upper, *stored, *first;
    };
    const Case cases[] = {
        {"align", "ALIGN", "align", "Align"},
        {"<center>", "<CENTER>", "<center>", "<center>"},
        {"ширина width", "ширина WIDTH", "ширина width", "ширина width"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShapeLeaf(U(c.leaf), LetterCase::AllUpper), U(c.upper)) << c.leaf;
        EXPECT_EQ(ShapeLeaf(U(c.leaf), LetterCase::AsStored), U(c.stored)) << c.leaf;
        EXPECT_EQ(ShapeLeaf(U(c.leaf), LetterCase::FirstUpper), U(c.first)) << c.leaf;
    }
}

// The expected values show that the target is lower-cased Latin text wrapped in angle brackets,
// with trailing blanks and existing brackets kept. The not-found message trims and lower-cases the
// name, and only a bracketed tag opens a description, and only when the flag is true.
TEST(InspectorRules, TargetDescriptionAndMessage)
{
    EXPECT_EQ(InspectorTarget(U("CENTER")), U("<center>"));
    EXPECT_EQ(InspectorTarget(U("center ")), U("<center >"));
    EXPECT_EQ(InspectorTarget(U("<b>")), U("<<b>>"));
    EXPECT_EQ(InspectorTarget(U("ДИВ")), U("<ДИВ>"));
    EXPECT_EQ(TagNotFoundMessage(U(" Center ")),
              U("Внимание!\nтег center в инспекторе не найден!"));
    EXPECT_EQ(InnerName(U("<center>")), U("center"));
    EXPECT_EQ(DescriptionFileName(U("center")), U("Inspector/center.tag"));
    EXPECT_TRUE(OpensDescription(U("<table>"), true));
    EXPECT_FALSE(OpensDescription(U("<table>"), false));
    EXPECT_FALSE(OpensDescription(U("html"), true));
    EXPECT_FALSE(OpensDescription(U("attributes"), true));
}

// Walks the colour tree. It counts groups, subgroups and entries, and gives each group or subgroup
// a "name count" string. holder[level] keeps the index in direct of the latest group at that
// level.
TEST(Palettes, ColourTreeAsListed)
{
    const QList<RefNode> &tree = ColourTree();
    QStringList groups;
    QList<int> perGroup; // entries of each top-level group, its subgroups' included
    QStringList direct;  // "name count" for each group and subgroup: its own entries
    int subgroups = 0, entries = 0;
    qsizetype holder[2] = {0, 0};
    for (const RefNode &n : tree) {
        if (n.kind == RefNodeKind::Group) {
            // Only levels 0 and 1 may be groups, so holder[n.level] and holder[n.level - 1] stay
            // inside the two-element array.
            ASSERT_LE(n.level, 1);
            if (n.level == 0) {
                groups << n.text;
                perGroup << 0;
            } else {
                ++subgroups;
            }
            holder[n.level] = direct.size();
            direct << n.text + QStringLiteral(" 0");
            continue;
        }
        ++entries;
        ++perGroup.last();
        // An entry one level below a group or subgroup is that one's own.
        QString &own = direct[holder[n.level - 1]];
        const qsizetype blank = own.lastIndexOf(QLatin1Char(' '));
        // Rewrites the number after the last blank, for example "Красная палитра 4" becomes
        // "Красная палитра 5". A name ending in a blank keeps it.
        own = own.left(blank + 1) + QString::number(own.mid(blank + 1).toInt() + 1);
        // "#" + six upper-case hex digits + two blanks + a name.
        EXPECT_TRUE(n.text.size() > 9 && n.text.mid(7, 2) == U("  ") && n.text[9] != ' ')
            << n.text.toStdString();
        EXPECT_EQ(n.text.left(7), n.text.left(7).toUpper());
        EXPECT_TRUE(SwatchFromCode(n.text).ok) << n.text.toStdString();
    }
    EXPECT_EQ(groups.size(), 11);
    EXPECT_EQ(subgroups, 16);
    EXPECT_EQ(entries, 218);
    // These per-group totals add up to 218, the entry count above.
    EXPECT_EQ(perGroup, (QList<int>{16, 10, 39, 16, 11, 22, 32, 17, 11, 32, 12}));
    // Subgroups come before their group's own entries.
    EXPECT_EQ(direct.mid(2, 5), (QStringList{U("Красная палитра 5"), U("Малина со сливками 9"),
                                             U("Клубника со сливками 5"), U("Розовая карамель 9"),
                                             U("От розового до черного 11")}));
    // Two blanks: one ends the stored group name and one comes before the count.
    EXPECT_TRUE(direct.contains(U("Сиреневая палитра  11"))) << direct.join('|').toStdString();
    EXPECT_TRUE(direct.contains(U("Песок и оливки 11")));
    EXPECT_EQ(groups[5], U("Сиреневая палитра "));
    EXPECT_EQ(groups[6], U("Зеленый палитра"));
    // Names with a trailing blank keep it; the same code may stand under two names.
    const auto has = [&tree](const QString &text) {
        return std::any_of(tree.begin(), tree.end(),
                           [&text](const RefNode &n) { return n.text == text; });
    };
    EXPECT_TRUE(has(U("#B45800  Коричневый ")));
    EXPECT_TRUE(has(U("#B45800  Коричневый")));
    EXPECT_TRUE(has(U("#FF0000  Красный")));
    EXPECT_TRUE(has(U("#906C00  Серо-коричнеый")));
    EXPECT_TRUE(has(U("#400090  Василёк в ночи")));
    EXPECT_EQ(tree.first().text, U("Основная палитра"));
    EXPECT_EQ(tree.last().text, U("#E4FFC0  Желто-зеленый"));
}

// Groups sit at level 0 and entries at level 1. Zodiac entries carry a sign number; every other
// entry is checked for the blanks after the ';' ending its reference.
TEST(Palettes, SymbolTreeAsListed)
{
    const QList<RefNode> &tree = SymbolTree();
    QStringList groups;
    int entries = 0;
    QList<int> signs;
    for (const RefNode &n : tree) {
        if (n.kind == RefNodeKind::Group) {
            EXPECT_EQ(n.level, 0);
            groups << n.text;
            continue;
        }
        EXPECT_EQ(n.level, 1);
        ++entries;
        if (n.kind == RefNodeKind::Zodiac) {
            signs << n.sign;
        } else {
            // One to four blanks between the reference and its description.
            const qsizetype semicolon = n.text.indexOf(QLatin1Char(';'));
            qsizetype blanks = 0;
            while (n.text[semicolon + 1 + blanks] == ' ')
                ++blanks;
            EXPECT_TRUE(blanks >= 1 && blanks <= 4) << n.text.toStdString();
        }
    }
    EXPECT_EQ(groups, (QStringList{U("Непечатные символы"), U("Номера сносок"), U("Знаки Зодиака"),
                                   U("Стрелки"), U("Карточные масти"), U("Знаки пунктуации")}));
    EXPECT_EQ(entries, 52);
    // The twelve zodiac entries carry sign numbers 0 to 11, in tree order.
    EXPECT_EQ(signs, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Indexes count group nodes as well as entries; the same text appears at indexes 5 and 14.
    EXPECT_EQ(tree[5].text, U("&nbsp;  Пробел"));
    EXPECT_EQ(tree[14].text, U("&nbsp;  Пробел"));
    EXPECT_EQ(tree[21].text, U("@Овен; <font face=\"Wingdings\" size=\"4\"> &#094 </font>"));
    EXPECT_EQ(tree[38].text, U("&harr;  стрелка влево-вправо "));
}

// An insertion comes only from a node matching the tab. Palettes gives a colour code in lower
// case, and Symbols gives the reference or the zodiac markup in lower case. Group names,
// mismatched tabs and RefTab::Other give an empty string.
TEST(Palettes, DoubleClickInsertions)
{
    struct Case
    {
        RefTab tab;
        const char *node;
        const char *inserted;
    };
    const Case cases[] = {
        {RefTab::Palettes, "#FF0000  Красный", "#ff0000"},
        {RefTab::Palettes, "#B45800  Коричневый ", "#b45800"},
        {RefTab::Palettes, "Основная палитра", ""},
        {RefTab::Symbols, "#FF0000  Красный", ""},
        {RefTab::Symbols, "&nbsp;  Пробел", "&nbsp;"},
        {RefTab::Symbols, "&LARR;  стрелка", "&larr;"},
        {RefTab::Symbols, "@Овен; <font face=\"Wingdings\" size=\"4\"> &#094 </font>",
         "<font face=\"wingdings\" size=\"4\"> &#094 </font>"},
        {RefTab::Symbols, "Стрелки", ""},
        {RefTab::Palettes, "&nbsp;  Пробел", ""},
        {RefTab::Other, "#FF0000  Красный", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TreeInsertion(c.tab, U(c.node)), U(c.inserted)) << c.node;
}

// A three-digit code doubles each digit, so "#f80" becomes FF 88 00, that is 0xFF8800. A code
// followed by two blanks and a name is accepted, but "#fff " with one trailing blank is not. error
// is empty exactly when ok is true.
TEST(Palettes, Swatch)
{
    struct Case
    {
        const char *code;
        bool ok;
        unsigned rgb;
    };
    const Case cases[] = {
        {"#ff8000", true, 0xFF8000}, {"#FF8000  Оранжад", true, 0xFF8000},
        {"#fff", true, 0xFFFFFF},    {"#f80", true, 0xFF8800},
        {"#xyz", false, 0},          {"#12345", false, 0},
        {"#fff ", false, 0},         {"#", false, 0},
    };
    for (const Case &c : cases) {
        const Swatch s = SwatchFromCode(U(c.code));
        EXPECT_EQ(s.ok, c.ok) << c.code;
        EXPECT_EQ(s.rgb, c.rgb) << c.code;
        EXPECT_EQ(s.error.isEmpty(), c.ok) << c.code;
    }
    EXPECT_TRUE(SwatchFromCode(U("#xyz")).error.contains(U("«#xyz»")));
}

// The quoted text is kept after one blank is dropped, so "#  два " gives " два ". A line with
// blanks before its '#' counts as an ordinary line.
TEST(ScriptList, EntryLinesAndComments)
{
    // "# name", "#name" without a blank kept whole, and every other line ignored.
    EXPECT_EQ(ParseScriptList(Lines("Список скриптов\n# Menu\n\n#Раз\n#  два \n  # нет\n"
                                    "# a b\n#")),
              (QStringList{U("Menu"), U("#Раз"), U(" два "), U("a b"), U("#")}));
}

// The save name upper-cases only the first letter, Cyrillic included; a leading digit leaves it
// unchanged. Names with '/', a newline, NUL, a leading dot, or equal to "." or ".." are rejected,
// while a backslash or other dots are allowed.
TEST(ScriptList, Names)
{
    EXPECT_EQ(ScriptSaveName(U("menu")), U("Menu"));
    EXPECT_EQ(ScriptSaveName(U("ёлка")), U("Ёлка"));
    EXPECT_EQ(ScriptSaveName(U("1 menu")), U("1 menu"));
    for (const char *bad : {"../x", "a/b", "/x", ".", "..", ".hidden", "a\nb"})
        EXPECT_FALSE(ScriptNameProblem(U(bad)).isEmpty()) << bad;
    EXPECT_FALSE(ScriptNameProblem(QStringLiteral("a") + QChar(0) + QStringLiteral("b")).isEmpty());
    for (const char *good : {"Menu", "Мой скрипт", "a.b", "x..", "a\\b"})
        EXPECT_TRUE(ScriptNameProblem(U(good)).isEmpty()) << good;
}

// The appended entry takes the list's line ending, CR LF when the list uses it. No ending is added
// after the entry, and no extra one when the list already ends with one.
TEST(ScriptList, AppendedEntryOnItsOwnLine)
{
    struct Case
    {
        QByteArray list;
        QByteArray expected;
    };
    const Case cases[] = {
        {"", "# Menu"},
        {"# A", "# A\n# Menu"},
        {"# A\r\n# B", "# A\r\n# B\r\n# Menu"},
        {"# A\n", "# A\n# Menu"},
        // Windows-1251 "# Меню" becomes UTF-8 as the file is written anew.
        {"# \xCC\xE5\xED\xFE", "# \xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E\n# Menu"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppendScriptEntry(c.list, U("Menu")), c.expected) << c.list.toStdString();
}

// Saving without a Scripts folder fails and creates no list file. Two saves under one name
// overwrite the script but add two entries. A name with "../" is refused, with no file and no new
// entry.
TEST(ScriptList, SaveWritesTheScriptThenTheEntry)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QString error;
    // No Scripts folder: nothing is written, and the reason names the file.
    EXPECT_FALSE(SaveScript(folder, U("Menu"), U("<ul>"), &error));
    EXPECT_TRUE(error.contains(U("Scripts/Menu.jsl"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(folder + ScriptListFileName()));

    QDir().mkpath(folder + QStringLiteral("Scripts"));
    EXPECT_TRUE(SaveScript(folder, U("Menu"), U("<ul>\n<li>пункт</li>\n</ul>"), &error));
    EXPECT_TRUE(SaveScript(folder, U("Menu"), U("<ol>"), &error));
    EXPECT_EQ(ReadBytes(folder + U("Scripts/Menu.jsl")), QByteArray("<ol>"));
    EXPECT_EQ(ReadBytes(folder + ScriptListFileName()), QByteArray("# Menu\n# Menu"));
    const ScriptListRead read = LoadScriptList(folder);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.names, (QStringList{U("Menu"), U("Menu")}));

    error.clear();
    EXPECT_FALSE(SaveScript(folder, U("../x"), U("text"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Confirms that "../x" wrote nothing into the folder above Scripts.
    EXPECT_FALSE(QFile::exists(folder + U("x.jsl")));
    EXPECT_EQ(ReadBytes(folder + ScriptListFileName()), QByteArray("# Menu\n# Menu"));
}
