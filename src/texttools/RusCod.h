#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>

namespace scrivlet {

// Cyrillic code page converter: Windows-1251, KOI8-R, DOS 866 and ISO 8859-5 between one
// another, or into a Latin transliteration. Only the 33 Russian letters in both cases change;
// every other byte (markup, Latin, digits, other Cyrillic letters) passes through as it is.
class RusCod
{
public:
    static constexpr int LetterCount = 66;

    // The five tables list the same letters in the same order: А..Я with Ё after Е (index 6),
    // then а..я with ё after е (index 39).
    static const std::array<unsigned char, LetterCount> WinTable;
    static const std::array<unsigned char, LetterCount> KoiTable;
    static const std::array<unsigned char, LetterCount> DosTable;
    static const std::array<unsigned char, LetterCount> IsoTable;
    static const std::array<std::string_view, LetterCount> TranslitTable;

    enum class CodePage { Win, Koi, Dos, Iso };
    enum class Target { Win, Koi, Dos, Iso, Translit };

    // In the order of the "Кодировка" menu.
    enum class Operation {
        WinToKoi,
        WinToDos,
        WinToIso,
        WinToTranslit,
        KoiToWin,
        KoiToDos,
        KoiToIso,
        KoiToTranslit,
        DosToWin,
        DosToKoi,
        DosToIso,
        DosToTranslit,
        IsoToWin,
        IsoToKoi,
        IsoToDos,
        IsoToTranslit,
    };
    static constexpr int OperationCount = 16;

    // nullopt when from and to are the same code page.
    static std::optional<Operation> operation(CodePage from, Target to);
    static CodePage source(Operation op);
    static Target target(Operation op);

    // Bytes in the source code page to bytes in the target one (or Latin text).
    static QByteArray convert(Operation op, QByteArrayView bytes);

    // Editor text: every character is taken in its Windows-1251 form and converted as that
    // byte; a character with no Windows-1251 byte passes unchanged. The result is editor text
    // again (target bytes read as Windows-1251).
    static QString convert(Operation op, QStringView text);

    // Whole code pages, for conversion to and from Unicode text (UTF-8), where a byte cannot
    // simply pass through: the character each byte stands for. Windows-1251 is the documents'
    // own table, so every one of its 256 bytes comes back as it was.
    static char16_t character(CodePage codePage, unsigned char byte);
    // The byte that stands for ch in the code page, or -1 when the code page has none.
    static int byteOf(CodePage codePage, char32_t ch);
    static QString decode(CodePage codePage, QByteArrayView bytes);
    // Every character by byteOf. On the first one without a byte: an empty result, and
    // *failedAt (when given) is its index in text; otherwise *failedAt is -1.
    static QByteArray encode(CodePage codePage, QStringView text, qsizetype *failedAt = nullptr);

    QByteArray winToKoi(QByteArrayView t) const { return convert(Operation::WinToKoi, t); }
    QByteArray winToDos(QByteArrayView t) const { return convert(Operation::WinToDos, t); }
    QByteArray winToIso(QByteArrayView t) const { return convert(Operation::WinToIso, t); }
    QByteArray winToTranslit(QByteArrayView t) const
    {
        return convert(Operation::WinToTranslit, t);
    }
    QByteArray koiToWin(QByteArrayView t) const { return convert(Operation::KoiToWin, t); }
    QByteArray koiToDos(QByteArrayView t) const { return convert(Operation::KoiToDos, t); }
    QByteArray koiToIso(QByteArrayView t) const { return convert(Operation::KoiToIso, t); }
    QByteArray koiToTranslit(QByteArrayView t) const
    {
        return convert(Operation::KoiToTranslit, t);
    }
    QByteArray dosToWin(QByteArrayView t) const { return convert(Operation::DosToWin, t); }
    QByteArray dosToKoi(QByteArrayView t) const { return convert(Operation::DosToKoi, t); }
    QByteArray dosToIso(QByteArrayView t) const { return convert(Operation::DosToIso, t); }
    QByteArray dosToTranslit(QByteArrayView t) const
    {
        return convert(Operation::DosToTranslit, t);
    }
    QByteArray isoToWin(QByteArrayView t) const { return convert(Operation::IsoToWin, t); }
    QByteArray isoToKoi(QByteArrayView t) const { return convert(Operation::IsoToKoi, t); }
    QByteArray isoToDos(QByteArrayView t) const { return convert(Operation::IsoToDos, t); }
    QByteArray isoToTranslit(QByteArrayView t) const
    {
        return convert(Operation::IsoToTranslit, t);
    }
};

} // namespace scrivlet
