/*
 * Wraps the QScintilla editor so that undo history, character offsets, bookmarks, line marks and
 * word moves follow this program's rules. Each user action opens a Scope carrying an undo kind.
 * onModified turns each insertion or deletion the editor announces into an edit of m_history, and
 * popScope ends the record when the outermost scope, or one of a different kind, closes. Changes
 * made by code outside any scope are gathered into one implicit record, which finishImplicit
 * closes on the next turn of the event loop or before the next action. Above 1 MiB only
 * before-change notices are asked for, so insertions are recorded late by settlePending and text
 * changes are reported once per turn.
 */
#include "EditorControl.h"

#include "EditorAccessible.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "text/WordChars.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTimer>

#include <utility>

#include <algorithm>

namespace scrivlet {

namespace {

// Marker numbers 0 to 9 are the bookmarks, 10 is the line glyph and 11 to 20 are background
// colours; text colours use indicators 20 to 27.
constexpr int kLineGlyphMarker = 10;
constexpr int kFirstBackgroundMarker = 11;
constexpr int kBackgroundMarkers = 10;
constexpr int kFirstTextIndicator = 20;
constexpr int kTextIndicators = 8;
// Bits 10 to 20, the glyph and background markers but not the bookmarks: (1 << 21) - 1 with the
// low ten bits cleared.
constexpr int kLineMarkMask = ((1 << (kFirstBackgroundMarker + kBackgroundMarkers)) - 1) &
                              ~((1 << kLineGlyphMarker) - 1);
// Bits 0 to 20, which covers every marker defined here, bookmarks included.
constexpr int kAllMarkMask = (1 << (kFirstBackgroundMarker + kBackgroundMarkers)) - 1;

// The kind of record a command of the editor's own key map makes; -1 for a command that
// only moves the caret (it ends a run of typing), -2 for one that changes nothing.
int kindOfCommand(int message)
{
    using B = QsciScintillaBase;
    // The result becomes the kind of the Scope that keyPressEvent opens around the editor's own
    // handling. A result of -1 also breaks the typing run; -2 does not.
    switch (message) {
    case B::SCI_CUT:
    case B::SCI_LINECUT:
        return UndoKindCut;
    case B::SCI_PASTE:
        return UndoKindPaste;
    case B::SCI_CLEAR:
    case B::SCI_DELETEBACK:
    case B::SCI_DELETEBACKNOTLINE:
    case B::SCI_DELLINELEFT:
    case B::SCI_DELLINERIGHT:
    case B::SCI_LINEDELETE:
    case B::SCI_DELWORDRIGHTEND:
        return UndoKindDeletion;
    case B::SCI_NEWLINE:
    case B::SCI_FORMFEED:
    case B::SCI_TAB:
    case B::SCI_BACKTAB:
        return UndoKindTyping;
    case B::SCI_LINEDUPLICATE:
    case B::SCI_LINETRANSPOSE:
    case B::SCI_SELECTIONDUPLICATE:
    case B::SCI_LOWERCASE:
    case B::SCI_UPPERCASE:
        return UndoKindOther;
    case B::SCI_COPY:
    case B::SCI_LINECOPY:
    case B::SCI_EDITTOGGLEOVERTYPE:
    case B::SCI_ZOOMIN:
    case B::SCI_ZOOMOUT:
    case B::SCI_SETZOOM:
        return -2;
    default:
        return -1;
    }
}

} // namespace

EditorControl::EditorControl(QWidget *parent) : QsciScintilla(parent)
{
    // A handle of -1 means no bookmark; a column of 1 is the line start.
    std::fill(std::begin(m_bookmarkHandle), std::end(m_bookmarkHandle), -1);
    std::fill(std::begin(m_bookmarkColumn), std::end(m_bookmarkColumn), 1);
    EditorAccessible::install();
    applyDefaults();
    // In changed(), the first flag is raised for caret and selection moves and the second for text
    // changes; a change of the modified state raises neither.
    connect(this, &QsciScintilla::textChanged, this, [this] {
        updateLineNumberWidth(false);
        emit changed(false, true);
    });
    connect(this, &QsciScintilla::cursorPositionChanged, this,
            [this](int, int) { emit changed(true, false); });
    // Zoom changes the size of the numbers too.
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] { updateLineNumberWidth(true); });
    connect(this, &QsciScintilla::modificationChanged, this,
            [this](bool) { emit changed(false, false); });
    // QsciScintilla tells of the caret move before it knows whether there is a selection.
    connect(this, &QsciScintilla::selectionChanged, this, [this] { emit changed(true, false); });
    // Only the position, type, text pointer and length of each notice are used.
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length, int, int, int, int, int,
                   int) { onModified(position, type, text, length); });
}

void EditorControl::applyDefaults()
{
    // The buffer is UTF-8, so the byte positions read here and stored in the history are UTF-8
    // positions.
    setUtf8(true);
    setFrameShape(QFrame::NoFrame);
    setEolMode(QsciScintilla::EolUnix);
    setEolVisibility(false);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Margin 0 holds line numbers and margin 1 the markers. Both start hidden;
    // updateLineNumberWidth and updateMarkerMargin open them when needed.
    setMarginWidth(0, 0);
    setMarginLineNumbers(0, false);
    setMarginWidth(1, 0);
    setTabWidth(4);
    setCaretLineVisible(false);
    // Character offsets on large documents without counting from the start every time.
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    // A view far into a large document shows at once; the text before it is coloured in
    // idle time instead of all before the first paint.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    // The undo history is ours (UndoHistory): the editor's own would hold every change twice.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // Markers 0 to 9 draw as their own digit, one per bookmark number.
    for (int n = 0; n < 10; ++n)
        markerDefine(static_cast<char>('0' + n), n);
    markerDefine(QsciScintilla::RightTriangle, kLineGlyphMarker);
    setMarkerBackgroundColor(QColor(0xc0, 0, 0), kLineGlyphMarker);
}

// One user action: the changes made while it is alive form one record of its kind.
class EditorControl::Scope
{
public:
    // The scope's lifetime brackets the editor call, so an early return still pops it.
    Scope(EditorControl *e, int kind) : m_e(e) { m_e->pushScope(kind); }
    ~Scope() { m_e->popScope(); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    EditorControl *m_e;
};

UndoSelection EditorControl::currentSelection() const
{
    // Byte positions, as the history stores them.
    return {SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS)};
}

void EditorControl::setByteSelection(UndoSelection s)
{
    const long length = SendScintilla(SCI_GETLENGTH);
    // A stored selection may lie past the current end, so both ends are clamped before SETSEL.
    // Example: in a 5-byte text, an anchor of 8 becomes 5.
    const auto clamp = [length](qint64 p) {
        return static_cast<long>(std::clamp<qint64>(p, 0, length));
    };
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(clamp(s.anchor)), clamp(s.caret));
    SendScintilla(SCI_SCROLLCARET);
}

void EditorControl::pushScope(int kind)
{
    // The pending insertion and any implicit record are closed first, so a change made by code
    // just before does not join this action's record.
    settlePending();
    finishImplicit();
    // A nested scope whose real kind differs from the enclosing one ends the running record, so
    // the next change starts a new record of the nested kind. A scope of kind -1 joins whatever
    // record is running.
    if (kind >= 0 && !m_scopes.isEmpty() && kind != effectiveKind() &&
        m_history.isRecording())
        m_history.endRecord(currentSelection());
    m_scopes.append(kind);
}

void EditorControl::popScope()
{
    settlePending();
    if (m_scopes.isEmpty())
        return;
    const int kind = m_scopes.takeLast();
    // The outermost scope always ends the record. Example: with scopes [Typing, Paste], popping
    // Paste leaves Typing as the effective kind; that differs from Paste, so the paste record ends
    // and later typing starts a new one.
    if (m_history.isRecording() &&
        (m_scopes.isEmpty() || (kind >= 0 && kind != effectiveKind())))
        m_history.endRecord(currentSelection());
    syncModified();
}

int EditorControl::effectiveKind() const
{
    // The innermost non-negative kind wins, and -1 or -2 are passed over. With no real kind at
    // all, changes count as UndoKindOther.
    for (auto it = m_scopes.crbegin(); it != m_scopes.crend(); ++it) {
        if (*it >= 0)
            return *it;
    }
    return UndoKindOther;
}

void EditorControl::settlePending() const
{
    // Used only in before-notices-only mode. The insertion was announced before it happened, so
    // its bytes are read now from the announced position; the exchange clears the pending mark so
    // they are recorded once.
    if (m_pendingInsertPos < 0)
        return;
    const long pos = std::exchange(m_pendingInsertPos, -1);
    const auto *ptr = reinterpret_cast<const char *>(SendScintilla(
        SCI_GETRANGEPOINTER, static_cast<unsigned long>(pos), m_pendingInsertLength));
    m_history.addEdit(pos, QByteArray(), QByteArray(ptr, m_pendingInsertLength));
}

void EditorControl::reportChange()
{
    settlePending();
    syncModified();
    // The flag lets only one deferred report emit, however many changes came in that turn.
    if (std::exchange(m_changeToReport, false))
        emit textChanged();
}

// Above this size a text gets only the before-change notices.
static constexpr long kLargeText = 1024 * 1024;

void EditorControl::chooseNotices()
{
    const bool large = SendScintilla(SCI_GETLENGTH) > kLargeText;
    // Nothing changes unless the length has crossed the 1 MiB (1048576 byte) limit since the last
    // choice.
    if (large == m_beforeNoticesOnly)
        return;
    // Flushes what the old mode still holds before the notices change.
    reportChange();
    m_beforeNoticesOnly = large;
    // Large texts get only before-insert, before-delete, fold and marker notices; smaller ones get
    // every notice.
    SendScintilla(SCI_SETMODEVENTMASK,
                  large ? static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE |
                                                     SC_MOD_CHANGEFOLD | SC_MOD_CHANGEMARKER)
                        : static_cast<unsigned long>(SC_MODEVENTMASKALL));
}

void EditorControl::finishImplicit() const
{
    settlePending();
    if (!m_implicitOpen)
        return;
    m_implicitOpen = false;
    m_history.endRecord(currentSelection());
}

void EditorControl::onModified(int position, int type, const char *, int length)
{
    // m_applying is set during history replays and whole-text loads, so those changes are not
    // recorded again. Notices other than the three change kinds are ignored.
    if (m_applying || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_INSERTTEXT)))
        return;
    // The insertion announced last has happened by now.
    settlePending();
    // In large mode no after-change notice follows, so textChanged is sent from the event loop,
    // once per turn.
    if (m_beforeNoticesOnly && !m_changeToReport) {
        m_changeToReport = true;
        QTimer::singleShot(0, this, [this] { reportChange(); });
    }
    if (!m_history.isRecording()) {
        // A change made outside any user action (a call from code): the changes of one
        // turn of the event loop make one record.
        m_history.beginRecord(m_scopes.isEmpty() ? UndoKindOther : effectiveKind(),
                              currentSelection());
        // Outside any scope the record closes on the next turn of the event loop, or earlier when
        // a user action or a history query calls finishImplicit.
        if (m_scopes.isEmpty()) {
            m_implicitOpen = true;
            QTimer::singleShot(0, this, [this] { finishImplicit(); });
        }
    }
    // Before a deletion the bytes are still in the buffer, so they are copied as the removed text.
    if (type & SC_MOD_BEFOREDELETE) {
        const auto *ptr = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position),
                          static_cast<long>(length)));
        m_history.addEdit(position, QByteArray(ptr, length), QByteArray());
    } else if (m_beforeNoticesOnly && (type & SC_MOD_BEFOREINSERT)) {
        m_pendingInsertPos = position;
        m_pendingInsertLength = length;
        return;
    } else if (type & SC_MOD_INSERTTEXT) {
        const auto *ptr = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position),
                          static_cast<long>(length)));
        m_history.addEdit(position, QByteArray(), QByteArray(ptr, length));
    }
    syncModified();
}

void EditorControl::syncModified()
{
    // The signal goes out only when the state really flips.
    const bool now = m_history.isModified();
    if (now != m_lastModified) {
        m_lastModified = now;
        emit modificationChanged(now);
    }
}

void EditorControl::setDocumentText(const QString &text)
{
    setDocumentUtf8(text.toUtf8());
}

void EditorControl::setDocumentUtf8(const QByteArray &utf8)
{
    // Loading also works in a read-only editor; the flag is restored afterwards.
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    finishImplicit();
    // m_applying and an empty event mask together keep the load out of the history.
    m_applying = true;
    // A whole new text needs no per-insertion notices (they would copy it once more).
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_CLEARALL);
    // APPENDTEXT takes a length, so NUL characters survive.
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    m_applying = false;
    // The history is cleared for the new text, and chooseNotices then picks the notice mode for
    // its length.
    m_history.clear(true);
    chooseNotices();
    // Marker number -1 deletes markers of every number, bookmarks included, so their handles are
    // reset too.
    SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
    std::fill(std::begin(m_bookmarkHandle), std::end(m_bookmarkHandle), -1);
    clearLineMarks();
    SendScintilla(SCI_GOTOPOS, 0UL);
    setReadOnly(wasReadOnly);
    syncModified();
    updateLineNumberWidth(false);
    // The caret went to the start; the text is new but unmodified.
    emit changed(true, false);
}

QString EditorControl::documentText() const
{
    return QString::fromUtf8(documentUtf8());
}

namespace {
int g_wholeTextReads = 0;
}

int EditorControl::wholeTextReads()
{
    return g_wholeTextReads;
}

QByteArrayView EditorControl::documentUtf8() const
{
    // Each whole-text read is counted; wholeTextReads returns the count.
    ++g_wholeTextReads;
    const long len = SendScintilla(SCI_GETLENGTH);
    // The character pointer joins the buffer into one block. The returned view points into it and
    // is valid only until the text next changes.
    const auto *ptr = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    // An empty document gives an empty view.
    if (!ptr || len <= 0)
        return {};
    return QByteArrayView(ptr, len);
}

int EditorControl::documentLength() const
{
    // Measured in UTF-16 units, not bytes.
    return offsetFromPosition(SendScintilla(SCI_GETLENGTH));
}

int EditorControl::lineCount() const
{
    return static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

QString EditorControl::lineText(int line) const
{
    // Lines are 1-based. Out of range gives an empty string, and the line end is never included.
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
    // A pending insertion is recorded first, so it counts towards the modified state.
    settlePending();
    return m_history.isModified();
}

void EditorControl::setModified(bool modified)
{
    finishImplicit();
    // Modified is reached by dropping the save point, unmodified by setting it at the current
    // state.
    if (modified)
        m_history.forgetSavePoint();
    else
        m_history.setSavePoint();
    syncModified();
}

void EditorControl::setSavePoint()
{
    // The same as documentSaved(true): the history is kept.
    documentSaved(true);
}

void EditorControl::documentSaved(bool keepHistory)
{
    finishImplicit();
    // Without keepHistory the history is cleared instead of marked.
    if (keepHistory)
        m_history.setSavePoint();
    else
        m_history.clear(true);
    syncModified();
}

bool EditorControl::isOverwriteMode() const
{
    return SendScintilla(SCI_GETOVERTYPE) != 0;
}

int EditorControl::offsetFromPosition(long bytePos) const
{
    // Converts a byte position to a UTF-16 offset: the line's start offset from the line character
    // index, plus the code units between line start and position. Example: a line starting at byte
    // 20 and offset 10, with position 24 after "ёё" (two bytes each), adds 2 and gives 12.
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
    // Zero and negative offsets map to the start of the text.
    if (offset <= 0)
        return 0;
    // The reverse path: find the line holding the offset, then step from its start by the
    // remaining code units.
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
    // The column is 1-based and counted in UTF-16 units, so a tab counts as one.
    return static_cast<int>(
               SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), pos)) +
           1;
}

void EditorControl::setCaretLine(int line)
{
    // Breaking the typing run means typing after the jump makes a new record.
    m_history.breakRun();
    // The line is clamped to the document, and the current column is kept.
    const int target = qBound(1, line, lineCount()) - 1;
    const int column = caretColumn() - 1;
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(target));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(target));
    const long pos =
        SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart), column);
    // A result of 0, which the relative move also gives when it fails, falls back to the line
    // start; a column past the end stops at the line end.
    SendScintilla(SCI_GOTOPOS,
                  static_cast<unsigned long>(pos > 0 ? qMin(pos, lineEnd) : lineStart));
}

void EditorControl::setCaretColumn(int column)
{
    m_history.breakRun();
    const long pos0 = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos0));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // Column 1 or less goes to the line start; a column past the line's end, or a failed move,
    // goes to the line end. Example: on "abc", column 10 lands after "c".
    long pos = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                             static_cast<long>(qMax(0, column - 1)));
    if (pos <= 0 || pos > lineEnd)
        pos = (column <= 1) ? lineStart : lineEnd;
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
}

int EditorControl::topLine() const
{
    // Wrapped or folded lines make visible and document lines differ; the result is the 1-based
    // document line at the top.
    const long visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    return static_cast<int>(
               SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible))) +
           1;
}

void EditorControl::setTopLine(int line)
{
    // Lines below 1 go to the first line.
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
    m_history.breakRun();
    // Both ends are UTF-16 offsets and are converted to byte positions.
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
    // Kind -1 adds no kind of its own: the replacement joins the enclosing action's record or,
    // outside any action, becomes UndoKindOther.
    Scope scope(this, -1);
    SendScintilla(SCI_TARGETFROMSELECTION);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    const long end = SendScintilla(SCI_GETTARGETEND);
    // The caret goes after the inserted text, leaving no selection.
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(end));
}

void EditorControl::replaceWholeTextUtf8(QByteArrayView utf8)
{
    {
        // The inner block ends the scope, and with it the record, before the caret moves to the
        // start.
        Scope scope(this, -1);
        SendScintilla(SCI_SETTARGETRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
    }
    SendScintilla(SCI_GOTOPOS, 0UL);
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
        // Only the first chord of each sequence is matched, and both the main and the alternate
        // binding are cleared.
        const int key = seq[0].toCombined();
        for (QsciCommand *cmd : set->commands()) {
            if (cmd->key() == key)
                cmd->setKey(0);
            if (cmd->alternateKey() == key)
                cmd->setAlternateKey(0);
        }
    }
}


void EditorControl::beginRecord(int kind)
{
    // Negative kinds become 0, so such a record always has a kind of its own rather than taking
    // the enclosing one.
    pushScope(qMax(0, kind));
}

void EditorControl::endRecord()
{
    popScope();
}

void EditorControl::beginUndoAction()
{
    // Kind -1 groups changes without a kind of its own; they take the enclosing kind.
    pushScope(-1);
}

void EditorControl::endUndoAction()
{
    popScope();
}

bool EditorControl::isUndoAvailable() const
{
    // An open implicit record is closed first so it counts as undoable; an open record that
    // already has edits counts too.
    finishImplicit();
    return m_history.undoCount() > 0 || m_history.openRecordHasEdits();
}

bool EditorControl::isRedoAvailable() const
{
    finishImplicit();
    return m_history.redoCount() > 0;
}

void EditorControl::undoTo(int target)
{
    finishImplicit();
    // A record still open, such as one from beginRecord, is ended so it becomes a step that can be
    // undone.
    if (m_history.isRecording())
        m_history.endRecord(currentSelection());
    applyStep(m_history.undoTo(target));
}

void EditorControl::redoTo(int target)
{
    finishImplicit();
    if (m_history.isRecording())
        m_history.endRecord(currentSelection());
    applyStep(m_history.redoTo(target));
}

void EditorControl::undo()
{
    finishImplicit();
    // Goes one record back.
    if (m_history.undoCount() > 0)
        undoTo(m_history.undoCount() - 1);
}

void EditorControl::redo()
{
    finishImplicit();
    // undoCount() + 1 is the record just after the current state.
    if (m_history.redoCount() > 0)
        redoTo(m_history.undoCount() + 1);
}

void EditorControl::applyStep(const UndoStep &step)
{
    // With nothing to replay, only the modified state is refreshed.
    if (step.isEmpty()) {
        syncModified();
        return;
    }
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    // m_applying keeps onModified from recording the replay as new edits.
    m_applying = true;
    for (const UndoEdit &e : step.edits) {
        // Each edit replaces its removed bytes at pos with its inserted bytes, in the order the
        // step lists them.
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(e.pos),
                      static_cast<long>(e.pos + e.removed.size()));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(e.inserted.size()),
                      e.inserted.constData());
    }
    m_applying = false;
    setReadOnly(wasReadOnly);
    // The step's selection is restored in bytes, clamped and scrolled into view.
    setByteSelection(step.selection);
    syncModified();
    // Without after-change notices nobody else tells of the change.
    if (m_beforeNoticesOnly)
        emit textChanged();
}

void EditorControl::cut()
{
    Scope scope(this, UndoKindCut);
    QsciScintilla::cut();
}

void EditorControl::paste()
{
    Scope scope(this, UndoKindPaste);
    QsciScintilla::paste();
}

void EditorControl::indentLines()
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    const bool selection = start != end;
    const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    // A selection that ends at the start of a line does not take that line along.
    if (last > first && end == SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last)))
        --last;
    // One indent step of spaces; indentStep falls back to the tab width.
    const QByteArray blanks(indentStep(), ' ');
    Scope scope(this, -1);
    for (long line = first; line <= last; ++line) {
        const long ls = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long le = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        // Empty lines get no blanks.
        if (le > ls)
            SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(ls), blanks.constData());
    }
    if (selection) {
        // With a selection, it is widened to whole lines, from the start of the first to the end
        // of the last.
        SendScintilla(SCI_SETSEL, SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(first)),
                      SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last)));
    }
}

void EditorControl::unindentLines()
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    const bool selection = start != end;
    const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    if (last > first && end == SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last)))
        --last;
    const int step = indentStep();
    const int tab = tabWidth();
    Scope scope(this, -1);
    for (long line = first; line <= last; ++line) {
        const long ls = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long le = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        long p = ls;
        int width = 0;
        // Leading blanks are removed until one indent step of width is covered, and a tab jumps to
        // the next tab stop. Example with step 4 and tab 4: "  \tx" counts 1, 2, then 4 at the
        // tab, so 3 bytes go. A line with no leading blank is left unchanged.
        while (p < le && width < step) {
            const int c = static_cast<int>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(p)));
            if (c == ' ')
                ++width;
            else if (c == '\t')
                width = (width / tab + 1) * tab;
            else
                break;
            ++p;
        }
        if (p > ls)
            SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(ls), p - ls);
    }
    if (selection) {
        SendScintilla(SCI_SETSEL, SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(first)),
                      SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last)));
    }
}

void EditorControl::deleteCaretLine()
{
    Scope scope(this, UndoKindDeletion);
    SendScintilla(SCI_LINEDELETE);
}

bool EditorControl::showsSpecialChars() const
{
    return SendScintilla(SCI_GETVIEWWS) != SCWS_INVISIBLE;
}

void EditorControl::setShowSpecialChars(bool on)
{
    // Whitespace and line ends are shown or hidden together.
    SendScintilla(SCI_SETVIEWWS, static_cast<unsigned long>(on ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE));
    setEolVisibility(on);
}

int EditorControl::indentStep() const
{
    const long step = SendScintilla(SCI_GETINDENT);
    // An indent of 0 means the tab width is used.
    return step > 0 ? static_cast<int>(step) : tabWidth();
}

void EditorControl::setIndentStep(int step)
{
    // Negative steps become 0, which means the tab width.
    SendScintilla(SCI_SETINDENT, static_cast<unsigned long>(qMax(0, step)));
}

void EditorControl::setBookmark(int n)
{
    // Only bookmarks 0 to 9 exist.
    if (n < 0 || n > 9)
        return;
    // The old marker is removed by its handle, so each number lives on one line only.
    if (m_bookmarkHandle[n] >= 0)
        SendScintilla(SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(m_bookmarkHandle[n]));
    const long line = caretLine() - 1;
    // The marker number equals the bookmark number, so its digit shows; the handle follows the
    // line through edits.
    m_bookmarkHandle[n] = static_cast<int>(
        SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(n)));
    m_bookmarkColumn[n] = caretColumn();
    updateMarkerMargin();
}

int EditorControl::bookmarkLine(int n) const
{
    // 0 means no bookmark: the number is out of range, unset, or its marker is gone (the handle
    // lookup gives -1).
    if (n < 0 || n > 9 || m_bookmarkHandle[n] < 0)
        return 0;
    const long line =
        SendScintilla(SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(m_bookmarkHandle[n]));
    return line >= 0 ? static_cast<int>(line) + 1 : 0;
}

bool EditorControl::hasBookmark(int n) const
{
    return bookmarkLine(n) > 0;
}

bool EditorControl::goToBookmark(int n)
{
    const int line = bookmarkLine(n);
    if (line == 0)
        return false;
    SendScintilla(SCI_GOTOLINE, static_cast<unsigned long>(line - 1));
    // The saved column is restored; setCaretColumn stops at the line end if the line is now
    // shorter.
    setCaretColumn(m_bookmarkColumn[n]);
    SendScintilla(SCI_SCROLLCARET);
    return true;
}

void EditorControl::setLineMark(int line, const QColor &background, const QColor &text, bool glyph)
{
    // Lines are 1-based, and out-of-range lines are ignored.
    if (line < 1 || line > lineCount())
        return;
    const auto l = static_cast<unsigned long>(line - 1);
    if (glyph)
        SendScintilla(SCI_MARKERADD, l, static_cast<long>(kLineGlyphMarker));
    if (background.isValid()) {
        // Each distinct background colour gets its own marker, defined on first use. Once all 10
        // are taken, a new colour gets none and the line shows no background.
        qsizetype i = m_markColours.indexOf(background);
        if (i < 0 && m_markColours.size() < kBackgroundMarkers) {
            i = m_markColours.size();
            m_markColours.append(background);
            const int marker = kFirstBackgroundMarker + static_cast<int>(i);
            markerDefine(QsciScintilla::Background, marker);
            setMarkerBackgroundColor(background, marker);
        }
        if (i >= 0)
            SendScintilla(SCI_MARKERADD, l, static_cast<long>(kFirstBackgroundMarker + i));
    }
    if (text.isValid()) {
        // Text colours work the same way with 8 indicators, drawn as coloured text over the line,
        // line end excluded.
        qsizetype i = m_textColours.indexOf(text);
        if (i < 0 && m_textColours.size() < kTextIndicators) {
            i = m_textColours.size();
            m_textColours.append(text);
            const auto indicator = static_cast<unsigned long>(kFirstTextIndicator + i);
            SendScintilla(SCI_INDICSETSTYLE, indicator, static_cast<long>(INDIC_TEXTFORE));
            SendScintilla(SCI_INDICSETFORE, indicator, text);
        }
        if (i >= 0) {
            const long ls = SendScintilla(SCI_POSITIONFROMLINE, l);
            const long le = SendScintilla(SCI_GETLINEENDPOSITION, l);
            SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kFirstTextIndicator + i));
            SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(ls), le - ls);
        }
    }
    updateMarkerMargin();
}

bool EditorControl::hasLineMark(int line) const
{
    if (line < 1 || line > lineCount())
        return false;
    // Only glyph and background markers count; a bookmark alone does not.
    return (SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line - 1)) & kLineMarkMask) != 0;
}

void EditorControl::clearLineMarks()
{
    // Deletes markers 10 to 20; bookmarks survive.
    for (int m = kLineGlyphMarker; m < kFirstBackgroundMarker + kBackgroundMarkers; ++m)
        SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(m));
    const long length = SendScintilla(SCI_GETLENGTH);
    // Colours stay defined, so a later mark in the same colour reuses its marker or indicator.
    for (qsizetype i = 0; i < m_textColours.size(); ++i) {
        SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kFirstTextIndicator + i));
        SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, length);
    }
    updateMarkerMargin();
}

void EditorControl::updateMarkerMargin()
{
    const bool any = SendScintilla(SCI_MARKERNEXT, 0UL, static_cast<long>(kAllMarkMask)) >= 0;
    const int width = any ? 18 : 0;
    if (marginWidth(1) != width)
        setMarginWidth(1, width);
}

void EditorControl::setLineNumbersShown(bool on)
{
    if (on == m_lineNumbers)
        return;
    m_lineNumbers = on;
    setMarginLineNumbers(0, on);
    updateLineNumberWidth(true);
}

void EditorControl::refreshLineNumberWidth()
{
    updateLineNumberWidth(true);
}

void EditorControl::updateLineNumberWidth(bool force)
{
    if (!m_lineNumbers) {
        if (marginWidth(0) != 0)
            setMarginWidth(0, 0);
        m_lineDigits = 0;
        return;
    }
    // The line count is kept by the editor, so this costs nothing per key; the margin is
    // measured again only when the count gains or loses a digit. Four digits at least, so a
    // growing page does not shift its text at line 10, 100 and 1000.
    long lines = SendScintilla(SCI_GETLINECOUNT);
    // Example: 12345 lines give 5 digits; 250 lines give 3, which is raised to 4.
    int digits = 1;
    while (lines >= 10) {
        lines /= 10;
        ++digits;
    }
    digits = qMax(digits, 4);
    if (digits == m_lineDigits && !force)
        return;
    m_lineDigits = digits;
    // The width is that many nines plus the width of one more nine: with 4 digits, "9999" plus
    // "9".
    const QByteArray sample(digits, '9');
    const auto style = static_cast<unsigned long>(STYLE_LINENUMBER);
    const long text = SendScintilla(SCI_TEXTWIDTH, style, sample.constData());
    // Half a digit's room either side.
    const long pad = SendScintilla(SCI_TEXTWIDTH, style, "9");
    setMarginWidth(0, static_cast<int>(text + pad));
}

void EditorControl::beginUpdate()
{
    // Nested calls are counted; only the outermost pair turns painting off and on again.
    if (m_updateDepth++ == 0) {
        setUpdatesEnabled(false);
        viewport()->setUpdatesEnabled(false);
    }
}

void EditorControl::endUpdate()
{
    // An extra endUpdate at depth 0 does nothing. The last matching one ends with a single
    // repaint.
    if (m_updateDepth > 0 && --m_updateDepth == 0) {
        viewport()->setUpdatesEnabled(true);
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

void EditorControl::keyPressEvent(QKeyEvent *event)
{
    // Any implicit record from code is closed, so this key's changes do not join it.
    finishImplicit();
    // The key code plus only these four modifiers, the form the command set binds; keypad and
    // other flags are dropped.
    const int key = event->key() | static_cast<int>(event->modifiers() &
                                                     (Qt::ShiftModifier | Qt::ControlModifier |
                                                      Qt::AltModifier | Qt::MetaModifier));
    // Keys of letters the key map does not know (Cyrillic ones, say) come as 0; unbound
    // commands have key 0 too.
    const bool known = event->key() != 0 && event->key() != Qt::Key_unknown;
    const QsciCommand *cmd = known ? standardCommands()->boundTo(key) : nullptr;
    int kind = -2;
    if (cmd) {
        const int message = static_cast<int>(cmd->command());
        if (message == SCI_UNDO || message == SCI_REDO) {
            // The history is ours, and grouped undo decides how far one undo goes.
            const bool isUndo = message == SCI_UNDO;
            const QMetaMethod signal = isUndo
                                           ? QMetaMethod::fromSignal(&EditorControl::undoRequested)
                                           : QMetaMethod::fromSignal(&EditorControl::redoRequested);
            // When something listens, the request goes out and the local undo or redo does not
            // run.
            if (isSignalConnected(signal))
                isUndo ? emit undoRequested() : emit redoRequested();
            else
                isUndo ? undo() : redo();
            event->accept();
            return;
        }
        // Word moves and word deletions follow this program's word rules and never reach the
        // editor.
        if (wordMove(message)) {
            event->accept();
            return;
        }
        kind = kindOfCommand(message);
    } else if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        // A key held with Ctrl, Alt or Meta is a command or nothing: it never types its letter
        // (Alt+ф with no menu of its own must not put "ф" into the page). AltGr of national
        // layouts arrives without Ctrl and Alt (level three, perhaps with the group switch
        // modifier) and still types; Ctrl+Alt does not, as it is indistinguishable from a
        // real Ctrl+Alt+letter on a Cyrillic layout, whose text is the letter.
        event->ignore();
        return;
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        kind = UndoKindTyping;
    }
    // A caret-only command ends the typing run, so the next characters make a new record; -2
    // commands leave the run alone.
    if (kind == -1)
        m_history.breakRun();
    // Both -1 and -2 open a scope without a kind, so any change the editor makes joins the running
    // record or becomes UndoKindOther.
    Scope scope(this, kind >= 0 ? kind : -1);
    QsciScintilla::keyPressEvent(event);
}

void EditorControl::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    // A widget hears of a new application palette as a change of its own palette.
    if (event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::PaletteChange)
        emit paletteChanged();
}

void EditorControl::inputMethodEvent(QInputMethodEvent *event)
{
    // Input-method text is recorded as typing.
    Scope scope(this, UndoKindTyping);
    QsciScintilla::inputMethodEvent(event);
}

void EditorControl::mousePressEvent(QMouseEvent *event)
{
    // A click moves the caret, so the typing run ends here.
    m_history.breakRun();
    // The middle button pastes the primary selection.
    Scope scope(this, event->button() == Qt::MiddleButton ? UndoKindPaste : UndoKindDragDrop);
    QsciScintilla::mousePressEvent(event);
}

void EditorControl::mouseMoveEvent(QMouseEvent *event)
{
    // A drag of the selection starts here and, dropped outside, removes the text here.
    Scope scope(this, UndoKindDragDrop);
    QsciScintilla::mouseMoveEvent(event);
}

void EditorControl::dropEvent(QDropEvent *event)
{
    // A drop is recorded as drag-and-drop.
    Scope scope(this, UndoKindDragDrop);
    QsciScintilla::dropEvent(event);
}

void EditorControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The editor's own double click runs first; its selection is replaced below only when this
    // program's rules find a word.
    QsciScintilla::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The editor picks the word by its own idea of letters (Ё is one); ours decides.
    const QPoint p = event->position().toPoint();
    const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(p.x()),
                                   static_cast<long>(p.y()));
    long windowStart = 0;
    int offset = 0;
    // Only a window of the line around the click is read.
    const QString text = lineWindow(pos, &windowStart, &offset);
    const WordRange word = WordRangeAt(text, offset);
    if (word.isEmpty())
        return;
    // Word bounds are UTF-16 offsets within the window and are converted back to bytes from the
    // window start.
    const auto at = [this, windowStart](qsizetype o) {
        return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(windowStart),
                             static_cast<long>(o));
    };
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(at(word.start)), at(word.end));
}

QString EditorControl::lineWindow(long pos, long *windowStart, int *offsetInWindow) const
{
    // A few thousand characters either side are plenty for a word, and keep a 20 MB single
    // line from being copied per keystroke.
    constexpr long kReach = 4096;
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long ls = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long le = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    long start = ls;
    // The window is cut only when the position is more than 16384 bytes (4 × kReach, since a UTF-8
    // character has up to four bytes) from that side's line end. It then reaches 4096 characters,
    // never past the line; a short line is used whole.
    if (pos - ls > kReach * 4) {
        start = SendScintilla(SCI_POSITIONRELATIVE, static_cast<unsigned long>(pos), -kReach);
        start = qMax(start, ls);
    }
    long end = le;
    if (le - pos > kReach * 4) {
        const long e = SendScintilla(SCI_POSITIONRELATIVE, static_cast<unsigned long>(pos), kReach);
        // A failed move, one whose result is not past pos, keeps the line end.
        end = e > pos ? qMin(e, le) : le;
    }
    const auto *ptr = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    *windowStart = start;
    *offsetInWindow = static_cast<int>(
        SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(start), pos));
    return ptr ? QString::fromUtf8(ptr, end - start) : QString();
}

bool EditorControl::wordMove(int message)
{
    // Right covers forward moves, extends and deletes, and left the backward ones; any other
    // message goes back to the editor.
    const bool right = message == SCI_WORDRIGHT || message == SCI_WORDRIGHTEXTEND ||
                       message == SCI_DELWORDRIGHT;
    const bool left = message == SCI_WORDLEFT || message == SCI_WORDLEFTEXTEND ||
                      message == SCI_DELWORDLEFT;
    if (!right && !left)
        return false;
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long ls = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long le = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    long target = pos;
    if (right && pos >= le) {
        // From a line end to the start of the next line.
        target = line + 1 < lineCount()
                     ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))
                     : SendScintilla(SCI_GETLENGTH);
    } else if (left && pos <= ls) {
        // From a line start the target is the end of the previous line, or 0 on the first line.
        target = line > 0 ? SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1))
                          : 0;
    } else {
        long windowStart = 0;
        int offset = 0;
        const QString text = lineWindow(pos, &windowStart, &offset);
        // Inside a line, this program's word rules pick the target within the window.
        const qsizetype to =
            right ? NextWordStart(text, offset) : PreviousWordStart(text, offset);
        target = SendScintilla(SCI_POSITIONRELATIVECODEUNITS,
                               static_cast<unsigned long>(windowStart), static_cast<long>(to));
    }
    if (message == SCI_DELWORDRIGHT || message == SCI_DELWORDLEFT) {
        const long from = qMin(pos, target);
        const long to = qMax(pos, target);
        // With nothing between the two positions, or in a read-only editor, nothing is deleted,
        // but the key is still taken.
        if (to > from && !isReadOnly()) {
            Scope scope(this, UndoKindDeletion);
            SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
            SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(from));
        }
    } else {
        // A move also ends the typing run, so typing after it makes a new record.
        m_history.breakRun();
        if (message == SCI_WORDRIGHTEXTEND || message == SCI_WORDLEFTEXTEND)
            SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), target);
        else
            SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(target));
        // CHOOSECARETX makes later up and down moves keep this new column.
        SendScintilla(SCI_CHOOSECARETX);
    }
    // true tells keyPressEvent the key was handled and accepted.
    return true;
}

} // namespace scrivlet
