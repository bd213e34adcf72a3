#include "StyledCapture.h"

#include "StyledExport.h"
#include "platform/EditorControl.h"

namespace scrivlet {

namespace {

// Scintilla keeps colours as 0xBBGGRR.
quint32 FromScintillaColour(long bgr)
{
    const auto v = static_cast<quint32>(bgr);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

} // namespace

EditorStyledText CaptureStyledText(EditorControl *editor, StyledText &into)
{
    // Scintilla's range message takes a pair of longs and a buffer for text and styles.
    struct CharacterRange
    {
        long cpMin;
        long cpMax;
    };
    struct TextRange
    {
        CharacterRange chrg;
        char *lpstrText;
    };

    EditorStyledText result;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // The lexer styles lazily, only what has been shown; the export needs all of it.
    editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    QByteArray pairs(2 * length + 2, '\0');
    TextRange range{{0, length}, pairs.data()};
    editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEDTEXT, 0UL, &range);
    result.utf8.resize(length);
    result.styles.resize(length);
    for (long i = 0; i < length; ++i) {
        result.utf8[i] = pairs[2 * i];
        result.styles[i] = pairs[2 * i + 1];
    }
    for (int s = 0; s < 256; ++s) {
        const auto style = static_cast<unsigned long>(s);
        ExportStyle &e = into.table[s];
        e.foreground =
            FromScintillaColour(editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style));
        e.background =
            FromScintillaColour(editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style));
        // The editor hands Qt's font weight to the style as a negative number.
        const long weight = editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, style);
        e.bold = qAbs(weight) >= 600;
        e.italic = editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, style) != 0;
    }
    into.tabWidth = editor->tabWidth();
    return result;
}

} // namespace scrivlet
