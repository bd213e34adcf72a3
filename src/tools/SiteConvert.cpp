/*
 * Parses SRC-DST conversion names and converts one file's bytes between Russian code pages, UTF-8
 * and transliteration. Conversions from a single-byte code page, into another one, into UTF-8 or
 * into transliteration, go through RusCod and produce no error message. UTF-8 input is checked
 * first. It is then either transliterated as text or encoded into a code page. Any failure becomes
 * a message naming the offending byte or character and its line, and no bytes are returned.
 */
#include "SiteConvert.h"

#include "platform/TextCodec.h"

#include "texttools/RusCod.h"

#include <algorithm>
#include <array>

namespace scrivlet {

namespace {

// An index here is the SiteEncoding value of that name. ParseSiteConversion relies on translit
// being last, at 5, to exclude it as a source by index alone.
constexpr std::array<const char *, 6> Names = {"win", "koi", "dos", "iso", "utf8", "translit"};

// For messages: "в кодировке KOI8-R".
QString displayName(SiteEncoding encoding)
{
    switch (encoding) {
    case SiteEncoding::Koi:
        return QStringLiteral("KOI8-R");
    case SiteEncoding::Dos:
        return QStringLiteral("DOS 866");
    case SiteEncoding::Iso:
        return QStringLiteral("ISO 8859-5");
    case SiteEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case SiteEncoding::Translit:
        return QStringLiteral("транслитерации");
    case SiteEncoding::Win:
        break;
    }
    // Win, and any value the switch does not name, falls through to Windows-1251.
    return QStringLiteral("Windows-1251");
}

bool singleByte(SiteEncoding encoding)
{
    return encoding != SiteEncoding::Utf8 && encoding != SiteEncoding::Translit;
}

RusCod::CodePage codePage(SiteEncoding encoding)
{
    // Passes the enumerator's number (Win 0, Koi 1, Dos 2, Iso 3) as the RusCod code page, so
    // reordering SiteEncoding changes which table is used; only the four single-byte values are
    // passed here.
    return static_cast<RusCod::CodePage>(static_cast<int>(encoding));
}

// Lines are counted from 1; a line ends with LF (a CR LF file counts the same).
qsizetype lineAt(QByteArrayView bytes, qsizetype index)
{
    return bytes.first(index).count('\n') + 1;
}

qsizetype lineAt(QStringView text, qsizetype index)
{
    return text.first(index).count(u'\n') + 1;
}

QString hex(char32_t value, int digits)
{
    // Pads with zeros to at least digits hex digits but never cuts: byte 10 gives "0A", code point
    // 0x1F600 keeps all five digits as "1F600".
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

ConvertedBytes failure(QString message)
{
    return {QByteArray(), std::move(message)};
}

} // namespace

std::optional<SiteConversion> ParseSiteConversion(QByteArrayView text)
{
    // Only the first dash splits, so in "koi-win-x" DST is "win-x", which matches no name.
    const qsizetype dash = text.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const QByteArrayView parts[] = {text.first(dash), text.sliced(dash + 1)};
    // Yields a name's index in Names, or 6 when the name is not there.
    const auto find = [](QByteArrayView name) {
        return std::find_if(Names.begin(), Names.end(),
                            [name](const char *n) { return name == n; }) -
               Names.begin();
    };
    const auto from = find(parts[0]);
    const auto to = find(parts[1]);
    // from >= 5 rejects both translit (5) and unknown names (6); to >= 6 rejects only unknown
    // ones. "koi-win" gives 1 and 0, "utf8-translit" gives 4 and 5, and "win-win" fails on from ==
    // to.
    if (from >= 5 || to >= 6 || from == to) // translit is no source
        return std::nullopt;
    return SiteConversion{static_cast<SiteEncoding>(from), static_cast<SiteEncoding>(to)};
}

ConvertedBytes ConvertSiteBytes(const SiteConversion &conversion, const QByteArray &input)
{
    const SiteEncoding from = conversion.from;
    const SiteEncoding to = conversion.to;
    if (singleByte(from)) {
        if (to == SiteEncoding::Utf8)
            return {RusCod::decode(codePage(from), input).toUtf8(), {}};
        const RusCod::Target target = to == SiteEncoding::Translit
                                          ? RusCod::Target::Translit
                                          : static_cast<RusCod::Target>(codePage(to));
        const auto op = RusCod::operation(codePage(from), target);
        // When RusCod offers no operation for the pair, the input is returned unchanged.
        return {op ? RusCod::convert(*op, input) : input, {}};
    }

    // UTF-8 input is checked before any decoding, so a broken byte is reported by its position and
    // line.
    const qsizetype bad = TextCodec::firstInvalidUtf8(input);
    if (bad >= 0) {
        const auto byte = static_cast<unsigned char>(input[bad]);
        return failure(QStringLiteral("это не текст в UTF-8: неверный байт 0x%1 в строке %2")
                           .arg(hex(byte, 2))
                           .arg(lineAt(input, bad)));
    }
    QString text = QString::fromUtf8(input);
    if (to == SiteEncoding::Translit)
        return {RusCod::convert(RusCod::Operation::WinToTranslit, QStringView(text)).toUtf8(), {}};

    // The BOM is dropped only on the way into a single-byte code page.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    qsizetype failedAt = -1;
    // encode reports through failedAt the index of the first character it cannot write; -1 means
    // every character was written.
    QByteArray bytes = RusCod::encode(codePage(to), text, &failedAt);
    if (failedAt < 0)
        return {std::move(bytes), {}};
    // failedAt is a UTF-16 index. A character outside the BMP takes two code units, which are
    // joined here so the message shows the whole character and its real code point.
    const bool pair = text[failedAt].isHighSurrogate() && failedAt + 1 < text.size() &&
                      text[failedAt + 1].isLowSurrogate();
    const char32_t ch = pair ? QChar::surrogateToUcs4(text[failedAt], text[failedAt + 1])
                             : text[failedAt].unicode();
    // The message gives the character, its U+ code with at least four digits, its line, and the
    // encoding's display name.
    return failure(QStringLiteral("символ «%1» (U+%2) в строке %3 нельзя записать в кодировке %4")
                       .arg(text.mid(failedAt, pair ? 2 : 1), hex(ch, 4))
                       .arg(lineAt(text, failedAt))
                       .arg(displayName(to)));
}

} // namespace scrivlet
