// The text codec: a document's bytes decoded for the editor and encoded again are the same
// bytes, the UTF-16 and the UTF-8 paths agree, and the Windows-1251 table carries every byte.
#include "FuzzCheck.h"

#include "platform/TextCodec.h"

using namespace scrivlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    const DecodedUtf8 editor = TextCodec::decodeToUtf8(bytes);
    const DecodedText text = TextCodec::decode(bytes);
    FuzzCheck(text.encoding == editor.encoding && text.bom == editor.bom &&
                  text.lineBreaks == editor.lineBreaks,
              "decode and decodeToUtf8 read the document alike");
    bool allEncodable = true;
    const QByteArray saved = TextCodec::encodeFromUtf8(editor.utf8, editor.encoding, editor.bom,
                                                       editor.lineBreaks, &allEncodable);
    FuzzCheck(allEncodable, "every character read from the document can be written back");
    FuzzCheck(saved == bytes, "open then save gives back the same bytes (UTF-8 path)");
    FuzzCheck(text.text.toUtf8() == editor.utf8, "the UTF-16 and the UTF-8 text are the same");
    FuzzCheck(TextCodec::encode(text.text, text.encoding, text.bom, text.lineBreaks) == bytes,
              "open then save gives back the same bytes (UTF-16 path)");
    // Data files: what is read comes back through the writer (line breaks become LF).
    const QString dataText = TextCodec::decodeDataFile(bytes);
    FuzzCheck(TextCodec::decodeDataFile(TextCodec::encodeDataFile(dataText)) == dataText,
              "a data file read, written and read again is the same");

    // The Windows-1251 table: all 256 byte values have a character and come back.
    const QString cp1251 = TextCodec::decodeCp1251(bytes);
    FuzzCheck(cp1251.size() == bytes.size(), "one character per byte");
    bool ok = false;
    FuzzCheck(TextCodec::encodeCp1251(cp1251, &ok) == bytes && ok, "Windows-1251 round trip");
    FuzzCheck(TextCodec::cp1251CanEncode(cp1251), "decoded Windows-1251 can be encoded");
    for (qsizetype i = 0; i < cp1251.size(); ++i)
        FuzzCheck(TextCodec::cp1251Byte(cp1251[i].unicode()) == static_cast<uchar>(bytes[i]),
                  "cp1251Byte inverts decodeCp1251");

    // Any text can be written in Windows-1251 once references stand for what it lacks.
    const QString any = QString::fromUtf8(bytes);
    FuzzCheck(TextCodec::cp1251CanEncode(TextCodec::withCp1251References(any)),
              "references leave nothing Windows-1251 cannot hold");

    // Readers of declarations and line breaks: they only have to survive anything.
    bool multiByte = false;
    TextCodec::isValidUtf8(bytes, &multiByte);
    TextCodec::declaredCharset(bytes);
    TextCodec::declaresSingleByteCharset(bytes);
    TextCodec::detectLineBreaks(bytes);
    return 0;
}
