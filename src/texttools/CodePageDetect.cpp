#include "CodePageDetect.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace scrivlet {

namespace {

constexpr int AlphabetSize = 64;
using Alphabet = std::array<unsigned char, AlphabetSize>;

// Expected share of each Windows-1251 byte 0xC0 + m (А..Я, а..я) among all bytes of a
// Russian page, markup included.
constexpr std::array<float, AlphabetSize> LetterFrequencies = {
    0.001f, 0.0f,   0.002f, 0.0f,   0.001f, 0.001f, 0.0f,   0.0f,   // А Б В Г Д Е Ж З
    0.001f, 0.0f,   0.001f, 0.0f,   0.001f, 0.001f, 0.001f, 0.002f, // И Й К Л М Н О П
    0.002f, 0.001f, 0.001f, 0.0f,   0.0f,   0.0f,   0.0f,   0.001f, // Р С Т У Ф Х Ц Ч
    0.001f, 0.0f,   0.0f,   0.0f,   0.0f,   0.001f, 0.0f,   0.0f,   // Ш Щ Ъ Ы Ь Э Ю Я
    0.057f, 0.01f,  0.031f, 0.011f, 0.021f, 0.067f, 0.007f, 0.013f, // а б в г д е ж з
    0.052f, 0.011f, 0.023f, 0.03f,  0.024f, 0.043f, 0.075f, 0.026f, // и й к л м н о п
    0.038f, 0.034f, 0.046f, 0.016f, 0.001f, 0.006f, 0.002f, 0.011f, // р с т у ф х ц ч
    0.004f, 0.004f, 0.0f,   0.012f, 0.012f, 0.003f, 0.005f, 0.015f, // ш щ ъ ы ь э ю я
};

Alphabet fromWindowsText(const char16_t (&text)[AlphabetSize + 1])
{
    Alphabet out{};
    for (int k = 0; k < AlphabetSize; ++k)
        out[k] = static_cast<unsigned char>(TextCodec::cp1251Byte(text[k]));
    return out;
}

// Alphabets 1 and 2 decode (a foreign byte to the Windows-1251 letter it means); alphabet 3
// encodes (a Windows-1251 letter to its code page 866 byte). The naming rule in
// GuessCodePage accounts for the difference.
struct Alphabets
{
    std::array<Alphabet, 4> a{};

    Alphabets()
    {
        for (int k = 0; k < AlphabetSize; ++k) {
            a[0][k] = static_cast<unsigned char>(k % 2 == 0 ? 0xC0 + k / 2 : 0xE0 + k / 2);
            const int letter = k / 2; // 0..15 А..П / а..п, 16..31 Р..Я / р..я
            a[3][k] = static_cast<unsigned char>(
                k % 2 == 0 ? 0x80 + letter : (letter < 16 ? 0xA0 + letter : 0xE0 + letter - 16));
        }
        a[1] = fromWindowsText(u"юЮаАбБцЦдДеЕфФгГхХиИйЙкКлЛмМнНоОпПяЯрРсСтТуУжЖвВьЬыЫзЗшШэЭщЩчЧъЪ");
        a[2] = fromWindowsText(u"РрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯяа№бёвђгѓдєеѕжізїијйљкњлћмќн§оўпџ");
    }
};

const Alphabets &alphabets()
{
    static const Alphabets table;
    return table;
}

// Each partial sum is kept as a 32-bit float, so results match a single-precision tally.
float score(const std::array<qint64, 256> &counts, qint64 length)
{
    const double n = static_cast<double>(length);
    float sum = 0.0f;
    for (int m = 0; m < AlphabetSize; ++m) {
        const double d =
            static_cast<double>(counts[0xC0 + m]) / n - static_cast<double>(LetterFrequencies[m]);
        sum = static_cast<float>(static_cast<double>(sum) + d * d);
    }
    return sum;
}

// True when every character has a Windows-1251 byte and those bytes are valid UTF-8 with a
// multi-byte sequence: the bytes of a UTF-8 page shown as Windows-1251 text.
bool windowsFormIsMultiByteUtf8(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *dst = bytes.data();
    bool high = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = c < 0x80 ? c : TextCodec::cp1251Byte(c);
        if (b < 0)
            return false;
        high = high || b >= 0x80;
        dst[i] = static_cast<char>(b);
    }
    bool multiByte = false;
    return high && TextCodec::isValidUtf8(bytes, &multiByte) && multiByte;
}

} // namespace

QString CodePageName(DetectedCodePage codePage)
{
    switch (codePage) {
    case DetectedCodePage::Koi8:
        return QStringLiteral("KOI8");
    case DetectedCodePage::Iso:
        return QStringLiteral("ISO");
    case DetectedCodePage::Dos866:
        return QStringLiteral("DOS 866");
    case DetectedCodePage::Utf8:
        return QStringLiteral("UTF-8");
    case DetectedCodePage::Windows1251:
        break;
    }
    return QStringLiteral("Windows cp1251");
}

ByteHistogram ByteHistogram::of(QByteArrayView bytes)
{
    ByteHistogram h;
    h.length = bytes.size();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    // Four tallies side by side keep runs of the same byte from stalling on one counter;
    // chunks keep the 32-bit tallies from overflowing.
    constexpr qsizetype Chunk = qsizetype(1) << 30;
    for (qsizetype start = 0; start < n; start += Chunk) {
        const qsizetype end = std::min(n, start + Chunk);
        std::array<std::array<quint32, 256>, 4> part{};
        qsizetype i = start;
        for (; i + 4 <= end; i += 4) {
            ++part[0][p[i]];
            ++part[1][p[i + 1]];
            ++part[2][p[i + 2]];
            ++part[3][p[i + 3]];
        }
        for (; i < end; ++i)
            ++part[0][p[i]];
        for (int b = 0; b < 256; ++b)
            h.counts[b] += qint64(part[0][b]) + part[1][b] + part[2][b] + part[3][b];
    }
    return h;
}

ByteHistogram ByteHistogram::of(QStringView text)
{
    ByteHistogram h;
    const qsizetype n = text.size();
    qint64 pairs = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            ++h.counts[c];
            continue;
        }
        const int b = TextCodec::cp1251Byte(c);
        if (b >= 0) {
            ++h.counts[b];
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    h.length = n - pairs;
    return h;
}

CodePageGuess GuessCodePage(const ByteHistogram &histogram)
{
    CodePageGuess best;
    if (histogram.length == 0)
        return best;
    const auto &alpha = alphabets().a;

    // One translation table for all trials, never reset: a pair only overwrites the entries
    // of its own target alphabet, the rest keep what earlier pairs wrote.
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<unsigned char>(b);

    best.score = score(histogram.counts, histogram.length);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i == j)
                continue;
            for (int k = 0; k < AlphabetSize; ++k)
                table[alpha[j][k]] = alpha[i][k];
            std::array<qint64, 256> translated{};
            for (int b = 0; b < 256; ++b)
                translated[table[b]] += histogram.counts[b];
            const float s = score(translated, histogram.length);
            if (s < best.score) { // a tie keeps the earlier trial
                best.score = s;
                best.from = i;
                best.to = j;
            }
        }
    }
    // Alphabet 3 is an encoding string, so a win with it as target means the text is DOS.
    best.codePage =
        best.to == 3 ? DetectedCodePage::Dos866 : static_cast<DetectedCodePage>(best.from);
    return best;
}

DetectedCodePage DetectCodePage(QByteArrayView bytes)
{
    bool multiByte = false;
    if (TextCodec::isValidUtf8(bytes, &multiByte) && multiByte)
        return DetectedCodePage::Utf8;
    return GuessCodePage(ByteHistogram::of(bytes)).codePage;
}

DetectedCodePage DetectCodePage(QStringView text, bool storedAsUtf8)
{
    // A UTF-8 document's letters are characters, not bytes to guess at.
    const auto beyondAscii = [text] {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
    };
    if (storedAsUtf8 ? beyondAscii() : windowsFormIsMultiByteUtf8(text))
        return DetectedCodePage::Utf8;
    return GuessCodePage(ByteHistogram::of(text)).codePage;
}

QStringList CodePageReport(const QString &filePath, QStringView text, bool storedAsUtf8)
{
    if (text.isEmpty())
        return {};
    QString name = filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
    for (QChar &c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return {QStringLiteral("Выбран файл: ") + name,
            QStringLiteral("Кодировка файла: ") + CodePageName(DetectCodePage(text, storedAsUtf8))};
}

} // namespace scrivlet
