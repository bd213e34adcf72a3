#pragma once

#include "platform/SafeWrite.h"
#include "platform/TextCodec.h"

#include <QString>

class QWidget;

namespace scrivlet {

class EditorControl;

// One open file: its editor and what is known of its file on disk.
class EditorEntry
{
public:
    explicit EditorEntry(QWidget *parent);
    ~EditorEntry();
    EditorEntry(const EditorEntry &) = delete;
    EditorEntry &operator=(const EditorEntry &) = delete;

    // What a Windows-1251 document does with characters the code page cannot hold; asked
    // once per open document.
    enum class Cp1251Choice { Ask, ConvertToUtf8, WriteReferences };

    EditorControl *memo = nullptr;
    QString fileName;
    QString bakFileName;
    qint64 fileTime = -1;
    // What the name stood for when the file was loaded or last written: a save never goes
    // into a file or through a link that someone put in its place without asking.
    FileIdentity identity;

    TextEncoding encoding = TextEncoding::Utf8;
    bool bom = false;
    LineBreaks lineBreaks = LineBreaks::Lf;
    Cp1251Choice cp1251Choice = Cp1251Choice::Ask;

    // The bak copy could not be made: reported once, and the document stays out of the
    // timer-driven saves so the file is never overwritten without a way back.
    bool bakFailed = false;
    // The file was written since its bak copy was made (a temporary save): it differs from
    // the bak copy even when the clock gave both the same age.
    bool writtenSinceBak = false;

    // The unsaved text is kept for recovery under this key; dirty while the text changed
    // since it was last kept.
    const quint64 recoveryKey;
    bool recoveryDirty = false;
};

} // namespace scrivlet
