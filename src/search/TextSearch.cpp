/*
 * Finds plain text or a regular expression in a QStringView, forwards or backwards, optionally
 * only within a limit and only as whole words, and builds replacement text, with group references
 * for expressions. A TextSearch is built once from the text and options: the constructor
 * translates quoted literals in the pattern and records whether it is valid, and find, replaceAll
 * and replacementsForAll return nothing while it is not. find chooses findForward or findBackward,
 * and both go through matchAt and wordsOk. replacementsForAll collects every match with its
 * replacement, and replaceAll splices them into one string covering the first match to the last.
 * SearchStartOffset decides where a repeated search begins so that it moves past the previous
 * match.
 */
#include "TextSearch.h"

#include "documents/WordChars.h"

#include <algorithm>

namespace scrivlet {

namespace {

// True when pos is the low half of a surrogate pair, where a position would split one character;
// position 0 and positions at or past the end never count.
bool insidePair(QStringView text, qsizetype pos)
{
    return pos > 0 && pos < text.size() && text[pos].isLowSurrogate() &&
           text[pos - 1].isHighSurrogate();
}

} // namespace

// Only ASCII A to Z are folded, by adding 32 (so 'Q' becomes 'q'); every other character, Cyrillic
// included, must match exactly, and strings of different lengths never match.
bool SameIgnoringLatinCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a[i].unicode()) != fold(b[i].unicode()))
            return false;
    }
    return true;
}

// With a selected scope the search begins at the selection's end going back or its start going
// forward; otherwise at the selection start, or at the last character or 0 when searching from the
// entire origin.
qsizetype SearchStartOffset(const SearchStart &in, const SearchOptions &options)
{
    const bool back = options.backwards;
    qsizetype from = 0;
    if (in.selectedScope)
        from = back ? in.selectionEnd : in.selectionStart;
    else if (!in.entireOrigin)
        from = in.selectionStart;
    else
        from = back ? std::max<qsizetype>(0, in.textLength - 1) : 0;

    // If the selection still holds the last found text, compared by the search's own case rule,
    // the start moves one unit in the search direction: a match selected at 10..15 going forward
    // gives 11, so the same match is not returned again.
    bool again = false;
    if (!in.lastFound.isEmpty()) {
        again = options.matchCase ? in.selectionText == in.lastFound
                                  : SameIgnoringLatinCase(in.selectionText, in.lastFound);
    } else if (in.lastEmptyMatchAt >= 0) {
        // An empty match would be found again at the same place for ever.
        again = in.selectionStart == in.selectionEnd && in.selectionStart == in.lastEmptyMatchAt;
    }
    if (again)
        from += back ? -1 : 1;
    return from;
}

TextSearch::TextSearch(const QString &what, const SearchOptions &options)
    : m_what(what), m_options(options)
{
    // An empty pattern leaves m_valid false, so every search and replace with it finds nothing.
    if (what.isEmpty())
        return;
    if (!options.regularExpressions) {
        m_valid = true;
        return;
    }
    // MultilineOption lets ^ and $ match at every line break; case is ignored only when matchCase
    // is off.
    QRegularExpression::PatternOptions po =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        po |= QRegularExpression::CaseInsensitiveOption;
    // The pattern goes through translatePattern first; on failure m_error keeps the message from
    // QRegularExpression for the caller to show.
    m_re = QRegularExpression(translatePattern(what), po);
    m_valid = m_re.isValid();
    if (m_valid)
        m_re.optimize();
    else
        m_error = m_re.errorString();
}

// Moves one UTF-16 unit in the given direction and jumps over the low half of a surrogate pair, so
// the result never splits a character; stepping back from 0 gives -1, which ends the callers'
// loops.
qsizetype TextSearch::step(QStringView text, qsizetype pos, bool backwards)
{
    if (backwards) {
        qsizetype p = pos - 1;
        if (insidePair(text, p))
            --p;
        return p;
    }
    qsizetype p = pos + 1;
    if (insidePair(text, p))
        ++p;
    return p;
}

QString TextSearch::translatePattern(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size() + 8);
    const qsizetype n = pattern.size();
    bool inClass = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        // An escape is copied as a pair so that the escaped character is never taken as a quote or
        // a bracket.
        if (c == u'\\' && i + 1 < n) {
            out += c;
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (inClass) {
            if (c == u']')
                inClass = false;
            out += c;
            ++i;
            continue;
        }
        if (c == u'[') {
            // A "]" right after "[" or "[^" belongs to the class.
            inClass = true;
            out += c;
            ++i;
            if (i < n && pattern[i] == u'^')
                out += pattern[i++];
            if (i < n && pattern[i] == u']')
                out += pattern[i++];
            continue;
        }
        if (c == u'"') {
            QString literal;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (pattern[j] == u'\\' && j + 1 < n &&
                    (pattern[j + 1] == u'"' || pattern[j + 1] == u'\\')) {
                    literal += pattern[j + 1];
                    j += 2;
                    continue;
                }
                if (pattern[j] == u'"') {
                    closed = true;
                    break;
                }
                literal += pattern[j++];
            }
            if (closed) {
                out += QStringLiteral("(?:") + QRegularExpression::escape(literal) + u')';
                i = j + 1;
                continue;
            }
            // A lone quote is just a quote.
        }
        out += c;
        ++i;
    }
    return out;
}

// With whole words on, a match fails if a word character lies just before its start or at its end;
// IsWordCharAt decides what a word character is.
bool TextSearch::wordsOk(QStringView text, qsizetype start, qsizetype end) const
{
    if (!m_options.wholeWords)
        return true;
    if (start > 0 && IsWordCharAt(text, start - 1))
        return false;
    return end >= text.size() || !IsWordCharAt(text, end);
}

// Returns the first match at or after pos, or only one starting exactly at pos when anchored; the
// result is invalid when there is none or pos is outside 0..size. For expressions all captured
// groups are kept for the replacement.
SearchMatch TextSearch::matchAt(QStringView text, qsizetype pos, bool anchored, bool trusted) const
{
    SearchMatch m;
    if (pos < 0 || pos > text.size())
        return m;
    if (!m_options.regularExpressions) {
        const Qt::CaseSensitivity cs =
            m_options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const qsizetype at = anchored ? (text.mid(pos).startsWith(m_what, cs) ? pos : -1)
                                      : text.indexOf(m_what, pos, cs);
        if (at >= 0) {
            m.start = at;
            m.end = at + m_what.size();
        }
        return m;
    }
    QRegularExpression::MatchOptions mo = QRegularExpression::NoMatchOption;
    if (anchored)
        mo |= QRegularExpression::AnchorAtOffsetMatchOption;
    // The validity of the text was checked once by the caller: checking it again at every
    // match would make a run over a long text quadratic.
    if (trusted)
        mo |= QRegularExpression::DontCheckSubjectStringMatchOption;
    const QRegularExpressionMatch rm = m_re.match(text, pos, QRegularExpression::NormalMatch, mo);
    if (rm.hasMatch()) {
        m.start = rm.capturedStart(0);
        m.end = rm.capturedEnd(0);
        m.groups = rm.capturedTexts();
    }
    return m;
}

// Matches must lie within the first limit characters. A match rejected by wordsOk makes the search
// resume one character past its start rather than its end, so overlapping candidates are still
// tried; wordsOk looks at the whole text, so a character just past limit still counts as a
// neighbour.
SearchMatch TextSearch::findForward(QStringView text, qsizetype from, qsizetype limit,
                                    bool trusted) const
{
    const QStringView subject = text.left(limit);
    qsizetype pos = std::max<qsizetype>(from, 0);
    if (insidePair(text, pos))
        ++pos;
    while (pos <= subject.size()) {
        const SearchMatch m = matchAt(subject, pos, false, trusted);
        if (!m.isValid())
            return {};
        if (wordsOk(text, m.start, m.end))
            return m;
        pos = step(text, m.start, false);
    }
    return {};
}

SearchMatch TextSearch::findBackward(QStringView text, qsizetype from, qsizetype limit,
                                     bool trusted) const
{
    const QStringView subject = text.left(limit);
    // Only matches starting no later than from and ending within limit are accepted.
    from = std::min(from, subject.size());
    if (from < 0)
        return {};
    if (!m_options.regularExpressions) {
        const Qt::CaseSensitivity cs =
            m_options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // For plain text, lastIndexOf starts at most at size minus length so the match fits before
        // limit; a candidate rejected by wordsOk makes the search go on from the position before
        // it.
        qsizetype pos = std::min(from, subject.size() - m_what.size());
        while (pos >= 0) {
            const qsizetype at = subject.lastIndexOf(m_what, pos, cs);
            if (at < 0)
                return {};
            if (wordsOk(text, at, at + m_what.size()))
                return {at, at + m_what.size(), {}};
            pos = at - 1;
        }
        return {};
    }
    // An expression cannot be run backwards: look for match starts in a stretch before
    // `from`, and widen the stretch until one turns up.
    qsizetype window = 1024;
    // Each pass scans the window before from and keeps the last acceptable start at or before
    // from. The window grows from 1024 to 4096 and so on: with from 5000, lo is 3976 and then 0,
    // and the search stops once lo reaches 0.
    for (;;) {
        qsizetype lo = std::max<qsizetype>(0, from - window);
        if (insidePair(text, lo))
            --lo;
        SearchMatch best;
        qsizetype pos = lo;
        while (pos <= from) {
            SearchMatch m = matchAt(subject, pos, false, trusted);
            if (!m.isValid() || m.start > from)
                break;
            // Every start counts, not only those after the previous match's end.
            pos = step(text, m.start, false);
            if (wordsOk(text, m.start, m.end))
                best = std::move(m);
        }
        if (best.isValid())
            return best;
        if (lo == 0)
            return {};
        window *= 4;
    }
}

// A limit below 0 or past the end means the whole text; the text's UTF-16 validity is checked once
// here rather than at every match.
SearchMatch TextSearch::find(QStringView text, qsizetype from, qsizetype limit) const
{
    if (!m_valid)
        return {};
    if (limit < 0 || limit > text.size())
        limit = text.size();
    const bool trusted = text.isValidUtf16();
    return m_options.backwards ? findBackward(text, from, limit, trusted)
                               : findForward(text, from, limit, trusted);
}

// Splits the replacement into literal runs and group numbers: \n, \t and \r give control
// characters; \d and $d name a one-digit group; ${12} names any group; any other escaped character
// stands for itself. "a$1\tb" gives "a", group 1, then a tab and "b". A trailing lone backslash,
// and ${ without a number, stay literal.
QList<TextSearch::Part> TextSearch::parseReplacement(const QString &replacement) const
{
    QList<Part> parts;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty()) {
            parts.append({literal, -1});
            literal.clear();
        }
    };
    const qsizetype n = replacement.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = replacement[i];
        const QChar next = i + 1 < n ? replacement[i + 1] : QChar();
        if (c == u'\\' && i + 1 < n) {
            ++i;
            if (next.isDigit() && next.unicode() < 128) {
                flush();
                parts.append({{}, next.unicode() - u'0'});
            } else if (next == u'n') {
                literal += u'\n';
            } else if (next == u't') {
                literal += u'\t';
            } else if (next == u'r') {
                literal += u'\r';
            } else {
                literal += next;
            }
            continue;
        }
        if (c == u'$' && next.isDigit() && next.unicode() < 128) {
            flush();
            parts.append({{}, next.unicode() - u'0'});
            ++i;
            continue;
        }
        if (c == u'$' && next == u'{') {
            const qsizetype close = replacement.indexOf(u'}', i + 2);
            bool ok = false;
            const int group =
                close > 0 ? QStringView(replacement).mid(i + 2, close - i - 2).toInt(&ok) : -1;
            if (ok && group >= 0) {
                flush();
                parts.append({{}, group});
                i = close;
                continue;
            }
        }
        literal += c;
    }
    flush();
    return parts;
}

// A group number beyond the match's captured groups adds nothing.
QString TextSearch::expand(const QList<Part> &parts, const SearchMatch &match) const
{
    QString out;
    for (const Part &p : parts) {
        if (p.group < 0)
            out += p.literal;
        else if (p.group < match.groups.size())
            out += match.groups[p.group];
    }
    return out;
}

// Plain-text searches use the replacement as it stands, with no $ or backslash handling.
QString TextSearch::replacementFor(const SearchMatch &match, const QString &replacement) const
{
    if (!m_options.regularExpressions)
        return replacement;
    return expand(parseReplacement(replacement), match);
}

// Collects each match from from to the end, or back to 0 when searching backwards, with its
// replacement, and returns them in text order. A scopeEnd below 0 means no scope; with one,
// matches must end by scopeEnd and the run stops at the first match starting before scopeStart.
QList<Replacement> TextSearch::replacementsForAll(QStringView text, qsizetype from,
                                                  const QString &replacement, qsizetype scopeStart,
                                                  qsizetype scopeEnd) const
{
    QList<Replacement> out;
    if (!m_valid)
        return out;
    const bool trusted = text.isValidUtf16();
    const bool regex = m_options.regularExpressions;
    const QList<Part> parts = regex ? parseReplacement(replacement) : QList<Part>();
    const bool scoped = scopeEnd >= 0;
    const qsizetype end = scoped ? std::min(scopeEnd, text.size()) : text.size();
    auto add = [&](SearchMatch &&m) {
        QString with = regex ? expand(parts, m) : replacement;
        m.groups = QStringList(); // not needed any more; 100,000 lists add up
        out.append({std::move(m), std::move(with)});
    };

    if (!m_options.backwards) {
        qsizetype pos = from;
        while (pos <= end) {
            SearchMatch m = findForward(text, pos, end, trusted);
            if (!m.isValid() || (scoped && m.start < scopeStart))
                break;
            // After an empty match the search moves one character on, or it would find the same
            // match for ever; otherwise it continues at the match's end so matches never overlap.
            pos = m.end > m.start ? m.end : step(text, m.end, false);
            add(std::move(m));
        }
    } else {
        qsizetype limit = end;
        qsizetype pos = from;
        while (pos >= 0) {
            SearchMatch m = findBackward(text, pos, limit, trusted);
            if (!m.isValid() || (scoped && m.start < scopeStart))
                break;
            // Going back, the next match must end by this one's start so they do not overlap; the
            // list is reversed at the end into text order.
            limit = m.start;
            pos = step(text, m.start, true);
            add(std::move(m));
        }
        std::reverse(out.begin(), out.end());
    }
    return out;
}

// Builds one string that replaces the stretch from the first match's start to the last match's
// end, copying the text between matches. For "a1b22c" with \d+ and "#", the stretch is 1..5 and
// the result is "#b#". lastMatch is the match found last in the search direction; lastInsertStart
// and lastInsertEnd, here 3..4, locate its replacement in the changed text.
ReplaceAllResult TextSearch::replaceAll(QStringView text, qsizetype from,
                                        const QString &replacement, qsizetype scopeStart,
                                        qsizetype scopeEnd) const
{
    ReplaceAllResult r;
    const QList<Replacement> all =
        replacementsForAll(text, from, replacement, scopeStart, scopeEnd);
    if (all.isEmpty())
        return r;
    r.count = static_cast<int>(all.size());
    const qsizetype lastIndex = m_options.backwards ? 0 : all.size() - 1;
    r.lastMatch = all[lastIndex].match;
    r.lastMatchText = text.mid(r.lastMatch.start, r.lastMatch.length()).toString();
    r.stretchStart = all.first().match.start;
    r.stretchEnd = all.last().match.end;
    r.replaced.reserve(r.stretchEnd - r.stretchStart);
    qsizetype copied = r.stretchStart;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const SearchMatch &m = all[i].match;
        r.replaced += text.mid(copied, m.start - copied);
        const qsizetype insertAt = r.replaced.size();
        r.replaced += all[i].text;
        if (i == lastIndex) {
            r.lastInsertStart = r.stretchStart + insertAt;
            r.lastInsertEnd = r.stretchStart + r.replaced.size();
        }
        copied = m.end;
    }
    return r;
}

} // namespace scrivlet
