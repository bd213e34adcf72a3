#include "RusCod.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <utility>

namespace scrivlet {

// А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я, then the small letters.
const std::array<unsigned char, RusCod::LetterCount> RusCod::WinTable = {
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xA8, 0xC6, 0xC7, 0xC8, 0xC9,
    0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4,
    0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, //
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xB8, 0xE6, 0xE7, 0xE8, 0xE9,
    0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4,
    0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// KOI8-R (RFC 1489).
const std::array<unsigned char, RusCod::LetterCount> RusCod::KoiTable = {
    0xE1, 0xE2, 0xF7, 0xE7, 0xE4, 0xE5, 0xB3, 0xF6, 0xFA, 0xE9, 0xEA,
    0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF2, 0xF3, 0xF4, 0xF5, 0xE6,
    0xE8, 0xE3, 0xFE, 0xFB, 0xFD, 0xFF, 0xF9, 0xF8, 0xFC, 0xE0, 0xF1, //
    0xC1, 0xC2, 0xD7, 0xC7, 0xC4, 0xC5, 0xA3, 0xD6, 0xDA, 0xC9, 0xCA,
    0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD2, 0xD3, 0xD4, 0xD5, 0xC6,
    0xC8, 0xC3, 0xDE, 0xDB, 0xDD, 0xDF, 0xD9, 0xD8, 0xDC, 0xC0, 0xD1};

// IBM code page 866.
const std::array<unsigned char, RusCod::LetterCount> RusCod::DosTable = {
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0xF0, 0x86, 0x87, 0x88, 0x89,
    0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94,
    0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, //
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xF1, 0xA6, 0xA7, 0xA8, 0xA9,
    0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4,
    0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF};

// ISO 8859-5.
const std::array<unsigned char, RusCod::LetterCount> RusCod::IsoTable = {
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xA1, 0xB6, 0xB7, 0xB8, 0xB9,
    0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
    0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, //
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xF1, 0xD6, 0xD7, 0xD8, 0xD9,
    0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4,
    0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF};

// Ъ and Ь become quotation marks; capitals give all-capital Latin; capital Ы gives "I".
const std::array<std::string_view, RusCod::LetterCount> RusCod::TranslitTable = {
    "A", "B", "V", "G", "D", "E", "E", "ZH", "Z",  "I",  "Y",    "K", "L",  "M", "N",  "O",  "P",
    "R", "S", "T", "U", "F", "H", "C", "CH", "SH", "SH", "\"\"", "I", "\"", "E", "IU", "IA", //
    "a", "b", "v", "g", "d", "e", "e", "zh", "z",  "i",  "y",    "k", "l",  "m", "n",  "o",  "p",
    "r", "s", "t", "u", "f", "h", "c", "ch", "sh", "sh", "\"\"", "y", "\"", "e", "iu", "ia"};

namespace {

const std::array<unsigned char, RusCod::LetterCount> &codePageTable(int index)
{
    switch (index) {
    case 1:
        return RusCod::KoiTable;
    case 2:
        return RusCod::DosTable;
    case 3:
        return RusCod::IsoTable;
    default:
        return RusCod::WinTable;
    }
}

// One operation turned into 256-entry lookups, so a conversion is one pass with no search.
struct OperationTable
{
    bool translit = false;
    std::array<bool, 256> letter{};          // the byte is one of the 66 source letters
    std::array<unsigned char, 256> byte{};   // code page targets
    std::array<unsigned char, 256> length{}; // translit: 1 or 2 Latin characters
    std::array<std::array<char, 2>, 256> latin{};
    std::array<unsigned char, 256> charCount{}; // editor form of the output
    std::array<std::array<char16_t, 2>, 256> chars{};
};

struct AllTables
{
    std::array<OperationTable, RusCod::OperationCount> ops;

    AllTables()
    {
        for (int o = 0; o < RusCod::OperationCount; ++o) {
            const auto op = static_cast<RusCod::Operation>(o);
            OperationTable &t = ops[o];
            const auto &src = codePageTable(static_cast<int>(RusCod::source(op)));
            const RusCod::Target to = RusCod::target(op);
            t.translit = to == RusCod::Target::Translit;
            for (int b = 0; b < 256; ++b) {
                t.byte[b] = static_cast<unsigned char>(b);
                t.length[b] = 1;
                t.latin[b] = {static_cast<char>(b), 0};
            }
            for (int j = 0; j < RusCod::LetterCount; ++j) {
                const unsigned char b = src[j];
                if (t.letter[b])
                    continue; // the first matching entry wins
                t.letter[b] = true;
                QByteArray out;
                if (t.translit) {
                    const std::string_view s = RusCod::TranslitTable[j];
                    out = QByteArray(s.data(), static_cast<qsizetype>(s.size()));
                    t.length[b] = static_cast<unsigned char>(s.size());
                    t.latin[b] = {s[0], s.size() > 1 ? s[1] : char(0)};
                } else {
                    t.byte[b] = codePageTable(static_cast<int>(to))[j];
                    out = QByteArray(1, static_cast<char>(t.byte[b]));
                }
                const QString text = TextCodec::decodeCp1251(out);
                t.charCount[b] = static_cast<unsigned char>(text.size());
                for (qsizetype i = 0; i < text.size(); ++i)
                    t.chars[b][i] = text[i].unicode();
            }
        }
    }
};

const OperationTable &tableOf(RusCod::Operation op)
{
    static const AllTables tables;
    return tables.ops[static_cast<int>(op)];
}

// The upper halves of the three other code pages (the lower halves are ASCII).
using UpperHalf = std::array<char16_t, 128>;

// KOI8-R (RFC 1489).
constexpr UpperHalf KoiUpper = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C, 0x2580,
    0x2584, 0x2588, 0x258C, 0x2590, 0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, 0x2550, 0x2551, 0x2552, 0x0451,
    0x2553, 0x2554, 0x2555, 0x2556, 0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, 0x2566, 0x2567, 0x2568, 0x2569,
    0x256A, 0x256B, 0x256C, 0x00A9, 0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441,
    0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};

// IBM code page 866.
constexpr UpperHalf DosUpper = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// ISO 8859-5.
constexpr UpperHalf IsoUpper = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088, 0x0089, 0x008A, 0x008B,
    0x008C, 0x008D, 0x008E, 0x008F, 0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, 0x00A0, 0x0401, 0x0402, 0x0403,
    0x0404, 0x0405, 0x0406, 0x0407, 0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x00AD, 0x040E, 0x040F,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x2116, 0x0451, 0x0452, 0x0453, 0x0454, 0x0455, 0x0456, 0x0457,
    0x0458, 0x0459, 0x045A, 0x045B, 0x045C, 0x00A7, 0x045E, 0x045F,
};

// A code page both ways: 256 characters and, sorted, each character with its byte.
struct FullCodePage
{
    std::array<char16_t, 256> chars{};
    std::array<std::pair<char16_t, unsigned char>, 256> bytes{};

    explicit FullCodePage(const UpperHalf *upper)
    {
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80)
                chars[b] = static_cast<char16_t>(b);
            else if (upper)
                chars[b] = (*upper)[b - 0x80];
            else
                chars[b] =
                    TextCodec::decodeCp1251(QByteArray(1, static_cast<char>(b))).at(0).unicode();
            bytes[b] = {chars[b], static_cast<unsigned char>(b)};
        }
        std::sort(bytes.begin(), bytes.end());
    }

    int byteOf(char32_t ch) const
    {
        if (ch < 0x80)
            return static_cast<int>(ch);
        if (ch > 0xFFFF)
            return -1;
        const auto c = static_cast<char16_t>(ch);
        const auto it =
            std::lower_bound(bytes.begin(), bytes.end(), std::make_pair(c, 0),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
        return it != bytes.end() && it->first == c ? it->second : -1;
    }
};

const FullCodePage &fullCodePage(RusCod::CodePage codePage)
{
    static const FullCodePage win(nullptr), koi(&KoiUpper), dos(&DosUpper), iso(&IsoUpper);
    switch (codePage) {
    case RusCod::CodePage::Koi:
        return koi;
    case RusCod::CodePage::Dos:
        return dos;
    case RusCod::CodePage::Iso:
        return iso;
    case RusCod::CodePage::Win:
        break;
    }
    return win;
}

} // namespace

std::optional<RusCod::Operation> RusCod::operation(CodePage from, Target to)
{
    const int f = static_cast<int>(from);
    const int t = static_cast<int>(to);
    if (f == t)
        return std::nullopt;
    // Each source has four operations: the other three code pages in Win, Koi, Dos, Iso order,
    // then Translit.
    return static_cast<Operation>(f * 4 + (t < f ? t : t - 1));
}

RusCod::CodePage RusCod::source(Operation op)
{
    return static_cast<CodePage>(static_cast<int>(op) / 4);
}

RusCod::Target RusCod::target(Operation op)
{
    const int f = static_cast<int>(op) / 4;
    const int slot = static_cast<int>(op) % 4;
    return static_cast<Target>(slot < f ? slot : slot + 1);
}

QByteArray RusCod::convert(Operation op, QByteArrayView bytes)
{
    const OperationTable &t = tableOf(op);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    if (!t.translit) {
        QByteArray out(n, Qt::Uninitialized);
        char *dst = out.data();
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = static_cast<char>(t.byte[in[i]]);
        return out;
    }
    qsizetype size = 0;
    for (qsizetype i = 0; i < n; ++i)
        size += t.length[in[i]];
    QByteArray out(size, Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto &latin = t.latin[in[i]];
        *dst++ = latin[0];
        if (t.length[in[i]] == 2)
            *dst++ = latin[1];
    }
    return out;
}

QString RusCod::convert(Operation op, QStringView text)
{
    const OperationTable &t = tableOf(op);
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    qsizetype w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // None of the four code pages has a Russian letter below 0x80.
        const int b = c < 0x80 ? -1 : TextCodec::cp1251Byte(c);
        if (b < 0 || !t.letter[b]) {
            dst[w++] = c;
            continue;
        }
        if (t.charCount[b] == 2) {
            if (w + 2 + (n - i - 1) > out.size()) {
                // Transliteration grows the text; grow by half so growth stays linear.
                out.resize(std::max(w + 2 + (n - i - 1), out.size() + out.size() / 2 + 16));
                dst = reinterpret_cast<char16_t *>(out.data());
            }
            dst[w++] = t.chars[b][0];
            dst[w++] = t.chars[b][1];
        } else {
            dst[w++] = t.chars[b][0];
        }
    }
    out.resize(w);
    return out;
}

char16_t RusCod::character(CodePage codePage, unsigned char byte)
{
    return fullCodePage(codePage).chars[byte];
}

int RusCod::byteOf(CodePage codePage, char32_t ch)
{
    return fullCodePage(codePage).byteOf(ch);
}

QString RusCod::decode(CodePage codePage, QByteArrayView bytes)
{
    const auto &chars = fullCodePage(codePage).chars;
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = chars[static_cast<unsigned char>(bytes[i])];
    return out;
}

QByteArray RusCod::encode(CodePage codePage, QStringView text, qsizetype *failedAt)
{
    const FullCodePage &table = fullCodePage(codePage);
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate, paired or not, has no byte in any of them.
        const int b = table.byteOf(text[i].unicode());
        if (b < 0) {
            if (failedAt)
                *failedAt = i;
            return {};
        }
        dst[i] = static_cast<char>(b);
    }
    if (failedAt)
        *failedAt = -1;
    return out;
}

} // namespace scrivlet
