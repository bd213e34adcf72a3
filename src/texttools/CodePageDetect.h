#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace scrivlet {

// The single-byte ones are numbered like the trial alphabets: Windows-1251, KOI8-R,
// ISO 8859-5, code page 866. UTF-8 is found before the trials run.
enum class DetectedCodePage { Windows1251 = 0, Koi8 = 1, Iso = 2, Dos866 = 3, Utf8 = 4 };

// "Windows cp1251", "KOI8", "ISO", "DOS 866", "UTF-8".
QString CodePageName(DetectedCodePage codePage);

// How often each Windows-1251 byte value occurs, and the text's length in characters. For
// editor text a character without a Windows-1251 byte counts towards the length only; a
// surrogate pair is one character.
struct ByteHistogram
{
    std::array<qint64, 256> counts{};
    qint64 length = 0;

    static ByteHistogram of(QByteArrayView bytes);
    static ByteHistogram of(QStringView text);
};

// The winning trial: the text translated from alphabet `from` into alphabet `to` (0, 0 for the
// unchanged text), its score and the code page named after it.
struct CodePageGuess
{
    int from = 0;
    int to = 0;
    float score = 0.0f;
    DetectedCodePage codePage = DetectedCodePage::Windows1251;
};

// The unchanged text and twelve re-encodings of it are scored against Russian letter
// frequencies; the closest wins. A trial's histogram follows from the text's one histogram,
// so the text is read once. An empty text is Windows-1251. Never names UTF-8.
CodePageGuess GuessCodePage(const ByteHistogram &histogram);

// UTF-8 when the bytes are valid UTF-8 with at least one multi-byte sequence (a BOM is one);
// otherwise the winner of the single-byte trials, so ASCII stays "Windows cp1251".
DetectedCodePage DetectCodePage(QByteArrayView bytes);

// Editor text, each character in its Windows-1251 form. storedAsUtf8: the document is kept as
// UTF-8 on disk (TextEncoding::Utf8), so any character beyond ASCII makes it UTF-8. Either
// way a text whose Windows-1251 form is valid multi-byte UTF-8 is UTF-8: a UTF-8 page opened
// as Windows-1251 ("Привет" shown as "РџСЂРёРІРµС‚"). Everything else goes to the trials.
DetectedCodePage DetectCodePage(QStringView text, bool storedAsUtf8 = false);

// The two lines of the detection report for the Statistics page: "Выбран файл: " with the
// file's name (no folder, Latin A-Z lowered) and "Кодировка файла: " with the code page, as
// DetectCodePage(text, storedAsUtf8) names it. Empty for an empty text: then nothing is shown.
QStringList CodePageReport(const QString &filePath, QStringView text, bool storedAsUtf8 = false);

} // namespace scrivlet
