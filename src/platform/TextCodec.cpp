/*
 * Converts document bytes between UTF-8 or Windows-1251 and the editor's text, and detects the
 * encoding, BOM and line-break style a file uses so that a save can reproduce them. decodeToUtf8
 * checks for a BOM, validates UTF-8 with firstInvalidUtf8, reads charset declarations in the first
 * 64 KiB, and then builds the result in utf8Form or cp1251Form. encodeFromUtf8 reverses this from
 * the recorded encoding, BOM flag and line breaks. The Windows-1251 mapping lives in kHigh, and
 * two function-local static tables built on first use derive from it: one maps code points back to
 * bytes, the other holds each byte's UTF-8 form. The UTF-16 entry points decode and encode pass
 * through the UTF-8 paths, while the data-file helpers use a simpler rule that turns every break
 * into LF.
 */
#include "TextCodec.h"

#include <QStringDecoder>

#include <QRegularExpression>

#include <array>

namespace scrivlet::TextCodec {

namespace {

// 0x80..0xBF of Windows-1251; 0xC0..0xFF are U+0410..U+044F. 0x98 has no character in the
// code page; it travels as U+0098 so that every byte value survives a round trip.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Maps a UTF-16 code unit to its Windows-1251 byte or -1; 0x2200 entries are enough because the
// largest code point in kHigh is U+2122.
struct ReverseTable
{
    // Index by code point for the ranges that matter; a small map would do as well, but a flat
    // table keeps the hot loop branch-light on 20 MB documents.
    std::array<qint16, 0x2200> byCodePoint{};
    ReverseTable()
    {
        // Filling with -1 first means every code point not written below reads as having no byte.
        // ASCII maps to itself, kHigh entries to 0x80 + index, and U+0410..U+044F to 0xC0 +
        // offset, so U+0416 gives 0xC6.
        byCodePoint.fill(-1);
        for (int i = 0; i < 0x80; ++i)
            byCodePoint[i] = static_cast<qint16>(i);
        for (int i = 0; i < 64; ++i)
            byCodePoint[kHigh[i]] = static_cast<qint16>(0x80 + i);
        for (int i = 0; i < 64; ++i)
            byCodePoint[0x0410 + i] = static_cast<qint16>(0xC0 + i);
    }
};

const ReverseTable &reverseTable()
{
    // Built once on the first call; the language makes concurrent first calls wait for that single
    // construction.
    static const ReverseTable table;
    return table;
}

// UTF-8 bytes as text, a leading U+FEFF included: it is a character of the text here, the BOM
// having been dealt with already (QString::fromUtf8 would drop it).
QString utf8ToText(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

} // namespace

int cp1251Byte(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    // Anything at or past the table end has no byte, which covers U+2200 upward and every
    // surrogate half. Inside the table -1 marks gaps: U+00A5 gives -1, while U+00A0 gives 0xA0.
    if (ch >= reverseTable().byCodePoint.size())
        return -1;
    return reverseTable().byCodePoint[ch];
}

QString decodeCp1251(QByteArrayView bytes)
{
    // One output character per byte, since every Windows-1251 byte decodes to a single BMP
    // character; the buffer is filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80)
            dst[i] = b;
        else if (b < 0xC0)
            dst[i] = kHigh[b - 0x80];
        else
            dst[i] = static_cast<char16_t>(0x0410 + (b - 0xC0));
    }
    return out;
}

QByteArray encodeCp1251(QStringView text, bool *ok)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Works per UTF-16 unit, so a surrogate pair yields two '?' bytes and the output length
        // equals text.size().
        const int b = cp1251Byte(text[i].unicode());
        if (b < 0) {
            all = false;
            out[i] = '?';
        } else {
            out[i] = static_cast<char>(b);
        }
    }
    if (ok)
        *ok = all;
    return out;
}

// Stops at the first character without a byte; an empty text counts as encodable.
bool cp1251CanEncode(QStringView text)
{
    for (QChar c : text) {
        if (cp1251Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

QString withCp1251References(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (cp1251Byte(c.unicode()) >= 0) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        // A high surrogate followed by a low one becomes one reference to the full code point and
        // consumes both units, so U+1F600 gives "&#128512;". A lone surrogate is written as its
        // own unit value.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        }
        out += QLatin1String("&#") + QString::number(code) + QLatin1Char(';');
    }
    return out;
}

qsizetype firstInvalidUtf8(QByteArrayView bytes, bool *multiByte)
{
    bool multi = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        char32_t min = 0;
        char32_t cp = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            min = 0x80;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            min = 0x800;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            min = 0x10000;
            cp = b & 0x07;
        } else {
            // Continuation bytes 0x80..0xBF and bytes 0xF8..0xFF cannot start a sequence.
            return i;
        }
        if (i + len > n)
            return i;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // ED A0 80 decodes to 0xD800 and C0 AF to 0x2F, which is below its minimum of 0x80, so
        // both are rejected at their first byte. F5 80 80 80 passes the lead mask but exceeds
        // U+10FFFF.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        multi = true;
        i += len;
    }
    // *multiByte is written only when the whole input is valid; an early return leaves it
    // unchanged.
    if (multiByte)
        *multiByte = multi;
    return -1;
}

bool isValidUtf8(QByteArrayView bytes, bool *multiByte)
{
    return firstInvalidUtf8(bytes, multiByte) < 0;
}

namespace {

// Declarations live in the head of a page; looking further would only find text that talks
// about charsets.
QString declarationHead(QByteArrayView bytes)
{
    // Latin-1 turns each byte into exactly one character, so the search works on the bytes of any
    // encoding, invalid UTF-8 included.
    return QString::fromLatin1(bytes.first(qMin<qsizetype>(bytes.size(), 64 * 1024)));
}

const QRegularExpression &declarationPattern()
{
    // Group 1 is the name after charset= or after encoding= inside an XML declaration, with an
    // optional quote before it. It ends at the first character other than a letter, digit or one
    // of _ . : -, so <meta charset="windows-1251"> gives windows-1251.
    static const QRegularExpression re(
        QStringLiteral(R"((?:charset\s*=|<\?xml[^>]*\bencoding\s*=)\s*["']?\s*([A-Za-z0-9_.:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QString declaredCharset(QByteArrayView bytes)
{
    // Only the first declaration counts; when nothing matches, captured(1) yields an empty string.
    return declarationPattern().match(declarationHead(bytes)).captured(1);
}

bool isWindows1251Name(const QString &name)
{
    static const QRegularExpression re(QStringLiteral(R"(^(?:windows-?1251|cp-?1251|x-cp1251)$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    // The whole name must match, case-insensitively: windows-1251, windows1251, CP1251 and
    // x-cp1251 pass, while windows-1252 does not.
    return re.match(name).hasMatch();
}

bool declaresSingleByteCharset(QByteArrayView bytes)
{
    const QRegularExpression &re = declarationPattern();
    // The single-byte code pages a page of ours may name.
    static const QRegularExpression singleByte(
        QStringLiteral(R"(^(?:windows-?125\d|cp-?125\d|x-cp125\d|koi8-?[a-z]*|iso-?8859-?\d+|)"
                       R"(iso_8859-\d+|latin-?\d|l\d|cp-?866|ibm-?866|866|dos-?866|x-mac-cyrillic|)"
                       R"(mac-?cyrillic|maccyrillic|cp-?855|ibm-?855)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = declarationHead(bytes);
    // Every declaration in the head is checked, so a page naming both utf-8 and koi8-r counts as
    // single-byte.
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        if (singleByte.match(it.next().captured(1)).hasMatch())
            return true;
    }
    return false;
}

LineBreaks detectLineBreaks(QByteArrayView bytes)
{
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\r') {
            if (i + 1 < n && p[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (p[i] == '\n') {
            ++lf;
        }
    }
    // A file with no break at all counts as Lf. Lone CRs or a mix of kinds give Mixed: "a\r\nb\n"
    // counts one CR LF and one LF, so it is Mixed.
    if (cr == 0 && crlf == 0)
        return LineBreaks::Lf;
    if (cr == 0 && lf == 0)
        return LineBreaks::CrLf;
    return LineBreaks::Mixed;
}

namespace {

// Each byte's UTF-8 encoding and its length. Three bytes are enough because every character kHigh
// or the Cyrillic range yields is below U+10000.
struct Utf8OfCp1251
{
    char bytes[256][4];
    unsigned char length[256];
    Utf8OfCp1251()
    {
        for (int b = 0; b < 256; ++b) {
            char16_t c = b < 0x80   ? char16_t(b)
                         : b < 0xC0 ? kHigh[b - 0x80]
                                    : char16_t(0x0410 + (b - 0xC0));
            if (c < 0x80) {
                bytes[b][0] = char(c);
                length[b] = 1;
            } else if (c < 0x800) {
                bytes[b][0] = char(0xC0 | (c >> 6));
                bytes[b][1] = char(0x80 | (c & 0x3F));
                length[b] = 2;
            } else {
                // Byte 0x88 is U+20AC and gives E2 82 AC here; byte 0xC6 is U+0416 and takes the
                // two-byte branch instead, giving D0 96.
                bytes[b][0] = char(0xE0 | (c >> 12));
                bytes[b][1] = char(0x80 | ((c >> 6) & 0x3F));
                bytes[b][2] = char(0x80 | (c & 0x3F));
                length[b] = 3;
            }
        }
    }
};

const Utf8OfCp1251 &utf8OfCp1251()
{
    static const Utf8OfCp1251 table;
    return table;
}

// Appends src to out, turning every CR LF into LF when asked.
void appendBreaks(QByteArray &out, QByteArrayView src, bool crlfToLf)
{
    if (!crlfToLf) {
        out.append(src);
        return;
    }
    const char *p = src.data();
    const qsizetype n = src.size();
    qsizetype start = 0;
    // Each CR is dropped by ending the chunk before it and starting the next chunk at its LF.
    // "a\r\nb" appends "a", then "\nb"; a lone CR and a trailing CR are kept.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (p[i] == '\r' && p[i + 1] == '\n') {
            out.append(p + start, i - start);
            start = i + 1;
        }
    }
    out.append(p + start, n - start);
}

} // namespace

namespace {

// body is the text after its BOM, if any; bytes the whole file.
DecodedUtf8 utf8Form(const QByteArray &bytes, QByteArrayView body, bool bom)
{
    DecodedUtf8 out;
    out.encoding = TextEncoding::Utf8;
    out.bom = bom;
    out.lineBreaks = detectLineBreaks(body);
    // Without a BOM or CR LF breaks, the UTF-8 is the file itself, so the QByteArray shares the
    // caller's data. A BOM forces a copy of body, and only an all-CR-LF file loses its CRs, since
    // Mixed text is kept as it is.
    if (out.lineBreaks != LineBreaks::CrLf && !bom) {
        out.utf8 = bytes; // shared, no copy
    } else {
        out.utf8.reserve(body.size());
        appendBreaks(out.utf8, body, out.lineBreaks == LineBreaks::CrLf);
    }
    return out;
}

// Every byte is a character, a BOM's bytes included ("п»ї"), so a save gives each back.
DecodedUtf8 cp1251Form(const QByteArray &bytes)
{
    // bom stays false here: the three BOM bytes, when present, are decoded as ordinary characters.
    DecodedUtf8 out;
    const QByteArrayView body = bytes;
    out.lineBreaks = detectLineBreaks(body);
    const bool crlf = out.lineBreaks == LineBreaks::CrLf;
    out.encoding = TextEncoding::Windows1251;
    const Utf8OfCp1251 &t = utf8OfCp1251();
    // Three output bytes per input byte is the worst case, as each byte's UTF-8 form is at most
    // three long; the truncate below trims the unused rest.
    out.utf8.resize(body.size() * 3);
    char *dst = out.utf8.data();
    const auto *src = reinterpret_cast<const unsigned char *>(body.data());
    const qsizetype n = body.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = src[i];
        // In a CR LF file each CR before an LF is skipped, so the editor sees LF alone. Lone CRs
        // cannot occur in that case, because they would have made the file Mixed.
        if (crlf && b == '\r' && i + 1 < n && src[i + 1] == '\n')
            continue;
        if (b < 0x80) {
            *dst++ = char(b);
        } else {
            for (int k = 0; k < t.length[b]; ++k)
                *dst++ = t.bytes[b][k];
        }
    }
    out.utf8.truncate(dst - out.utf8.data());
    return out;
}

} // namespace

DecodedUtf8 decodeToUtf8(const QByteArray &bytes)
{
    QByteArrayView body = bytes;
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom)
        body = body.sliced(3);
    bool multi = false;
    const bool valid = isValidUtf8(body, &multi);
    // UTF-8 is chosen when the body is valid and either a BOM or a multi-byte sequence shows it,
    // or no single-byte code page is declared. Pure ASCII carrying <meta charset="windows-1251">
    // is therefore recorded as Windows-1251, and a later save writes its Cyrillic as single bytes.
    if (valid && (bom || multi || !declaresSingleByteCharset(body)))
        return utf8Form(bytes, body, bom);
    // Not UTF-8, even after a BOM: Windows-1251 keeps every byte.
    return cp1251Form(bytes);
}

std::optional<DecodedUtf8> decodeToUtf8As(const QByteArray &bytes, TextEncoding encoding)
{
    // Windows-1251 returns without any check, since every byte has a character; UTF-8 is refused
    // when the body after the BOM is not valid.
    if (encoding == TextEncoding::Windows1251)
        return cp1251Form(bytes);
    QByteArrayView body = bytes;
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom)
        body = body.sliced(3);
    if (!isValidUtf8(body))
        return std::nullopt;
    return utf8Form(bytes, body, bom);
}

QByteArray encodeFromUtf8(QByteArrayView utf8, TextEncoding encoding, bool bom,
                          LineBreaks lineBreaks, bool *allEncodable)
{
    const bool crlf = lineBreaks == LineBreaks::CrLf;
    bool all = true;
    QByteArray out;
    if (encoding == TextEncoding::Utf8) {
        // The capacity is an estimate: three bytes for the BOM plus one CR per 16 bytes. append
        // grows the array if the text holds more breaks.
        out.reserve(utf8.size() + 3 + (crlf ? utf8.size() / 16 : 0));
        if (bom)
            out.append("\xEF\xBB\xBF");
        if (!crlf) {
            out.append(utf8);
        } else {
            const char *p = utf8.data();
            qsizetype start = 0;
            for (qsizetype i = 0; i < utf8.size(); ++i) {
                // Each LF gets a CR in front. Lf and Mixed text are copied unchanged, so any CRs
                // in them stay.
                if (p[i] == '\n') {
                    out.append(p + start, i - start);
                    out.append("\r\n", 2);
                    start = i + 1;
                }
            }
            out.append(p + start, utf8.size() - start);
        }
    } else {
        // Two output bytes per input byte bound the result. An ASCII byte gives at most a CR plus
        // itself, and a multi-byte sequence of two to four bytes gives a single byte.
        out.resize(utf8.size() * 2);
        char *dst = out.data();
        const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
        const qsizetype n = utf8.size();
        qsizetype i = 0;
        while (i < n) {
            const unsigned char b = p[i];
            if (b < 0x80) {
                if (crlf && b == '\n')
                    *dst++ = '\r';
                *dst++ = char(b);
                ++i;
                continue;
            }
            char32_t cp = 0;
            int len = 1;
            // Continuation bytes are not checked here. With CrLf, D0 96 0A decodes to U+0416 and
            // writes C6 0D 0A.
            if ((b & 0xE0) == 0xC0 && i + 1 < n) {
                cp = ((b & 0x1F) << 6) | (p[i + 1] & 0x3F);
                len = 2;
            } else if ((b & 0xF0) == 0xE0 && i + 2 < n) {
                cp = ((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
                len = 3;
            } else if ((b & 0xF8) == 0xF0 && i + 3 < n) {
                cp = 0x10000; // no Windows-1251 byte for anything beyond the BMP
                len = 4;
            } else {
                // A sequence cut off by the end, or a stray continuation byte, lands here. U+FFFD
                // has no byte, so it becomes '?' and only one input byte is consumed.
                cp = 0xFFFD;
            }
            const int byte = cp < 0x10000 ? cp1251Byte(char16_t(cp)) : -1;
            if (byte < 0) {
                all = false;
                *dst++ = '?';
            } else {
                *dst++ = char(byte);
            }
            i += len;
        }
        out.truncate(dst - out.data());
    }
    if (allEncodable)
        *allEncodable = all;
    return out;
}

// The UTF-16 forms share the one implementation above, so what is tested is what is written.
DecodedText decode(QByteArrayView bytes)
{
    // The view is copied into a QByteArray because decodeToUtf8 takes one. A U+FEFF that follows a
    // stripped BOM stays in the UTF-16 text as a character.
    DecodedUtf8 utf8 = decodeToUtf8(bytes.toByteArray());
    DecodedText out;
    out.text = utf8ToText(utf8.utf8);
    out.encoding = utf8.encoding;
    out.bom = utf8.bom;
    out.lineBreaks = utf8.lineBreaks;
    return out;
}

QByteArray encode(QStringView text, TextEncoding encoding, bool bom, LineBreaks lineBreaks)
{
    // Converted to UTF-8 first, so both encodings go through encodeFromUtf8. Characters with no
    // Windows-1251 byte come out as '?', and that fact is not reported to this caller.
    return encodeFromUtf8(text.toUtf8(), encoding, bom, lineBreaks);
}

QString decodeDataFile(QByteArrayView bytes)
{
    // A BOM is one only in front of UTF-8; in a Windows-1251 file those bytes are "п»ї".
    QByteArrayView body = bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        body = bytes.sliced(3);
    // Valid UTF-8 after an optional BOM decodes as UTF-8 without that BOM; anything else is read
    // whole as Windows-1251, BOM bytes included.
    QString text = isValidUtf8(body) ? utf8ToText(body) : decodeCp1251(bytes);
    // CR LF must be replaced before lone CR, or each CR LF would become two LFs.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList dataFileLines(QByteArrayView bytes)
{
    const QString text = decodeDataFile(bytes);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\nb\n" splits into a, b and an empty string, and the empty last item is removed; "a\n\n"
    // keeps one empty line. An empty text returns earlier with no lines rather than one empty
    // line.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QByteArray encodeDataFile(QStringView text)
{
    // A text that itself begins with U+FEFF keeps it behind a BOM of its own, or the reader
    // would take it for one.
    QByteArray out = text.startsWith(QChar(0xFEFF)) ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    // A text of U+FEFF followed by x is written as EF BB BF EF BB BF 78. decodeDataFile strips the
    // first three bytes and keeps the second U+FEFF.
    return out + text.toUtf8();
}

} // namespace scrivlet::TextCodec
