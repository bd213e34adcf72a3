// The single-pass routines against the plain "while the text contains ..." algorithms they
// replace, on seeded random texts full of brackets, quotes, "@", entities and noise attributes.
// The literal versions are quadratic and live here only.
#include "RoutinesTestSupport.h"

#include "platform/TextCodec.h"
#include "texttools/Extraction.h"
#include "texttools/StringRoutines.h"

#include <gtest/gtest.h>

#include <random>

using namespace scrivlet;

namespace literal {

// Address characters are ASCII digits and letters plus "-", ".", "@" and "_"; Cyrillic or any
// other character ends an address.
bool isAddressChar(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           c == u'-' || c == u'.' || c == u'@' || c == u'_';
}

// While the text contains a "<", delete the first one up to and including the next ">".
QString stripOrCollect(QString t, bool collect)
{
    QString collected;
    while (t.contains(u'<')) {
        const qsizetype open = t.indexOf(u'<');
        const qsizetype close = t.indexOf(u'>', open + 1);
        // An unclosed "<" takes the rest of the text, so the loop ends after it.
        const qsizetype length = close < 0 ? t.size() - open : close - open + 1;
        collected += t.mid(open, length);
        t.remove(open, length);
    }
    // With collect set, the result is the removed tags joined in order; otherwise it is the text
    // left between them.
    return collect ? collected : t;
}

QString collapseSpaces(QString t)
{
    // Each pass deletes one blank of the first pair, so a run of n blanks needs n - 1 passes to
    // become one.
    while (t.contains(u"  "))
        t.remove(t.indexOf(u"  "), 1);
    return t;
}

QString decodeEntities(QString t)
{
    const std::pair<const char16_t *, const char16_t *> table[] = {
        {u"&nbsp;", u" "}, {u"&amp;", u"&"}, {u"&lt;", u"<"}, {u"&gt;", u">"}, {u"&quot;", u"\""},
        {u"%20", u" "},    {u"%5B", u"["},   {u"%5D", u"]"},  {u"%26", u"&"}};
    // Each pair is replaced over the whole text once, in table order, so a replacement can form a
    // later entry: "&amp;lt;" becomes "&lt;" at the second pair and "<" at the third.
    for (const auto &[found, replacement] : table)
        t.replace(QString::fromUtf16(found), QString::fromUtf16(replacement));
    return t;
}

QString lower(const QString &s)
{
    QString out;
    // Only characters that have a Windows-1251 byte are lowered; others, such as "Ω", stay as they
    // are.
    for (const QChar ch : s)
        out += TextCodec::cp1251Byte(ch.unicode()) >= 0 ? ch.toLower() : ch;
    return out;
}

QString withoutNoise(QString t)
{
    t.remove(u'"');
    // Each word is deleted once over, in list order. A word that a deletion forms again from words
    // already handled stays in the text.
    for (const char *word : {"\r", "\n", "target=_new", "target=new", "target=_blank",
                             "target=blank", "target=_parent", "target=parent", "target=_self",
                             "target=self", "target=_top", "target=top", "class=_copyright",
                             "class=copyright", "class=_top", "class=top", "class=_linkint",
                             "class=linkint", "class=_submenu", "class=submenu"})
        t.replace(QString::fromLatin1(word), QString());
    return t;
}

QString withoutControlChars(const QString &s)
{
    QString out;
    for (const QChar ch : s) {
        if (ch.unicode() >= 0x20)
            out += ch;
    }
    return out;
}

QStringList links(const QString &text)
{
    // First the tags alone are kept, then control characters go, then the text is lowered, noise
    // words are deleted and blanks are collapsed, in that order.
    QString t = stripOrCollect(text, true);
    t = withoutControlChars(t);
    t = collapseSpaces(withoutNoise(lower(t)));
    QStringList found;
    const QString opener = QStringLiteral("<a href=");
    // Each pass takes the first opener left and deletes its whole tag, so links come out in their
    // order of appearance.
    while (t.contains(opener)) {
        const qsizetype p = t.indexOf(opener);
        const qsizetype close = t.indexOf(u'>', p + 1);
        const qsizetype tagLength = close < 0 ? t.size() - p : close - p + 1;
        const qsizetype v = p + opener.size();
        // A target starting with "#", "&", "+", "?", "@" or a backslash is dropped along with its
        // tag.
        if (v < t.size() && QStringLiteral("#&+?@\\").contains(t[v])) {
            t.remove(p, tagLength);
            continue;
        }
        // The value runs to ">" or to the end, loses characters up to U+0020 at both ends and is
        // cut at its first "#" or blank: "dir/page.html#part title=x" gives "dir/page.html".
        QString u = t.mid(v, (close < 0 ? t.size() : close) - v);
        while (!u.isEmpty() && u.front().unicode() <= 0x20)
            u.remove(0, 1);
        while (!u.isEmpty() && u.back().unicode() <= 0x20)
            u.chop(1);
        qsizetype cut = u.size();
        if (u.contains(u'#'))
            cut = std::min(cut, u.indexOf(u'#'));
        if (u.contains(u' '))
            cut = std::min(cut, u.indexOf(u' '));
        u.truncate(cut);
        if (!u.startsWith(u"javascript:") && !u.startsWith(u"mailto:"))
            found << u;
        t.remove(p, tagLength);
    }
    return found;
}

QStringList mailto(const QString &text)
{
    // Every blank is removed, so "<a href = mailto:" meets the opener "<ahref=mailto:"; the value
    // starts after the opener's 14 characters.
    QString t = lower(stripOrCollect(text, true));
    t = withoutNoise(withoutControlChars(t));
    t.remove(u' ');
    QStringList found;
    const QString opener = QStringLiteral("<ahref=mailto:");
    while (t.contains(opener)) {
        const qsizetype p = t.indexOf(opener);
        const qsizetype close = t.indexOf(u'>', p + 1);
        const qsizetype end = close < 0 ? t.size() : close;
        found << t.mid(p + 14, end - (p + 14));
        t.remove(p, (close < 0 ? t.size() : close + 1) - p);
    }
    return found;
}

// Positions are counted from 1 as the algorithm states them.
QStringList emails(QString t)
{
    QStringList found;
    auto at = [](const QString &s, qsizetype i) { return s[i - 1]; };
    while (t.contains(u'@')) {
        // a is the 1-based position of the first "@" left in t.
        const qsizetype a = t.indexOf(u'@') + 1;
        // b walks left from the character before "@" over address characters and stops at 1. If it
        // lands on a non-address character, it steps back one to the right.
        qsizetype b = a == 1 ? 1 : a - 1;
        while (isAddressChar(at(t, b)) && b > 1)
            --b;
        if (!isAddressChar(at(t, b)))
            ++b;
        // The candidate is at most 255 characters from b, so an address with a long left part
        // loses its end.
        QString c = t.mid(b - 1, 255);
        qsizetype k = c.indexOf(u'@') + 1;
        // Without an "@" in its 255 characters the candidate cannot qualify.
        if (k > 0) {
            // k walks right from "@" to the last address character or to the candidate's end.
            while (isAddressChar(at(c, k)) && k < c.size())
                ++k;
            if (!isAddressChar(at(c, k)))
                --k;
            c.truncate(k);
            const qsizetype first = c.indexOf(u'@');
            // A candidate is kept when "@" has at least one character on each side and a "."
            // stands between "@" and the last character. "a@bc." fails because its dot is the last
            // character.
            if (first >= 1 && c.size() > first + 1 &&
                c.mid(first, c.size() - 1 - first).contains(u'.'))
                found << c;
        }
        t.remove(a - 1, 1);
    }
    return found;
}

} // namespace literal

namespace {

// Pieces that make the routines' corner cases likely: unclosed tags, "<" inside tags, entity
// chains, noise attributes split by deletions, long address runs for the 255-character limit.
const QStringList &pieces()
{
    static const QStringList list = [] {
        QStringList l;
        for (const char16_t *p :
             {u"<", u">", u"<", u">", u"@", u"@", u"\"", u" ", u"  ", u"a", u"b", u"Z", u".",
              u"-", u"_", u"7", u"#", u"?", u"&", u"\\", u":", u"/", u";", u"\r\n", u"\t",
              u"\n", u"Я", u"ё", u"Ω", u"😀", u"<a href=", u"<A HREF=", u"<a  href=",
              u"<ahref=mailto:", u"<a href=mailto:", u"mailto:", u"javascript:", u"JavaScript:",
              u"target=", u"target=_blank", u"_blank", u"target=_new", u"new", u"_", u"tar",
              u"get=", u"class=", u"class=top", u"top", u"class=_submenu", u"submenu",
              u"x@y.z", u"name.surname@mail.ru", u"@b.c", u"a@", u".ru", u"&amp;", u"&lt;",
              u"&gt;", u"&quot;", u"&nbsp;", u"amp;", u"lt;", u"gt;", u"quot;", u"nbsp;",
              u"%20", u"%5B", u"%5D", u"%26", u"%2", u"%", u"20", u"http://", u"page.html",
              u"Страница"})
            l << QString::fromUtf16(p);
        // These long runs of address letters bring candidates near or past 255 characters.
        l << QString(60, u'a') << QString(120, u'b') << QString(250, u'c');
        return l;
    }();
    return list;
}

QString randomText(std::mt19937 &rng)
{
    const QStringList &all = pieces();
    // From 0 to 40 pieces are drawn, so the empty text is among the inputs.
    std::uniform_int_distribution<int> count(0, 40);
    // "<", ">" and "@" are listed twice, so they are drawn twice as often.
    std::uniform_int_distribution<qsizetype> pick(0, all.size() - 1);
    QString text;
    for (int i = count(rng); i > 0; --i)
        text += all[pick(rng)];
    return text;
}

} // namespace

TEST(RoutinesProperty, SinglePassesEqualTheLiteralAlgorithms)
{
    // A fixed seed makes every run draw the same texts, and each failure prints the text that
    // caused it.
    std::mt19937 rng(20240613);
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(rng);
        const std::string shown = text.toStdString();
        ASSERT_EQ(StripTags(text), literal::stripOrCollect(text, false)) << shown;
        ASSERT_EQ(CollectTags(text), literal::stripOrCollect(text, true)) << shown;
        ASSERT_EQ(CollapseSpaces(text), literal::collapseSpaces(text)) << shown;
        ASSERT_EQ(DecodeEntities(text), literal::decodeEntities(text)) << shown;
        ASSERT_EQ(ExtractLinks(text), literal::links(text)) << shown;
        ASSERT_EQ(ExtractMailtoAddresses(text), literal::mailto(text)) << shown;
        ASSERT_EQ(ExtractEmailAddresses(text), literal::emails(text)) << shown;
    }
}

// Address-heavy texts: long runs of address characters with many "@", where the carried left
// parts and the 255-character limit matter most.
TEST(RoutinesProperty, EmailAddressesInLongRuns)
{
    std::mt19937 rng(7);
    const char16_t alphabet[] = u"aaaaab@@@@...-_ Я";
    // Size minus 2 leaves out the terminating null. "a" is listed five times to weigh it, and "Я"
    // breaks address runs.
    std::uniform_int_distribution<int> letter(0, int(std::size(alphabet)) - 2);
    std::uniform_int_distribution<int> length(0, 700);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int i = length(rng); i > 0; --i)
            text += QChar(alphabet[letter(rng)]);
        ASSERT_EQ(ExtractEmailAddresses(text), literal::emails(text)) << text.toStdString();
    }
}
