// Code page conversion: the tables against glibc's code pages, every operation over every byte
// value, the cases users run into, and conversion of editor text.
#include "texttools/RusCod.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

#include <ostream>
#include <random>
#include <vector>

using namespace scrivlet;
using Op = RusCod::Operation;

// Gives readable failure output for QString in this file; [[maybe_unused]] keeps the compiler
// quiet if no assertion needs it.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Holds 66 letters, capitals then small ones, each at the same index as its entry in every letter
// table and in Latin.
const QString Letters =
    QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");

// The transliteration of each letter of Letters, as the editor's users know it.
const std::vector<QByteArray> Latin = {
    "A", "B", "V", "G", "D", "E", "E", "ZH", "Z",  "I",  "Y",    "K", "L",  "M", "N",  "O",  "P",
    "R", "S", "T", "U", "F", "H", "C", "CH", "SH", "SH", "\"\"", "I", "\"", "E", "IU", "IA", //
    "a", "b", "v", "g", "d", "e", "e", "zh", "z",  "i",  "y",    "k", "l",  "m", "n",  "o",  "p",
    "r", "s", "t", "u", "f", "h", "c", "ch", "sh", "sh", "\"\"", "y", "\"", "e", "iu", "ia"};

// What glibc reads one byte of a code page as; empty when it is no character there.
QString charOf(const char *codePage, unsigned char byte)
{
    // The result is empty when runIconv reports failure through ok.
    bool ok = false;
    const QByteArray utf8 = runIconv("UTF-8", codePage, QByteArray(1, char(byte)), &ok);
    return ok ? QString::fromUtf8(utf8) : QString();
}

QByteArray allBytes()
{
    // Byte b sits at index b, so an index in the output names the byte.
    QByteArray out(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        out[b] = static_cast<char>(b);
    return out;
}

QByteArray win(const QString &text)
{
    // Gives the Windows-1251 bytes of the text, through the same iconv helper as the other code
    // pages.
    return encoded("CP1251", text);
}

} // namespace

TEST(RusCod, TablesAreThePublishedMappings)
{
    const struct
    {
        const char *codePage;
        const std::array<unsigned char, RusCod::LetterCount> &table;
    } tables[] = {{"CP1251", RusCod::WinTable},
                  {"KOI8-R", RusCod::KoiTable},
                  {"CP866", RusCod::DosTable},
                  {"ISO-8859-5", RusCod::IsoTable}};
    // Checked first so every index j below is valid in Letters and in the tables.
    ASSERT_EQ(Letters.size(), RusCod::LetterCount);
    for (const auto &t : tables) {
        SCOPED_TRACE(t.codePage);
        for (int j = 0; j < RusCod::LetterCount; ++j) {
            const QByteArray expected = encoded(t.codePage, Letters.mid(j, 1));
            // Each letter must be one byte in every code page before it is compared with the table
            // entry.
            ASSERT_EQ(expected.size(), 1);
            EXPECT_EQ(t.table[j], static_cast<unsigned char>(expected[0]))
                << "letter " << Letters.mid(j, 1).toStdString();
        }
    }
    // Each transliteration entry is compared as bytes over its full size.
    for (int j = 0; j < RusCod::LetterCount; ++j)
        EXPECT_EQ(
            QByteArray(RusCod::TranslitTable[j].data(), qsizetype(RusCod::TranslitTable[j].size())),
            Latin[j])
            << "letter " << Letters.mid(j, 1).toStdString();
}

// The whole code pages that conversion to and from UTF-8 reads and writes: glibc's tables,
// except Windows-1251 byte 0x98, which is no character there and is kept as the documents'
// codec keeps it.
TEST(RusCod, WholeCodePagesMatchGlibcBothWays)
{
    const struct
    {
        const char *codePage;
        RusCod::CodePage cp;
    } pages[] = {{"CP1251", RusCod::CodePage::Win},
                 {"KOI8-R", RusCod::CodePage::Koi},
                 {"CP866", RusCod::CodePage::Dos},
                 {"ISO-8859-5", RusCod::CodePage::Iso}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.codePage);
        for (int b = 0; b < 256; ++b) {
            // Every byte except Windows-1251 0x98 takes glibc's reading as the expected character.
            const QString expected = p.cp == RusCod::CodePage::Win && b == 0x98
                                         ? TextCodec::decodeCp1251("\x98")
                                         : charOf(p.codePage, static_cast<unsigned char>(b));
            // Each byte must read as exactly one UTF-16 unit.
            ASSERT_EQ(expected.size(), 1) << "byte " << b;
            const char16_t c = RusCod::character(p.cp, static_cast<unsigned char>(b));
            EXPECT_EQ(c, expected[0].unicode()) << "byte " << b;
            // byteOf undoes character, so every code page maps its 256 bytes one to one.
            EXPECT_EQ(RusCod::byteOf(p.cp, c), b);
        }
        const QByteArray bytes = allBytes();
        const QString text = RusCod::decode(p.cp, bytes);
        // Preset to 0, so the -1 checked below shows that encode wrote it on success.
        qsizetype failedAt = 0;
        EXPECT_EQ(RusCod::encode(p.cp, text, &failedAt), bytes);
        EXPECT_EQ(failedAt, -1);
        // The 66 letters are where the letter tables put them.
        for (int j = 0; j < RusCod::LetterCount; ++j) {
            const auto &table = p.cp == RusCod::CodePage::Win   ? RusCod::WinTable
                                : p.cp == RusCod::CodePage::Koi ? RusCod::KoiTable
                                : p.cp == RusCod::CodePage::Dos ? RusCod::DosTable
                                                                : RusCod::IsoTable;
            // character applied to a table entry must give the letter at the same index.
            EXPECT_EQ(RusCod::character(p.cp, table[j]), Letters[j].unicode());
        }
    }
    // Characters that a code page cannot hold, each at its index; a surrogate pair and a lone
    // surrogate are never held.
    const struct
    {
        RusCod::CodePage cp;
        QString text;
        qsizetype failedAt;
    } failures[] = {
        {RusCod::CodePage::Win, QStringLiteral("Привет, ☃"), 8},
        {RusCod::CodePage::Koi, QStringLiteral("ёлка і"), 5}, // Ukrainian і is not in KOI8-R
        {RusCod::CodePage::Koi, QStringLiteral("«ёлка»"), 0},
        {RusCod::CodePage::Dos, QStringLiteral("abc\U0001F600"), 3},
        {RusCod::CodePage::Iso, QStringLiteral("ok") + QChar(0xDC80), 2},
    };
    // On failure encode returns empty bytes and sets failedAt to the UTF-16 index of the first
    // character it cannot hold. In "Привет, ☃" the snowman is at index 8, after "Привет," and a
    // blank.
    for (const auto &f : failures) {
        SCOPED_TRACE(f.text.toStdString());
        qsizetype failedAt = 0;
        EXPECT_TRUE(RusCod::encode(f.cp, f.text, &failedAt).isEmpty());
        EXPECT_EQ(failedAt, f.failedAt);
    }
    // byteOf takes a full code point and answers -1 for one outside the code page.
    EXPECT_EQ(RusCod::byteOf(RusCod::CodePage::Koi, U'\U0001F600'), -1);
    EXPECT_EQ(RusCod::byteOf(RusCod::CodePage::Iso, U'№'), 0xF0);
}

// Feeds all 256 byte values through each operation and its named member: the Russian letters
// of the source code page (as glibc reads it) become the same letter in the target, every
// other byte stays, even when it is a letter in the target code page.
TEST(RusCod, EveryOperationConvertsExactlyTheRussianLettersOfItsSource)
{
    using Member = QByteArray (RusCod::*)(QByteArrayView) const;
    const struct
    {
        Op op;
        Member member;
        const char *from;
        const char *to; // nullptr: transliteration
    } ops[] = {
        {Op::WinToKoi, &RusCod::winToKoi, "CP1251", "KOI8-R"},
        {Op::WinToDos, &RusCod::winToDos, "CP1251", "CP866"},
        {Op::WinToIso, &RusCod::winToIso, "CP1251", "ISO-8859-5"},
        {Op::WinToTranslit, &RusCod::winToTranslit, "CP1251", nullptr},
        {Op::KoiToWin, &RusCod::koiToWin, "KOI8-R", "CP1251"},
        {Op::KoiToDos, &RusCod::koiToDos, "KOI8-R", "CP866"},
        {Op::KoiToIso, &RusCod::koiToIso, "KOI8-R", "ISO-8859-5"},
        {Op::KoiToTranslit, &RusCod::koiToTranslit, "KOI8-R", nullptr},
        {Op::DosToWin, &RusCod::dosToWin, "CP866", "CP1251"},
        {Op::DosToKoi, &RusCod::dosToKoi, "CP866", "KOI8-R"},
        {Op::DosToIso, &RusCod::dosToIso, "CP866", "ISO-8859-5"},
        {Op::DosToTranslit, &RusCod::dosToTranslit, "CP866", nullptr},
        {Op::IsoToWin, &RusCod::isoToWin, "ISO-8859-5", "CP1251"},
        {Op::IsoToKoi, &RusCod::isoToKoi, "ISO-8859-5", "KOI8-R"},
        {Op::IsoToDos, &RusCod::isoToDos, "ISO-8859-5", "CP866"},
        {Op::IsoToTranslit, &RusCod::isoToTranslit, "ISO-8859-5", nullptr},
    };
    // One object serves the member calls, while convert is called through the class.
    const RusCod rusCod;
    const QByteArray input = allBytes();
    for (const auto &o : ops) {
        SCOPED_TRACE(std::string(o.from) + " to " + (o.to ? o.to : "translit"));
        QByteArray expected;
        int letters = 0;
        for (int b = 0; b < 256; ++b) {
            // Gets glibc's reading of the byte; j is its index in Letters, or -1 when it is no
            // Russian letter or not a single character.
            const QString c = charOf(o.from, static_cast<unsigned char>(b));
            const qsizetype j = c.size() == 1 ? Letters.indexOf(c) : -1;
            if (j < 0) {
                // A byte that is no letter is expected back unchanged.
                expected += static_cast<char>(b);
                continue;
            }
            ++letters;
            // A letter becomes its byte in the target code page or its Latin spelling, which is
            // one or two bytes.
            expected += o.to ? encoded(o.to, Letters.mid(j, 1)) : Latin[j];
        }
        // Each source code page must have exactly 66 bytes that read as Russian letters.
        EXPECT_EQ(letters, RusCod::LetterCount);
        // Compared as spaced hex, so a failure shows which bytes differ.
        EXPECT_EQ(RusCod::convert(o.op, input).toHex(' '), expected.toHex(' '));
        EXPECT_EQ((rusCod.*o.member)(input), expected);
        // The source and target of an operation must lead back to the same operation.
        EXPECT_EQ(RusCod::operation(RusCod::source(o.op), RusCod::target(o.op)), o.op);
    }
    // Equal values 0 to 3 of CodePage and Target, meaning a code page converted to itself, give no
    // operation.
    for (int cp = 0; cp < 4; ++cp) {
        EXPECT_EQ(
            RusCod::operation(static_cast<RusCod::CodePage>(cp), static_cast<RusCod::Target>(cp)),
            std::nullopt);
    }
}

TEST(RusCod, CasesUsersRunInto)
{
    // The Windows-1251 bytes of "Ёлка" are the input of the first two cases.
    const QByteArray elka = win(QStringLiteral("Ёлка"));
    const struct
    {
        const char *name;
        Op op;
        QByteArray input;
        QByteArray expected;
    } cases[] = {
        {"Ёлка to KOI8", Op::WinToKoi, elka, QByteArray::fromHex("B3CCCBC1")},
        {"twice converts twice", Op::WinToKoi, RusCod::convert(Op::WinToKoi, elka),
         QByteArray::fromHex("B3EDECE2")},
        {"Windows і stays B3 though B3 is KOI8 Ё", Op::WinToKoi, win(QStringLiteral("і")), "\xB3"},
        {"and comes back as Ё", Op::KoiToWin, "\xB3", win(QStringLiteral("Ё"))},
        {"greeting", Op::WinToTranslit, win(QStringLiteral("Привет, мир!")), "Privet, mir!"},
        {"Щ like Ш", Op::WinToTranslit, win(QStringLiteral("Щука")), "SHuka"},
        {"ё loses its diaeresis", Op::WinToTranslit, win(QStringLiteral("Жёлтый")), "ZHeltyy"},
        {"Ю", Op::WinToTranslit, win(QStringLiteral("Юла")), "IUla"},
        {"capital and small Ы", Op::WinToTranslit, win(QStringLiteral("ЫЫ ыы")), "II yy"},
        {"hard and soft signs", Op::WinToTranslit, win(QStringLiteral("Подъезд, ОБЪЁМ, Конь")),
         "Pod\"\"ezd, OB\"\"EM, Kon\""},
        {"other Cyrillic letters pass", Op::WinToKoi, win(QStringLiteral("ї є ґ ў ІЇЄҐЎ ђ")),
         win(QStringLiteral("ї є ґ ў ІЇЄҐЎ ђ"))},
        {"KOI8 page back to Windows", Op::KoiToWin,
         encoded("KOI8-R", QStringLiteral("<p title=\"Ёж\">Съешь ещё этих булок</p>\r\n")),
         win(QStringLiteral("<p title=\"Ёж\">Съешь ещё этих булок</p>\r\n"))},
        {"DOS log to Windows", Op::DosToWin,
         encoded("CP866", QStringLiteral("Строка 12: ошибка ╔══╗")),
         win(QStringLiteral("Строка 12: ошибка ")) + encoded("CP866", QStringLiteral("╔══╗"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RusCod::convert(c.op, c.input).toHex(' '), c.expected.toHex(' '));
    }

    // Every operation must leave this ASCII markup unchanged and give empty bytes for an empty
    // view.
    const QByteArray markup = "<p class=\"x\" id='1'>Hello, 123!</p>\r\n\t&nbsp;";
    for (int o = 0; o < RusCod::OperationCount; ++o) {
        SCOPED_TRACE(o);
        EXPECT_TRUE(RusCod::convert(static_cast<Op>(o), QByteArrayView()).isEmpty());
        EXPECT_EQ(RusCod::convert(static_cast<Op>(o), markup), markup);
    }
}

// Editor text is converted through each character's Windows-1251 byte; what has none stays.
TEST(RusCod, EditorTextGoesThroughWindows1251Bytes)
{
    const struct
    {
        const char *name;
        Op op;
        QString input;
        QString expected;
    } cases[] = {
        {"Ёлка as the editor shows KOI8 bytes", Op::WinToKoi, QStringLiteral("Ёлка"),
         QStringLiteral("іМЛБ")},
        {"KOI8 bytes read as Windows-1251 become Russian", Op::KoiToWin,
         TextCodec::decodeCp1251(encoded("KOI8-R", QStringLiteral("Привет, Ёж"))),
         QStringLiteral("Привет, Ёж")},
        {"characters without a byte pass", Op::WinToTranslit,
         QStringLiteral("Щука \U0001F600 Ω ☃ 日本 €"),
         QStringLiteral("SHuka \U0001F600 Ω ☃ 日本 €")},
        {"between letters", Op::WinToDos, QStringLiteral("яΩя"),
         TextCodec::decodeCp1251(encoded("CP866", QStringLiteral("я"))) + QStringLiteral("Ω") +
             TextCodec::decodeCp1251(encoded("CP866", QStringLiteral("я")))},
        {"long transliteration grows", Op::WinToTranslit,
         QString(100000, QChar(u'Ж')) + QStringLiteral("Ω"),
         QStringLiteral("ZH").repeated(100000) + QStringLiteral("Ω")},
        {"empty", Op::IsoToTranslit, QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The QStringView overload converts editor text rather than bytes.
        EXPECT_EQ(RusCod::convert(c.op, QStringView(c.input)), c.expected);
    }
}

TEST(RusCod, EditorTextMatchesByteConversionCharacterByCharacter)
{
    // A fixed seed gives the same texts on each run.
    std::mt19937 rng(20240611);
    // The pool mixes Russian letters, other Cyrillic and punctuation, ASCII markup and characters
    // beyond Windows-1251. Picking single QChars can split an emoji, so lone surrogates appear
    // too.
    const QString pool = Letters +
                         QStringLiteral("іїєґўІЇЄҐЎ№€—«»\u0098 <>/=\"'&;\r\n\tabcXYZ019") +
                         QStringLiteral("ΩЀӘ☃日\U0001F600\U0001F680");
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int length = std::uniform_int_distribution<int>(0, 400)(rng);
        for (int i = 0; i < length; ++i)
            text += pool[std::uniform_int_distribution<qsizetype>(0, pool.size() - 1)(rng)];
        for (int o = 0; o < RusCod::OperationCount; ++o) {
            const auto op = static_cast<Op>(o);
            QString expected;
            // For the expected text, each character that has a Windows-1251 byte is converted as a
            // one-byte input and the result is decoded back; a character without a byte is kept.
            for (QChar c : text) {
                const int b = TextCodec::cp1251Byte(c.unicode());
                expected +=
                    b < 0 ? QString(c)
                          : TextCodec::decodeCp1251(RusCod::convert(op, QByteArray(1, char(b))));
            }
            // Stops at the first mismatch and prints the round and the operation number.
            ASSERT_EQ(RusCod::convert(op, QStringView(text)), expected)
                << "round " << round << " operation " << o;
        }
    }
}
