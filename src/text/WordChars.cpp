/*
 * Judges word membership by a character's Windows-1251 byte when it has one and by Unicode
 * category otherwise, treating a surrogate pair as one character. The range and word-start
 * functions all build on IsWordCharAt, which returns false outside the text and so lets them step
 * past either end.
 */
#include "text/WordChars.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace scrivlet {

namespace {

bool IsWordByte(int b)
{
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' ||
           b >= 192;
}

bool IsWordStart(QStringView text, qsizetype offset)
{
    return IsWordCharAt(text, offset) && (offset == 0 || !IsWordCharAt(text, offset - 1));
}

} // namespace

bool IsWordCodePoint(char32_t cp)
{
    if (cp <= 0xFFFF) {
        const int b = TextCodec::cp1251Byte(char16_t(cp));
        if (b >= 0)
            return IsWordByte(b);
        // A BMP surrogate half without a Windows-1251 byte is no word character, while code points
        // above 0xFFFF go straight to the Unicode test.
        if (QChar::isSurrogate(cp))
            return false;
    }
    return QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
}

bool IsWordChar(QChar ch)
{
    return IsWordCodePoint(ch.unicode());
}

bool IsWordCharAt(QStringView text, qsizetype offset)
{
    if (offset < 0 || offset >= text.size())
        return false;
    const QChar ch = text[offset];
    if (ch.isHighSurrogate() && offset + 1 < text.size() && text[offset + 1].isLowSurrogate())
        return IsWordCodePoint(QChar::surrogateToUcs4(ch, text[offset + 1]));
    if (ch.isLowSurrogate() && offset > 0 && text[offset - 1].isHighSurrogate())
        return IsWordCodePoint(QChar::surrogateToUcs4(text[offset - 1], ch));
    return IsWordChar(ch);
}

WordRange WordRangeAt(QStringView text, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    qsizetype inside = offset;
    // Example: in "ab cd", offset 2 is the blank, so the word before it is taken, giving {0, 2}.
    if (!IsWordCharAt(text, inside)) {
        if (!IsWordCharAt(text, offset - 1))
            return {offset, offset};
        inside = offset - 1;
    }
    WordRange range{inside, inside + 1};
    while (IsWordCharAt(text, range.start - 1))
        --range.start;
    while (IsWordCharAt(text, range.end))
        ++range.end;
    return range;
}

qsizetype NextWordStart(QStringView text, qsizetype offset)
{
    // The scan starts one past offset, so a word beginning at offset itself is skipped. The low
    // half of a pair is never a start, because its high half counts as a word character too.
    for (qsizetype i = std::max<qsizetype>(offset + 1, 0); i < text.size(); ++i) {
        if (IsWordStart(text, i))
            return i;
    }
    return text.size();
}

qsizetype PreviousWordStart(QStringView text, qsizetype offset)
{
    // Position 0 is the fallback, so the loop never tests it.
    for (qsizetype i = std::min(offset, text.size()) - 1; i > 0; --i) {
        if (IsWordStart(text, i))
            return i;
    }
    return 0;
}

} // namespace scrivlet
