#pragma once

#include <QChar>
#include <QStringView>

namespace scrivlet {

// Which characters make up a word, for double-click selection, Ctrl+Left/Right and
// auto-correct. A character with a Windows-1251 byte is judged by that byte: digits, Latin
// letters, "_" and the bytes 192-255 (А to я). Everything else of Windows-1251 ends a word,
// Ё and ё (168, 184), the other Cyrillic letters outside 192-255, "-" and "'" included.
// A character Windows-1251 cannot hold is a word character when it is a letter, a digit or a
// combining mark, so words of other scripts, accented Latin words and Russian words with a
// stress mark stay whole.
bool IsWordChar(QChar ch);

// The same for a whole code point; a lone surrogate half is no word character.
bool IsWordCodePoint(char32_t cp);

// True when the character at offset belongs to a word; a surrogate pair counts as the one
// character it encodes, whichever half the offset points at.
bool IsWordCharAt(QStringView text, qsizetype offset);

struct WordRange
{
    qsizetype start = 0;
    qsizetype end = 0; // one past the last character
    bool isEmpty() const { return start == end; }
    friend bool operator==(const WordRange &, const WordRange &) = default;
};

// The word a double click at offset selects: the word holding the character at offset, else
// the word just before offset (a click right after its last letter); an empty range at the
// offset when neither is a word character.
WordRange WordRangeAt(QStringView text, qsizetype offset);

// Ctrl+Right: the start of the first word that begins after offset, or the end of the text.
qsizetype NextWordStart(QStringView text, qsizetype offset);

// Ctrl+Left: the start of the last word that begins before offset, or 0.
qsizetype PreviousWordStart(QStringView text, qsizetype offset);

} // namespace scrivlet
