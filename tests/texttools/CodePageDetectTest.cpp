// Code page detection: the one-histogram computation against the literal thirteen trials, real
// pages in each code page, and the report text.
#include "texttools/CodePageDetect.h"
#include "platform/TextCodec.h"
#include "texttools/RusCod.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

#include <map>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace scrivlet;

// Lets gtest print a QString in a failed assertion as a quoted string, converted with toStdString.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Index i means the same code page in CodePages, Names, the alphabet rows and the from and to of a
// trial or a guess; the detection's own indices must follow this order for the pair comparisons to
// hold.
const char *const CodePages[] = {"CP1251", "KOI8-R", "ISO-8859-5", "CP866"};
const char *const Names[] = {"Windows cp1251", "KOI8", "ISO", "DOS 866"};

// ---- The literal detection, kept here as the yardstick ------------------------------------

struct Trial
{
    // from and to index the alphabets; 0 and 0 is the untouched text, the trial that wins when no
    // pair scores lower.
    int from = 0;
    int to = 0;
    // Sum of squared differences between letter shares and expected frequencies: lower means
    // closer to Russian text.
    float score = 0.0f;
    QString name;
};

// An independent, step-by-step copy of the detection: a frequency table, four 64-letter alphabets
// and thirteen trials, each run on its own copy of the text.
struct Reference
{
    // Indexed by Windows-1251 byte minus 0xC0, so the 64 bytes 0xC0 to 0xFF map to slots 0 to 63.
    std::array<float, 64> frequency{};
    // Row r holds the 64 letter bytes as code page r writes them, with the same letter in the same
    // column across the four rows.
    std::array<std::array<unsigned char, 64>, 4> alphabet{};

    Reference()
    {
        // Expected frequencies, letter by letter, typed apart from the program's copy.
        const std::vector<std::pair<char16_t, float>> table = {
            {u'А', 0.001f}, {u'И', 0.001f}, {u'Р', 0.002f}, {u'Ш', 0.001f}, {u'Б', 0.0f},
            {u'Й', 0.0f},   {u'С', 0.001f}, {u'Щ', 0.0f},   {u'В', 0.002f}, {u'К', 0.001f},
            {u'Т', 0.001f}, {u'Ъ', 0.0f},   {u'Г', 0.0f},   {u'Л', 0.0f},   {u'У', 0.0f},
            {u'Ы', 0.0f},   {u'Д', 0.001f}, {u'М', 0.001f}, {u'Ф', 0.0f},   {u'Ь', 0.0f},
            {u'Е', 0.001f}, {u'Н', 0.001f}, {u'Х', 0.0f},   {u'Э', 0.001f}, {u'Ж', 0.0f},
            {u'О', 0.001f}, {u'Ц', 0.0f},   {u'Ю', 0.0f},   {u'З', 0.0f},   {u'П', 0.002f},
            {u'Ч', 0.001f}, {u'Я', 0.0f},   {u'а', 0.057f}, {u'и', 0.052f}, {u'р', 0.038f},
            {u'ш', 0.004f}, {u'б', 0.01f},  {u'й', 0.011f}, {u'с', 0.034f}, {u'щ', 0.004f},
            {u'в', 0.031f}, {u'к', 0.023f}, {u'т', 0.046f}, {u'ъ', 0.0f},   {u'г', 0.011f},
            {u'л', 0.03f},  {u'у', 0.016f}, {u'ы', 0.012f}, {u'д', 0.021f}, {u'м', 0.024f},
            {u'ф', 0.001f}, {u'ь', 0.012f}, {u'е', 0.067f}, {u'н', 0.043f}, {u'х', 0.006f},
            {u'э', 0.003f}, {u'ж', 0.007f}, {u'о', 0.075f}, {u'ц', 0.002f}, {u'ю', 0.005f},
            {u'з', 0.013f}, {u'п', 0.026f}, {u'ч', 0.011f}, {u'я', 0.015f}};
        // Each letter is placed at its Windows-1251 byte minus 0xC0, so the table order above does
        // not matter.
        for (const auto &[letter, value] : table)
            frequency[TextCodec::cp1251Byte(letter) - 0xC0] = value;

        // Alphabet 0: АаБб...Яя in Windows-1251. 1 and 2: what those bytes mean in KOI8-R and
        // ISO 8859-5, written in Windows-1251. 3: the same letters in code page 866.
        for (int k = 0; k < 64; ++k) {
            // Interleaves upper and lower case: k 0 gives 0xC0, k 1 gives 0xE0, k 2 gives 0xC1,
            // and k 63 gives 0xFF.
            const char b = static_cast<char>(k % 2 == 0 ? 0xC0 + k / 2 : 0xE0 + (k - 1) / 2);
            alphabet[0][k] = static_cast<unsigned char>(b);
            // Rows 1 and 2 pass the charsets in the same order; row 3 passes them the other way
            // round.
            alphabet[1][k] = static_cast<unsigned char>(runIconv("CP1251", "KOI8-R", {&b, 1})[0]);
            alphabet[2][k] =
                static_cast<unsigned char>(runIconv("CP1251", "ISO-8859-5", {&b, 1})[0]);
            alphabet[3][k] = static_cast<unsigned char>(runIconv("CP866", "CP1251", {&b, 1})[0]);
        }
    }

    // Only bytes 0xC0 to 0xFF are scored; every other byte still counts in the text length, which
    // lowers the shares.
    float score(const QByteArray &text) const
    {
        std::array<qint64, 256> count{};
        for (char c : text)
            ++count[static_cast<unsigned char>(c)];
        float sum = 0.0f;
        for (int m = 0; m < 64; ++m) {
            const double d = double(count[0xC0 + m]) / double(text.size()) - double(frequency[m]);
            sum = static_cast<float>(sum + d * d);
        }
        return sum;
    }

    // Returns the lowest-scoring trial. Because it compares with strict less-than, an earlier
    // trial keeps a tie: the identity trial first, then i before j.
    Trial detect(const QByteArray &text) const
    {
        Trial best;
        best.name = QString::fromLatin1(Names[0]);
        // Empty text stops here with from 0, to 0 and score 0, before score() would divide by a
        // size of zero.
        if (text.isEmpty())
            return best;
        // Starts as the identity and is never reset. Each trial overwrites only its 64 alphabet
        // entries, so bytes set by earlier trials keep their earlier mapping; the one-histogram
        // detection has to reproduce this too.
        unsigned char table[256];
        for (int b = 0; b < 256; ++b)
            table[b] = static_cast<unsigned char>(b);
        // The identity trial is scored first and counts as the first of the thirteen; the loop
        // adds the twelve ordered pairs where i differs from j.
        best.score = score(text);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (i == j)
                    continue;
                // Maps each letter byte of alphabet j to the same letter in alphabet i, so the
                // copy reads as if it had been written in page i rather than page j.
                for (int k = 0; k < 64; ++k)
                    table[alphabet[j][k]] = alphabet[i][k];
                QByteArray copy = text;
                for (char &c : copy)
                    c = static_cast<char>(table[static_cast<unsigned char>(c)]);
                const float s = score(copy);
                // With strict less-than, an equal score never replaces the current best.
                if (s < best.score) {
                    best.score = s;
                    best.from = i;
                    best.to = j;
                }
            }
        }
        // A winning target of 3 names DOS 866 whatever the source. For example, from 1 and to 3
        // gives "DOS 866", while from 1 and to 2 gives "KOI8".
        best.name = QString::fromLatin1(QByteArray(Names[best.to]) == "DOS 866" ? Names[3]
                                                                                : Names[best.from]);
        return best;
    }
};

// Built on first use and then shared by every test, so the 192 iconv calls in the constructor run
// only once.
const Reference &reference()
{
    static const Reference r;
    return r;
}

// ---- Sample texts ---------------------------------------------------------------------------

const QStringList Paragraphs = {
    QStringLiteral(
        "Весной в нашем городе открылась новая библиотека. В просторных читальных залах стоят "
        "удобные кресла, на полках - тысячи книг по истории, географии, искусству и технике. "
        "Посетители могут взять книги домой на две недели, а для школьников по субботам "
        "проводятся занятия и встречи с писателями. Библиотекари рады помочь каждому найти то, "
        "что ему нужно."),
    QStringLiteral(
        "Чтобы сварить хороший борщ, нужно заранее приготовить крепкий мясной бульон. Свёклу "
        "нарежьте соломкой и потушите с томатной пастой, добавив немного уксуса, чтобы она "
        "сохранила яркий цвет. Затем положите в кастрюлю картофель, капусту, обжаренные морковь "
        "и лук. В самом конце добавьте свёклу, чеснок и зелень, дайте борщу настояться под "
        "крышкой."),
    QStringLiteral(
        "Компания предлагает широкий выбор услуг по созданию и поддержке сайтов. Наши "
        "специалисты разработают дизайн, подготовят тексты и фотографии, настроят поиск и "
        "систему управления содержимым. Мы работаем с клиентами из разных регионов России и "
        "всегда укладываемся в оговорённые сроки. Стоимость работ рассчитывается индивидуально "
        "и зависит от объёма задачи."),
    QStringLiteral(
        "Поезд медленно отошёл от перрона, и за окном поплыли заснеженные поля, редкие деревни "
        "и тёмные еловые леса. Пассажиры раскладывали вещи, проводница разносила горячий чай в "
        "подстаканниках. Мальчик у окна считал телеграфные столбы, а его бабушка вязала тёплый "
        "шарф и рассказывала о том, как сама в детстве ездила этой дорогой к родственникам в "
        "Сибирь."),
    QStringLiteral(
        "Уважаемые пользователи! С первого числа следующего месяца изменяется порядок "
        "регистрации на форуме. Для подтверждения учётной записи вам потребуется указать "
        "действующий адрес электронной почты. Если у вас возникли вопросы, пожалуйста, "
        "напишите администратору через форму обратной связи. Благодарим за понимание и желаем "
        "приятного общения."),
    QStringLiteral(
        "ВНИМАНИЕ! Перед установкой программы закройте все работающие приложения. Щёлкните "
        "дважды по значку установщика и следуйте указаниям мастера. После завершения установки "
        "перезагрузите компьютер. Юридическая информация, лицензионное соглашение и подробное "
        "руководство находятся в папке \"Документы\"."),
};

// Wraps text in an HTML page whose meta charset names the given code page. The ASCII markup and
// the Cyrillic title, heading and link text around it thin out the share of the paragraph's
// letters.
QString inPage(const QString &text, const char *charset)
{
    // The two-argument arg fills %1 and %2 in a single pass, so a percent sign inside the text is
    // not taken for a marker.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta http-equiv=\"Content-Type\" "
               "content=\"text/html; charset=%1\">\n<title>Новости сайта</title>\n<style>\n"
               "body { font-family: Verdana, sans-serif; margin: 20px; }\n"
               "p.note { color: #336699; border-left: 2px solid #ccc; padding-left: 8px; }\n"
               "</style>\n<script type=\"text/javascript\">\nfunction go(url) { "
               "window.location.href = url; }\n</script>\n</head>\n<body>\n<h1>Новости</h1>\n"
               "<p class=\"note\">%2</p>\n<p><a href=\"index.html\">Главная</a> | <a "
               "href=\"mailto:info@example.ru\">Написать нам</a></p>\n</body>\n</html>\n")
        .arg(QString::fromLatin1(charset), text);
}

} // namespace

// The detection is computed from one histogram; it must name, pick and score exactly as the
// thirteen literal trials do, ties and the never-reset table included.
TEST(CodePageDetect, OneHistogramEqualsTheThirteenLiteralTrials)
{
    // A fixed seed makes every run produce the same 6000 texts, so a failure can be reproduced.
    std::mt19937 rng(6021);
    auto uniform = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    // All twelve conversions between distinct pairs of the four code pages, used to add a second,
    // mistaken conversion.
    const RusCod::Operation anyOperation[] = {
        RusCod::Operation::WinToKoi, RusCod::Operation::WinToDos, RusCod::Operation::WinToIso,
        RusCod::Operation::KoiToWin, RusCod::Operation::KoiToDos, RusCod::Operation::KoiToIso,
        RusCod::Operation::DosToWin, RusCod::Operation::DosToKoi, RusCod::Operation::DosToIso,
        RusCod::Operation::IsoToWin, RusCod::Operation::IsoToKoi, RusCod::Operation::IsoToDos};

    std::vector<std::pair<const char *, QByteArray>> texts;
    // Four texts per round, one of each kind, 6000 in all.
    for (int round = 0; round < 1500; ++round) {
        // Noise of every byte value.
        QByteArray noise;
        // Lengths from 1 to 3000 bytes, so no noise text is empty.
        for (int i = uniform(1, 3000); i > 0; --i)
            noise += static_cast<char>(uniform(0, 255));
        texts.emplace_back("random bytes", noise);

        // A few high bytes with random weights in ASCII filler: odd winners and plenty of ties.
        QByteArray skewed;
        // Between 1 and 12 distinct high bytes, each appearing with a random share of the filler.
        // Few letter kinds make equal scores likely, which exercises the tie rule.
        const int kinds = uniform(1, 12);
        std::vector<char> high;
        for (int k = 0; k < kinds; ++k)
            high.push_back(static_cast<char>(uniform(0x80, 0xFF)));
        // Percent chance, from 1 to 100, that a position holds a high byte rather than 'x'.
        const int share = uniform(1, 100);
        for (int i = uniform(1, 600); i > 0; --i)
            skewed += uniform(1, 100) <= share ? high[uniform(0, kinds - 1)] : 'x';
        texts.emplace_back("skewed bytes", skewed);

        // One to four bytes from 0xA0 to 0xFF. Some of these are valid multi-byte UTF-8, for
        // example D0 B0.
        QByteArray tiny;
        for (int i = uniform(1, 4); i > 0; --i)
            tiny += static_cast<char>(uniform(0xA0, 0xFF));
        texts.emplace_back("tiny", tiny);

        // Real text: a piece of a paragraph in one of the code pages, bare or in a page, now
        // and then converted once more.
        const QString &paragraph = Paragraphs[uniform(0, int(Paragraphs.size()) - 1)];
        // The start is within the paragraph; mid stops at the end when start plus length runs past
        // it.
        const int start = uniform(0, int(paragraph.size()) - 1);
        QString piece = paragraph.mid(start, uniform(1, int(paragraph.size())));
        const int cp = uniform(0, 3);
        // Half the pieces are wrapped in a page whose charset names their own code page.
        if (uniform(0, 1))
            piece = inPage(piece, CodePages[cp]);
        QByteArray real = encoded(CodePages[cp], piece);
        // One text in five gets a second conversion picked from all twelve.
        if (uniform(0, 4) == 0)
            real = RusCod::convert(anyOperation[uniform(0, 11)], real);
        texts.emplace_back("real text", real);
    }

    // Distinct (from, to) pairs that won; 13 shows that the identity and all twelve conversion
    // trials were hit.
    std::set<std::pair<int, int>> winners;
    for (const auto &[kind, text] : texts) {
        const Trial expected = reference().detect(text);
        const CodePageGuess guess = GuessCodePage(ByteHistogram::of(text));
        ASSERT_EQ(std::make_pair(guess.from, guess.to), std::make_pair(expected.from, expected.to))
            << kind << ": " << text.toHex(' ').constData();
        // Exact float equality: the histogram computation must reach the same float as the
        // step-by-step sum.
        ASSERT_EQ(guess.score, expected.score) << kind << ": " << text.toHex(' ').constData();
        ASSERT_EQ(CodePageName(guess.codePage), expected.name);
        // Valid multi-byte UTF-8 is named before the trials run (a few tiny texts are).
        bool multiByte = false;
        // Only valid UTF-8 that holds at least one multi-byte sequence counts, so pure ASCII goes
        // through the trials.
        const bool utf8 = TextCodec::isValidUtf8(text, &multiByte) && multiByte;
        ASSERT_EQ(DetectCodePage(text), utf8 ? DetectedCodePage::Utf8 : guess.codePage);
        // The same bytes opened as a Windows-1251 document get the same answer.
        ASSERT_EQ(DetectCodePage(QStringView(TextCodec::decodeCp1251(text))), DetectCodePage(text))
            << kind << ": " << text.toHex(' ').constData();
        // Recorded after all the checks on this text have passed.
        winners.emplace(guess.from, guess.to);
    }
    // Every trial wins some of the texts, so each one and the naming rule are compared.
    EXPECT_EQ(winners.size(), 13u);
}

// Editor text: each character counts as its Windows-1251 byte, and one without a byte (an
// emoji is one character) lengthens the text without ever becoming a letter.
TEST(CodePageDetect, EditorTextCountsCharactersWithoutABytesAsOne)
{
    // A separate seed gives 1000 rounds of mixed editor text.
    std::mt19937 rng(77);
    auto uniform = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    // Characters with no Windows-1251 byte; the emoji is a surrogate pair, two UTF-16 units.
    const QString foreign[] = {QStringLiteral("Ω"), QStringLiteral("日"),
                               QStringLiteral("\U0001F600"), QStringLiteral("☃")};
    for (int round = 0; round < 1000; ++round) {
        const int cp = uniform(0, 3);
        const QString &paragraph = Paragraphs[uniform(0, int(Paragraphs.size()) - 1)];
        const QByteArray bytes = encoded(CodePages[cp], paragraph.left(uniform(1, 200)));
        QString text;
        QByteArray standIn; // the same text with an ASCII byte for each foreign character
        for (char c : bytes) {
            // Each pass has a one-in-ten chance, so any number of foreign characters can come
            // before a byte, usually none.
            while (uniform(0, 9) == 0) {
                text += foreign[uniform(0, 3)];
                standIn += 'x';
            }
            text += TextCodec::decodeCp1251(QByteArrayView(&c, 1));
            standIn += c;
        }
        const Trial expected = reference().detect(standIn);
        const CodePageGuess guess = GuessCodePage(ByteHistogram::of(QStringView(text)));
        ASSERT_EQ(std::make_pair(guess.from, guess.to), std::make_pair(expected.from, expected.to));
        ASSERT_EQ(guess.score, expected.score);
        ASSERT_EQ(CodePageName(DetectCodePage(QStringView(text))), expected.name);
    }
}

TEST(CodePageDetect, RussianParagraphInEachCodePageBareAndInAPage)
{
    // 4 code pages by 6 paragraphs; each combination is checked bare, in a page, and as a page
    // decoded to editor text.
    for (int cp = 0; cp < 4; ++cp) {
        for (const QString &paragraph : Paragraphs) {
            SCOPED_TRACE(std::string(CodePages[cp]) + ": " + paragraph.left(30).toStdString());
            const QByteArray bare = encoded(CodePages[cp], paragraph);
            // The whole page, markup included, is encoded, so its Cyrillic title and links are in
            // the same code page as the paragraph.
            const QByteArray page = encoded(CodePages[cp], inPage(paragraph, CodePages[cp]));
            EXPECT_EQ(CodePageName(DetectCodePage(bare)), QString::fromLatin1(Names[cp]));
            EXPECT_EQ(CodePageName(DetectCodePage(page)), QString::fromLatin1(Names[cp]));
            // The same page opened as a Windows-1251 document.
            EXPECT_EQ(CodePageName(DetectCodePage(QStringView(TextCodec::decodeCp1251(page)))),
                      QString::fromLatin1(Names[cp]));
        }
    }
    // A UTF-8 document shows its letters as such: the editor text is plain Windows-1251.
    EXPECT_EQ(DetectCodePage(QStringView(inPage(Paragraphs[0], "utf-8"))),
              DetectedCodePage::Windows1251);
}

// A win with the DOS alphabet as target is named "DOS 866" whatever the source alphabet: here
// KOI8-R and ISO 8859-5 texts that went through a Windows-to-DOS conversion by mistake.
TEST(CodePageDetect, WinningTargetDosNamesDos)
{
    // Indices 1 and 2 are KOI8-R and ISO 8859-5; the expected winner converts them back from the
    // DOS alphabet, index 3.
    for (int cp : {1, 2}) {
        SCOPED_TRACE(CodePages[cp]);
        const QByteArray text =
            RusCod::convert(RusCod::Operation::WinToDos, encoded(CodePages[cp], Paragraphs[3]));
        const CodePageGuess guess = GuessCodePage(ByteHistogram::of(text));
        EXPECT_EQ(std::make_pair(guess.from, guess.to), std::make_pair(cp, 3));
        EXPECT_EQ(CodePageName(guess.codePage), QStringLiteral("DOS 866"));
    }
}

// None of these holds a byte from 0xC0 to 0xFF, so every trial should score the same as the
// identity, and the tie rule keeps from 0 and to 0.
TEST(CodePageDetect, TextsWithNothingToGoOn)
{
    const struct
    {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"empty", QByteArray()},
        {"ASCII markup", "<html><body><p class=\"a\">Hello, world! 123</p></body></html>\r\n"},
        {"one NUL", QByteArray(1, '\0')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CodePageGuess guess = GuessCodePage(ByteHistogram::of(c.text));
        EXPECT_EQ(std::make_pair(guess.from, guess.to), std::make_pair(0, 0));
        EXPECT_EQ(guess.codePage, DetectedCodePage::Windows1251);
    }
}

// A UTF-8 page is named as such before the single-byte trials, which would otherwise take its
// lead bytes for letters of some code page.
TEST(CodePageDetect, Utf8BytesAreNamedUtf8)
{
    // The meta charset only names the encoding; detection goes by the bytes.
    const QByteArray utf8Page = inPage(Paragraphs[0], "utf-8").toUtf8();
    QByteArray broken = utf8Page; // one Windows-1251 letter amid the UTF-8 text
    // 0xE0 opens a three-byte sequence but is followed by '<', which breaks UTF-8 validity.
    broken.insert(broken.indexOf("<h1>"), '\xE0');
    // Chopping the last byte leaves the lead byte of the two-byte "я" with no continuation byte.
    const QByteArray truncated =
        (Paragraphs[1] + QStringLiteral("я")).toUtf8().chopped(1); // inside a letter
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"plain Cyrillic", Paragraphs[3].toUtf8(), true},
        {"a page", utf8Page, true},
        {"with a BOM", "\xEF\xBB\xBF" + utf8Page, true},
        {"a BOM before ASCII", "\xEF\xBB\xBF<p>Hello</p>", true},
        {"one letter", "\xD1\x8F", true},
        {"ASCII only", "<html><body><p>Hello, world!</p></body></html>\n", false},
        {"a stray byte", broken, false},
        {"a sequence cut short", truncated, false},
        {"a KOI8-R page", encoded("KOI8-R", inPage(Paragraphs[2], "koi8-r")), false},
        {"an overlong NUL", "<p>\xC0\x80</p>", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Non-UTF-8 cases expect whatever the trials give, so only the UTF-8 decision is checked
        // here.
        const DetectedCodePage expected =
            c.utf8 ? DetectedCodePage::Utf8 : GuessCodePage(ByteHistogram::of(c.bytes)).codePage;
        EXPECT_EQ(DetectCodePage(c.bytes), expected);
        EXPECT_EQ(DetectCodePage(QStringView(TextCodec::decodeCp1251(c.bytes))), expected);
    }
    EXPECT_EQ(CodePageName(DetectCodePage(utf8Page)), QStringLiteral("UTF-8"));
}

// Editor text: the window tells whether the document is kept as UTF-8; a UTF-8 page that was
// opened as Windows-1251 shows its bytes as letters and is recognised by them.
TEST(CodePageDetect, EditorTextStoredAsUtf8OrReadAmiss)
{
    // Its Cyrillic letters are characters with Windows-1251 bytes, so the result depends on the
    // storedAsUtf8 flag.
    const QString page = inPage(Paragraphs[4], "utf-8");
    // Each UTF-8 byte becomes the Windows-1251 character for that byte: the text as shown when a
    // UTF-8 page is opened as Windows-1251.
    const QString misread = TextCodec::decodeCp1251(page.toUtf8());
    const struct
    {
        const char *name;
        QString text;
        bool storedAsUtf8;
        DetectedCodePage expected;
    } cases[] = {
        {"UTF-8 document", page, true, DetectedCodePage::Utf8},
        {"one letter in a UTF-8 document", QStringLiteral("<p>я</p>"), true,
         DetectedCodePage::Utf8},
        {"a snowman in a UTF-8 document", QStringLiteral("<p>☃</p>"), true, DetectedCodePage::Utf8},
        {"ASCII in a UTF-8 document", QStringLiteral("<p>Hello</p>"), true,
         DetectedCodePage::Windows1251},
        {"the same letters in a Windows-1251 document", page, false, DetectedCodePage::Windows1251},
        {"a UTF-8 page read as Windows-1251", misread, false, DetectedCodePage::Utf8},
        {"a greeting read as Windows-1251", QStringLiteral("РџСЂРёРІРµС‚"), false,
         DetectedCodePage::Utf8},
        {"the same, stored as UTF-8", QStringLiteral("РџСЂРёРІРµС‚"), true, DetectedCodePage::Utf8},
        // Without a Windows-1251 byte for the snowman the text cannot be such a misreading.
        {"a misreading with a snowman", QStringLiteral("РџСЂРёРІРµС‚ ☃"), false,
         GuessCodePage(ByteHistogram::of(QStringView(u"РџСЂРёРІРµС‚ ☃"))).codePage},
        {"a KOI8-R page read as Windows-1251",
         TextCodec::decodeCp1251(encoded("KOI8-R", inPage(Paragraphs[4], "koi8-r"))), false,
         DetectedCodePage::Koi8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is passed explicitly here; the other tests call the one-argument form.
        EXPECT_EQ(DetectCodePage(QStringView(c.text), c.storedAsUtf8), c.expected);
    }
    // The report lowers the Latin file name and names the code page detected under the
    // storedAsUtf8 flag.
    EXPECT_EQ(CodePageReport(QStringLiteral("/site/Index.html"), page, true),
              QStringList({QStringLiteral("Выбран файл: index.html"),
                           QStringLiteral("Кодировка файла: UTF-8")}));
    // Even without the flag, the misread text's letters are enough to report UTF-8.
    EXPECT_EQ(CodePageReport(QStringLiteral("/site/Index.html"), misread).last(),
              QStringLiteral("Кодировка файла: UTF-8"));
}

// Cases cover a path with folders, a path without folders, Cyrillic in the name and empty text.
// Only Latin letters are lowered, so ".HTM" becomes ".htm" while the Cyrillic part keeps its case.
TEST(CodePageDetect, ReportNamesTheFileAndTheCodePage)
{
    const QString koiText =
        TextCodec::decodeCp1251(encoded("KOI8-R", inPage(Paragraphs[1], "koi8-r")));
    const QString winText = Paragraphs[2];
    const struct
    {
        const char *name;
        QString path;
        QString text;
        QStringList expected;
    } cases[] = {
        {"Latin letters lowered",
         QStringLiteral("/home/user/Sites/Index.HTML"),
         koiText,
         {QStringLiteral("Выбран файл: index.html"), QStringLiteral("Кодировка файла: KOI8")}},
        {"Cyrillic keeps its case",
         QStringLiteral("/srv/САЙТ/Главная СТРАНИЦА.HTM"),
         winText,
         {QStringLiteral("Выбран файл: Главная СТРАНИЦА.htm"),
          QStringLiteral("Кодировка файла: Windows cp1251")}},
        {"no folder",
         QStringLiteral("News.Txt"),
         winText,
         {QStringLiteral("Выбран файл: news.txt"),
          QStringLiteral("Кодировка файла: Windows cp1251")}},
        {"empty text shows nothing", QStringLiteral("/tmp/a.html"), QString(), {}},
    };
    // Empty text gives an empty list, not a report that names only the file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodePageReport(c.path, c.text), c.expected);
    }
}
