#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace scrivlet {

// What `scrivlet-tools convert SRC-DST` does to one file's bytes.
//
// Between the four single-byte code pages (and into transliteration) only the 66 Russian letters
// change, as in the editor's "Кодировка" menu. UTF-8 has no bytes to pass through, so there the
// whole code page is read or written: koi-utf8 decodes every byte by the KOI8-R table, utf8-koi
// writes every character as its KOI8-R byte and fails on the first one KOI8-R has none for.
// UTF-8 is written without a BOM; a BOM in front of UTF-8 input is dropped on the way into a
// single-byte code page and kept by utf8-translit, which changes the Russian letters only.
enum class SiteEncoding { Win, Koi, Dos, Iso, Utf8, Translit };

struct SiteConversion
{
    SiteEncoding from = SiteEncoding::Win;
    SiteEncoding to = SiteEncoding::Koi;
};

// "koi-win", "win-utf8", "utf8-translit", ...: SRC one of win, koi, dos, iso, utf8; DST one of
// those or translit; SRC and DST differ. nullopt for anything else.
std::optional<SiteConversion> ParseSiteConversion(QByteArrayView text);

struct ConvertedBytes
{
    QByteArray bytes;
    QString error; // empty on success; otherwise why nothing was converted, with the line
};

ConvertedBytes ConvertSiteBytes(const SiteConversion &conversion, const QByteArray &input);

} // namespace scrivlet
