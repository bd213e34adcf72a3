#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace scrivlet {

// The look of one highlighting style, as the exporters need it. Colours are 0xRRGGBB.
struct ExportStyle
{
    quint32 foreground = 0x000000;
    quint32 background = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const ExportStyle &, const ExportStyle &) = default;
};

// A highlighted text as the editor holds it: the UTF-8 bytes, one style number per byte (a
// character's bytes all carry its style) and the look of every style number.
struct StyledText
{
    QByteArrayView utf8;
    QByteArrayView styles;
    std::array<ExportStyle, 256> table{};
    QString fontFamily = QStringLiteral("monospace");
    int fontSize = 10; // points
    int tabWidth = 4;
    QString title; // the page title of the HTML export
};

// A complete HTML page (UTF-8, with a meta charset): the text in a <pre>, each run of one
// style in a <span class="sN"> whose colours come from a style rule in the head. Line breaks
// of any kind become "\n"; "&", "<", ">" and quotes are escaped.
QByteArray ExportHtml(const StyledText &text);

// An RTF document: a font table with the one font, a colour table of the colours in use and
// one group per run ({\cfN\cbM\b\i text}), paragraphs ended by \par. "\", "{" and "}" are
// escaped, tabs become \tab and every character beyond ASCII is written as \uN? (UTF-16 units,
// N signed as RTF wants it).
QByteArray ExportRtf(const StyledText &text);

} // namespace scrivlet
