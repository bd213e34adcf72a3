#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace scrivlet {

// The kinds of undo records the editor marks its changes with. Kinds without a name in
// UndoKindName show plain "Отмена" / "Повтор".
enum UndoKind : int {
    UndoKindOther = 0,
    UndoKindDragDrop = 13,
    UndoKindTyping = 14,
    UndoKindDeletion = 15,
    UndoKindPaste = 16,
    UndoKindCut = 17,
    UndoKindTemplate = 18,
};

// "ввода" for typing and so on; empty for a kind without a name.
QString UndoKindName(int kind);
// "Отмена ввода", "Повтор", ...: the caption of the undo (redo) command for the kind of the
// record it would take back (-1: none).
QString UndoCaption(bool redo, int kind);

// One change of the text: at byte position pos, `removed` gave way to `inserted`.
struct UndoEdit
{
    qint64 pos = 0;
    QByteArray removed;
    QByteArray inserted;
};

// Selection as anchor and caret, in bytes.
struct UndoSelection
{
    qint64 anchor = 0;
    qint64 caret = 0;
    friend bool operator==(const UndoSelection &, const UndoSelection &) = default;
};

struct UndoRecord
{
    int kind = UndoKindOther;
    // Typing or deleting that goes on where the previous record of the same kind stopped,
    // with no caret move in between: one run with it.
    bool continuesRun = false;
    UndoSelection before;
    UndoSelection after;
    std::vector<UndoEdit> edits; // in the order they were made
};

// What to do to the text to take records back or forth: the edits in the order to apply
// them, and the selection to set afterwards.
struct UndoStep
{
    std::vector<UndoEdit> edits;
    UndoSelection selection;
    bool isEmpty() const { return edits.empty(); }
};

// Merges `next` (made right after `into`) into `into` when the two touch, so that applying
// the result equals applying both; false when they do not touch.
bool MergeEdit(UndoEdit &into, const UndoEdit &next);

// The undo history of one editor: records oldest first, an index that separates the records
// to undo from those to redo, and the save point. Positions are byte offsets into the text.
class UndoHistory
{
public:
    // Records made with nothing to say which kind they are get UndoKindOther.
    void beginRecord(int kind, UndoSelection before);
    // Adds an edit to the open record; the first edit of a record drops the redo branch.
    void addEdit(qint64 pos, const QByteArray &removed, const QByteArray &inserted);
    // Closes the open record (dropped when it changed nothing).
    void endRecord(UndoSelection after);
    bool isRecording() const { return m_open; }
    bool openRecordHasEdits() const { return m_open && !m_pending.edits.empty(); }
    // The newest record's selection after it, for records closed before the caller moved
    // the caret.
    void setNewestAfter(UndoSelection after);
    // Marks the run of typing or deleting as broken: the next record starts a new one.
    void breakRun() { m_runBroken = true; }

    int undoCount() const { return m_current; }
    int redoCount() const { return static_cast<int>(m_records.size()) - m_current; }
    int count() const { return static_cast<int>(m_records.size()); }
    // Record i, 0 the oldest; records below undoCount() are undone newest first.
    const UndoRecord &record(int i) const { return m_records[static_cast<size_t>(i)]; }
    // Kind of the record the next undo (redo) takes back, -1 when there is none.
    int undoKind() const;
    int redoKind() const;

    // Where one grouped undo (redo) goes: the undo count after it; -1 when nothing to do.
    // A group is the newest record and the older ones of its kind next to it; typing and
    // deleting only as far as their run goes.
    int groupUndoTarget() const;
    int groupRedoTarget() const;

    // Moves to the given undo count, returning what to apply to the text.
    UndoStep undoTo(int target);
    UndoStep redoTo(int target);

    bool isModified() const;
    void setSavePoint();
    // The text no longer equals any state of the history (the saved text is unreachable).
    void forgetSavePoint() { m_savePoint = -1; }
    // Empties the history; the present text becomes the save point when `saved`.
    void clear(bool saved = true);

private:
    std::vector<UndoRecord> m_records;
    int m_current = 0;   // records [0, m_current) can be undone
    int m_savePoint = 0; // undo count of the saved text; -1 when unreachable
    bool m_open = false;
    bool m_runBroken = true;
    UndoRecord m_pending;
};

// The undo (redo) commands of an editor: with grouping on, one group at a time, else one
// record. The undo count to go to; -1 when there is nothing to do.
int UndoCommandTarget(const UndoHistory &history, bool grouped);
int RedoCommandTarget(const UndoHistory &history, bool grouped);

} // namespace scrivlet
