#pragma once

#include <QString>
#include <QStringView>

// Small text routines shared by the text tools. Each takes a text and returns a new one, in a
// single pass. Byte rules apply to the Windows-1251 form of each character; a character that
// has no Windows-1251 byte is passed through unchanged.
namespace scrivlet {

// Without any blank (U+0020); tabs and line breaks stay.
QString RemoveSpaces(QStringView text);
// Every run of two or more blanks becomes one blank.
QString CollapseSpaces(QStringView text);
// Without the control characters U+0000..U+001F.
QString RemoveControlChars(QStringView text);
// Characters in reverse order; a surrogate pair stays one character.
QString ReverseText(QStringView text);

// A tag runs from a "<" to the first ">" after it, or to the end of the text when no ">"
// follows. Quotes, comments and nesting mean nothing: in "a<b<c>d" the tag is "<b<c>".
QString StripTags(QStringView text);
// All tags of the text, one after another with nothing between them.
QString CollectTags(QStringView text);

// Replaces, one kind after another, "&nbsp;", "&amp;", "&lt;", "&gt;", "&quot;", "%20", "%5B",
// "%5D" and "%26"; each kind sees the result of the ones before it, so "&amp;lt;" gives "<"
// while "&amp;nbsp;" gives "&nbsp;". Case-sensitive.
QString DecodeEntities(QStringView text);

// Without a leading "http://" (lower case only).
QString StripHttpPrefix(QStringView text);

// "АнтиСпам": every character from "!" to "~" becomes "&#N;"; everything else stays.
QString AntiSpamEncode(QStringView text);
// "Верхний регистр" / "Нижний регистр": Latin letters only; Cyrillic keeps its case.
QString ToUpperLatin(QStringView text);
QString ToLowerLatin(QStringView text);

// Lower case by the rules of the Windows-1251 code page: Latin and Cyrillic letters of the
// code page; characters outside it stay as they are.
QChar LowerCp1251(QChar ch);

// Number of characters, a surrogate pair counting as one.
qsizetype CharacterCount(QStringView text);

} // namespace scrivlet
