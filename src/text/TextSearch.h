#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace scrivlet {

// The choices of the find and replace dialogs that the matching itself depends on.
struct SearchOptions
{
    bool matchCase = false;
    bool wholeWords = false; // words by IsWordChar
    bool regularExpressions = false;
    bool backwards = false;

    friend bool operator==(const SearchOptions &, const SearchOptions &) = default;
};

// One match: [start, end) in UTF-16 offsets of the searched text; for a regular expression
// also the captured groups (0 is the whole match), for filling in a replacement.
struct SearchMatch
{
    qsizetype start = -1;
    qsizetype end = -1;
    QStringList groups;

    bool isValid() const { return start >= 0; }
    qsizetype length() const { return end - start; }
};

// One match of a "replace all" run and the text that takes its place.
struct Replacement
{
    SearchMatch match; // without its groups
    QString text;
};

// What one pass of "replace all" makes of a text: the stretch [stretchStart, stretchEnd) of the
// old text, from the first to the last replaced match, gives way to `replaced`.
struct ReplaceAllResult
{
    int count = 0;
    qsizetype stretchStart = 0;
    qsizetype stretchEnd = 0;
    QString replaced;
    // The last match replaced, in the order of the run, in offsets of the old text, and where
    // its new text lies in the new text.
    SearchMatch lastMatch;
    QString lastMatchText;
    qsizetype lastInsertStart = 0;
    qsizetype lastInsertEnd = 0;
};

// Where a find or replace run of the dialogs begins, from the editor's selection and the
// dialog's scope ("Все" or "Выделенный текст") and origin ("От курсора" or "Целой области").
struct SearchStart
{
    bool selectedScope = false;
    bool entireOrigin = false;
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0;
    qsizetype textLength = 0;
    QString selectionText;
    // The text of the last match a run selected, and where it began when it was empty.
    QString lastFound;
    qsizetype lastEmptyMatchAt = -1;
};

// Whole area: 0, or backwards the last character; from the cursor: the selection start; a
// selected scope: its start, or backwards its end. When the selection is still the last
// match (compared as `matchCase` says, otherwise ignoring the case of A-Z only), the start
// moves one character on, so a repeated search does not find the same match; so it does when
// the last match was empty and the caret still stands there.
qsizetype SearchStartOffset(const SearchStart &start, const SearchOptions &options);

// Equal but for the case of the Latin letters A-Z.
bool SameIgnoringLatinCase(QStringView a, QStringView b);

// A compiled search: the search text (or regular expression) with the options. The text to
// search in must stay the same between calls that hand offsets to each other.
//
// Regular expressions are Perl-like (QRegularExpression) and see the whole text, line breaks
// included, so "\n{2,}" finds a run of empty lines; "^" and "$" also match at line ends. A
// string in double quotes is taken literally (" "{2,} is two or more blanks); \" is a quote.
// "Match case" and "whole words" apply to expressions as well.
class TextSearch
{
public:
    TextSearch(const QString &what, const SearchOptions &options);

    // False for an expression that does not compile (and for an empty search text).
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }
    const SearchOptions &options() const { return m_options; }

    // Forward: the first match beginning at or after `from`. Backwards: the last match that
    // begins at or before `from`. With a limit (>= 0) only matches that end at or before it
    // count, as if the text ended there; whole words still look at the character after it.
    SearchMatch find(QStringView text, qsizetype from, qsizetype limit = -1) const;

    // The text to put in place of a match: the replacement itself, or for a regular expression
    // the replacement with its group references (\1 or $1, \0 the whole match) filled in and
    // \n, \t, \r, \\ and \$ read as a line break, tab, carriage return, backslash and dollar.
    QString replacementFor(const SearchMatch &match, const QString &replacement) const;

    // Replaces, in one pass over `text`, every match from `from` on in the search direction, as
    // the repeated find-and-replace would: each search goes on after the previous match (after
    // an empty match one character further; backwards, before it, and matches may not reach
    // into a replaced one). What a search looks at outside its match is the text as the
    // replacements before it made it: forward, an expression's look-behind, "^" and "\b" see
    // the new text before the place the run goes on from (up to 256 characters of it), and
    // whole words look at the new neighbours in both directions. With a scope (scopeEnd >= 0)
    // only matches ending at or before scopeEnd count, and the run stops at the first one that
    // begins before scopeStart. Upwards costs what downwards costs.
    ReplaceAllResult replaceAll(QStringView text, qsizetype from, const QString &replacement,
                                qsizetype scopeStart = 0, qsizetype scopeEnd = -1) const;
    // The same run as a list of replacements in text order (the last of the run is the last
    // one forward, the first one backwards), for callers that build the new text themselves.
    QList<Replacement> replacementsForAll(QStringView text, qsizetype from,
                                          const QString &replacement, qsizetype scopeStart = 0,
                                          qsizetype scopeEnd = -1) const;

    // The offset after `pos` in the direction of the search, stepping over a whole surrogate
    // pair; -1 or text.size() + 1 past the ends.
    static qsizetype step(QStringView text, qsizetype pos, bool backwards);

    // The expression as handed to QRegularExpression: quoted strings made literal.
    static QString translatePattern(const QString &pattern);

private:
    struct Part
    {
        QString literal;
        int group = -1;
    };
    QList<Part> parseReplacement(const QString &replacement) const;
    QString expand(const QList<Part> &parts, const SearchMatch &match) const;

    SearchMatch findForward(QStringView text, qsizetype from, qsizetype limit, bool trusted) const;
    // `window`: how far before `from` to look first for a match start.
    SearchMatch findBackward(QStringView text, qsizetype from, qsizetype limit, bool trusted,
                             qsizetype window = 1024) const;
    SearchMatch matchAt(QStringView text, qsizetype pos, bool anchored, bool trusted) const;
    bool wordsOk(QStringView text, qsizetype start, qsizetype end) const;

    QString m_what;
    SearchOptions m_options;
    QRegularExpression m_re;
    bool m_valid = false;
    QString m_error;
};

} // namespace scrivlet
