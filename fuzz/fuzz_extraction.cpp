// The text tools on any text: links, mail-to and e-mail addresses, the country of a host, the
// string routines, code page detection and conversion, and the statistics report. The input is
// read both as UTF-8 and as Windows-1251.
#include "FuzzCheck.h"

#include "platform/TextCodec.h"
#include "texttools/CodePageDetect.h"
#include "texttools/Extraction.h"
#include "texttools/FileStatistics.h"
#include "texttools/RusCod.h"
#include "texttools/StringRoutines.h"

#include <QDateTime>
#include <QLocale>

using namespace scrivlet;

namespace {

// Counts only ASCII A-Z, so the lower-casing checks apply to Latin letters and leave capitals in
// other scripts alone.
bool hasLatinCapital(QStringView s)
{
    for (const QChar c : s) {
        if (c >= u'A' && c <= u'Z')
            return true;
    }
    return false;
}

// Runs every text tool on one text and checks the properties they promise. Calls whose results
// aren't checked still run, so a crash in them ends the run too.
void extract(const QString &text)
{
    for (const QString &link : ExtractLinks(text)) {
        FuzzCheck(!link.contains(u'#') && !link.contains(u' '), "a link ends at # or a blank");
        FuzzCheck(!hasLatinCapital(link), "links are read lower-cased");
    }
    for (const QString &address : ExtractMailtoAddresses(text))
        FuzzCheck(!address.contains(u' ') && !hasLatinCapital(address),
                  "mail-to addresses are lower-cased, without blanks");
    for (const QString &address : ExtractEmailAddresses(text))
        FuzzCheck(address.size() <= 255 && address.contains(u'@') && address.contains(u'.'),
                  "an e-mail address has an @ and a dot and at most 255 characters");

    const QString zone = DomainZoneCode(text);
    // "0" is what the check treats as no zone found. Any zone found must have a country.
    if (zone != QLatin1String("0"))
        FuzzCheck(CountryOfZone(zone) != QLatin1String("0"), "a zone found has its country");

    FuzzCheck(StripTags(text).size() + CollectTags(text).size() == text.size(),
              "every character is either in a tag or not");
    FuzzCheck(!RemoveSpaces(text).contains(u' '), "RemoveSpaces leaves no blank");
    FuzzCheck(!CollapseSpaces(text).contains(QLatin1String("  ")), "no two blanks in a row");
    for (const QChar c : RemoveControlChars(text))
        FuzzCheck(c.unicode() >= 0x20, "RemoveControlChars leaves no control character");
    FuzzCheck(ReverseText(ReverseText(text)) == text, "reversing twice gives the text back");
    FuzzCheck(!hasLatinCapital(ToLowerLatin(text)), "ToLowerLatin leaves no capital A-Z");
    // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane gives size 2
    // and count 1.
    FuzzCheck(CharacterCount(text) <= text.size(), "a pair counts as one character");
    // These results are discarded. The calls run only so that a crash in them is caught.
    DecodeEntities(text);
    StripHttpPrefix(text);
    AntiSpamEncode(text);
    ToUpperLatin(text);
    for (const QChar c : text)
        LowerCp1251(c);

    // The selection is the first half of the text: a text of 9 units selects left(4).
    const CharacterCounts counts = CountCharacters(QStringView(text).left(text.size() / 2), text);
    FuzzCheck(counts.allWithoutSpaces <= counts.all && counts.selected <= counts.all,
              "character counts agree with one another");
    FileFacts facts;
    facts.exists = true;
    facts.size = text.size();
    facts.lineCount = text.count(u'\n');
    // The date comes from the input, so reports see varied dates: a size of 10 gives 863,990
    // seconds after the epoch.
    facts.lastWrite = QDateTime::fromSecsSinceEpoch(qint64(text.size()) * 86399);
    // The report is built in both the C and the Russian locale, so both formatting paths run.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Russian)})
        StatisticsReport(QStringLiteral("/site/Page.html"), facts, counts, locale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    // The text is decoded once, then used both by extract and by the checks that compare the bytes
    // with their text form.
    const QString cp1251 = TextCodec::decodeCp1251(bytes);
    extract(QString::fromUtf8(bytes));
    extract(cp1251);

    // Detection sees editor text in its Windows-1251 form, so both forms get one answer.
    FuzzCheck(ByteHistogram::of(bytes).counts == ByteHistogram::of(QStringView(cp1251)).counts,
              "one histogram for the bytes and their text");
    FuzzCheck(DetectCodePage(bytes) == DetectCodePage(QStringView(cp1251)),
              "one code page for the bytes and their text");
    CodePageReport(QStringLiteral("/site/Page.html"), cp1251);

    // Conversion of editor text is conversion of its Windows-1251 bytes.
    for (int op = 0; op < RusCod::OperationCount; ++op) {
        // Every operation from 0 up to OperationCount - 1 is tried.
        const auto operation = static_cast<RusCod::Operation>(op);
        const QByteArray converted = RusCod::convert(operation, bytes);
        // Converting the decoded text must equal decoding the converted bytes.
        FuzzCheck(RusCod::convert(operation, QStringView(cp1251)) ==
                      TextCodec::decodeCp1251(converted),
                  "text and bytes convert alike");
    }
    return 0;
}
