// The undo history without an editor: edits joined, groups, the save point, and a model
// that replays random edits, undos and redos against a plain byte array.
#include "text/UndoHistory.h"

#include <gtest/gtest.h>

#include <random>

using namespace scrivlet;

namespace {

QByteArray applied(QByteArray text, const UndoEdit &e)
{
    return text.replace(e.pos, e.removed.size(), e.inserted);
}

QByteArray applied(QByteArray text, const UndoStep &step)
{
    for (const UndoEdit &e : step.edits)
        text = applied(text, e);
    return text;
}

// A history fed the way the editor feeds it, with the text it describes.
struct Doc
{
    UndoHistory h;
    QByteArray text;
    qint64 caret = 0;

    void edit(int kind, qint64 pos, qint64 removeCount, const QByteArray &insert)
    {
        h.beginRecord(kind, {caret, caret});
        const QByteArray removed = text.mid(pos, removeCount);
        if (!removed.isEmpty())
            h.addEdit(pos, removed, {});
        text.remove(pos, removeCount);
        if (!insert.isEmpty())
            h.addEdit(pos, {}, insert);
        text.insert(pos, insert);
        caret = pos + insert.size();
        h.endRecord({caret, caret});
    }
    void type(const QByteArray &chars)
    {
        for (char c : chars)
            edit(UndoKindTyping, caret, 0, QByteArray(1, c));
    }
    void backspace(int n)
    {
        for (int i = 0; i < n; ++i)
            edit(UndoKindDeletion, caret - 1, 1, {});
    }
    void undoTo(int target) { text = applied(text, h.undoTo(target)); }
    void redoTo(int target) { text = applied(text, h.redoTo(target)); }
};

} // namespace

TEST(UndoHistory, KindNamesAndCaptions)
{
    const std::pair<int, const char *> rows[] = {{13, "Отмена Drag/drop"},
                                                 {14, "Отмена ввода"},
                                                 {15, "Отмена удаления"},
                                                 {16, "Отмена вставки"},
                                                 {17, "Отмена вырезать"},
                                                 {18, "Отмена шаблона"},
                                                 {0, "Отмена"},
                                                 {12, "Отмена"},
                                                 {19, "Отмена"},
                                                 {-1, "Отмена"}};
    for (const auto &[kind, caption] : rows)
        EXPECT_EQ(UndoCaption(false, kind), QString::fromUtf8(caption)) << kind;
    EXPECT_EQ(UndoCaption(true, 14), QStringLiteral("Повтор ввода"));
    EXPECT_EQ(UndoCaption(true, 3), QStringLiteral("Повтор"));
}

TEST(UndoHistory, MergedEditsEqualTheTwoApplied)
{
    // Every pair of edits that touch must give, merged, what the two give one after another.
    const QByteArray base = "0123456789abcdef";
    std::mt19937 rng(7);
    int merged = 0;
    for (int round = 0; round < 20000; ++round) {
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int ap = pick(base.size() + 1);
        const int ar = pick(static_cast<int>(base.size()) - ap + 1);
        const UndoEdit a{ap, base.mid(ap, ar), QByteArray("XYZ").left(pick(4))};
        const QByteArray mid = applied(base, a);
        const int bp = pick(mid.size() + 1);
        const int br = pick(static_cast<int>(mid.size()) - bp + 1);
        const UndoEdit b{bp, mid.mid(bp, br), QByteArray("uv").left(pick(3))};
        UndoEdit c = a;
        if (MergeEdit(c, b)) {
            ++merged;
            ASSERT_EQ(applied(base, c), applied(mid, b))
                << ap << ' ' << ar << ' ' << bp << ' ' << br;
            ASSERT_EQ(base.mid(c.pos, c.removed.size()), c.removed);
        } else {
            // Edits that do not touch stay apart.
            ASSERT_TRUE(bp > ap + a.inserted.size() || bp + br < ap);
        }
    }
    EXPECT_GT(merged, 5000);
}

TEST(UndoHistory, TypingRunIsOneGroupUntilTheCaretMoves)
{
    Doc d;
    d.type("hello");
    ASSERT_EQ(d.h.undoCount(), 5);
    EXPECT_EQ(d.h.groupUndoTarget(), 0);
    d.h.breakRun(); // a click elsewhere, even one that comes back to the same place
    d.type(" you");
    EXPECT_EQ(d.h.groupUndoTarget(), 5);
    d.undoTo(d.h.groupUndoTarget());
    EXPECT_EQ(d.text, "hello");
    EXPECT_EQ(d.h.groupRedoTarget(), 9);

    // Typing somewhere else starts a new run even without an explicit break.
    Doc e;
    e.type("ab");
    e.caret = 0;
    e.type("x");
    EXPECT_EQ(e.h.groupUndoTarget(), 2);
}

TEST(UndoHistory, GroupsFollowTheKind)
{
    Doc d;
    d.type("abc");
    d.backspace(2);                         // a run of deletions
    d.edit(UndoKindPaste, d.caret, 0, "P"); // two pastes in a row go together
    d.edit(UndoKindPaste, d.caret, 0, "Q");
    d.edit(UndoKindOther, 0, 0, "1"); // other changes stand alone
    d.edit(UndoKindOther, 0, 0, "2");
    EXPECT_EQ(d.text, "21aPQ");
    const std::pair<int, const char *> steps[] = {
        {8, "1aPQ"}, {7, "aPQ"}, {5, "a"}, {3, "abc"}, {0, ""}};
    for (const auto &[target, text] : steps) {
        ASSERT_EQ(d.h.groupUndoTarget(), target);
        d.undoTo(target);
        EXPECT_EQ(d.text, text);
    }
    EXPECT_EQ(d.h.groupUndoTarget(), -1);
    EXPECT_EQ(d.h.undoKind(), -1);
    EXPECT_EQ(d.h.redoKind(), UndoKindTyping);
    for (int target : {3, 5, 7, 8, 9}) {
        ASSERT_EQ(d.h.groupRedoTarget(), target);
        d.redoTo(target);
    }
    EXPECT_EQ(d.text, "21aPQ");
    EXPECT_EQ(d.h.groupRedoTarget(), -1);
}

TEST(UndoHistory, SavePoint)
{
    Doc d;
    EXPECT_FALSE(d.h.isModified());
    d.type("ab");
    EXPECT_TRUE(d.h.isModified());
    d.h.setSavePoint();
    EXPECT_FALSE(d.h.isModified());
    d.type("c");
    EXPECT_TRUE(d.h.isModified());
    d.undoTo(2);
    EXPECT_FALSE(d.h.isModified()); // back at the save point
    d.undoTo(1);
    EXPECT_TRUE(d.h.isModified()); // undone past it
    d.redoTo(2);
    EXPECT_FALSE(d.h.isModified());
    d.redoTo(3);
    EXPECT_TRUE(d.h.isModified());

    // A new change after undoing past the save point makes the saved text unreachable.
    d.undoTo(1);
    d.type("x");
    EXPECT_TRUE(d.h.isModified());
    d.undoTo(1);
    EXPECT_TRUE(d.h.isModified());
    EXPECT_EQ(d.h.redoCount(), 1);

    // An open record with changes counts before it is closed.
    Doc e;
    e.h.beginRecord(UndoKindTemplate, {});
    EXPECT_FALSE(e.h.isModified());
    e.h.addEdit(0, {}, "t");
    EXPECT_TRUE(e.h.isModified());
    e.h.endRecord({1, 1});
    EXPECT_EQ(e.h.undoKind(), UndoKindTemplate);

    // Emptied on a save without undo after it: nothing to undo, unmodified.
    d.h.clear(true);
    EXPECT_FALSE(d.h.isModified());
    EXPECT_EQ(d.h.groupUndoTarget(), -1);
}

TEST(UndoHistory, RecordRestoresTheSelection)
{
    UndoHistory h;
    h.beginRecord(UndoKindCut, {2, 5});
    h.addEdit(2, "cde", {});
    h.endRecord({2, 2});
    const UndoStep undo = h.undoTo(0);
    EXPECT_EQ(undo.selection, (UndoSelection{2, 5}));
    ASSERT_EQ(undo.edits.size(), 1u);
    EXPECT_EQ(undo.edits[0].inserted, "cde");
    EXPECT_EQ(h.redoTo(1).selection, (UndoSelection{2, 2}));
}

TEST(UndoHistory, LongTypingRunUndoesAsOneEdit)
{
    Doc d;
    d.text = QByteArray(1000, '.');
    d.caret = 500;
    QByteArray run;
    for (int i = 0; i < 10000; ++i)
        run += static_cast<char>('a' + i % 26);
    d.type(run);
    d.backspace(3);                            // a slip taken back...
    d.edit(UndoKindTyping, d.caret, 0, "xyz"); // ...and typed on: a new run of typing
    const UndoStep step = d.h.undoTo(0);
    ASSERT_EQ(step.edits.size(), 1u);
    EXPECT_EQ(applied(d.text, step), QByteArray(1000, '.'));
}

// Random edits, undos, redos and new edits over the undone ones, checked against the text
// each undo count stands for.
TEST(UndoHistory, RandomHistoryReplaysEveryState)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) {
            return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n));
        };
        Doc d;
        d.text = "Начало <b>текста</b>\n";
        std::vector<QByteArray> states{d.text}; // states[i]: the text at undo count i
        for (int step = 0; step < 300; ++step) {
            const int what = pick(10);
            if (what < 5) {
                const int kind = std::array{14, 15, 16, 17, 18, 0, 13}[pick(7)];
                d.caret = pick(2) ? d.caret : pick(static_cast<int>(d.text.size()) + 1);
                d.caret = std::min<qint64>(d.caret, d.text.size());
                const int remove =
                    pick(std::min<int>(4, static_cast<int>(d.text.size() - d.caret) + 1));
                const QByteArray insert = QByteArray("ab\ncd").left(pick(6));
                const int before = d.h.undoCount();
                const QByteArray old = d.text;
                d.edit(kind, d.caret, remove, insert);
                if (d.h.undoCount() == before + 1) {
                    // The redo branch is gone; this is the newest state.
                    states.resize(static_cast<size_t>(before) + 1);
                    states.push_back(d.text);
                } else {
                    ASSERT_EQ(d.h.undoCount(), before); // nothing changed, no record
                    ASSERT_EQ(d.text, old);
                }
            } else if (what < 8 && d.h.undoCount() > 0) {
                const int target = what == 7 ? d.h.groupUndoTarget() : pick(d.h.undoCount());
                d.undoTo(target);
                ASSERT_EQ(d.text, states[static_cast<size_t>(target)]) << seed << ' ' << step;
            } else if (d.h.redoCount() > 0) {
                const int target = d.h.undoCount() + 1 + pick(d.h.redoCount());
                d.redoTo(target);
                ASSERT_EQ(d.text, states[static_cast<size_t>(target)]) << seed << ' ' << step;
            }
            ASSERT_EQ(d.h.count() + 1, static_cast<int>(states.size()));
        }
        d.undoTo(0);
        EXPECT_EQ(d.text, states.front());
    }
}
