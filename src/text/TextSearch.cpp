#include "text/TextSearch.h"

#include "text/WordChars.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace scrivlet {

namespace {

bool insidePair(QStringView text, qsizetype pos)
{
    return pos > 0 && pos < text.size() && text[pos].isLowSurrogate() &&
           text[pos - 1].isHighSurrogate();
}

// Whether an expression may look at the text before the place a match is tried: "^", "\b",
// "\B", "\A" or a look-behind. Told from the text of the expression, erring towards yes.
bool looksBehind(QStringView p)
{
    bool classOpened = false; // the character before was a "[" that opens a class
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QStringView rest = p.mid(i);
        const bool afterOpen = classOpened;
        classOpened = false;
        if (p[i] == u'\\') {
            // \Q...\E hides what it holds from this reading.
            if (i + 1 < p.size() && QStringView(u"bBAQ").contains(p[i + 1]))
                return true;
            ++i;
        } else if (p[i] == u'[') {
            classOpened = true;
        } else if (p[i] == u'^') {
            if (!afterOpen)
                return true; // "[^" only negates a class
        } else if (rest.startsWith(u"(?<=") || rest.startsWith(u"(?<!") || rest.startsWith(u"(*")) {
            return true;
        } else if (rest.startsWith(u"(?")) {
            // Inline options: in extended mode "#" starts a comment this reading cannot see.
            for (qsizetype j = 2; j < rest.size() && (rest[j].isLetter() || rest[j] == u'-'); ++j) {
                if (rest[j] == u'x')
                    return true;
            }
        }
    }
    return false;
}

// How much of the new text a replace-all run shows a search outside its match.
constexpr qsizetype kContext = 256;

// The text of a replace-all run as a run of single replacements would show it to its next
// search, without building it: the old text, copied once with room on both sides. Forward, the
// new text's last characters are kept just before the old offset the run goes on from, so a
// search from there sees them behind it; upwards, the new text's first characters after the
// place the run goes on from are kept there. Everything beyond, in the direction of the run, is
// the old text anyway. Each replacement moves at most kContext characters. Offsets stay those
// of the old text: view offset + base() = old offset.
class ChangingText
{
public:
    // A run upwards starts at `limit`: the text from there on stays as it is.
    ChangingText(QStringView text, bool backwards, qsizetype limit) : m_size(text.size())
    {
        m_work.reserve(text.size() + 2 * kContext + 1);
        m_work += QString(kContext, QChar(0));
        m_work += text;
        m_work += QString(kContext + 1, QChar(0)); // a NUL stands for the end of the text
        m_data = m_work.data();
        if (backwards) {
            m_at = limit;
            m_newLength = m_size - limit;
            m_known = std::min(m_newLength, kContext);
        }
    }

    QStringView forwardView() const
    {
        const qsizetype start = kContext + m_at - m_known;
        return QStringView(m_work).mid(start, kContext + m_size - start);
    }
    qsizetype base() const { return m_at - m_known; }
    QStringView backwardView() const { return QStringView(m_work).mid(kContext); }

    // Forward: old [start, end) gave way to `with`.
    void replacedForward(qsizetype start, qsizetype end, QStringView with)
    {
        // The new text up to `start` lies in the work text up to there.
        const qsizetype before = std::min(m_known + (start - m_at), kContext);
        const QStringView put = lastChars(with, kContext);
        qsizetype keep = std::min(before, kContext - put.size());
        if (keep > 0 && m_data[kContext + start - keep].isLowSurrogate())
            --keep; // never a half pair at the edge
        const qsizetype putAt = kContext + end - put.size();
        std::memmove(m_data + putAt - keep, m_data + kContext + start - keep,
                     size_t(keep) * sizeof(QChar));
        std::copy(put.begin(), put.end(), m_data + putAt);
        m_known = keep + put.size();
        m_at = end;
    }

    // Upwards: old [start, end) gave way to `with`.
    void replacedBackward(qsizetype start, qsizetype end, QStringView with)
    {
        // The new text after `end` lies in the work text from there on.
        const qsizetype after = std::min(m_known + (m_at - end), kContext);
        const qsizetype afterLength = m_newLength + (m_at - end);
        const QStringView put = firstChars(with, kContext);
        qsizetype keep = std::min(after, kContext - put.size());
        if (keep > 0 && keep < afterLength && m_data[kContext + end + keep - 1].isHighSurrogate())
            --keep;
        const qsizetype putAt = kContext + start;
        std::memmove(m_data + putAt + put.size(), m_data + kContext + end,
                     size_t(keep) * sizeof(QChar));
        std::copy(put.begin(), put.end(), m_data + putAt);
        m_newLength = with.size() + afterLength;
        m_known = put.size() + keep;
        if (m_known == m_newLength)
            m_data[putAt + m_known] = QChar(0);
        m_at = start;
    }

private:
    static QStringView lastChars(QStringView s, qsizetype count)
    {
        if (s.size() <= count)
            return s;
        qsizetype from = s.size() - count;
        if (insidePair(s, from))
            ++from;
        return s.mid(from);
    }
    static QStringView firstChars(QStringView s, qsizetype count)
    {
        if (s.size() <= count)
            return s;
        qsizetype n = count;
        if (insidePair(s, n))
            --n;
        return s.left(n);
    }

    QString m_work;
    QChar *m_data = nullptr;
    qsizetype m_size;
    // The old offset up to which (upwards: from which) the new text is known, how many of its
    // characters next to there the work text holds, and (upwards) its length from there on.
    qsizetype m_at = 0;
    qsizetype m_known = 0;
    qsizetype m_newLength = 0;
};

} // namespace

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
    if (what.isEmpty())
        return;
    if (!options.regularExpressions) {
        m_valid = true;
        return;
    }
    QRegularExpression::PatternOptions po =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        po |= QRegularExpression::CaseInsensitiveOption;
    m_re = QRegularExpression(translatePattern(what), po);
    m_valid = m_re.isValid();
    if (m_valid)
        m_re.optimize();
    else
        m_error = m_re.errorString();
}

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

bool TextSearch::wordsOk(QStringView text, qsizetype start, qsizetype end) const
{
    if (!m_options.wholeWords)
        return true;
    if (start > 0 && IsWordCharAt(text, start - 1))
        return false;
    return end >= text.size() || !IsWordCharAt(text, end);
}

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
                                     bool trusted, qsizetype window) const
{
    const QStringView subject = text.left(limit);
    from = std::min(from, subject.size());
    if (from < 0)
        return {};
    if (!m_options.regularExpressions) {
        const Qt::CaseSensitivity cs =
            m_options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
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
    window = std::max<qsizetype>(window, 1);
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

SearchMatch TextSearch::find(QStringView text, qsizetype from, qsizetype limit) const
{
    if (!m_valid)
        return {};
    if (limit < 0 || limit > text.size())
        limit = text.size();
    // Half a pair is no character: the engine would read its other half past the limit.
    if (insidePair(text, limit))
        --limit;
    const bool trusted = text.isValidUtf16();
    return m_options.backwards ? findBackward(text, from, limit, trusted)
                               : findForward(text, from, limit, trusted);
}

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

QString TextSearch::replacementFor(const SearchMatch &match, const QString &replacement) const
{
    if (!m_options.regularExpressions)
        return replacement;
    return expand(parseReplacement(replacement), match);
}

QList<Replacement> TextSearch::replacementsForAll(QStringView text, qsizetype from,
                                                  const QString &replacement, qsizetype scopeStart,
                                                  qsizetype scopeEnd) const
{
    QList<Replacement> out;
    if (!m_valid)
        return out;
    const bool regex = m_options.regularExpressions;
    const bool backwards = m_options.backwards;
    // The pieces of a new text are valid when the text and the replacement are.
    const bool trusted = text.isValidUtf16() && replacement.isValidUtf16();
    const QList<Part> parts = regex ? parseReplacement(replacement) : QList<Part>();
    const bool scoped = scopeEnd >= 0;
    qsizetype end = scoped ? std::min(scopeEnd, text.size()) : text.size();
    if (insidePair(text, end))
        --end; // as in find()
    // What a search looks at besides its match: forward, an expression may look behind it and
    // whole words look at the character before; upwards, whole words look at the one after.
    std::optional<ChangingText> changing;
    if (m_options.wholeWords || (regex && !backwards && looksBehind(m_re.pattern())))
        changing.emplace(text, backwards, end);
    auto add = [&](SearchMatch &&m) -> const QString & {
        QString with = regex ? expand(parts, m) : replacement;
        m.groups = QStringList(); // not needed any more; 100,000 lists add up
        out.append({std::move(m), std::move(with)});
        return out.constLast().text;
    };

    if (!backwards) {
        qsizetype pos = from;
        while (pos <= end) {
            const QStringView view = changing ? changing->forwardView() : text;
            const qsizetype base = changing ? changing->base() : 0;
            SearchMatch m = findForward(view, pos - base, end - base, trusted);
            if (!m.isValid())
                break;
            m.start += base;
            m.end += base;
            if (scoped && m.start < scopeStart)
                break;
            pos = m.end > m.start ? m.end : step(text, m.end, false);
            const qsizetype start = m.start;
            const qsizetype stop = m.end;
            const QString &with = add(std::move(m));
            if (changing)
                changing->replacedForward(start, stop, with);
        }
    } else {
        // Look first as far back as the last match lay before its search began: dense matches
        // are found in a short stretch, sparse ones after a few widenings.
        qsizetype window = 1024;
        qsizetype limit = end;
        qsizetype pos = from;
        while (pos >= 0) {
            const QStringView view = changing ? changing->backwardView() : text;
            SearchMatch m = findBackward(view, pos, limit, trusted, window);
            if (!m.isValid() || (scoped && m.start < scopeStart))
                break;
            window = 2 * (std::min(pos, limit) - m.start) + 2;
            limit = m.start;
            pos = step(text, m.start, true);
            const qsizetype start = m.start;
            const qsizetype stop = m.end;
            const QString &with = add(std::move(m));
            if (changing)
                changing->replacedBackward(start, stop, with);
        }
        std::reverse(out.begin(), out.end());
    }
    return out;
}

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
