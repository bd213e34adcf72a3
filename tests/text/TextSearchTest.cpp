// Matching for the find and replace dialogs: literal and expression searches in both
// directions, whole words, replacements with groups, and one-pass "replace all".
#include "text/TextSearch.h"

#include <gtest/gtest.h>

#include <random>

using namespace scrivlet;

namespace {

SearchOptions opts(bool matchCase = false, bool wholeWords = false, bool regex = false,
                   bool backwards = false)
{
    return {matchCase, wholeWords, regex, backwards};
}

std::pair<qsizetype, qsizetype> at(const TextSearch &s, const QString &text, qsizetype from)
{
    const SearchMatch m = s.find(text, from);
    return {m.start, m.end};
}

using Span = std::pair<qsizetype, qsizetype>;
constexpr Span kNone{-1, -1};

} // namespace

TEST(TextSearch, FindsInBothDirectionsFromAnOffset)
{
    struct Case
    {
        const char *what;
        SearchOptions options;
        const char *text;
        qsizetype from;
        Span expected;
    };
    const Case cases[] = {
        // Forward: the first match beginning at or after the offset.
        {"ab", opts(), "xxabxxab", 0, {2, 4}},
        {"ab", opts(), "xxabxxab", 2, {2, 4}},
        {"ab", opts(), "xxabxxab", 3, {6, 8}},
        {"ab", opts(), "xxabxxab", 7, kNone},
        // Backwards: the last match beginning at or before it.
        {"ab", opts(false, false, false, true), "xxabxxab", 7, {6, 8}},
        {"ab", opts(false, false, false, true), "xxabxxab", 5, {2, 4}},
        {"ab", opts(false, false, false, true), "xxabxxab", 1, kNone},
        {"aa", opts(false, false, false, true), "aaa", 2, {1, 3}},
        {"aa", opts(false, false, true, true), "aaa", 2, {1, 3}},
        {"a", opts(false, false, false, true), "xa", 1, {1, 2}},
        // Case: Cyrillic letters fold too.
        {"ПРИВЕТ", opts(), "ну привет", 0, {3, 9}},
        {"ПРИВЕТ", opts(true), "ну привет", 0, kNone},
        {"[а-я]+", opts(true, false, true), "ABC где", 0, {4, 7}},
        {"ГДЕ", opts(false, false, true), "ABC где", 0, {4, 7}},
        // Whole words by the program's word rule: Cyrillic letters and "_" are word
        // characters, "-" is not.
        {"кот", opts(false, true), "котик кот_ кот-кот", 0, {11, 14}},
        {"кот", opts(false, true, false, true), "кот котик", 8, {0, 3}},
        {"a.c", opts(false, true, true), "xabc abc", 0, {5, 8}},
        // Expressions see line breaks and match "^" at every line start.
        {"\n{2,}", opts(false, false, true), "a\nb\n\n\nc", 0, {3, 6}},
        {"^c", opts(false, false, true), "ab\nc", 0, {3, 4}},
        // Quoted strings are literal: two or more blanks.
        {"\" \"{2,}", opts(false, false, true), "a b   c", 0, {3, 6}},
        {"\"a.b\"", opts(false, false, true), "axb a.b", 0, {4, 7}},
        {"[\"]x\"", opts(false, false, true), "\"x\"", 0, {0, 3}},
        // The presets' expressions.
        {"<(F|f)(O|o)(N|n)(T|t)([^>]*>)",
         opts(true, false, true),
         "</font><FoNt size=2>",
         0,
         {7, 20}},
        {"<([^>]*>)", opts(false, false, true), "a<b>c", 0, {1, 4}},
    };
    for (const Case &c : cases) {
        const TextSearch s(QString::fromUtf8(c.what), c.options);
        ASSERT_TRUE(s.isValid()) << c.what;
        EXPECT_EQ(at(s, QString::fromUtf8(c.text), c.from), c.expected)
            << c.what << " in " << c.text << " from " << c.from;
    }
}

TEST(TextSearch, BackwardExpressionFindsAMatchFarBeforeTheOffset)
{
    const QString text = QStringLiteral("<b>") + QString(100000, u'x') + QStringLiteral("<i>");
    const TextSearch s(QStringLiteral("<[a-z]>"), opts(false, false, true, true));
    EXPECT_EQ(at(s, text, text.size() - 4), (Span{0, 3}));
    EXPECT_EQ(at(s, text, text.size()), (Span{100003, 100006}));
    // Empty text: an expression matching nothing still finds its empty match.
    const TextSearch caret(QStringLiteral("^"), opts(false, false, true, true));
    EXPECT_EQ(at(caret, QString(), 0), (Span{0, 0}));
}

TEST(TextSearch, BadExpressionsAndEmptyTextsFindNothing)
{
    const TextSearch bad(QStringLiteral("a(b"), opts(false, false, true));
    EXPECT_FALSE(bad.isValid());
    EXPECT_FALSE(bad.errorString().isEmpty());
    EXPECT_FALSE(bad.find(QStringLiteral("a(b"), 0).isValid());
    EXPECT_FALSE(TextSearch(QString(), opts()).isValid());
}

TEST(TextSearch, ReplacementFillsInGroups)
{
    struct Case
    {
        const char *what;
        const char *replacement;
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"(\\w+)@(\\w+)", "\\2 at $1", "me@host", "host at me"},
        {"(a)(b)?", "[\\1|\\2]", "ac", "[a|]"},
        {"x", "\\n\\t\\\\\\$", "x", "\n\t\\$"},
        {"x", "${0}${0}$", "x", "xx$"},
        {"(a)", "\\9", "a", ""},
    };
    for (const Case &c : cases) {
        const TextSearch s(QString::fromUtf8(c.what), opts(false, false, true));
        const QString text = QString::fromUtf8(c.text);
        const SearchMatch m = s.find(text, 0);
        ASSERT_TRUE(m.isValid()) << c.what;
        EXPECT_EQ(s.replacementFor(m, QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
    // A plain search puts the replacement in as it is.
    const TextSearch plain(QStringLiteral("x"), opts());
    EXPECT_EQ(plain.replacementFor(plain.find(QStringLiteral("x"), 0), QStringLiteral("\\1$1")),
              QStringLiteral("\\1$1"));
}

namespace {

QString applied(const QString &text, const ReplaceAllResult &r)
{
    return text.left(r.stretchStart) + r.replaced + text.mid(r.stretchEnd);
}

} // namespace

TEST(TextSearch, ReplaceAllInOnePass)
{
    struct Case
    {
        const char *what;
        SearchOptions options;
        const char *replacement;
        const char *text;
        qsizetype from;
        qsizetype scopeStart;
        qsizetype scopeEnd;
        const char *expected;
        int count;
    };
    const bool B = true;
    const Case cases[] = {
        {"a", opts(), "bb", "xaxaxa", 0, 0, -1, "xbbxbbxbb", 3},
        {"a", opts(), "bb", "xaxaxa", 2, 0, -1, "xaxbbxbb", 2},
        {"aa", opts(), "a", "aaaaa", 0, 0, -1, "aaa", 2},
        {"a", opts(false, false, false, B), "-", "aaxa", 2, 0, -1, "--xa", 2},
        // Backwards, matches may not reach into a replaced one.
        {"aa", opts(false, false, false, B), "b", "aaaaa", 4, 0, -1, "abb", 2},
        // Within a scope the run stops at the first match outside it.
        {"a", opts(), "b", "aaaaaa", 1, 1, 4, "abbbaa", 3},
        {"a", opts(false, false, false, B), "b", "aaaaaa", 4, 1, 4, "abbbaa", 3},
        // Empty matches move on by one character; nothing loops.
        {"x*", opts(false, false, true), "-", "axxb", 0, 0, -1, "-a--b-", 4},
        {"^", opts(false, false, true), "> ", "a\nb\n", 0, 0, -1, "> a\n> b\n", 2},
        {"^", opts(false, false, true, B), "> ", "a\nb", 3, 0, -1, "> a\n> b", 2},
        {"\n{2,}", opts(false, false, true), "\\n", "a\n\n\nb\n\nc\n", 0, 0, -1, "a\nb\nc\n", 2},
        {"\" \"{2,}", opts(false, false, true), " ", "a  b    c d", 0, 0, -1, "a b c d", 2},
        {"<([^>]*>)", opts(false, false, true), "", "<p>Hi <b>you</b></p>", 0, 0, -1, "Hi you", 4},
        {"<(F|f)(O|o)(N|n)(T|t)([^>]*>)", opts(true, false, true), "",
         "<FONT a=1>x</FONT><font>y</font>", 0, 0, -1, "x</FONT>y</font>", 2},
        {"кот", opts(false, true), "пёс", "Кот котик кот", 0, 0, -1, "пёс котик пёс", 2},
        {"(\\d+)", opts(false, false, true), "<$1>", "a1b22", 0, 0, -1, "a<1>b<22>", 2},
        {"q", opts(), "z", "abc", 0, 0, -1, "abc", 0},
    };
    for (const Case &c : cases) {
        const TextSearch s(QString::fromUtf8(c.what), c.options);
        const QString text = QString::fromUtf8(c.text);
        const ReplaceAllResult r =
            s.replaceAll(text, c.from, QString::fromUtf8(c.replacement), c.scopeStart, c.scopeEnd);
        EXPECT_EQ(r.count, c.count) << c.what << " in " << c.text;
        EXPECT_EQ(applied(text, r), QString::fromUtf8(c.expected)) << c.what << " in " << c.text;
    }
}

TEST(TextSearch, ReplaceAllReportsTheLastReplacementOfTheRun)
{
    const QString text = QStringLiteral("xaxax");
    const TextSearch fwd(QStringLiteral("a"), opts());
    ReplaceAllResult r = fwd.replaceAll(text, 0, QStringLiteral("BBB"));
    EXPECT_EQ(r.stretchStart, 1);
    EXPECT_EQ(r.stretchEnd, 4);
    EXPECT_EQ(r.lastMatch.start, 3);
    EXPECT_EQ(applied(text, r).mid(r.lastInsertStart, r.lastInsertEnd - r.lastInsertStart),
              QStringLiteral("BBB"));
    EXPECT_EQ(r.lastInsertStart, 5);

    const TextSearch back(QStringLiteral("a"), opts(false, false, false, true));
    r = back.replaceAll(text, 4, QStringLiteral("BBB"));
    EXPECT_EQ(r.lastMatch.start, 1);
    EXPECT_EQ(r.lastInsertStart, 1);
    EXPECT_EQ(r.lastInsertEnd, 4);
}

namespace {

// Replace all the slow way: find a match in the changing text, replace it, go on after the
// new text (upwards: before it, and a match may not reach into it).
std::pair<QString, int> replacedOneAtATime(const TextSearch &s, QString text, qsizetype from,
                                           const QString &replacement)
{
    int count = 0;
    qsizetype pos = from;
    qsizetype limit = -1;
    while (pos >= 0 && pos <= text.size()) {
        const SearchMatch m = s.find(text, pos, limit);
        if (!m.isValid())
            break;
        const QString with = s.replacementFor(m, replacement);
        text.replace(m.start, m.length(), with);
        ++count;
        if (s.options().backwards) {
            limit = m.start;
            pos = TextSearch::step(text, m.start, true);
        } else {
            pos = m.start + with.size() + (m.length() == 0 ? 1 : 0);
        }
    }
    return {text, count};
}

} // namespace

// The one pass gives what replacing match after match in the changing text gives, in both
// directions.
TEST(TextSearch, ReplaceAllAgreesWithReplacingOneMatchAtATime)
{
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("ab \nЯя_");
    const struct
    {
        const char *what;
        SearchOptions options;
        const char *replacement;
    } searches[] = {
        {"ab", opts(), "X"},
        {"a", opts(false, true), "ya"},
        {"я", opts(false, false), ""},
        {"a+b*", opts(false, false, true), "<\\0>"},
        {"b*", opts(false, false, true), "-"},
        {"\n{2,}", opts(false, false, true), "\\n"},
        {"[^ \n]+", opts(false, true, true), "w"},
        {"^", opts(false, false, true), "> "},
        {"(a|b)(?=a)", opts(false, false, true), "\\1\\1"},
        {"\\b", opts(false, false, true), "|"},
        {"^a", opts(false, false, true), ""},
        {" ", opts(false, true), "x"},
        {"(?<=a)a", opts(false, false, true), "b"},
    };
    for (int round = 0; round < 200; ++round) {
        QString text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        const qsizetype from = static_cast<qsizetype>(random() % (text.size() + 1));
        for (const auto &c : searches) {
            for (const bool upwards : {false, true}) {
                SearchOptions options = c.options;
                options.backwards = upwards;
                const TextSearch s(QString::fromUtf8(c.what), options);
                const QString replacement = QString::fromUtf8(c.replacement);
                const auto [slow, count] = replacedOneAtATime(s, text, from, replacement);
                const ReplaceAllResult r = s.replaceAll(text, from, replacement);
                EXPECT_EQ(applied(text, r), slow)
                    << c.what << (upwards ? " upwards" : "") << " from " << from << " in "
                    << text.toStdString();
                EXPECT_EQ(r.count, count) << c.what << (upwards ? " upwards" : "");
            }
        }
    }
}

TEST(TextSearch, ALimitEndsTheTextForMatchesButNotForWholeWords)
{
    const QString text = QStringLiteral("ab ab abc");
    const TextSearch back(QStringLiteral("ab"), opts(false, false, false, true));
    // Backwards from the limit itself, a match beginning there does not fit.
    EXPECT_EQ(back.find(text, 5, 5).start, 3);
    const TextSearch fwd(QStringLiteral("ab"), opts(false, true));
    EXPECT_EQ(fwd.find(text, 4, 8).start, -1); // "abc" is no whole "ab"
    const TextSearch re(QStringLiteral("b\\w*"), opts(false, false, true));
    EXPECT_EQ(re.find(text, 7, 8).end, 8);
}

// A limit between the halves of a surrogate pair ends the text before the pair: the expression
// engine is not to read the half pair, nor past the limit after it.
TEST(TextSearch, ALimitInsideASurrogatePairEndsTheTextBeforeIt)
{
    const QString text = QStringLiteral("x") + QString::fromUcs4(U"\U0001F600") + u'y';
    for (const bool upwards : {false, true}) {
        const TextSearch s(QStringLiteral("x."), opts(false, false, true, upwards));
        EXPECT_FALSE(s.find(text, upwards ? 2 : 0, 2).isValid()) << upwards;
        EXPECT_EQ(s.replaceAll(text, upwards ? 2 : 0, QStringLiteral("-"), 0, 2).count, 0)
            << upwards;
        EXPECT_EQ(s.find(text, upwards ? 3 : 0, 3).end, 3) << upwards;
    }
}

TEST(TextSearch, StartOffsetFollowsScopeOriginAndTheLastMatch)
{
    struct Case
    {
        bool selectedScope;
        bool entireOrigin;
        bool backwards;
        bool matchCase;
        const char *selection; // selected text, at 4..4+length in a text of 10
        const char *lastFound;
        qsizetype lastEmptyAt;
        qsizetype textLength;
        qsizetype expected;
    };
    const bool B = true, F = false;
    const Case cases[] = {
        {F, B, F, F, "ab", "", -1, 10, 0},
        {F, B, B, F, "ab", "", -1, 10, 9},
        {F, B, B, F, "", "", -1, 0, 0}, // an empty text starts at 0, not -1
        {F, F, F, F, "ab", "", -1, 10, 4},
        {F, F, B, F, "ab", "", -1, 10, 4},
        {B, B, F, F, "ab", "", -1, 10, 4},
        {B, B, B, F, "ab", "", -1, 10, 6},
        // The selection is the last match: one character on in the direction.
        {F, F, F, F, "ab", "ab", -1, 10, 5},
        {F, F, B, F, "ab", "ab", -1, 10, 3},
        {F, F, F, F, "AB", "ab", -1, 10, 5},
        {F, F, F, B, "AB", "ab", -1, 10, 4},
        // Only A-Z fold when the case does not count.
        {F, F, F, F, "ЯБ", "яб", -1, 10, 4},
        {F, F, F, F, "ab", "abc", -1, 10, 4},
        // After an empty match where the caret still is.
        {F, F, F, F, "", "", 4, 10, 5},
        {F, F, F, F, "", "", 3, 10, 4},
    };
    for (const Case &c : cases) {
        SearchStart in;
        in.selectedScope = c.selectedScope;
        in.entireOrigin = c.entireOrigin;
        in.selectionText = QString::fromUtf8(c.selection);
        in.selectionStart = 4;
        in.selectionEnd = 4 + in.selectionText.size();
        in.textLength = c.textLength;
        in.lastFound = QString::fromUtf8(c.lastFound);
        in.lastEmptyMatchAt = c.lastEmptyAt;
        EXPECT_EQ(SearchStartOffset(in, opts(c.matchCase, false, false, c.backwards)), c.expected)
            << c.selection << "/" << c.lastFound;
    }
}
