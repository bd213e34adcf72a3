// "Перейти..." and the tag-wise caret and selection moves.
#include "RoutinesTestSupport.h"

#include "texttools/TagNavigation.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace scrivlet;

namespace scrivlet {
// gtest finds this overload by argument-dependent lookup, so failing comparisons print a selection
// as start and length instead of raw bytes. It therefore has to live in the scrivlet namespace.
void PrintTo(const TextSelection &s, std::ostream *os)
{
    *os << "{start " << s.start << ", length " << s.length << '}';
}
} // namespace scrivlet

TEST(TagNavigation, MovesByTagBoundaries)
{
    struct Case
    {
        const char16_t *text;
        TextSelection from;
        TagMove move;
        // std::nullopt means the move finds no boundary in that direction and the selection is
        // left unchanged.
        std::optional<TextSelection> to;
    };
    // Trace for the selection rows in "<b>bold</b>", with boundaries at 0, 3, 7 and 11. From
    // {5,3}, SelLeft moves the start to 3 and keeps the end at 8, giving {3,5}. MoveSelLeft
    // instead selects from 3 up to the old start, giving {3,2}. From {1,2}, whose end is 3,
    // SelRight searches from 4, finds 7 and gives {1,6}. MoveSelRight selects from the old end 3
    // to 7, giving {3,4}.
    const Case cases[] = {
        // Left from after "ab<p>" stops before the "<", then at the start.
        {u"ab<p>", {5, 0}, TagMove::Left, TextSelection{2, 0}},
        {u"ab<p>", {2, 0}, TagMove::Left, TextSelection{0, 0}},
        {u"ab<p>", {1, 0}, TagMove::Left, TextSelection{0, 0}},
        {u"ab<p>", {0, 0}, TagMove::Left, std::nullopt},
        {u"plain text", {7, 0}, TagMove::Left, TextSelection{0, 0}},
        {u"<b>x</b>", {4, 0}, TagMove::Left, TextSelection{3, 0}},
        // Right starts one beyond the selection end: a caret before "<" passes it.
        {u"ab<p>cd", {2, 0}, TagMove::Right, TextSelection{5, 0}},
        {u"ab<p>cd", {0, 0}, TagMove::Right, TextSelection{2, 0}},
        {u"ab<p>cd", {5, 0}, TagMove::Right, std::nullopt},
        {u"ab<p>", {5, 0}, TagMove::Right, std::nullopt},
        // The end of the text is a boundary only after a ">".
        {u"ab<p>", {4, 0}, TagMove::Right, TextSelection{5, 0}},
        {u"ab<p>x", {5, 0}, TagMove::Right, std::nullopt},
        {u"ab<p>", {3, 0}, TagMove::Right, TextSelection{5, 0}},
        {u"<>", {0, 0}, TagMove::Right, TextSelection{2, 0}},
        {u"", {0, 0}, TagMove::Right, std::nullopt},
        // Selections: "<b>bold</b>" with "ld<" selected (start 5, length 3).
        {u"<b>bold</b>", {5, 3}, TagMove::SelLeft, TextSelection{3, 5}},
        {u"<b>bold</b>", {5, 3}, TagMove::MoveSelLeft, TextSelection{3, 2}},
        {u"<b>bold</b>", {1, 2}, TagMove::SelRight, TextSelection{1, 6}},
        {u"<b>bold</b>", {1, 2}, TagMove::MoveSelRight, TextSelection{3, 4}},
        {u"<b>bold</b>", {0, 0}, TagMove::SelLeft, std::nullopt},
        {u"<b>bold</b>", {3, 8}, TagMove::SelRight, std::nullopt},
        // Line breaks count as characters.
        {u"<p>\n<i>", {5, 0}, TagMove::Left, TextSelection{4, 0}},
    };
    for (const Case &c : cases) {
        // The message repeats the text, the starting selection and the move as a number, so a
        // failing row can be identified.
        EXPECT_EQ(MoveByTags(c.text, c.from, c.move), c.to)
            << QString::fromUtf16(c.text).toStdString() << " from " << c.from.start << '+'
            << c.from.length << " move " << int(c.move);
    }
}

TEST(TagNavigation, LineNumberEntries)
{
    // With a maximum of 10, only whole numbers from 1 to 10 are accepted, with surrounding spaces
    // trimmed. Zero, signs, decimals, letters, empty text and numbers too large for int all give
    // std::nullopt.
    const std::pair<QString, std::optional<int>> cases[] = {
        {u"1"_q, 1},          {u"10"_q, 10},        {u" 7 "_q, 7},       {u"0"_q, std::nullopt},
        {u"11"_q, std::nullopt}, {u"abc"_q, std::nullopt}, {u""_q, std::nullopt},
        {u"-3"_q, std::nullopt}, {u"2.5"_q, std::nullopt}, {u"99999999999"_q, std::nullopt},
    };
    for (const auto &[entry, line] : cases)
        EXPECT_EQ(ParseLineNumber(entry, 10), line) << entry.toStdString();
}

TEST(TagNavigation, GoToLineAsksAgainUntilValidOrCancelled)
{
    struct Asked
    {
        QString title, prompt, entry;
    };
    std::vector<Asked> asked;
    QStringList errors;
    // Answers are handed out in order. When none remain, the asker returns std::nullopt, which
    // AskLineNumber treats as cancel.
    auto run = [&](QStringList answers) {
        asked.clear();
        errors.clear();
        // The first argument is the entry shown on the first ask, and the second is the highest
        // line number, which appears in both the prompt and the error.
        return AskLineNumber(
            4, 12,
            [&](const QString &title, const QString &prompt, const QString &entry)
                -> std::optional<QString> {
                asked.push_back({title, prompt, entry});
                if (answers.isEmpty())
                    return std::nullopt;
                return answers.takeFirst();
            },
            [&](const QString &message) { errors << message; });
    };

    // Trace: "0", "abc" and "13" are each rejected with one error, and "12" is accepted. That
    // makes four asks and three identical errors.
    EXPECT_EQ(run({u"0"_q, u"abc"_q, u"13"_q, u"12"_q}), 12);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].title, u"Перейти на строку"_q);
    EXPECT_EQ(asked[0].prompt, u"Введите номер строки (1-12)"_q);
    EXPECT_EQ(asked[0].entry, u"4"_q);
    // After an error the box shows what the user typed.
    EXPECT_EQ(asked[1].entry, u"0"_q);
    EXPECT_EQ(asked[3].entry, u"13"_q);
    EXPECT_EQ(errors, QStringList(3, u"Значение должно находиться между 1 и 12"_q));

    // "x" is rejected once, then the second ask gets no answer and the dialog counts as cancelled.
    // The result is two asks, one error and std::nullopt.
    EXPECT_EQ(run({u"x"_q}), std::nullopt);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(errors.size(), 1);
}
