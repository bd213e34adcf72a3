/*
 * Parses and asks for the line of "Перейти на строку", and moves the caret or selection to tag
 * boundaries. AskLineNumber has no UI of its own: it loops over the caller's dialog callback,
 * validates each answer with ParseLineNumber and reports errors through the other callback.
 * MoveByTags finds the nearest boundary with isBoundary, scanning left or right from the current
 * selection, and builds the new selection from it.
 */
#include "TagNavigation.h"

namespace scrivlet {

namespace {

// offset == 0 is tested first, so text[offset - 1] is never read at 0, and offset < size guards
// the read of text[offset]. At the very end of the text only a preceding ">" makes a boundary.
bool isBoundary(QStringView text, qsizetype offset)
{
    return offset == 0 || text[offset - 1] == u'>' ||
           (offset < text.size() && text[offset] == u'<');
}

} // namespace

std::optional<int> ParseLineNumber(const QString &entry, int lineCount)
{
    const QString digits = entry.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // Only digits pass, so signs such as "+5" or "-1", which toInt would accept, give no line.
    // toInt still fails on a number too large for int.
    for (const QChar ch : digits) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int line = digits.toInt(&ok);
    if (!ok || line < 1 || line > lineCount)
        return std::nullopt;
    return line;
}

QString GoToLineTitle()
{
    return QStringLiteral("Перейти на строку");
}

QString GoToLinePrompt(int lineCount)
{
    return QStringLiteral("Введите номер строки (1-%1)").arg(lineCount);
}

QString GoToLineRangeMessage(int lineCount)
{
    return QStringLiteral("Значение должно находиться между 1 и %1").arg(lineCount);
}

std::optional<int> AskLineNumber(
    int caretLine, int lineCount,
    const std::function<std::optional<QString>(const QString &, const QString &, const QString &)>
        &ask,
    const std::function<void(const QString &)> &reportError)
{
    QString entry = QString::number(caretLine);
    for (;;) {
        const std::optional<QString> answer =
            ask(GoToLineTitle(), GoToLinePrompt(lineCount), entry);
        if (!answer)
            return std::nullopt;
        if (const std::optional<int> line = ParseLineNumber(*answer, lineCount))
            return line;
        reportError(GoToLineRangeMessage(lineCount));
        // The rejected answer becomes the next box's entry, so the user can correct it rather than
        // retype it.
        entry = *answer;
    }
}

std::optional<TextSelection> MoveByTags(QStringView text, TextSelection selection, TagMove move)
{
    const int s = selection.start;
    const int end = selection.start + selection.length;
    switch (move) {
    case TagMove::Left:
    case TagMove::SelLeft:
    case TagMove::MoveSelLeft: {
        if (s <= 0)
            return std::nullopt;
        // Example: in "ab<c>d" with the caret at 4, p starts at 3 and stops at 2, right before
        // "<"; Left gives {2, 0}. The loop always ends, because offset 0 is a boundary.
        int p = static_cast<int>(std::min<qsizetype>(s - 1, text.size()));
        while (!isBoundary(text, p))
            --p;
        if (move == TagMove::Left)
            return TextSelection{p, 0};
        if (move == TagMove::SelLeft)
            return TextSelection{p, end - p};
        return TextSelection{p, s - p};
    }
    case TagMove::Right:
    case TagMove::SelRight:
    case TagMove::MoveSelRight: {
        // Starts one past the end, so a caret already on a boundary moves on. From 0 in "ab<c>d",
        // q stops at 2.
        int q = end + 1;
        while (q <= text.size() && !isBoundary(text, q))
            ++q;
        if (q > text.size())
            return std::nullopt;
        if (move == TagMove::Right)
            return TextSelection{q, 0};
        if (move == TagMove::SelRight)
            return TextSelection{s, q - s};
        return TextSelection{end, q - end};
    }
    }
    // Reached only for a value outside the six listed moves.
    return std::nullopt;
}

} // namespace scrivlet
