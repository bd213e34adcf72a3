#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace scrivlet {

// How a document's bytes turn into editor text and back. A document keeps the encoding and
// line breaks it was found in, so open followed by save gives back the same bytes.
enum class TextEncoding { Utf8, Windows1251 };

// Lf: every break is LF (or there is none). CrLf: every break is CR LF; the editor sees LF.
// Mixed: anything else; the text is kept exactly as it is.
enum class LineBreaks { Lf, CrLf, Mixed };

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    bool bom = false;
    LineBreaks lineBreaks = LineBreaks::Lf;
};

// The same, with the text as UTF-8 bytes: what the editor holds, so a large document is
// never held as UTF-16 on the way in or out.
struct DecodedUtf8
{
    QByteArray utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    bool bom = false;
    LineBreaks lineBreaks = LineBreaks::Lf;
};

namespace TextCodec {

// UTF-8 when the bytes are UTF-8 (after a BOM, or with a multi-byte sequence, or ASCII not
// declaring a single-byte code page); anything else is Windows-1251, where every byte value is
// a character. A BOM before bytes that are not UTF-8 is read as its three Windows-1251
// characters, so a save gives back every byte the user did not touch.
DecodedText decode(QByteArrayView bytes);
DecodedUtf8 decodeToUtf8(const QByteArray &bytes);
// The bytes read in the code page the user names: Windows-1251 always succeeds (every byte is
// a character); UTF-8 only when the bytes after an optional BOM are valid UTF-8, since
// anything else could not be written back as it was.
std::optional<DecodedUtf8> decodeToUtf8As(const QByteArray &bytes, TextEncoding encoding);

// utf8 is editor text. For Windows-1251, *allEncodable tells whether every character had a
// byte (those that had none were written as '?': the caller must not keep such a result).
QByteArray encodeFromUtf8(QByteArrayView utf8, TextEncoding encoding, bool bom,
                          LineBreaks lineBreaks, bool *allEncodable = nullptr);

// text is in editor form (LF breaks for a CR LF document). For Windows-1251 every character
// must be encodable; callers check cp1251CanEncode first and decide what to do otherwise.
QByteArray encode(QStringView text, TextEncoding encoding, bool bom, LineBreaks lineBreaks);

QString decodeCp1251(QByteArrayView bytes);
// Characters without a Windows-1251 byte are written as '?' and *ok is set false.
QByteArray encodeCp1251(QStringView text, bool *ok = nullptr);
bool cp1251CanEncode(QStringView text);
// Byte value of one character in Windows-1251, or -1 when it has none.
int cp1251Byte(char16_t ch);
// Every character Windows-1251 cannot hold becomes an HTML reference "&#N;".
QString withCp1251References(QStringView text);

// True when the bytes are valid UTF-8; *multiByte tells whether any sequence is longer than one.
bool isValidUtf8(QByteArrayView bytes, bool *multiByte = nullptr);
// Where the first byte that starts no valid UTF-8 sequence stands (overlong forms, surrogates
// and code points past U+10FFFF included), or -1 when there is none.
qsizetype firstInvalidUtf8(QByteArrayView bytes, bool *multiByte = nullptr);
// The code page the first charset or XML encoding declaration names ("utf-8"); empty when
// the page declares none.
QString declaredCharset(QByteArrayView bytes);
bool isWindows1251Name(const QString &name);
// True when a charset or XML encoding declaration names a single-byte code page.
bool declaresSingleByteCharset(QByteArrayView bytes);
LineBreaks detectLineBreaks(QByteArrayView bytes);

// Data files of the program folder: UTF-8 when valid, else Windows-1251; CR LF, LF or CR.
QString decodeDataFile(QByteArrayView bytes);
// Its lines: any line break ends a line, and a final break ends the last line rather than
// starting an empty one.
QStringList dataFileLines(QByteArrayView bytes);
// And written as UTF-8, so that decodeDataFile gives the same text back.
QByteArray encodeDataFile(QStringView text);

} // namespace TextCodec
} // namespace scrivlet
