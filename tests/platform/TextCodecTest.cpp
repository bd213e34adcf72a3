// Encoding and line-break detection, byte-exact round trips and the Windows-1251 table.
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace scrivlet;

// Gives gtest a readable form for QString values in failure messages: the text is printed in
// quotes, converted with toStdString.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Keeps QByteArray("...") from stopping at an embedded NUL.
template <qsizetype N>
QByteArray raw(const char (&s)[N])
{
    // N counts the literal's terminating NUL, so N - 1 is the byte count. For example, raw("a\0b")
    // has N = 4 and yields three bytes, with a zero byte in the middle.
    return QByteArray(s, N - 1);
}

// Every byte value appears exactly once: 0..255 in order, or 255..0 when reversed (i = 0 writes
// 255).
QByteArray allByteValues(bool reversed = false)
{
    // Left uninitialised because the loop writes all 256 positions.
    QByteArray out(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        out[i] = static_cast<char>(reversed ? 255 - i : i);
    return out;
}

// One open-and-save cycle with nothing edited. It encodes with exactly the encoding, BOM flag and
// line-break style that decode reported, so any byte that differs comes from the codec itself.
QByteArray reencode(const QByteArray &in)
{
    const DecodedText d = TextCodec::decode(in);
    return TextCodec::encode(d.text, d.encoding, d.bom, d.lineBreaks);
}

// Only two encodings are told apart here, so any value other than Utf8 prints as Windows-1251.
const char *encodingName(TextEncoding e)
{
    return e == TextEncoding::Utf8 ? "UTF-8" : "Windows-1251";
}

// Turns the enum into a name so EXPECT_STREQ failures read as words. "?" appears only for a value
// outside the three cases.
const char *breaksName(LineBreaks b)
{
    switch (b) {
    case LineBreaks::Lf:
        return "LF";
    case LineBreaks::CrLf:
        return "CR LF";
    case LineBreaks::Mixed:
        return "mixed";
    }
    return "?";
}

// One byte of Windows-1251 as glibc sees it; empty when glibc has no character for it.
QString iconvCp1251(unsigned char byte)
{
    // Opens a fresh conversion on every call and closes it before returning. If the open fails,
    // the returned marker has many characters, so it can never equal a one-character result and
    // the comparison fails visibly.
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QStringLiteral("<iconv_open failed>");
    // Exactly one input byte. Eight output bytes leave room for any single character in UTF-8.
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // iconv advances the pointers and decrements the counters, so sizeof out - outLeft is the
    // number of bytes it wrote.
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A result of (size_t)-1 means glibc produced no character for the byte, and that is reported
    // as an empty string.
    if (r == static_cast<size_t>(-1))
        return {};
    return QString::fromUtf8(out, static_cast<qsizetype>(sizeof out - outLeft));
}

} // namespace

// One row of the detection table: the input bytes, plus the encoding, BOM flag and text that
// decode must report for them.
struct EncodingCase
{
    const char *name;
    QByteArray input;
    TextEncoding encoding;
    bool bom;
    QString text;
};

// Which encoding a document is read in decides what every later save writes, so each branch
// of the rule gets a case, and so does each way a byte run can fail to be UTF-8.
TEST(TextCodec, ChoosesEncodingByContentAndDeclaration)
{
    // The rule as the cases show it. Valid UTF-8 with non-ASCII bytes is read as UTF-8 whatever
    // the declaration says. Pure ASCII follows a declared charset, and both windows-1251 and
    // ISO-8859-1 give Windows1251. A single invalid UTF-8 sequence makes the whole file
    // Windows-1251.
    const std::vector<EncodingCase> cases = {
        {"empty file", QByteArray(), TextEncoding::Utf8, false, QString()},
        {"pure ASCII", "<p>hello</p>", TextEncoding::Utf8, false, QStringLiteral("<p>hello</p>")},
        {"ASCII declaring windows-1251", "<meta charset=\"windows-1251\">",
         TextEncoding::Windows1251, false, QStringLiteral("<meta charset=\"windows-1251\">")},
        {"ASCII declaring iso-8859-1 in content type",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">",
         TextEncoding::Windows1251, false,
         QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=ISO-8859-1\">")},
        {"ASCII declaring utf-8", "<meta charset=utf-8>", TextEncoding::Utf8, false,
         QStringLiteral("<meta charset=utf-8>")},
        {"ASCII with XML utf-8 declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
         TextEncoding::Utf8, false,
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>")},
        {"UTF-8 Cyrillic beats a windows-1251 declaration",
         "<meta charset=windows-1251>\xD0\x9C\xD0\xB8\xD1\x80", TextEncoding::Utf8, false,
         QStringLiteral("<meta charset=windows-1251>Мир")},
        {"BOM beats a windows-1251 declaration", "\xEF\xBB\xBF<meta charset=windows-1251>",
         TextEncoding::Utf8, true, QStringLiteral("<meta charset=windows-1251>")},
        {"BOM only", "\xEF\xBB\xBF", TextEncoding::Utf8, true, QString()},
        {"four-byte UTF-8", "a\xF0\x9F\x98\x80", TextEncoding::Utf8, false,
         QStringLiteral("a\U0001F600")},
        {"Windows-1251 Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", TextEncoding::Windows1251, false,
         QStringLiteral("Привет")},
        {"overlong slash", "a\xC0\xAF", TextEncoding::Windows1251, false, QStringLiteral("aАЇ")},
        {"encoded surrogate", "\xED\xA0\x80", TextEncoding::Windows1251, false,
         QStringLiteral("н\u00A0Ђ")},
        {"sequence cut at the end", "ok\xD0", TextEncoding::Windows1251, false,
         QStringLiteral("okР")},
        {"code point above U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Windows1251, false,
         QStringLiteral("фђЂЂ")},
        {"lone continuation byte", "\x80", TextEncoding::Windows1251, false, QStringLiteral("Ђ")},
        // A BOM does not make bytes UTF-8: its own bytes stay in the text.
        {"BOM before bytes that are no UTF-8", "\xEF\xBB\xBFok \xFF", TextEncoding::Windows1251,
         false, QStringLiteral("п»їok я")},
    };
    // SCOPED_TRACE attaches the case name to every failure inside this loop body.
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText d = TextCodec::decode(c.input);
        // Names are compared rather than enum values, so a failure states both encodings in words.
        EXPECT_STREQ(encodingName(d.encoding), encodingName(c.encoding));
        EXPECT_EQ(d.bom, c.bom);
        EXPECT_EQ(d.text, c.text);
    }
}

// One row of the line-break table: input bytes, the style decode must detect, and the text the
// editor gets.
struct BreaksCase
{
    const char *name;
    QByteArray input;
    LineBreaks breaks;
    QString text;
};

TEST(TextCodec, DetectsLineBreaksAndShowsCrLfAsLf)
{
    // CrLf is reported only when every break is CR LF; a lone CR, a trailing CR or CR CR LF makes
    // the file Mixed. Mixed text keeps each CR as it was, while CrLf text shows LF only. A file
    // with no break counts as Lf.
    const std::vector<BreaksCase> cases = {
        {"CR LF only", "a\r\nb\r\n", LineBreaks::CrLf, QStringLiteral("a\nb\n")},
        {"LF only", "a\nb\n", LineBreaks::Lf, QStringLiteral("a\nb\n")},
        {"no break", "ab", LineBreaks::Lf, QStringLiteral("ab")},
        {"CR LF and LF", "a\r\nb\nc", LineBreaks::Mixed, QStringLiteral("a\r\nb\nc")},
        {"lone CR", "a\rb", LineBreaks::Mixed, QStringLiteral("a\rb")},
        {"CR LF and a CR at the end", "a\r\nb\r", LineBreaks::Mixed, QStringLiteral("a\r\nb\r")},
        {"CR CR LF", "a\r\r\nb", LineBreaks::Mixed, QStringLiteral("a\r\r\nb")},
        {"CR LF after a BOM", "\xEF\xBB\xBFx\r\n", LineBreaks::CrLf, QStringLiteral("x\n")},
    };
    for (const BreaksCase &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText d = TextCodec::decode(c.input);
        EXPECT_STREQ(breaksName(d.lineBreaks), breaksName(c.breaks));
        EXPECT_EQ(d.text, c.text);
        // Encoding with the detected style must rebuild the input, which is how the LF shown in
        // CrLf text turns back into CR LF.
        EXPECT_EQ(TextCodec::encode(d.text, d.encoding, d.bom, d.lineBreaks), c.input);
    }
}

// Opening and saving an untouched document must never change a byte on disk.
TEST(TextCodec, DecodeThenEncodeGivesBackTheSameBytes)
{
    // Inputs include every byte value, NULs in each encoding, a BOM alone, and a BOM followed by
    // U+FEFF as text; each must come back byte for byte.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"all byte values", allByteValues()},
        {"all byte values, descending", allByteValues(true)},
        {"UTF-8 with BOM", "\xEF\xBB\xBF<p>\xD0\x9C\xD0\xB8\xD1\x80</p>\n"},
        {"UTF-8 Cyrillic", "<title>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</title>"},
        {"UTF-8 with BOM and CR LF", "\xEF\xBB\xBF\xD0\x90\r\n\xD0\x91\r\n"},
        {"Windows-1251 with CR LF", "\xCF\xF0\xE8\r\n\xE2\xE5\xF2\r\n\x98\r\n"},
        {"ASCII with CR LF", "<html>\r\n<body>\r\n\r\n</body>\r\n</html>"},
        {"breaks only", "\r\n\r\n"},
        {"mixed breaks", "a\r\nb\nc\rd\r\n"},
        {"NUL bytes in ASCII", raw("a\0b\0\0c")},
        {"NUL bytes in UTF-8", raw("\0\xD0\xAF\0\r\n")},
        {"NUL bytes in Windows-1251", raw("\0\xDF\0\x98")},
        {"empty file", QByteArray()},
        {"BOM only", "\xEF\xBB\xBF"},
        {"BOM, then U+FEFF as text", "\xEF\xBB\xBF\xEF\xBB\xBF<p>"},
        {"U+FEFF first, no BOM before it", "\xEF\xBB\xBF\xEF\xBB\xBF"},
        {"declared windows-1251, ASCII body", "<meta charset=windows-1251>\r\n<p>x</p>\r\n"},
    };
    for (const auto &[name, input] : cases) {
        SCOPED_TRACE(name);
        // Hex with separating spaces, so a mismatch shows exactly which byte differs.
        EXPECT_EQ(reencode(input).toHex(' '), input.toHex(' '));
    }
}

// One edit: a file, the position of one decoded character, what replaces it, and the bytes
// expected after saving.
struct EditCase
{
    const char *name;
    QByteArray input;
    qsizetype index; // in the decoded text
    QChar replacement;
    QByteArray expected;
};

TEST(TextCodec, EditingOneCharacterChangesOnlyItsBytes)
{
    // Windows-1251 decodes one character per byte and all 256 bytes here have no breaks, so
    // decoded index 0xC0 is byte 0xC0 and only that byte may change.
    QByteArray all = allByteValues();
    QByteArray allEdited = all;
    allEdited[0xC0] = '\xDF'; // А -> Я
    QByteArray allEdited98 = all;
    // Byte 0x98 decodes to U+0098; typing 'x' over it must store the plain ASCII byte.
    allEdited98[0x98] = 'x';

    // Indices count decoded characters, not bytes. In the UTF-8 case the BOM is not text, "<p>"
    // takes indices 0 to 2 and the CR LF is the single '\n' at index 3, so index 5 is the second
    // letter. Its two bytes are the only ones that change.
    const std::vector<EditCase> cases = {
        {"Windows-1251 with CR LF", "\xCF\xF0\xE8\r\n\xE2\xE5\xF2\r\n", 4, QChar(u'В'),
         "\xCF\xF0\xE8\r\n\xC2\xE5\xF2\r\n"},
        {"all byte values, a letter", all, 0xC0, QChar(u'Я'), allEdited},
        {"all byte values, the byte without a character", all, 0x98, QChar(u'x'), allEdited98},
        {"UTF-8 with BOM and CR LF, two-byte letter", "\xEF\xBB\xBF<p>\r\n\xD0\x9C\xD0\xB8\xD1\x80",
         5, QChar(u'ы'), "\xEF\xBB\xBF<p>\r\n\xD0\x9C\xD1\x8B\xD1\x80"},
        {"UTF-8, ASCII letter to a three-byte one", "a\xD0\xAF\nb", 0, QChar(0x20AC),
         "\xE2\x82\xAC\xD0\xAF\nb"},
        {"mixed breaks", "a\r\nb\nc", 3, QChar(u'd'), "a\r\nd\nc"},
        // Read as Windows-1251: the BOM is three characters of the text, kept like the rest.
        {"BOM before bytes that are no UTF-8", "\xEF\xBB\xBFok \xFF\xFE\x98 end", 3, QChar(u'O'),
         "\xEF\xBB\xBFOk \xFF\xFE\x98 end"},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        DecodedText d = TextCodec::decode(c.input);
        // Stops the case before indexing past the end of the text.
        ASSERT_LT(c.index, d.text.size());
        // Replaces one UTF-16 unit; each replacement in the table is a single BMP character.
        d.text[c.index] = c.replacement;
        EXPECT_EQ(TextCodec::encode(d.text, d.encoding, d.bom, d.lineBreaks).toHex(' '),
                  c.expected.toHex(' '));
    }
}

// Splits editor text (valid UTF-8) into its characters' byte lengths.
static std::vector<qsizetype> characterLengths(const QByteArray &utf8)
{
    std::vector<qsizetype> out;
    for (qsizetype i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Lead-byte thresholds: below 0x80 is one byte, below 0xE0 two, below 0xF0 three, anything
        // else four. This holds only for valid UTF-8, where a continuation byte is never read as a
        // lead; "a\xD0\xAF" gives {1, 2}.
        const qsizetype len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        out.push_back(len);
        i += len;
    }
    return out;
}

// Whatever a file holds, the bytes the user did not touch come back unchanged: random files
// (with and without a BOM, CR and LF mixed in, invalid UTF-8 anywhere) survive decode and
// encode, and one character inserted, replaced or deleted anywhere changes only its own bytes.
TEST(TextCodec, RandomFilesKeepEveryUntouchedByte)
{
    // The pieces let breaks split across neighbours ("\r" then "\n"), and add truncated and
    // invalid sequences, NUL, a BOM in mid-file and a charset declaration.
    const std::vector<QByteArray> pieces = {
        "a",        "<p>",          " ",
        "\r",       "\n",           "\r\n",
        "\xD0\x9F", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xFF",     "\xFE\x98",     "\xC0",
        "\xE2\x82", "\x80",         "\xED\xA0\x80",
        raw("\0"),  "\xEF\xBB\xBF", "<meta charset=windows-1251>"};
    const std::vector<QByteArray> utf8Characters = {
        "x",        "\n",           "\r",           "\xD0\xAF", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xC2\x98", "\xEF\xBB\xBF", "\xEF\xBF\xBD", raw("\0")};
    // A fixed seed makes every run build the same 20000 inputs, so a failure can be repeated.
    std::mt19937 random(7);
    // Returns a value from 0 to n - 1; n must be positive.
    const auto pick = [&random](qsizetype n) { return qsizetype(random() % quint32(n)); };
    for (int round = 0; round < 20000; ++round) {
        QByteArray input = pick(2) ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        const qsizetype length = pick(24);
        for (qsizetype i = 0; i < length; ++i) {
            // Odd rounds join random pieces and even rounds join random single bytes; either way
            // there are 0 to 23 of them after the optional BOM.
            if (round % 2)
                input += pieces[pick(pieces.size())];
            else
                input += char(pick(256));
        }
        SCOPED_TRACE(input.toHex(' ').toStdString());
        // Gives the editor-side UTF-8 together with the encoding, BOM flag and break style that
        // every encode below reuses.
        const DecodedUtf8 d = TextCodec::decodeToUtf8(input);
        ASSERT_TRUE(TextCodec::isValidUtf8(d.utf8)) << "the editor only takes UTF-8";
        // The BOM flag is passed explicitly so that only the first fragment of a split file
        // carries it. The out flag must stay true for every text encoded here.
        const auto encode = [&d](const QByteArray &utf8, bool bom) {
            bool all = true;
            QByteArray out = TextCodec::encodeFromUtf8(utf8, d.encoding, bom, d.lineBreaks, &all);
            EXPECT_TRUE(all);
            return out;
        };
        ASSERT_EQ(encode(d.utf8, d.bom).toHex(' '), input.toHex(' '));

        // One character edited: the file is prefix + old + suffix before, and the very same
        // prefix and suffix around the new character after.
        const std::vector<qsizetype> lengths = characterLengths(d.utf8);
        // May equal the character count, which is the position after the last character, where
        // only insertion is possible.
        const qsizetype index = pick(qsizetype(lengths.size()) + 1);
        qsizetype start = 0;
        for (qsizetype i = 0; i < index; ++i)
            start += lengths[i];
        // Kind 0 inserts, 1 replaces and 2 deletes. At the end of the text it is forced to 0,
        // because there is no character to replace or delete.
        const int kind =
            index < qsizetype(lengths.size()) ? int(pick(3)) : 0; // insert, replace, delete
        // For an insertion the range is empty; otherwise it covers exactly the bytes of the chosen
        // character.
        const qsizetype end = kind == 0 ? start : start + lengths[index];
        QByteArray typed;
        if (kind != 2) {
            // A Windows-1251 file gets a character decoded from a random byte, so it always has a
            // byte there. A UTF-8 file gets one from the list, including CR, NUL, U+FEFF and
            // U+FFFD.
            typed = d.encoding == TextEncoding::Utf8
                        ? utf8Characters[pick(utf8Characters.size())]
                        : TextCodec::decodeCp1251(QByteArray(1, char(pick(256)))).toUtf8();
        }
        SCOPED_TRACE(QStringLiteral("kind %1 at byte %2 of the editor text, typed %3")
                         .arg(kind)
                         .arg(start)
                         .arg(QString::fromLatin1(typed.toHex()))
                         .toStdString());
        // The prefix is encoded with the file's BOM and the suffix without one, matching where
        // each sits in the whole file.
        const QByteArray prefix = encode(d.utf8.left(start), d.bom);
        const QByteArray suffix = encode(d.utf8.mid(end), false);
        // Proves that encoding splits cleanly at this character boundary, which the comparison
        // after the edit relies on.
        ASSERT_EQ((prefix + encode(d.utf8.mid(start, end - start), false) + suffix).toHex(' '),
                  input.toHex(' '));
        // The edited editor text: the very same prefix and suffix around the typed character, or
        // nothing for a delete.
        const QByteArray edited = d.utf8.left(start) + typed + d.utf8.mid(end);
        EXPECT_EQ(encode(edited, d.bom).toHex(' '),
                  (prefix + encode(typed, false) + suffix).toHex(' '));
    }
}

// Our table is written out by hand; glibc's is the reference for every byte that has a
// character. 0x98 has none, and there we keep the byte as U+0098.
TEST(TextCodec, Cp1251TableAgreesWithIconv)
{
    // Glibc must have no character for 0x98; if it ever gets one, this check fails instead of the
    // special case below going unchecked.
    EXPECT_TRUE(iconvCp1251(0x98).isEmpty()) << "glibc now maps 0x98; revisit our exception";
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Every byte decodes to exactly one UTF-16 unit.
        const QString ours = TextCodec::decodeCp1251(QByteArray(1, static_cast<char>(b)));
        ASSERT_EQ(ours.size(), 1);
        if (b == 0x98)
            EXPECT_EQ(ours.at(0).unicode(), 0x0098);
        else
            EXPECT_EQ(ours, iconvCp1251(static_cast<unsigned char>(b)));
        // cp1251Byte must invert decodeCp1251 for all 256 bytes, including U+0098 back to 0x98.
        EXPECT_EQ(TextCodec::cp1251Byte(ours.at(0).unicode()), b);
    }
}

TEST(TextCodec, CharactersOutsideCp1251HaveNoByte)
{
    // C1 controls other than U+0098, Latin letters, the first code point past our table, a
    // lone surrogate.
    for (char16_t ch : {0x0081, 0x00C0, 0x00FC, 0x2015, 0x2200, 0x4E2D, 0xFFFD, 0xD83D}) {
        SCOPED_TRACE(int(ch));
        // -1 is the result for a character that has no Windows-1251 byte.
        EXPECT_EQ(TextCodec::cp1251Byte(ch), -1);
    }
    bool ok = true;
    // The euro sign has a byte (0x88 in the expected output), but ü is written as '?' and clears
    // ok.
    EXPECT_EQ(TextCodec::encodeCp1251(u"a\u20ACü", &ok), QByteArray("a\x88?"));
    EXPECT_FALSE(ok);
    // Holds only when every character of the text has a byte.
    EXPECT_TRUE(TextCodec::cp1251CanEncode(u"Ёлка — €5 №1"));
    EXPECT_FALSE(TextCodec::cp1251CanEncode(u"Ёлка ü"));
}

TEST(TextCodec, WritesUnencodableCharactersAsReferences)
{
    // Each character without a byte becomes a decimal numeric reference, while encodable ones such
    // as « and € stay as they are. For example, é is U+00E9, 0xE9 = 233, so it becomes &#233;.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Привет — «мир» €"), QStringLiteral("Привет — «мир» €")},
        {QStringLiteral("café"), QStringLiteral("caf&#233;")},
        {QStringLiteral("中文"), QStringLiteral("&#20013;&#25991;")},
        // One reference for the pair, not one per half.
        {QStringLiteral("a\U0001F600b"), QStringLiteral("a&#128512;b")},
        {QStringLiteral("\U0001F600\U0001F601"), QStringLiteral("&#128512;&#128513;")},
        {QString(), QString()},
    };
    for (const auto &[in, expected] : cases) {
        SCOPED_TRACE(in.toStdString());
        const QString out = TextCodec::withCp1251References(in);
        EXPECT_EQ(out, expected);
        // Whatever the input, the result must be fully encodable in Windows-1251.
        EXPECT_TRUE(TextCodec::cp1251CanEncode(out));
    }
}

TEST(TextCodec, DataFilesReadAsUtf8OrCp1251WithLfBreaks)
{
    // Data files are read as UTF-8 or Windows-1251 by content, with every CR LF, lone CR and LF
    // turned into LF; "d\r\r\n" becomes "d\n\n", a CR followed by a CR LF.
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"\xD0\x9C\xD0\xB8\xD1\x80\r\nx\r\n", QStringLiteral("Мир\nx\n")},
        {"\xEF\xBB\xBF\xD0\x90", QStringLiteral("А")},
        {"\xCC\xE8\xF0\rx\r", QStringLiteral("Мир\nx\n")},
        {"a\r\nb\rc\nd\r\r\n", QStringLiteral("a\nb\nc\nd\n\n")},
        {"plain", QStringLiteral("plain")},
        // Not UTF-8 after them: the three bytes are Windows-1251 text, not a BOM.
        {"\xEF\xBB\xBF\xCC\xE8\xF0", QStringLiteral("п»їМир")},
    };
    for (const auto &[in, expected] : cases) {
        SCOPED_TRACE(in.toHex(' ').toStdString());
        EXPECT_EQ(TextCodec::decodeDataFile(in), expected);
        // The encoded form must read back as the same text.
        EXPECT_EQ(TextCodec::decodeDataFile(TextCodec::encodeDataFile(expected)), expected);
    }
    // A text that begins with U+FEFF keeps it.
    const QString feff = QChar(0xFEFF) + QStringLiteral("x");
    // The round trip must not take a leading U+FEFF of the text for a BOM and drop it.
    EXPECT_EQ(TextCodec::decodeDataFile(TextCodec::encodeDataFile(feff)), feff);
}
