/*
 * Implements the single-pass text routines declared in the header. Several of them filter or
 * rewrite UTF-16 code units through the local Writer, which allocates once at the input's size and
 * trims at the end. Any routine using it must therefore never emit more units than it reads. The
 * two tag routines share splitTags, and DecodeEntities walks the text once with startsWithAt and
 * three pattern tables. ReverseText and AntiSpamEncode build an ordinary QString instead, and the
 * Latin case routines change a copy in place.
 */
#include "StringRoutines.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace scrivlet {

namespace {

// Writes into a QString of a known upper size and trims it at the end; the routines below never
// grow their text, so one allocation does.
class Writer
{
public:
    // The buffer is left uninitialised; take() cuts it to what was written, so no unwritten unit
    // is ever returned.
    explicit Writer(qsizetype capacity)
        : m_out(capacity, Qt::Uninitialized), m_at(reinterpret_cast<char16_t *>(m_out.data()))
    {
    }
    // There is no bounds check: the caller keeps the total written within the capacity given to
    // the constructor.
    void put(char16_t ch) { *m_at++ = ch; }
    void put(QStringView part)
    {
        std::copy(part.utf16(), part.utf16() + part.size(), m_at);
        m_at += part.size();
    }
    // The length kept is the distance from the buffer start to m_at. After the move the Writer
    // must not be used again.
    QString take()
    {
        m_out.truncate(m_at - reinterpret_cast<const char16_t *>(m_out.constData()));
        return std::move(m_out);
    }

private:
    QString m_out;
    char16_t *m_at;
};

// keep decides per UTF-16 unit. The two predicates below drop only units at or below U+0020, never
// a surrogate half, so pairs stay whole.
template <typename Keep> QString filtered(QStringView text, Keep keep)
{
    Writer out(text.size());
    for (const QChar ch : text) {
        if (keep(ch.unicode()))
            out.put(ch.unicode());
    }
    return out.take();
}

// Both tag routines walk the same tags; `wantTags` picks which side of them is kept.
QString splitTags(QStringView text, bool wantTags)
{
    // Example: "a<b>c" gives "ac" without tags and "<b>" with them. An unclosed "<" takes the rest
    // of the text as its tag, so nothing after it is kept as plain text.
    Writer out(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'<', at);
        if (open < 0) {
            if (!wantTags)
                out.put(text.mid(at));
            break;
        }
        const qsizetype close = text.indexOf(u'>', open + 1);
        const qsizetype end = close < 0 ? text.size() : close + 1;
        if (wantTags)
            out.put(text.mid(open, end - open));
        else
            out.put(text.mid(at, open - at));
        at = end;
    }
    return out.take();
}

// The size test comes first, so mid() is never asked for more than the text holds.
bool startsWithAt(QStringView text, qsizetype at, QStringView what)
{
    return text.size() - at >= what.size() && text.mid(at, what.size()) == what;
}

} // namespace

QString RemoveSpaces(QStringView text)
{
    return filtered(text, [](char16_t ch) { return ch != u' '; });
}

QString CollapseSpaces(QStringView text)
{
    Writer out(text.size());
    // previous holds the last input character, not the last one written. So in "a   b" the second
    // and third blanks are both dropped, giving "a b".
    char16_t previous = 0;
    for (const QChar ch : text) {
        if (ch != u' ' || previous != u' ')
            out.put(ch.unicode());
        previous = ch.unicode();
    }
    return out.take();
}

QString RemoveControlChars(QStringView text)
{
    // Tab, line feed and carriage return are below 0x20 too, so they are removed as well.
    return filtered(text, [](char16_t ch) { return ch >= 0x20; });
}

QString ReverseText(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    // Filled from the end backwards: each input unit lands one place before the unit written
    // before it.
    char16_t *dst = reinterpret_cast<char16_t *>(out.data()) + text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A pair is copied in its own order into the two slots just before dst, so "x" followed by
        // a pair comes out as the pair, then "x". A lone surrogate moves like any other unit.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            dst -= 2;
            dst[0] = ch.unicode();
            dst[1] = text[++i].unicode();
        } else {
            *--dst = ch.unicode();
        }
    }
    return out;
}

QString StripTags(QStringView text)
{
    return splitTags(text, false);
}

QString CollectTags(QStringView text)
{
    return splitTags(text, true);
}

// One pass in place of the nine replacements. Every pattern starts with "&" or "%" and holds no
// other "&", ";" or "%", so occurrences never overlap and the replacements of one step cannot
// form the patterns of a later step - with one exception: the "&" that "&amp;" leaves behind
// meets whatever follows it when "&lt;", "&gt;" and "&quot;" come round.
QString DecodeEntities(QStringView text)
{
    struct Pattern
    {
        QStringView found;
        char16_t replacement;
    };
    // Tried at an "&" that does not begin "&amp;".
    static constexpr Pattern kAmpersand[] = {
        {u"&nbsp;", u' '}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}};
    // Tried right after an "&amp;", so "&amp;quot;" gives one quote. Anything else leaves a single
    // "&", and the scan goes on with the following characters as plain text.
    static constexpr Pattern kAfterAmp[] = {{u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}};
    static constexpr Pattern kPercent[] = {
        {u"%20", u' '}, {u"%5B", u'['}, {u"%5D", u']'}, {u"%26", u'&'}};

    // Every replacement is one unit standing for at least three, so the output never outgrows the
    // input and the Writer's capacity holds.
    Writer out(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto match = [&](const auto &patterns, qsizetype at) -> const Pattern * {
        for (const Pattern &p : patterns) {
            if (startsWithAt(text, at, p.found))
                return &p;
        }
        return nullptr;
    };
    while (i < n) {
        const char16_t ch = text[i].unicode();
        if (ch == u'&') {
            // A character written out here is never rescanned. So "%26lt;" gives "&lt;" and not
            // "<", because the "&" from "%26" is not looked at again.
            if (startsWithAt(text, i, u"&amp;")) {
                i += 5;
                if (const Pattern *p = match(kAfterAmp, i)) {
                    out.put(p->replacement);
                    i += p->found.size();
                } else {
                    out.put(u'&');
                }
                continue;
            }
            if (const Pattern *p = match(kAmpersand, i)) {
                out.put(p->replacement);
                i += p->found.size();
                continue;
            }
        } else if (ch == u'%') {
            if (const Pattern *p = match(kPercent, i)) {
                out.put(p->replacement);
                i += p->found.size();
                continue;
            }
        }
        out.put(ch);
        ++i;
    }
    return out.take();
}

QString StripHttpPrefix(QStringView text)
{
    if (text.startsWith(u"http://"))
        return text.mid(7).toString();
    return text.toString();
}

// Example: "a@b" gives "&#97;&#64;&#98;". Blanks, control characters and everything above U+007E,
// Cyrillic included, are left as they are.
QString AntiSpamEncode(QStringView text)
{
    QString out;
    out.reserve(text.size() * 5);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x21 && c <= 0x7E) {
            out += QLatin1String("&#");
            out += QString::number(c);
            out += u';';
        } else {
            out += ch;
        }
    }
    return out;
}

// Upper and lower ASCII letters are 0x20 apart: "a" (0x61) becomes "A" (0x41), and Cyrillic is
// outside the tested range.
QString ToUpperLatin(QStringView text)
{
    QString out = text.toString();
    for (QChar &ch : out) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - 0x20);
    }
    return out;
}

QString ToLowerLatin(QStringView text)
{
    QString out = text.toString();
    for (QChar &ch : out) {
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + 0x20);
    }
    return out;
}

// Below 0x80 only A..Z are lowered. Above it, QChar::toLower is applied only to characters that
// have a Windows-1251 byte, so "Д" (U+0414) becomes "д" (U+0434), while characters outside the
// code page stay.
QChar LowerCp1251(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? QChar(c + 0x20) : ch;
    // Every upper-case letter of the code page has its lower-case partner in it too.
    return TextCodec::cp1251Byte(c) >= 0 ? ch.toLower() : ch;
}

// Starts from the unit count and subtracts one for each low surrogate right after a high one.
// Example: "a" plus one emoji is 3 units and counts as 2; a lone surrogate counts as one.
qsizetype CharacterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    }
    return count;
}

} // namespace scrivlet
