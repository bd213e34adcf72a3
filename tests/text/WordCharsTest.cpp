// Word characters and word boundaries: double-click selection and Ctrl+Left/Right.
#include "text/WordChars.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

namespace scrivlet {
[[maybe_unused]] static void PrintTo(const WordRange &r, std::ostream *os)
{
    *os << '[' << r.start << ", " << r.end << ')';
}
} // namespace scrivlet

TEST(WordCharsTest, EveryWindows1251ByteFollowsTheByteRule)
{
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString ch = TextCodec::decodeCp1251(QByteArrayView(&byte, 1));
        ASSERT_EQ(ch.size(), 1) << b;
        const bool expected = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
                              (b >= 'a' && b <= 'z') || b == '_' || b >= 192;
        EXPECT_EQ(IsWordChar(ch[0]), expected) << "byte " << b;
    }
}

TEST(WordCharsTest, CharactersByName)
{
    const std::vector<std::pair<const char *, bool>> cases = {
        {"0", true},
        {"9", true},
        {"A", true},
        {"z", true},
        {"_", true},
        {"А", true},
        {"я", true},
        {"Ж", true},
        {"Ё", false},
        {"ё", false},
        {"-", false},
        {"'", false},
        {" ", false},
        {"`", false},
        {"@", false},
        {"—", false},
        {"«", false},
        {"№", false},
        {"\u00A0", false},
        // Windows-1251 letters outside 192-255 fall outside words, like Ё.
        {"і", false},
        {"ї", false},
        // No Windows-1251 byte: letters, digits and combining marks of any script.
        {"é", true},
        {"ß", true},
        {"中", true},
        {"\u0301", true},
        {"٣", true},
        {"\u2026", false},
        {"\u20BD", false},
    };
    for (const auto &[text, expected] : cases) {
        const QString s = QString::fromUtf8(text);
        ASSERT_EQ(s.size(), 1) << text;
        EXPECT_EQ(IsWordChar(s[0]), expected) << text;
    }
}

TEST(WordCharsTest, SurrogatePairsCountAsTheirCodePoint)
{
    const QString text = QString::fromUtf8("a 𝐀𝐁 😀 b");
    EXPECT_TRUE(IsWordCharAt(text, 2));  // high half of a mathematical letter
    EXPECT_TRUE(IsWordCharAt(text, 3));  // its low half
    EXPECT_FALSE(IsWordCharAt(text, 7)); // an emoji
    EXPECT_FALSE(IsWordChar(text[2]));   // a lone half says nothing
    EXPECT_EQ(WordRangeAt(text, 3), (WordRange{2, 6}));
    EXPECT_EQ(NextWordStart(text, 0), 2);
    EXPECT_EQ(NextWordStart(text, 2), 10);
    EXPECT_EQ(PreviousWordStart(text, 5), 2);
}

TEST(WordCharsTest, DoubleClickSelectsTheWordUnderTheCaret)
{
    // A Cyrillic word with "_" and a digit is one word; "-" and "ё" end it.
    const QString text = QString::fromUtf8("Слово_2-ещё  <table border=1>");
    struct Case
    {
        qsizetype offset;
        WordRange range;
    };
    const std::vector<Case> cases = {
        {0, {0, 7}},    {3, {0, 7}},    {5, {0, 7}},    {6, {0, 7}},
        {7, {0, 7}},                   // on "-", right after the word: the word before
        {8, {8, 10}},   {10, {8, 10}}, // on "ё": the "ещ" before it
        {11, {11, 11}},                // between two blanks: nothing
        {13, {13, 13}},                // on "<": no word character, and a blank before it
        {14, {14, 19}}, {19, {14, 19}}, {20, {20, 26}}, {27, {27, 28}},
        {28, {27, 28}}, {29, {29, 29}}, {-5, {0, 7}},   {100, {29, 29}}};
    ASSERT_EQ(text.size(), 29);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(WordRangeAt(text, c.offset), c.range);
    }
}

TEST(WordCharsTest, CtrlArrowsStopAtWordStarts)
{
    const QString text = QString::fromUtf8("<p class=\"x\">Привет,  мир_2-ёж\nещё");
    // Word starts: p(1) class(3) x(10) Привет(13) мир_2(22) ж(29) ещ(31).
    std::vector<qsizetype> forward;
    for (qsizetype at = 0; at < text.size();) {
        at = NextWordStart(text, at);
        forward.push_back(at);
    }
    EXPECT_EQ(forward, (std::vector<qsizetype>{1, 3, 10, 13, 22, 29, 31, 34}));

    std::vector<qsizetype> backward;
    for (qsizetype at = text.size(); at > 0;) {
        at = PreviousWordStart(text, at);
        backward.push_back(at);
    }
    EXPECT_EQ(backward, (std::vector<qsizetype>{31, 29, 22, 13, 10, 3, 1, 0}));

    // From inside a word Ctrl+Left goes to its start, Ctrl+Right past it.
    EXPECT_EQ(PreviousWordStart(text, 16), 13);
    EXPECT_EQ(NextWordStart(text, 16), 22);
    EXPECT_EQ(NextWordStart(QString(), 0), 0);
    EXPECT_EQ(PreviousWordStart(QString(), 0), 0);
}
