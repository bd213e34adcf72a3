#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// "Перейти..." and the moves of the caret and the selection by tag boundaries. Offsets count
// the editor's characters from 0, line breaks included.
namespace scrivlet {

// The line a "Перейти на строку" entry names: a whole number from 1 to lineCount, blanks
// around it allowed; anything else gives no line.
std::optional<int> ParseLineNumber(const QString &entry, int lineCount);

QString GoToLineTitle();               // "Перейти на строку"
QString GoToLinePrompt(int lineCount); // "Введите номер строки (1-N)"
QString GoToLineRangeMessage(int lineCount); // "Значение должно находиться между 1 и N"

// Asks for a line until the answer is valid or the box is cancelled. `ask` shows the input box
// with the given title, prompt and entry and returns the entry, or nothing for Cancel;
// `reportError` shows the range message. The first entry is the caret's line; after an error
// the box comes back with the entry as the user left it.
std::optional<int> AskLineNumber(
    int caretLine, int lineCount,
    const std::function<std::optional<QString>(const QString &title, const QString &prompt,
                                               const QString &entry)> &ask,
    const std::function<void(const QString &message)> &reportError);

enum class TagMove {
    Left,         // "Тег Left": caret to the boundary on the left
    SelLeft,      // "Тег SelLeft": stretch the selection's left end to it
    MoveSelLeft,  // "Тег MoveSelLeft": select only the stretch stepped over
    Right,        // "Тег Right"
    SelRight,     // "Тег SeRight"
    MoveSelRight, // "Тег MoveSelRight"
};

struct TextSelection
{
    int start = 0;
    int length = 0; // 0 for a bare caret

    friend bool operator==(const TextSelection &, const TextSelection &) = default;
};

// A boundary is offset 0, an offset right after a ">" or one right before a "<". Leftwards the
// scan starts one before the selection start and always ends at 0 at the latest; rightwards it
// starts one beyond the selection end and may run off the end. Nothing to do gives nothing.
std::optional<TextSelection> MoveByTags(QStringView text, TextSelection selection, TagMove move);

} // namespace scrivlet
