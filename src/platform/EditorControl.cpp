#include "EditorControl.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QFontDatabase>

namespace scrivlet {

EditorControl::EditorControl(QWidget *parent) : QsciScintilla(parent)
{
    applyDefaults();
    connect(this, &QsciScintilla::textChanged, this, [this] { emit changed(false, true); });
    connect(this, &QsciScintilla::cursorPositionChanged, this,
            [this](int, int) { emit changed(true, false); });
    connect(this, &QsciScintilla::modificationChanged, this,
            [this](bool) { emit changed(false, false); });
}

void EditorControl::applyDefaults()
{
    setUtf8(true);
    setFrameShape(QFrame::NoFrame);
    setEolMode(QsciScintilla::EolUnix);
    setEolVisibility(false);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setMarginWidth(1, 0);
    setTabWidth(4);
    setCaretLineVisible(false);
    // Character offsets on large documents without counting from the start every time.
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
}

void EditorControl::setDocumentText(const QString &text)
{
    setDocumentUtf8(text.toUtf8());
}

void EditorControl::setDocumentUtf8(const QByteArray &utf8)
{
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // A whole new text needs no per-insertion notices (they would copy it once more).
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_CLEARALL);
    // APPENDTEXT takes a length, so NUL characters survive.
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    setReadOnly(wasReadOnly);
    // The caret went to the start; the text is new but unmodified.
    emit changed(true, false);
}

QString EditorControl::documentText() const
{
    return QString::fromUtf8(documentUtf8());
}

QByteArrayView EditorControl::documentUtf8() const
{
    const long len = SendScintilla(SCI_GETLENGTH);
    const auto *ptr = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    if (!ptr || len <= 0)
        return {};
    return QByteArrayView(ptr, len);
}

int EditorControl::documentLength() const
{
    return offsetFromPosition(SendScintilla(SCI_GETLENGTH));
}

int EditorControl::lineCount() const
{
    return static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

QString EditorControl::lineText(int line) const
{
    if (line < 1 || line > lineCount())
        return {};
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
    const auto *ptr = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return ptr ? QString::fromUtf8(ptr, end - start) : QString();
}

bool EditorControl::isModified() const
{
    return SendScintilla(SCI_GETMODIFY) != 0;
}

void EditorControl::setSavePoint()
{
    SendScintilla(SCI_SETSAVEPOINT);
}

bool EditorControl::isOverwriteMode() const
{
    return SendScintilla(SCI_GETOVERTYPE) != 0;
}

int EditorControl::offsetFromPosition(long bytePos) const
{
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytePos));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex =
        SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                      static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    const long within =
        SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), bytePos);
    return static_cast<int>(lineIndex + within);
}

long EditorControl::positionFromOffset(int offset) const
{
    if (offset <= 0)
        return 0;
    const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                                    static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex =
        SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                      static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                         offset - lineIndex);
}

int EditorControl::caretLine() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    return static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos))) +
           1;
}

int EditorControl::caretColumn() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return static_cast<int>(
               SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), pos)) +
           1;
}

void EditorControl::setCaretLine(int line)
{
    const int target = qBound(1, line, lineCount()) - 1;
    const int column = caretColumn() - 1;
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(target));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(target));
    const long pos =
        SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart), column);
    SendScintilla(SCI_GOTOPOS,
                  static_cast<unsigned long>(pos > 0 ? qMin(pos, lineEnd) : lineStart));
}

void EditorControl::setCaretColumn(int column)
{
    const long pos0 = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos0));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    long pos = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                             static_cast<long>(qMax(0, column - 1)));
    if (pos <= 0 || pos > lineEnd)
        pos = (column <= 1) ? lineStart : lineEnd;
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
}

int EditorControl::topLine() const
{
    const long visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    return static_cast<int>(
               SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible))) +
           1;
}

void EditorControl::setTopLine(int line)
{
    const long docLine = qMax(0, line - 1);
    const long visible = SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(docLine));
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(visible));
}

int EditorControl::selectionStart() const
{
    return offsetFromPosition(SendScintilla(SCI_GETSELECTIONSTART));
}

int EditorControl::selectionEnd() const
{
    return offsetFromPosition(SendScintilla(SCI_GETSELECTIONEND));
}

void EditorControl::setSelectionRange(int start, int end)
{
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(positionFromOffset(start)),
                  positionFromOffset(end));
}

QString EditorControl::selectionText() const
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    const auto *ptr = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return ptr ? QString::fromUtf8(ptr, end - start) : QString();
}

void EditorControl::replaceSelection(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    SendScintilla(SCI_TARGETFROMSELECTION);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    const long end = SendScintilla(SCI_GETTARGETEND);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(end));
}

bool EditorControl::wordWrapOn() const
{
    return wrapMode() != QsciScintilla::WrapNone;
}

void EditorControl::setWordWrapOn(bool on)
{
    setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

void EditorControl::unbindKeys(const QList<QKeySequence> &keys)
{
    // The editor claims every key its command set binds (before any shortcut sees it), so a
    // key a menu command holds is taken out of that set.
    QsciCommandSet *set = standardCommands();
    for (const QKeySequence &seq : keys) {
        if (seq.isEmpty())
            continue;
        const int key = seq[0].toCombined();
        for (QsciCommand *cmd : set->commands()) {
            if (cmd->key() == key)
                cmd->setKey(0);
            if (cmd->alternateKey() == key)
                cmd->setAlternateKey(0);
        }
    }
}

void EditorControl::beginRecord(int)
{
    beginUndoAction();
}

void EditorControl::endRecord()
{
    endUndoAction();
}

} // namespace scrivlet
