#pragma once

#include "text/UndoHistory.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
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
    // The editor's own buffer: valid until the next change of the text. Asking for it moves
    // the buffer's gap to the end, a copy of the whole text: never on every keystroke.
    QByteArrayView documentUtf8() const;
    // How often any editor's whole text was asked for (tests count them).
    static int wholeTextReads();
    int documentLength() const; // in characters

    int lineCount() const;
    QString lineText(int line) const; // without its line break

    // The modified flag follows the undo history: undone back to the save point, the text
    // is unmodified again.
    bool isModified() const;
    void setModified(bool modified) override;
    // The present text is what was saved; the history stays.
    void setSavePoint();
    // After a save: keep the history and mark the save point in it, or empty it.
    void documentSaved(bool keepHistory);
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
    // The whole text replaced by these bytes as one undo step (NUL and every byte kept).
    void replaceWholeTextUtf8(QByteArrayView utf8);

    // Every change made between these two calls forms one undo record of the given kind
    // (18: a template). A pair opened inside another with a different kind makes a record of
    // its own; the outer kind goes on after it.
    void beginRecord(int kind);
    void endRecord();
    // Several changes as one undo step, of the kind of an enclosing record if there is one.
    // (These hide QsciScintilla's own, which no longer keeps a history.)
    void beginUndoAction();
    void endUndoAction();

    // The undo history: every change of the text is recorded there, and the editor's own
    // undo and redo commands go through it.
    const UndoHistory &history() const
    {
        finishImplicit();
        return m_history;
    }
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    int undoKind() const { return m_history.undoKind(); } // -1: none
    int redoKind() const { return m_history.redoKind(); }
    // Undo (redo) until the history's undo count is `target`, as one change of the text.
    void undoTo(int target);
    void redoTo(int target);
    // One record.
    void undo() override;
    void redo() override;

    void cut() override;
    void paste() override;
    // The lines of the selection (or the caret line) by the indent step.
    void indentLines();
    void unindentLines();
    void deleteCaretLine();

    bool wordWrapOn() const;
    void setWordWrapOn(bool on);
    // Blanks, tabs and line ends shown.
    bool showsSpecialChars() const;
    void setShowSpecialChars(bool on);
    int indentStep() const;
    void setIndentStep(int step);
    // Line numbers in the left margin, as wide as the document's line count needs.
    bool lineNumbersShown() const { return m_lineNumbers; }
    void setLineNumbersShown(bool on);
    // Measures the line number margin again (after a change of font).
    void refreshLineNumberWidth();

    // Bookmarks 0 to 9, shown as their digit in the gutter.
    void setBookmark(int n);
    bool hasBookmark(int n) const;
    // Moves the caret to the bookmark; false (and nothing happens) when it is not set.
    bool goToBookmark(int n);
    int bookmarkLine(int n) const; // 1-based, 0 when not set

    // Line marks (1-based lines): a gutter glyph, a background and a text colour; an invalid
    // colour leaves that part as it is.
    void setLineMark(int line, const QColor &background, const QColor &text = QColor(),
                     bool glyph = true);
    bool hasLineMark(int line) const;
    void clearLineMarks();

    // Many changes without repainting in between; brackets may nest.
    void beginUpdate();
    void endUpdate();

    // Takes these keys away from the editor so that the menu commands holding them win.
    void unbindKeys(const QList<QKeySequence> &keys);

    int offsetFromPosition(long bytePos) const;
    long positionFromOffset(int offset) const;

signals:
    // After each edit or caret move: which of the two happened.
    void changed(bool caretMoved, bool textChanged);
    // The user asked for an undo (redo) with the editor's own keys; when nothing listens,
    // the editor undoes one record itself.
    void undoRequested();
    void redoRequested();
    // The palette changed, the application's included (a switch to dark colours, say).
    void paletteChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    class Scope;
    void applyDefaults();
    void onModified(int position, int type, const char *text, int length);
    UndoSelection currentSelection() const;
    void setByteSelection(UndoSelection s);
    void pushScope(int kind);
    void popScope();
    int effectiveKind() const;
    // Closes the record of changes made by code outside any user action.
    void finishImplicit() const;
    void applyStep(const UndoStep &step);
    void syncModified();
    void updateMarkerMargin();
    void updateLineNumberWidth(bool force);
    bool wordMove(int command);
    // Text of the caret line around pos, as (window start in bytes, text).
    QString lineWindow(long pos, long *windowStart, int *offsetInWindow) const;

    // Mutable: a pending record of changes made by code is closed before it is looked at.
    mutable UndoHistory m_history;
    // Kinds of the open records, outermost first; -1 takes the enclosing kind.
    QList<int> m_scopes;
    bool m_applying = false;
    mutable bool m_implicitOpen = false;
    // Large texts get only the editor's before-change notices: its after-change notice makes
    // the component count the characters from the start of the text up to the change, which
    // costs tens of milliseconds per key deep in a 20 MB page. The inserted bytes are then
    // read back once the insertion has happened: at the next notice, when the history is
    // consulted, or at the next turn of the event loop, which also reports the change.
    bool m_beforeNoticesOnly = false;
    mutable long m_pendingInsertPos = -1;
    mutable long m_pendingInsertLength = 0;
    mutable bool m_changeToReport = false;
    void settlePending() const;
    void reportChange();
    void chooseNotices();
    bool m_lastModified = false;
    int m_updateDepth = 0;
    bool m_lineNumbers = false;
    int m_lineDigits = 0; // digits the line number margin was measured for
    int m_bookmarkHandle[10];
    int m_bookmarkColumn[10];
    QList<QColor> m_markColours; // background marker per colour
    QList<QColor> m_textColours; // text indicator per colour
};

} // namespace scrivlet
