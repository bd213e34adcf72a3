/*
 * Keeps one editor's undo records oldest first, with an index that splits undone records from
 * redoable ones and a save point, all in byte positions. The editor opens a record with
 * beginRecord, feeds edits through addEdit, which merges touching edits and cuts off the redo
 * branch, and closes it with endRecord, which decides whether typing or deleting continues the
 * previous run. undoTo and redoTo compose the edits between the index and a target into one
 * UndoStep, and they refuse while a record is open.
 */
#include "text/UndoHistory.h"

#include <algorithm>

namespace scrivlet {

QString UndoKindName(int kind)
{
    switch (kind) {
    case UndoKindDragDrop:
        return QStringLiteral("Drag/drop");
    case UndoKindTyping:
        return QStringLiteral("ввода");
    case UndoKindDeletion:
        return QStringLiteral("удаления");
    case UndoKindPaste:
        return QStringLiteral("вставки");
    case UndoKindCut:
        return QStringLiteral("вырезать");
    case UndoKindTemplate:
        return QStringLiteral("шаблона");
    default:
        return {};
    }
}

QString UndoCaption(bool redo, int kind)
{
    const QString base = redo ? QStringLiteral("Повтор") : QStringLiteral("Отмена");
    const QString name = UndoKindName(kind);
    // -1 and kinds without a name give the bare "Отмена" or "Повтор"; a typing record gives
    // "Отмена ввода".
    return name.isEmpty() ? base : base + QLatin1Char(' ') + name;
}

bool MergeEdit(UndoEdit &a, const UndoEdit &b)
{
    const qint64 aEnd = a.pos + a.inserted.size();
    const qint64 bEnd = b.pos + b.removed.size();
    // Positions of b are in the text as a left it, so a's insertion spans [a.pos, aEnd) and b's
    // removal spans [b.pos, bEnd); edits that only meet at an end still merge.
    if (b.pos > aEnd || bEnd < a.pos)
        return false;
    // The common cases in constant time per character: typing on, deleting forward,
    // taking back the last characters typed.
    if (b.removed.isEmpty() && b.pos == aEnd) {
        a.inserted += b.inserted;
        return true;
    }
    if (a.inserted.isEmpty() && b.pos == a.pos) {
        a.removed += b.removed;
        a.inserted = b.inserted;
        return true;
    }
    if (b.pos >= a.pos && bEnd == aEnd) {
        a.inserted.chop(b.removed.size());
        a.inserted += b.inserted;
        return true;
    }
    // In general the two cover one stretch [s, e) of the text after `a`; `b` removed what
    // of it lies outside `a`'s insertion.
    const qint64 s = std::min(a.pos, b.pos);
    const QByteArray prefix = b.pos < a.pos ? b.removed.left(a.pos - b.pos) : QByteArray();
    const QByteArray suffix = bEnd > aEnd ? b.removed.right(bEnd - aEnd) : QByteArray();
    const QByteArray between = prefix + a.inserted + suffix;
    UndoEdit c;
    c.pos = s;
    c.removed = prefix + a.removed + suffix;
    c.inserted = between.left(b.pos - s) + b.inserted + between.mid(b.pos - s + b.removed.size());
    a = std::move(c);
    return true;
}

void UndoHistory::beginRecord(int kind, UndoSelection before)
{
    m_pending = UndoRecord();
    m_pending.kind = kind;
    m_pending.before = before;
    m_pending.after = before;
    m_open = true;
}

void UndoHistory::addEdit(qint64 pos, const QByteArray &removed, const QByteArray &inserted)
{
    if (removed.isEmpty() && inserted.isEmpty())
        return;
    // An edit outside any record opens an UndoKindOther record with the caret at pos, and that
    // record stays open until endRecord.
    if (!m_open)
        beginRecord(UndoKindOther, {pos, pos});
    if (m_pending.edits.empty() && m_current < count()) {
        // A new change ends the redo branch; a save point inside it can no longer be reached.
        if (m_savePoint > m_current)
            m_savePoint = -1;
        m_records.resize(static_cast<size_t>(m_current));
    }
    const UndoEdit edit{pos, removed, inserted};
    if (m_pending.edits.empty() || !MergeEdit(m_pending.edits.back(), edit))
        m_pending.edits.push_back(edit);
}

void UndoHistory::endRecord(UndoSelection after)
{
    if (!m_open)
        return;
    m_open = false;
    // A record that changed nothing leaves the history as it was, the run flag included.
    if (m_pending.edits.empty())
        return;
    m_pending.after = after;
    const int k = m_pending.kind;
    // A run needs the same kind, one edit in each record and an unchanged caret between them.
    // Typing must go on where the previous insertion ended; deleting needs two pure deletions at
    // the same position (Delete) or one ending where the previous began (Backspace).
    if (!m_runBroken && (k == UndoKindTyping || k == UndoKindDeletion) && m_current > 0) {
        const UndoRecord &prev = m_records[static_cast<size_t>(m_current - 1)];
        if (prev.kind == k && prev.edits.size() == 1 && m_pending.edits.size() == 1 &&
            prev.after == m_pending.before) {
            const UndoEdit &p = prev.edits.front();
            const UndoEdit &e = m_pending.edits.front();
            if (k == UndoKindTyping)
                m_pending.continuesRun = e.pos == p.pos + p.inserted.size();
            else
                m_pending.continuesRun = p.inserted.isEmpty() && e.inserted.isEmpty() &&
                                         (e.pos == p.pos || e.pos + e.removed.size() == p.pos);
        }
    }
    m_records.push_back(std::move(m_pending));
    m_pending = UndoRecord();
    ++m_current;
    m_runBroken = false;
}

void UndoHistory::setNewestAfter(UndoSelection after)
{
    // This only happens when nothing is redoable, so the record changed is the one just made.
    if (m_current > 0 && m_current == count())
        m_records[static_cast<size_t>(m_current - 1)].after = after;
}

int UndoHistory::undoKind() const
{
    return m_current > 0 ? record(m_current - 1).kind : -1;
}

int UndoHistory::redoKind() const
{
    return m_current < count() ? record(m_current).kind : -1;
}

namespace {

// Whether record r joins the group of the record before it.
bool groupsWithPrevious(const UndoRecord &previous, const UndoRecord &r)
{
    // Other never groups, typing and deleting group only within a run, and the other kinds group
    // with any neighbour of the same kind.
    if (r.kind != previous.kind || r.kind == UndoKindOther)
        return false;
    if (r.kind == UndoKindTyping || r.kind == UndoKindDeletion)
        return r.continuesRun;
    return true;
}

} // namespace

int UndoHistory::groupUndoTarget() const
{
    if (m_current == 0)
        return -1;
    // Example: kinds Paste, Typing, Typing (continuing), Typing (continuing) with undo count 4.
    // Here i falls from 3 to 1 and stops at Paste, so one grouped undo takes back the three typing
    // records.
    int i = m_current - 1;
    while (i > 0 && groupsWithPrevious(record(i - 1), record(i)))
        --i;
    return i;
}

int UndoHistory::groupRedoTarget() const
{
    if (m_current >= count())
        return -1;
    // The walk starts one past the index, so a grouped redo always takes at least one record.
    int j = m_current + 1;
    while (j < count() && groupsWithPrevious(record(j - 1), record(j)))
        ++j;
    return j;
}

namespace {

// The edits of records [from, to) joined where they touch: a run of 10,000 typed
// characters becomes one insertion.
std::vector<UndoEdit> composed(const std::vector<UndoRecord> &records, int from, int to)
{
    std::vector<UndoEdit> out;
    for (int i = from; i < to; ++i) {
        for (const UndoEdit &e : records[static_cast<size_t>(i)].edits) {
            if (out.empty() || !MergeEdit(out.back(), e))
                out.push_back(e);
        }
    }
    return out;
}

} // namespace

UndoStep UndoHistory::undoTo(int target)
{
    UndoStep step;
    if (m_open || target < 0 || target >= m_current)
        return step;
    std::vector<UndoEdit> forward = composed(m_records, target, m_current);
    step.edits.reserve(forward.size());
    // Reversing the order and swapping removed with inserted turns the composed forward edits into
    // edits that, applied in order, restore the text at target.
    for (auto it = forward.rbegin(); it != forward.rend(); ++it)
        step.edits.push_back(UndoEdit{it->pos, std::move(it->inserted), std::move(it->removed)});
    step.selection = record(target).before;
    m_current = target;
    m_runBroken = true;
    return step;
}

UndoStep UndoHistory::redoTo(int target)
{
    UndoStep step;
    if (m_open || target <= m_current || target > count())
        return step;
    step.edits = composed(m_records, m_current, target);
    step.selection = record(target - 1).after;
    m_current = target;
    m_runBroken = true;
    return step;
}

bool UndoHistory::isModified() const
{
    // A save point of -1 never equals the undo count, so such a history always reports modified.
    return openRecordHasEdits() || m_current != m_savePoint;
}

void UndoHistory::setSavePoint()
{
    m_savePoint = m_current;
    // A typing or deleting record made after a save starts a new run, so grouped undo stops at the
    // saved text.
    m_runBroken = true;
}

void UndoHistory::clear(bool saved)
{
    m_records.clear();
    m_current = 0;
    m_savePoint = saved ? 0 : -1;
    m_runBroken = true;
    m_pending.edits.clear();
}

int UndoCommandTarget(const UndoHistory &history, bool grouped)
{
    if (history.undoCount() == 0)
        return -1;
    return grouped ? history.groupUndoTarget() : history.undoCount() - 1;
}

int RedoCommandTarget(const UndoHistory &history, bool grouped)
{
    if (history.redoCount() == 0)
        return -1;
    // Without grouping each command moves by exactly one record.
    return grouped ? history.groupRedoTarget() : history.undoCount() + 1;
}

} // namespace scrivlet
