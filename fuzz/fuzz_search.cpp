// Search and replace on random expressions, options and texts. An input is four bytes of
// choices (bit 0 match case, 1 whole words, 2 expression, 3 upwards, 4 a selected scope; then
// the start offset and the scope's two ends), followed by the search text, a NUL, the
// replacement, a NUL and the text searched, all UTF-8. Finding never goes outside the text or
// against its direction, and "replace all" in one pass gives what replacing one match at a
// time gives.
#include "FuzzCheck.h"

#include "text/TextSearch.h"

using namespace scrivlet;

namespace {

// A match is replaced, then the next one looked for in the changed text: forward after the new
// text (one character further after an empty match), upwards before it, where a match may not
// reach into it. A scope ends where its end has moved to.
std::pair<QString, int> replacedOneAtATime(const TextSearch &s, QString text, qsizetype from,
                                           const QString &replacement, qsizetype scopeStart,
                                           qsizetype scopeEnd)
{
    const bool scoped = scopeEnd >= 0;
    int count = 0;
    qsizetype pos = from;
    qsizetype limit = scopeEnd;
    for (;;) {
        const SearchMatch m = s.find(text, pos, limit);
        if (!m.isValid() || (scoped && m.start < scopeStart))
            break;
        const QString with = s.replacementFor(m, replacement);
        text.replace(m.start, m.length(), with);
        ++count;
        if (s.options().backwards) {
            limit = m.start;
            pos = TextSearch::step(text, m.start, true);
            if (pos < 0)
                break;
        } else {
            if (scoped)
                limit += with.size() - m.length();
            pos = m.start + with.size() + (m.length() == 0 ? 1 : 0);
        }
    }
    return {text, count};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t choices = data[0];
    SearchOptions options;
    options.matchCase = choices & 1;
    options.wholeWords = choices & 2;
    options.regularExpressions = choices & 4;
    options.backwards = choices & 8;
    const bool scoped = choices & 16;

    const QByteArray rest = FuzzBytes(data + 4, size - 4);
    const qsizetype firstNul = rest.indexOf('\0');
    const qsizetype secondNul = firstNul < 0 ? -1 : rest.indexOf('\0', firstNul + 1);
    if (secondNul < 0)
        return 0;
    const QString what = QString::fromUtf8(rest.left(firstNul));
    const QString replacement = QString::fromUtf8(rest.mid(firstNul + 1, secondNul - firstNul - 1));
    // Short texts: the one-at-a-time run below searches from scratch after every replacement.
    const QString text = QString::fromUtf8(rest.mid(secondNul + 1)).left(64);
    const qsizetype from = data[1] % (text.size() + 2);
    const qsizetype scopeStart = scoped ? data[2] % (text.size() + 1) : 0;
    const qsizetype scopeEnd = scoped ? data[3] % (text.size() + 2) : -1;

    const TextSearch search(what, options);
    if (!search.isValid())
        return 0;

    for (const bool upwards : {false, true}) {
        SearchOptions o = options;
        o.backwards = upwards;
        const TextSearch s(what, o);
        for (const qsizetype limit : {qsizetype(-1), scopeEnd}) {
            const SearchMatch m = s.find(text, from, limit);
            if (!m.isValid())
                continue;
            const qsizetype end = limit < 0 ? text.size() : std::min(limit, text.size());
            FuzzCheck(m.start >= 0 && m.start <= m.end && m.end <= end, "a match lies in the text");
            FuzzCheck(upwards ? m.start <= from : m.start >= from,
                      "a match lies in the search direction");
            s.replacementFor(m, replacement);
        }
    }

    const ReplaceAllResult all = search.replaceAll(text, from, replacement, scopeStart, scopeEnd);
    FuzzCheck(all.count == 0 || (0 <= all.stretchStart && all.stretchStart <= all.stretchEnd &&
                                 all.stretchEnd <= text.size()),
              "the replaced stretch lies in the text");
    const QString onePass = text.left(all.stretchStart) + all.replaced + text.mid(all.stretchEnd);
    const auto [slow, count] =
        replacedOneAtATime(search, text, from, replacement, scopeStart, scopeEnd);
    // Where an upward search starts depends on the engine for \G and backtracking verbs, and a
    // run shows a search at most 256 characters of new text behind it.
    const bool comparable = !what.contains(QLatin1String("\\G")) &&
                            !what.contains(QLatin1String("(*")) && slow.size() <= 256;
    if (comparable) {
        FuzzCheck(onePass == slow, "replace all gives what one replacement at a time gives");
        FuzzCheck(all.count == count, "replace all counts each replacement");
    }
    return 0;
}
