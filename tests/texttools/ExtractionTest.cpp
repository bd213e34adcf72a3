// Links, mail-to and e-mail addresses, and the country of a domain.
#include "RoutinesTestSupport.h"

#include "texttools/Extraction.h"

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

struct ListCase
{
    QString input;
    QStringList expected;
};

template <typename Routine>
void expectAll(Routine routine, std::initializer_list<ListCase> cases)
{
    for (const ListCase &c : cases)
        EXPECT_EQ(routine(c.input), c.expected) << "input: " << c.input.toStdString();
}

} // namespace

TEST(ExtractLinks, ReadsHrefRightAfterTheTagName)
{
    expectAll(ExtractLinks,
              {
                  // Quotes go, "class=top" goes, the two blanks left become one.
                  {u"<a class=\"top\" href=\"page.html\">Up</a>"_q, {u"page.html"_q}},
                  {u"<a href=\"a.html\" target=\"_blank\">"_q, {u"a.html"_q}},
                  {u"<a target=_top href=\"b.html\">"_q, {u"b.html"_q}},
                  {u"<A HREF=x.html>"_q, {u"x.html"_q}},
                  {u"<a  href=x.html>"_q, {u"x.html"_q}},
                  {u"<a href=dir/Page.html#part title=x>"_q, {u"dir/page.html"_q}},
                  {u"<a href=\" spaced.html \">"_q, {u"spaced.html"_q}},
                  {u"<a href=Страница.HTML>"_q, {u"страница.html"_q}},
                  // Another attribute before href hides the link.
                  {u"<a title=t href=x.html>"_q, {}},
                  // In-page, query, script and mail-to targets are skipped.
                  {u"<a href=#top><a href=?x><a href=&y><a href=+z><a href=@w><a href=\\v>"_q,
                   {}},
                  {u"<a href=mailto:a@b><a href=\"JavaScript:go()\">"_q, {}},
                  // Order of appearance, duplicates and empty targets kept.
                  {u"<a href=x>1</a> <a href=y>2</a> <a href=x>3</a><a href=>"_q,
                   {u"x"_q, u"y"_q, u"x"_q, u""_q}},
                  // An unclosed tag runs to the end of the text.
                  {u"<p>see <a href=last.html"_q, {u"last.html"_q}},
                  // Text outside tags is not read.
                  {u"plain <a href=x> text"_q, {u"x"_q}},
                  {u""_q, {}},
              });
}

TEST(ExtractLinks, NoiseFragmentsAreDeletedOneKindAfterAnother)
{
    // Deleting "target=_new" joins "target=" and "new" into the next fragment of the list.
    expectAll(ExtractLinks, {{u"<a target=target=_newnew href=x>"_q, {u"x"_q}},
                             // Each kind is deleted once over: what a deletion joins into the
                             // same kind stays.
                             {u"<a class=class=toptop href=x>"_q, {}}});
}

TEST(ExtractMailtoAddresses, LowerCaseWithoutBlanks)
{
    expectAll(ExtractMailtoAddresses,
              {
                  {u"<a href=\"mailto:Ann@Mail.ru?subject=Hi There\">write</a>"_q,
                   {u"ann@mail.ru?subject=hithere"_q}},
                  {u"<a href = \"mailto: a@b.c\" target=\"_blank\">"_q, {u"a@b.c"_q}},
                  {u"<a class=top href=mailto:x@y.z><a href=mailto:x@y.z>"_q,
                   {u"x@y.z"_q, u"x@y.z"_q}},
                  {u"<a href=x.html> mailto:q@w.e <a href=mailto:open"_q, {u"open"_q}},
                  {u"<a title=t href=mailto:x@y.z>"_q, {}},
              });
}

TEST(ExtractEmailAddresses, FindsAddressesInPlainText)
{
    const QString before251(251, u'a');
    expectAll(ExtractEmailAddresses,
              {
                  {u"x a@b.c y"_q, {u"a@b.c"_q}},
                  {u"a@b"_q, {}},
                  {u"write to a@b.c."_q, {u"a@b.c."_q}},
                  {u"@b.c"_q, {}},
                  {u"a@b.c@"_q, {u"a@b.c@"_q}},
                  {u"a@"_q, {}},
                  {u"x @b.c"_q, {}},
                  // The dot must stand before the candidate's last character.
                  {u"a@bc."_q, {}},
                  {u"Почта: ivan.petrov@mail.ru, копия <b>anna_k@site-1.ru</b>"_q,
                   {u"ivan.petrov@mail.ru"_q, u"anna_k@site-1.ru"_q}},
                  {u"a@b.c a@b.c"_q, {u"a@b.c"_q, u"a@b.c"_q}},
                  // Each "@" gives a candidate; the earlier "@" is gone from the later ones.
                  {u"x@y@z.com"_q, {u"x@y@z.com"_q, u"xy@z.com"_q}},
                  {u"a@b@c"_q, {}},
                  // Cyrillic letters are not address characters.
                  {u"почта@сайт.рф"_q, {}},
                  {u"яa@b.cя"_q, {u"a@b.c"_q}},
                  // A candidate is at most 255 characters long.
                  {before251 + u"@b.cde"_q, {before251 + u"@b.c"_q}},
                  {QString(254, u'a') + u"@b.c"_q, {}},
                  {u"x "_q + QString(300, u'a') + u"@b.c"_q, {}},
              });
}

TEST(CountryZones, TableHoldsTheCodesInOrder)
{
    const QString codes = QStringLiteral(
        "AC AD AE AF AG AI AL AM AN AO AQ AR AS AT AU AW AZ BA BB BD BE BF BG BH BI BJ BM BN BO "
        "BR BS BT BV BW BY BZ CA CC CF CG CH CI CK CL CM CN CO CR CU CV CX CY CZ DE DJ DK DM DO "
        "DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GD GE GF GG GH GI GL GM GN GP GQ GR GS GT "
        "GU GW GY HK HM HN HR HT HU ID IE IL IM IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP "
        "KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD MG MH MK ML MM MN MO MP MQ MR MS "
        "MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN "
        "PR PS PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST SU SV SZ "
        "TC TD TF TG TH TJ TK TM TN TO TP TR TT TV TW TZ UA UG UK UM US UY UZ VA VC VE VG VI VN "
        "VU WF WS YE YT YU ZA ZM ZW");
    QStringList table;
    for (const CountryZone &row : CountryZoneTable()) {
        table << row.code.toString();
        EXPECT_FALSE(row.name.isEmpty()) << row.code.toString().toStdString();
    }
    EXPECT_EQ(table, codes.split(u' '));
}

TEST(CountryZones, NamesAsUsersKnowThem)
{
    const std::pair<const char16_t *, QString> names[] = {
        {u"AC", u"Остров Вознесения"_q},       {u"BY", u"Республика Беларусь"_q},
        {u"GF", u"Гвиана"_q},                  {u"GY", u"Гвиана"_q},
        {u"LC", u"Сант-Лука"_q},               {u"NZ", u"Новая Зенландия"_q},
        {u"RU", u"Российская Федерация"_q},    {u"ST", u"Cан-Томе и Принсипи"_q},
        {u"SU", u"Территории бывшего СССР"_q}, {u"TP", u"Восточный Тимор"_q},
        {u"UA", u"Украина"_q},                 {u"UK", u"Великобритания"_q},
        {u"US", u"Соединенные Штаты Америки"_q}, {u"YU", u"Югославия"_q},
        {u"de", u"Германия"_q},                {u"Fr", u"Франция"_q},
        {u"GB", u"0"_q},                       {u"", u"0"_q},
        {u"RUS", u"0"_q},
    };
    for (const auto &[code, name] : names)
        EXPECT_EQ(CountryOfZone(code), name) << QString::fromUtf16(code).toStdString();
    EXPECT_EQ(CountryOfZone(u"ST").front(), QLatin1Char('C'));
}

TEST(CountryZones, ZoneOfASelectedHost)
{
    const std::pair<QString, QString> cases[] = {
        {u"www.site.ru/page/index.html"_q, u"RU"_q},
        {u"http://www.site.ru/x.html"_q, u"RU"_q},
        {u"example.de"_q, u"DE"_q},
        {u"Example.Ua"_q, u"UA"_q},
        {u"news.bbc.co.uk"_q, u"UK"_q},
        {u"example.com"_q, u"0"_q},
        {u"example.gb"_q, u"0"_q},
        // A ":" or a backslash after the last dot means no zone.
        {u"site.ru:8080"_q, u"0"_q},
        {u"dir.ru\\file"_q, u"0"_q},
        // Only a lower-case "http://" is dropped; anything else is cut at its first "/".
        {u"https://www.site.ru/"_q, u"0"_q},
        {u"HTTP://www.site.ru"_q, u"0"_q},
        {u"ru"_q, u"0"_q},
        {u"site."_q, u"0"_q},
        {u"site.ru "_q, u"0"_q},
        {u""_q, u"0"_q},
        // Only the first 255 characters are looked at.
        {QString(251, u'a') + u".ru"_q, u"RU"_q},
        {QString(253, u'a') + u".ru"_q, u"0"_q},
    };
    for (const auto &[selection, zone] : cases)
        EXPECT_EQ(DomainZoneCode(selection), zone) << selection.toStdString();
}
