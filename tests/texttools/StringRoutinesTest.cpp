// The shared string routines, "АнтиСпам" and the case change.
#include "RoutinesTestSupport.h"

#include "texttools/StringRoutines.h"

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

// One row of a table-driven check: the input string and the exact string the routine must return
// for it.
struct Case
{
    QString input;
    QString expected;
};

// Takes any callable from QString to QString and checks every row, printing the offending input on
// failure so a bad row can be found without stepping through the loop.
template <typename Routine>
void expectAll(Routine routine, std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(routine(c.input), c.expected) << "input: " << c.input.toStdString();
}

} // namespace

TEST(StringRoutines, TagsEndAtTheFirstClosingBracketOrAtTheEnd)
{
    struct TagCase
    {
        QString input;
        QString stripped;
        QString collected;
    };
    // Each row gives both halves of one split: the stripped text and the collected tags between
    // them hold every input character once, in order. For example, "a<b>c</b>d" splits into "acd"
    // and "<b></b>". A tag runs from "<" to the first ">", so in the comment row the text after
    // the first ">" counts as plain text.
    const TagCase cases[] = {
        {u"a<b>c</b>d"_q, u"acd"_q, u"<b></b>"_q},
        // An unclosed "<" takes the rest of the text.
        {u"x < y"_q, u"x "_q, u"< y"_q},
        {u"text<p"_q, u"text"_q, u"<p"_q},
        {u"<"_q, u""_q, u"<"_q},
        // A "<" inside a tag belongs to it; a stray ">" stays.
        {u"a<b<c>d"_q, u"ad"_q, u"<b<c>"_q},
        {u"a>b<i>c>"_q, u"a>bc>"_q, u"<i>"_q},
        {u"<><>"_q, u""_q, u"<><>"_q},
        {u"<!-- a > b -->x"_q, u" b -->x"_q, u"<!-- a >"_q},
        {u"Привет, <b>мир</b>!\n"_q, u"Привет, мир!\n"_q, u"<b></b>"_q},
        {u""_q, u""_q, u""_q},
    };
    for (const TagCase &c : cases) {
        EXPECT_EQ(StripTags(c.input), c.stripped) << c.input.toStdString();
        EXPECT_EQ(CollectTags(c.input), c.collected) << c.input.toStdString();
    }
}

TEST(StringRoutines, DecodeEntitiesRunsTheStepsInOrder)
{
    // Each step replaces one escape across the whole string before the next starts, so what one
    // step produces is decoded only by later steps. For example, "&amp;lt;" becomes "&lt;" at the
    // "&amp;" step and then "<" at the "&lt;" step. Only the listed escapes are decoded: "%25" is
    // not one, so "%2520" passes through.
    expectAll(DecodeEntities,
              {
                  {u"a&nbsp;b&lt;c&gt;d&quot;e&amp;f"_q, u"a b<c>d\"e&f"_q},
                  {u"%5Bx%5D"_q, u"[x]"_q},
                  {u"a%20b%26c"_q, u"a b&c"_q},
                  // "&amp;" comes after "&nbsp;" but before "&lt;", "&gt;" and "&quot;".
                  {u"&amp;lt;"_q, u"<"_q},
                  {u"&amp;gt;&amp;quot;"_q, u">\""_q},
                  {u"&amp;nbsp;"_q, u"&nbsp;"_q},
                  {u"&amp;amp;"_q, u"&amp;"_q},
                  {u"&amp;amp;lt;"_q, u"&amp;lt;"_q},
                  {u"&&lt;"_q, u"&<"_q},
                  // "%26" is the last step, so what it makes stays.
                  {u"%26lt;"_q, u"&lt;"_q},
                  {u"%2520"_q, u"%2520"_q},
                  // Case-sensitive.
                  {u"&AMP;&Lt;%5b"_q, u"&AMP;&Lt;%5b"_q},
                  {u"&amp"_q, u"&amp"_q},
              });
}

TEST(StringRoutines, BlanksAndControlCharacters)
{
    // Only runs of plain spaces shrink to one space. A tab ends a run, so "a \t  b" keeps one
    // space on each side of the tab.
    expectAll(CollapseSpaces, {{u"    "_q, u" "_q},
                               {u"a  b   c d"_q, u"a b c d"_q},
                               {u"a \t  b"_q, u"a \t b"_q},
                               {u" "_q, u" "_q}});
    // Only the space character is removed; tabs and line breaks stay, and an all-space input
    // becomes empty.
    expectAll(RemoveSpaces, {{u"a b\tc\n d  "_q, u"ab\tc\nd"_q}, {u"   "_q, u""_q}});
    // Characters below 0x20 are dropped, including CR, LF, tab, NUL and 0x1F. The space and DEL
    // (0x7F) are kept.
    expectAll(RemoveControlChars, {{u"a\r\nb\tc"_q + QChar(0) + QChar(0x1F) + u"d"_q, u"abcd"_q},
                                   {u"я я"_q + QChar(0x7F), u"я я"_q + QChar(0x7F)}});
}

TEST(StringRoutines, ReverseTextKeepsSurrogatePairsWhole)
{
    // The string is reversed by character, but a surrogate pair keeps its two halves in order, so
    // the emoji comes out intact rather than as two swapped halves.
    expectAll(ReverseText, {{u"abc"_q, u"cba"_q},
                            {u"мир"_q, u"рим"_q},
                            {u"a😀b"_q, u"b😀a"_q},
                            {u""_q, u""_q}});
}

TEST(StringRoutines, StripHttpPrefixOnlyInLowerCase)
{
    expectAll(StripHttpPrefix, {{u"http://site.ru/"_q, u"site.ru/"_q},
                                {u"HTTP://site.ru"_q, u"HTTP://site.ru"_q},
                                {u"https://site.ru"_q, u"https://site.ru"_q},
                                {u" http://x"_q, u" http://x"_q},
                                {u"http:/"_q, u"http:/"_q},
                                {u""_q, u""_q}});
}

TEST(StringRoutines, AntiSpamEncodesPrintableAsciiOnly)
{
    // Every character from "!" (33) to "~" (126) becomes "&#" plus its decimal code plus ";".
    // Space, tab, DEL and Cyrillic are copied as they are.
    expectAll(AntiSpamEncode, {{u"a@b"_q, u"&#97;&#64;&#98;"_q},
                               {u"Привет мир"_q, u"Привет мир"_q},
                               {u"!~"_q, u"&#33;&#126;"_q},
                               {u"a b\tc"_q + QChar(0x7F), u"&#97; &#98;\t&#99;"_q + QChar(0x7F)},
                               {u""_q, u""_q}});
    // A second run encodes the "&", "#", digits and ";" of the first.
    EXPECT_EQ(AntiSpamEncode(AntiSpamEncode(u"a")), u"&#38;&#35;&#57;&#55;&#59;"_q);
}

TEST(StringRoutines, CaseChangeTouchesLatinLettersOnly)
{
    // Only a–z and A–Z change case: Cyrillic letters, "ё" and Latin-1 letters such as "ÿ" stay as
    // given.
    expectAll(ToUpperLatin, {{u"Привет, world"_q, u"Привет, WORLD"_q}, {u"ёzÿ"_q, u"ёZÿ"_q}});
    expectAll(ToLowerLatin, {{u"ПРИВЕТ, World"_q, u"ПРИВЕТ, world"_q}});
}

TEST(StringRoutines, LowerCaseFollowsTheCodePage)
{
    // LowerCp1251 is applied one QChar at a time. The row mixes ASCII, the basic Cyrillic capitals
    // including Ё, and the additional Cyrillic capitals, so each group has its lower-case form
    // checked.
    const QString upper = u"ABZ ЁЛКА ЯЂЃЉЊЌЋЏЎЈҐЄЇІЅ Ω"_q;
    QString lowered;
    for (const QChar ch : upper)
        lowered += LowerCp1251(ch);
    // Greek Omega has no byte in Windows-1251 and passes unchanged.
    EXPECT_EQ(lowered, u"abz ёлка яђѓљњќћџўјґєїіѕ Ω"_q);
}

TEST(StringRoutines, CharacterCountTakesASurrogatePairAsOne)
{
    // A surrogate pair counts as one character, and so does a lone high surrogate with no partner:
    // 0xD800 by itself gives 1.
    EXPECT_EQ(CharacterCount(u"a😀b"), 3);
    EXPECT_EQ(CharacterCount(u"Ёлка"), 4);
    EXPECT_EQ(CharacterCount(QString(QChar(0xD800))), 1);
}
