#include "Extraction.h"

#include "StringRoutines.h"

#include <algorithm>
#include <array>

namespace scrivlet {

namespace {

// Attributes that would otherwise stand between "<a" and "href=" or between the address and
// the ">", as they read once quotes are gone and the text is lower-cased. Deleted in this
// order, every occurrence at a time, so a deletion may join the parts of a later fragment.
// (Carriage return and line feed belong to the list too, but are gone with the other control
// characters by the time it is applied.)
constexpr QLatin1String kNoiseWords[] = {
    QLatin1String("target=_new"),      QLatin1String("target=new"),
    QLatin1String("target=_blank"),    QLatin1String("target=blank"),
    QLatin1String("target=_parent"),   QLatin1String("target=parent"),
    QLatin1String("target=_self"),     QLatin1String("target=self"),
    QLatin1String("target=_top"),      QLatin1String("target=top"),
    QLatin1String("class=_copyright"), QLatin1String("class=copyright"),
    QLatin1String("class=_top"),       QLatin1String("class=top"),
    QLatin1String("class=_linkint"),   QLatin1String("class=linkint"),
    QLatin1String("class=_submenu"),   QLatin1String("class=submenu"),
};

// "-", ".", digits, "@", Latin letters and "_".
bool isAddressChar(QChar ch)
{
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> t{};
        for (char16_t c = u'0'; c <= u'9'; ++c)
            t[c] = true;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            t[c] = t[c + 0x20] = true;
        t[u'-'] = t[u'.'] = t[u'@'] = t[u'_'] = true;
        return t;
    }();
    return ch.unicode() < 128 && table[ch.unicode()];
}

bool isBracket(QChar ch)
{
    return ch == u'<' || ch == u'>';
}

// The noise fragments hold no bracket, so each occurrence lies inside one stretch between
// brackets, and deleting it changes nothing outside that stretch: the passes over the whole
// text do the same as the passes over each stretch. A stretch without any fragment stays as it
// is, and every fragment starts with "target=" or "class=", so only stretches where a fragment
// starts at one of those words get the passes.
void removeNoiseWords(QString &t)
{
    auto fragmentAt = [&t](qsizetype at) {
        const QStringView rest = QStringView(t).mid(at);
        return std::any_of(std::begin(kNoiseWords), std::end(kNoiseWords),
                           [rest](QLatin1String word) { return rest.startsWith(word); });
    };
    QString out;
    qsizetype copied = 0; // t before here is in out, or unchanged when out is empty
    qsizetype floor = 0;  // end of the last stretch looked at
    qsizetype from = 0;
    qsizetype nextTarget = -2;
    qsizetype nextClass = -2;
    for (;;) {
        if (nextTarget != -1 && nextTarget < from)
            nextTarget = t.indexOf(u"target=", from);
        if (nextClass != -1 && nextClass < from)
            nextClass = t.indexOf(u"class=", from);
        if (nextTarget < 0 && nextClass < 0)
            break;
        const qsizetype at = nextTarget < 0  ? nextClass
                             : nextClass < 0 ? nextTarget
                                             : std::min(nextTarget, nextClass);
        if (!fragmentAt(at)) {
            from = at + 1;
            continue;
        }
        qsizetype start = at;
        while (start > floor && !isBracket(t[start - 1]))
            --start;
        qsizetype end = at;
        while (end < t.size() && !isBracket(t[end]))
            ++end;
        QString stretch = t.mid(start, end - start);
        for (const QLatin1String word : kNoiseWords)
            stretch.remove(word);
        out += QStringView(t).mid(copied, start - copied);
        out += stretch;
        copied = end;
        floor = end;
        from = end;
    }
    if (copied > 0) {
        out += QStringView(t).mid(copied);
        t = std::move(out);
    }
}

template <typename Keep> void filterInPlace(QString &t, Keep keep)
{
    QChar *const begin = t.data();
    QChar *out = begin;
    for (const QChar *in = begin, *end = begin + t.size(); in != end; ++in) {
        if (keep(*in, out == begin ? QChar() : out[-1]))
            *out++ = *in;
    }
    t.truncate(out - begin);
}

// Calls `use` with each tag of the text as the link readers see it: no control characters, no
// quotes, lower case, no noise attributes. The readers take the collected tags as one text, but
// nothing they do reaches across a tag's end: a noise fragment or an opener holds no ">", blank
// runs end at the ">", and a tag is followed by the "<" of the next. So one tag at a time gives
// the same results without a copy of the page. `use` returns false to stop.
template <typename Use> void forEachCleanTag(QStringView text, Use use)
{
    QString tag;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'<', at);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'>', open + 1);
        at = close < 0 ? text.size() : close + 1;
        tag.resize(at - open);
        QChar *out = tag.data();
        for (const QChar ch : text.mid(open, at - open)) {
            const char16_t c = ch.unicode();
            if (c < 0x20 || c == u'"')
                continue;
            if (c >= 0x80)
                *out++ = LowerCp1251(ch);
            else
                *out++ = QChar(c >= u'A' && c <= u'Z' ? c + 0x20 : c);
        }
        tag.truncate(out - tag.constData());
        if (tag.contains(u'='))
            removeNoiseWords(tag);
        if (!use(tag))
            return;
    }
}

// Calls `take` with what stands between `opener` and the ">" that ends its tag (or the end of
// the text). A tag holds one opener at most that counts: the rest of the tag is dropped with it.
// Returns what `take` returned, true when there is no opener.
template <typename Take> bool forEachOpener(QStringView tag, QStringView opener, Take take)
{
    const qsizetype at = tag.indexOf(opener);
    if (at < 0)
        return true;
    const qsizetype valueStart = at + opener.size();
    qsizetype valueEnd = tag.indexOf(u'>', at + 1);
    if (valueEnd < 0)
        valueEnd = tag.size();
    return take(tag.mid(valueStart, valueEnd - valueStart));
}

QStringView trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

// First `count` characters, a surrogate pair counting as one.
QStringView leftCharacters(QStringView s, qsizetype count)
{
    qsizetype i = 0;
    for (qsizetype taken = 0; i < s.size() && taken < count; ++taken) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            i += 2;
        else
            ++i;
    }
    return s.left(i);
}

} // namespace

void ForEachLink(QStringView text, const ExtractionSink &take)
{
    auto value = [&take](QStringView v) {
        if (!v.isEmpty() && QStringView(u"#&+?@\\").contains(v.front()))
            return true;
        QStringView u = trimmed(v);
        for (qsizetype i = 0; i < u.size(); ++i) {
            if (u[i] == u'#' || u[i] == u' ') {
                u.truncate(i);
                break;
            }
        }
        if (u.startsWith(u"javascript:") || u.startsWith(u"mailto:"))
            return true;
        return take(u);
    };
    forEachCleanTag(text, [&value](QString &tag) {
        filterInPlace(tag, [](QChar ch, QChar previous) { return ch != u' ' || previous != u' '; });
        return forEachOpener(tag, u"<a href=", value);
    });
}

void ForEachMailtoAddress(QStringView text, const ExtractionSink &take)
{
    forEachCleanTag(text, [&take](QString &tag) {
        filterInPlace(tag, [](QChar ch, QChar) { return ch != u' '; });
        return forEachOpener(tag, u"<ahref=mailto:", take);
    });
}

// Each "@", taken in order, reaches left over the address characters before it and right over
// those after it (at most 255 characters in all, "@" signs included on the right). The "@"
// signs before it have been dropped by the time it is looked at, so its left part is the run
// of address characters before it without them. Runs, the next dot and the carried left part
// are kept as the scan moves on, so the text is read a bounded number of times.
void ForEachEmailAddress(QStringView text, const ExtractionSink &take)
{
    constexpr qsizetype kMaxCandidate = 255;
    const qsizetype n = text.size();

    QString carried; // the left part of the previous "@", when the run goes on past it
    bool carriedTooLong = false;
    qsizetype scanned = 0;  // just after the previous "@"
    qsizetype runEnd = -1;  // end of the run of address characters after the current "@"
    qsizetype nextDot = -1; // first "." after the current "@", n when there is none
    QString candidate;

    qsizetype at;
    while ((at = text.indexOf(u'@', scanned)) >= 0) {
        // Walk left over address characters, but never past the previous "@" and never further
        // than a candidate could reach: no "@" lies in between, so 255 of them are too many.
        const qsizetype limit = std::max(scanned, at - kMaxCandidate);
        qsizetype start = at;
        while (start > limit && isAddressChar(text[start - 1]))
            --start;
        QString left;
        bool leftTooLong = false;
        if (start > limit) {
            left = text.mid(start, at - start).toString();
        } else if (start == scanned) {
            // Address characters all the way back to the previous "@" (or the start).
            left = carried;
            left += text.mid(start, at - start);
            leftTooLong = carriedTooLong || left.size() > kMaxCandidate - 1;
        } else {
            leftTooLong = true;
        }

        if (!leftTooLong && !left.isEmpty()) {
            if (runEnd <= at) {
                runEnd = at + 1;
                while (runEnd < n && isAddressChar(text[runEnd]))
                    ++runEnd;
            }
            const qsizetype rightEnd = std::min(runEnd, at + kMaxCandidate - left.size());
            if (nextDot <= at) {
                nextDot = text.indexOf(u'.', at + 1);
                if (nextDot < 0)
                    nextDot = n;
            }
            // Something after the "@", and a dot before the candidate's last character.
            if (rightEnd > at + 1 && nextDot < rightEnd - 1) {
                candidate = left;
                candidate += text.mid(at, rightEnd - at);
                if (!take(candidate))
                    return;
            }
        }

        carried = leftTooLong ? QString() : left;
        carriedTooLong = leftTooLong;
        scanned = at + 1;
    }
}

namespace {

template <typename ForEach> QStringList collected(QStringView text, ForEach forEach)
{
    QStringList out;
    forEach(text, [&out](QStringView found) {
        out.append(found.toString());
        return true;
    });
    return out;
}

} // namespace

QStringList ExtractLinks(QStringView text)
{
    return collected(text, ForEachLink);
}

QStringList ExtractMailtoAddresses(QStringView text)
{
    return collected(text, ForEachMailtoAddress);
}

QStringList ExtractEmailAddresses(QStringView text)
{
    return collected(text, ForEachEmailAddress);
}

QString DomainZoneCode(QStringView selection)
{
    if (selection.isEmpty())
        return QStringLiteral("0");
    const QString stripped = StripHttpPrefix(selection);
    QStringView s = leftCharacters(stripped, 255);
    if (const qsizetype slash = s.indexOf(u'/'); slash >= 0)
        s.truncate(slash);
    // As for a file name's extension: the last of ".", "\" and ":" must be the dot.
    qsizetype last = s.size() - 1;
    while (last >= 0 && s[last] != u'.' && s[last] != u'\\' && s[last] != u':')
        --last;
    if (last < 0 || s[last] != u'.')
        return QStringLiteral("0");
    const QString zone = ToUpperLatin(s.mid(last + 1));
    for (const CountryZone &row : CountryZoneTable()) {
        if (row.code == zone)
            return row.code.toString();
    }
    return QStringLiteral("0");
}

QString CountryOfZone(QStringView code)
{
    const QString upper = ToUpperLatin(code);
    for (const CountryZone &row : CountryZoneTable()) {
        if (row.code == upper)
            return row.name.toString();
    }
    return QStringLiteral("0");
}

} // namespace scrivlet
