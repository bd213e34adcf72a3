/*
 * Converts file names between raw bytes and QString so that any byte string survives the round
 * trip. PathFromNative decodes well-formed UTF-8 and turns each byte that starts no valid sequence
 * into a marker unit. NativePath encodes back and turns each marker into its byte again. The
 * decoder rejects encoded surrogates, so a marker in a decoded name can only have come from a raw
 * byte.
 */
#include "NativePath.h"

namespace scrivlet {

namespace {

// Byte b (always 0x80 or above: ASCII is valid UTF-8) is kept as U+DC00 + b.
constexpr char16_t kRawBase = 0xDC00;

bool isRawByte(char16_t ch)
{
    return ch >= 0xDC80 && ch <= 0xDCFF;
}

void appendUtf8(QByteArray &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at i, 0 when the byte there starts none.
int sequenceLength(const QByteArray &b, qsizetype i, char32_t *cp)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) {
        *cp = c;
        return 1;
    }
    int len = 0;
    char32_t v = 0;
    char32_t min = 0;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 to FF could only start
    // values past U+10FFFF, so they fall to the else branch. So do the continuation bytes 80 to
    // BF.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        v = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        v = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        v = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > b.size())
        return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char t = at(i + k);
        if ((t & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (t & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return len;
}

} // namespace

QString PathFromNative(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const int len = sequenceLength(bytes, i, &cp);
        if (len == 0) {
            // Example: the bytes 61 E9 62 become 'a', U+DCE9, 'b'. E9 starts a three-byte sequence
            // that the bytes do not complete. Only that one byte is used up, so the next byte is
            // tried again as a start.
            out += QChar(char16_t(kRawBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        i += len;
    }
    return out;
}

QByteArray NativePath(const QString &path)
{
    QByteArray out;
    // Each UTF-16 unit gives at most three bytes; a surrogate pair gives four bytes for its two
    // units.
    out.reserve(path.size() * 3);
    const qsizetype n = path.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = path[i].unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < n &&
            QChar::isLowSurrogate(path[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(ch, path[i + 1].unicode()));
            ++i;
        } else if (isRawByte(ch)) {
            out += char(ch - kRawBase);
        } else if (QChar::isSurrogate(ch)) {
            // A lone surrogate outside the marker range has no UTF-8 form, so it is written as
            // U+FFFD.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, ch);
        }
    }
    return out;
}

bool HasRawBytes(const QString &path)
{
    for (const QChar ch : path) {
        if (isRawByte(ch.unicode()))
            return true;
    }
    return false;
}

} // namespace scrivlet
