#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>

namespace scrivlet {

// The small builders of the "Вставка" menu. Each returns the text that replaces the
// selection; line breaks are "\n" and become the document's own break when inserted.

// A colour code: "#" and six lower-case hexadecimal digits, red, green, blue. Components are
// 0..255 (the window resolves a system colour to its RGB value first); others are clamped.
QString ColorToHex(int red, int green, int blue);

// The name a file dialog choice is inserted as: the name without its folder. Its letter case
// is kept, since file names here are case-sensitive and a lowered name would not be found.
QString InsertedFileName(const QString &path);

// The four-line Flash object for the chosen file (its name without the folder, case kept):
// an object tag, a src parameter, an embed tag and the closing object tag.
QString FlashObjectSnippet(const QString &path);

// The special commentator: "<!-- Комментарий вставлен dd.MM.yyyy hh:mm -->" at `when`.
QString SpecialComment(const QDateTime &when);

// The generator meta tag for a program version such as "1.7".
QString GeneratorMetaTag(const QString &version);

// --- Line processing -------------------------------------------------------------------------

// A rule that rewrites one line: its text (without the break), its index, and the indices of
// the first and last line being processed.
using LineRule =
    std::function<QString(QStringView line, qsizetype index, qsizetype first, qsizetype last)>;

// What line processing replaces: the characters [from, from + length) of the text (whole
// lines, their breaks excluded, so the breaks stay as they were) by `text`. The selection to
// restore afterwards is the old one, its numbers not adjusted for what was added.
struct LineEdit
{
    qsizetype from = 0;
    qsizetype length = 0;
    QString text;
    qsizetype selectionStart = 0;
    qsizetype selectionLength = 0;
    qsizetype firstLine = 0;
    qsizetype lastLine = 0;
    friend bool operator==(const LineEdit &, const LineEdit &) = default;
};

// Applies `rule` to every line touched by the selection that starts at `start` and is `length`
// characters long (offsets in characters of `text`): from the line holding `start` to the line
// holding `start + length`. With nothing selected that is the caret's line; a selection that
// ends right after a line break includes the line after it. A line ends at LF, CR LF or CR,
// as the editor sees it. Linear in the size of the text.
LineEdit ProcessLines(QStringView text, qsizetype start, qsizetype length, const LineRule &rule);

// Comment out: one line becomes "<!-- line -->"; several become one comment opened at the
// start of the first and closed at the end of the last.
LineEdit CommentOutLines(QStringView text, qsizetype start, qsizetype length);

// Tag lines: `begin` in front of and `end` after every line touched (either may be empty).
LineEdit TagLines(QStringView text, qsizetype start, qsizetype length, const QString &begin,
                  const QString &end);

// The items of the tag-lines dialog's two boxes.
QStringList TagLineBeginItems();
QStringList TagLineEndItems();

} // namespace scrivlet
