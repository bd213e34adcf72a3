// Colour codes, file names, the Flash object, the dated comment, the generator tag, and line
// processing (comment out, tag lines).
#include "tags/SnippetBuilders.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

// Lets googletest print QString values in failure messages as quoted text.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A LineEdit replaces `length` characters at `from` with `text`; applying it to the original shows
// the result while the edit covers only the span it changes.
QString Applied(const QString &text, const LineEdit &edit)
{
    return text.left(edit.from) + edit.text + text.mid(edit.from + edit.length);
}

} // namespace

TEST(SnippetBuildersTest, SmallBuilders)
{
    // Each channel is clamped to 0..255 and written as two lower-case hex digits, so 300 gives ff
    // and -4 gives 00.
    EXPECT_EQ(ColorToHex(255, 0, 0), U("#ff0000"));
    EXPECT_EQ(ColorToHex(18, 52, 171), U("#1234ab"));
    EXPECT_EQ(ColorToHex(0, 0, 0), U("#000000"));
    EXPECT_EQ(ColorToHex(300, -4, 255), U("#ff00ff"));

    // Only the name after the last slash is kept, with its case unchanged; the object snippet uses
    // that name for both src values.
    EXPECT_EQ(InsertedFileName(U("/home/user/Сайт/Logo.GIF")), U("Logo.GIF"));
    EXPECT_EQ(FlashObjectSnippet(U("/home/user/Ролики/Intro.SWF")),
              U("<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" "
                "codebase=\"http://download.macromedia.com/pub/shockwave/cabs/flash/"
                "swflash.cab#4,0,0,0\" width=\"100%\" height=\"100%\">\n"
                "  <param name=\"src\" value=\"Intro.SWF\">\n"
                "  <embed src=\"Intro.SWF\" pluginspage=\"http://www.macromedia.com/shockwave/"
                "download/\" type=\"application/x-shockwave-flash\" width=\"100%\" "
                "height=\"100%\"></embed>\n"
                "</object>"));

    const QDateTime when(QDate(2026, 3, 5), QTime(9, 7, 42));
    // The seconds are dropped, and day, month, hour and minute are zero-padded to two digits.
    EXPECT_EQ(SpecialComment(when), U("<!-- Комментарий вставлен 05.03.2026 09:07 -->"));
    EXPECT_EQ(GeneratorMetaTag(U("1.7")), U("<meta name=\"Generator\" content=\"Scrivlet v1.7\">"));
}

TEST(SnippetBuildersTest, LineProcessing)
{
    // Comment wraps the lines in comment markers; Tags puts begin and end around each line, so the
    // begin and end fields are read only for Tags.
    enum Kind { Comment, Tags };
    struct Case
    {
        const char *what;
        Kind kind;
        const char *begin, *end; // Tags
        const char *text;
        qsizetype start, length;
        const char *result;
    };
    // A selection that ends right after a break still takes in the next line, a bare caret
    // comments its own line, and empty text gives the two markers around two blanks.
    const std::vector<Case> cases = {
        {"caret in a line, nothing selected", Comment, "", "", "a\nbb\nc", 3, 0,
         "a\n<!-- bb -->\nc"},
        {"part of one line", Comment, "", "", "a\nbbb\nc", 3, 1, "a\n<!-- bbb -->\nc"},
        {"three full lines and the final break: closes on the fourth", Comment, "", "",
         "one\ntwo\nthree\nfour\nfive", 0, 14, "<!-- one\ntwo\nthree\nfour -->\nfive"},
        {"selection up to the end after a final break", Comment, "", "", "a\nb\n", 0, 4,
         "<!-- a\nb\n -->"},
        {"from the middle of a line to the middle of another", Comment, "", "", "x\nabc\ndef\ny", 3,
         4, "x\n<!-- abc\ndef -->\ny"},
        {"CR LF breaks stay where they were", Comment, "", "", "a\r\nb\r\nc", 0, 4,
         "<!-- a\r\nb -->\r\nc"},
        {"an end between CR and LF stays on its line", Comment, "", "", "a\r\nb", 0, 2,
         "<!-- a -->\r\nb"},
        {"empty text", Comment, "", "", "", 0, 0, "<!--  -->"},
        {"list items over three lines", Tags, "<li>", "</li>", "one\ntwo\nthree", 0, 13,
         "<li>one</li>\n<li>two</li>\n<li>three</li>"},
        {"end field empty", Tags, "<li>", "", "one\ntwo\nthree", 4, 5, "one\n<li>two\n<li>three"},
        {"begin field empty", Tags, "", "<br>", "один\nдва", 0, 0, "один<br>\nдва"},
    };
    for (const Case &c : cases) {
        const QString text = U(c.text);
        const LineEdit edit = c.kind == Comment
                                  ? CommentOutLines(text, c.start, c.length)
                                  : TagLines(text, c.start, c.length, U(c.begin), U(c.end));
        EXPECT_EQ(Applied(text, edit), U(c.result)) << c.what;
        // The selection is never adjusted: each case returns the start and length it was given.
        EXPECT_EQ(edit.selectionStart, c.start) << c.what << ": not adjusted";
        EXPECT_EQ(edit.selectionLength, c.length) << c.what << ": not adjusted";
    }

    // The edit covers whole lines only, so what lies around them is untouched.
    const LineEdit edit = CommentOutLines(u"one\ntwo\nthree\nfour\nfive", 0, 14);
    EXPECT_EQ(edit.from, 0);
    EXPECT_EQ(edit.length, 18);
    EXPECT_EQ(edit.firstLine, 0);
    EXPECT_EQ(edit.lastLine, 3);
}
