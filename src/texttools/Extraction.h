#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <span>

// Links, mail-to addresses, plain e-mail addresses and the country of a domain, pulled out of a
// page's text for the "Статистика по странице" menu and scrivlet-tools.
namespace scrivlet {

// Targets of "<a href=...>" tags in order of appearance, duplicates and empty ones included.
// The tags are read lower-cased, without quotes and without the usual target= and class=
// attributes, so only an href that comes first counts; in-page, script and mail-to targets
// are skipped.
QStringList ExtractLinks(QStringView text);
// What follows "mailto:" in "<a href=mailto:...>" tags, lower-cased, without blanks.
QStringList ExtractMailtoAddresses(QStringView text);
// Every "name@host.zone" of the plain text, in order, duplicates included. Each "@" gives one
// candidate; a word with several "@" yields one address per "@", the earlier ones dropped from
// the later candidates.
QStringList ExtractEmailAddresses(QStringView text);

// The same results handed over one at a time as they are found, so a caller that prints them
// needs no room for them all: a dense page yields far more address text than it holds.
// `take` returns false to stop the run.
using ExtractionSink = std::function<bool(QStringView)>;
void ForEachLink(QStringView text, const ExtractionSink &take);
void ForEachMailtoAddress(QStringView text, const ExtractionSink &take);
void ForEachEmailAddress(QStringView text, const ExtractionSink &take);

struct CountryZone
{
    QStringView code;
    QStringView name;
};

// The 241 two-letter zones in alphabetical order of the code.
std::span<const CountryZone> CountryZoneTable();

// The zone code of a host or address ("www.site.ru/page" gives "RU"), or "0" when it has none
// from the table. A leading "http://" is dropped and the text is cut at its first "/"; a ":"
// after the last dot (a port number) means no zone.
QString DomainZoneCode(QStringView selection);
// The country of a zone code (any letter case), or "0".
QString CountryOfZone(QStringView code);

} // namespace scrivlet
