#pragma once

#include <Qsci/qsciscintilla.h>

#include <QKeySequence>
#include <QList>

namespace scrivlet {

// The document editor: a thin QScintilla subclass holding the program's defaults and the
// operations the rest of the program uses. Offsets count UTF-16 characters of the text (what
// QString counts), lines and columns are 1-based.
class EditorControl : public QsciScintilla
{
    Q_OBJECT
public:
    explicit EditorControl(QWidget *parent = nullptr);

    // Replaces the whole text; the undo history starts empty and the text is unmodified.
    // Embedded NUL characters are kept.
    void setDocumentText(const QString &text);
    void setDocumentUtf8(const QByteArray &utf8);
    QString documentText() const;
    // The editor's own buffer: valid until the next change of the text.
    QByteArrayView documentUtf8() const;
    int documentLength() const; // in characters

    int lineCount() const;
    QString lineText(int line) const; // without its line break

    bool isModified() const;
    void setSavePoint();
    bool isOverwriteMode() const;

    int caretLine() const;
    int caretColumn() const;
    void setCaretLine(int line);
    void setCaretColumn(int column);
    int topLine() const;
    void setTopLine(int line);

    int selectionStart() const;
    int selectionEnd() const;
    void setSelectionRange(int start, int end);
    int selectionLength() const { return selectionEnd() - selectionStart(); }
    QString selectionText() const;
    void replaceSelection(const QString &text);

    // Every change made between these two calls forms one undo record of the given kind
    // (18: a template). Calls may not nest.
    void beginRecord(int kind);
    void endRecord();

    bool wordWrapOn() const;
    void setWordWrapOn(bool on);

    // Takes these keys away from the editor so that the menu commands holding them win.
    void unbindKeys(const QList<QKeySequence> &keys);

    int offsetFromPosition(long bytePos) const;
    long positionFromOffset(int offset) const;

signals:
    // After each edit or caret move: which of the two happened.
    void changed(bool caretMoved, bool textChanged);

private:
    void applyDefaults();
};

} // namespace scrivlet
