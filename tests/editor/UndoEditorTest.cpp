// The editor control's own undo history, driven through real key events: random sessions
// against the texts they passed through, the record kinds, the modified flag, and the word
// rule in caret moves.
#include "platform/EditorControl.h"
#include "support/TypeKeys.h"
#include "text/UndoHistory.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <random>

using scrivlet::EditorControl;

// Qt Test fixture for the editor's undo history: each private slot is one test, and each slot
// ending in _data supplies the rows that QFETCH reads in the slot of the same name.
class UndoEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void randomSessionsUndoAndRedoToEveryState_data();
    void randomSessionsUndoAndRedoToEveryState();
    void keysMakeRecordsOfTheirKind_data();
    void keysMakeRecordsOfTheirKind();
    void recordsFromCode();
    void dropIsDragDrop();
    void modifiedFollowsTheSavePoint();
    void editorsOwnUndoKeyUsesTheHistory();
    void wordMovesFollowTheWordRule_data();
    void wordMovesFollowTheWordRule();
    void lineCommandsBookmarksAndMarks();
    void assistiveTechnologySeesTextInCharacters();
};

namespace {

// Returns the document as UTF-8 bytes, so the session checks compare exact bytes, including line
// ends and multi-byte letters.
QByteArray text(const EditorControl &e)
{
    return e.documentUtf8().toByteArray();
}

// Forwards to pressKey. The text t travels with the key event; rows that type a character supply
// it, and the default empty string is used for command keys.
void key(EditorControl &e, int k, Qt::KeyboardModifiers mods = Qt::NoModifier,
         const QString &t = QString())
{
    pressKey(e, k, mods, t);
}

} // namespace

void UndoEditorTest::randomSessionsUndoAndRedoToEveryState_data()
{
    // Number of separate sessions: seeds 1 to seeds each start a fresh editor and their own random
    // stream.
    QTest::addColumn<unsigned>("seeds");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("padding");
    // Twelve sessions of 120 steps each on the short start text, with no padding rows added.
    QTest::newRow("page") << 12u << 120 << 0;
    // Above a megabyte the editor records from its before-change notices only.
    QTest::newRow("large text") << 3u << 60 << 1100 * 1024;
}

void UndoEditorTest::randomSessionsUndoAndRedoToEveryState()
{
    QFETCH(unsigned, seeds);
    QFETCH(int, steps);
    QFETCH(int, padding);
    // Mixes ASCII, Cyrillic, underscore, digit, hyphen, newline and angle brackets, so random
    // words cross the word rule and multi-byte UTF-8 boundaries.
    const QString alphabet = QStringLiteral("ab эю_1-ё\n<>");
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        // Seeded with the loop counter, so a failing session repeats exactly on the next run.
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) {
            // Returns a value in [0, n) and returns 0 for n <= 0, which avoids a modulo by zero.
            // For example, pick(length + 1) on an empty document is pick(1), which is always 0.
            return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n));
        };
        auto word = [&] {
            QString w;
            // Each word has 1 to 6 characters.
            for (int i = 1 + pick(6); i > 0; --i)
                w += alphabet.at(pick(static_cast<int>(alphabet.size())));
            return w;
        };
        EditorControl e;
        e.resize(600, 400);
        e.show();
        // The start text mixes \r\n and \n line ends.
        QString start = QStringLiteral("<p>Исходный текст</p>\r\nline two\n");
        const QString row = QStringLiteral("<td>ячейка таблицы</td> <a href=\"#\">ссылка</a>\n");
        // Appends whole rows until the UTF-8 byte count reaches padding. The size is taken in
        // bytes because each Cyrillic letter takes two. With padding 0 no row is added.
        for (int bytes = 0; bytes < padding; bytes += static_cast<int>(row.toUtf8().size()))
            start += row;
        e.setDocumentText(start);
        // Taken from the editor after loading, so it is the text exactly as the editor holds it.
        const QByteArray original = text(e);
        QSignalSpy reported(&e, &QsciScintilla::textChanged);
        // Rule kept through the loop: states.size() equals history().count() + 1, and
        // states[undoCount] is the current text.
        std::vector<QByteArray> states{original}; // states[i]: the text at undo count i

        for (int step = 0; step < steps; ++step) {
            // Values 0–8 pick an edit and 9–11 an undo or redo. Typing has two values, 0 and 1, so
            // it happens twice as often as the other edits; case 8 reaches the default branch.
            const int what = pick(12);
            // Read before the action, so any selection drawn from it lies inside the current
            // document.
            const int length = e.documentLength();
            if (what >= 9) {
                // Undo or redo some way, checked against the state it lands on.
                if (what == 9 && e.history().undoCount() > 0)
                    e.undoTo(pick(e.history().undoCount()));
                else if (what == 10 && e.history().redoCount() > 0)
                    e.redoTo(e.history().undoCount() + 1 + pick(e.history().redoCount()));
                else if (e.history().groupUndoTarget() >= 0)
                    e.undoTo(e.history().groupUndoTarget());
                // If no branch moved, for example with no undo and no group target, this still
                // checks that the current text matches its state.
                QCOMPARE(text(e), states[static_cast<size_t>(e.history().undoCount())]);
                // The loaded text is the only save point in this test, so the document counts as
                // modified exactly when undoCount is not 0.
                QCOMPARE(e.isModified(), e.history().undoCount() != 0);
                continue;
            }
            // Each user action leaves one record or, changing nothing, none.
            const auto act = [&](auto action) {
                // Captures the count and the text before the action so the outcome can be
                // classified.
                const int before = e.history().undoCount();
                const QByteArray old = text(e);
                action();
                const int after = e.history().undoCount();
                if (after == before + 1) {
                    // A new record drops the redo branch. For example, with 5 states and undoCount
                    // 2, a new record gives after 3: states shrinks to 3 entries and then gets the
                    // new text, 4 in all, and history().count() must be 3.
                    states.resize(static_cast<size_t>(before) + 1);
                    states.push_back(text(e));
                } else {
                    // No new record must mean the text did not change. A change merged into an
                    // earlier record would fail here.
                    QCOMPARE(after, before);
                    QCOMPARE(text(e), old);
                }
                // count() includes redo records, so this also checks that a new record discarded
                // the redo records.
                QCOMPARE(e.history().count() + 1, static_cast<int>(states.size()));
            };
            switch (what) {
            case 0:
            case 1:
                // Each character goes through act on its own, so every keystroke that changes the
                // text must add exactly one record.
                for (QChar c : word())
                    act([&] { typeText(e, QString(c)); });
                break;
            case 2:
                // pick(4) is 0 to 3, and the loop runs one more time than that, so 1 to 4
                // backspaces.
                for (int i = pick(4); i >= 0; --i)
                    act([&] { key(e, Qt::Key_Backspace); });
                break;
            case 3:
                act([&] {
                    // Any of four variants; the Control forms delete by the word rule.
                    key(e, pick(2) ? Qt::Key_Delete : Qt::Key_Backspace,
                        pick(2) ? Qt::ControlModifier : Qt::NoModifier);
                });
                break;
            case 4: {
                const int a = pick(length + 1);
                // The range is a to a+0..5, clipped to the document end. It may be empty; act then
                // accepts either one record or an unchanged text.
                e.setSelectionRange(a, qMin(length, a + pick(6)));
                act([&] { key(e, Qt::Key_X, Qt::ControlModifier); });
                break;
            }
            case 5:
                // Otherwise the paste uses whatever the clipboard already holds, which may come
                // from an earlier cut or session.
                if (pick(2))
                    QApplication::clipboard()->setText(word());
                act([&] { key(e, Qt::Key_V, Qt::ControlModifier); });
                break;
            case 6: {
                const int a = pick(length + 1);
                e.setSelectionRange(a, qMin(length, a + pick(3)));
                const QString body = QStringLiteral("<table>\n") + word();
                act([&] {
                    // beginRecord and endRecord bracket the replacement and the insertion, so act
                    // must see exactly one record for both.
                    e.beginRecord(scrivlet::UndoKindTemplate);
                    e.replaceSelection(body);
                    e.insert(QStringLiteral("|"));
                    e.endRecord();
                });
                break;
            }
            case 7:
                // Anchor and caret are drawn separately and may be reversed. The selection is set
                // outside act because it is not a text change.
                e.setSelectionRange(pick(length + 1), pick(length + 1));
                break;
            default:
                // Without Shift an arrow only moves the caret, so act requires no record and an
                // unchanged text.
                act([&] {
                    key(e, pick(2) ? Qt::Key_Left : Qt::Key_Right,
                        pick(2) ? Qt::ControlModifier : Qt::NoModifier);
                });
                break;
            }
            // A failing QCOMPARE inside the act lambda returns only from the lambda, so the test
            // checks here and stops the session.
            if (QTest::currentTestFailed())
                return;
        }

        // Every change is reported, at the latest by the next turn of the event loop.
        QCoreApplication::processEvents();
        // A single state means nothing was recorded, so no signal has to have arrived.
        QVERIFY(states.size() == 1 || !reported.isEmpty());

        const QByteArray last = states.back();
        // Undoing everything must land on the loaded text, which is the save point.
        while (e.isUndoAvailable())
            e.undo();
        QCOMPARE(text(e), original);
        QVERIFY(!e.isModified());
        while (e.isRedoAvailable())
            e.redo();
        // Redoing everything reaches states.back(), since every new record trimmed the redo branch
        // out of states.
        QCOMPARE(text(e), last);
    }
}

void UndoEditorTest::keysMakeRecordsOfTheirKind_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("after");
    const int ctrl = Qt::ControlModifier;
    // Each row gives the key, its modifiers, the record kind that undoKind must report, and the
    // text after the key.
    QTest::newRow("typing") << int('Q') << 0 << 14 << "abQcdef";
    // Key code 0 with the text Ж: the editor must insert the letter from the event text alone.
    QTest::newRow("typing a letter the key map lacks") << 0 << 0 << 14 << "abЖcdef";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << 15 << "acdef";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << 15 << "abdef";
    QTest::newRow("cut") << int(Qt::Key_X) << ctrl << 17 << "abef";
    QTest::newRow("paste") << int(Qt::Key_V) << ctrl << 16 << "abclipcdef";
    // Return is sent with the text "\r", yet the expected document holds "\n".
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << 14 << "ab\ncdef";
}

void UndoEditorTest::keysMakeRecordsOfTheirKind()
{
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(int, kind);
    QFETCH(QString, after);
    EditorControl e;
    e.setDocumentText(QStringLiteral("abcdef"));
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    // Cut needs the selection "cd" (2..4). The other rows put the caret between b and c, so
    // backspace removes b, delete removes c, and typing or paste inserts at 2.
    if (keyCode == Qt::Key_X)
        e.setSelectionRange(2, 4);
    else
        e.setSelectionRange(2, 2);
    // Chooses the event text each row needs: the typed letter, the letter the key map lacks, or a
    // carriage return for Enter.
    const QString t = keyCode == 'Q' ? QStringLiteral("Q")
                      : keyCode == 0  ? QStringLiteral("Ж")
                      : keyCode == Qt::Key_Return ? QStringLiteral("\r")
                                                  : QString();
    key(e, keyCode, Qt::KeyboardModifiers(modifiers), t);
    QCOMPARE(e.documentText(), after);
    QCOMPARE(e.undoKind(), kind);
    // One key leaves exactly one record.
    QCOMPARE(e.history().undoCount(), 1);
    e.undo();
    QCOMPARE(e.documentText(), QStringLiteral("abcdef"));
    QCOMPARE(e.redoKind(), kind);
    // After the undo the selection starts at 2 again, for the cut as well as for the other keys.
    QCOMPARE(e.selectionStart(), 2);
}

void UndoEditorTest::recordsFromCode()
{
    EditorControl e;
    e.setDocumentText(QStringLiteral("one two"));
    // A template: everything between the brackets is one record, also a nested group.
    e.setSelectionRange(4, 7);
    // The nested beginUndoAction/endUndoAction and the raw SCI_DELETERANGE of the first character
    // all fall inside this one record.
    e.beginRecord(scrivlet::UndoKindTemplate);
    e.replaceSelection(QStringLiteral("<b>"));
    e.beginUndoAction();
    e.insert(QStringLiteral("</b>"));
    e.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 1L);
    e.endUndoAction();
    e.endRecord();
    QCOMPARE(e.history().undoCount(), 1);
    QCOMPARE(e.undoKind(), int(scrivlet::UndoKindTemplate));

    // An auto-correct inside typing makes a record of its own; the typing goes on after it.
    e.setDocumentText(QStringLiteral(""));
    // The inner record of kind 7 splits the typing: "a", then "b" of kind 7, then "c" as typing
    // again, three records in all. Index 1 is the middle one.
    e.beginRecord(scrivlet::UndoKindTyping);
    e.insert(QStringLiteral("a"));
    e.beginRecord(7);
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "b");
    e.endRecord();
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "c");
    e.endRecord();
    QCOMPARE(e.history().undoCount(), 3);
    QCOMPARE(e.history().record(1).kind, 7);
    QCOMPARE(e.undoKind(), int(scrivlet::UndoKindTyping));

    // Changes made by code outside any bracket: one record per turn of the event loop.
    e.setDocumentText(QStringLiteral("x"));
    // Both appends happen in the same event-loop turn and share one record. processEvents closes
    // that record, so "3" starts a second one.
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "1");
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "2");
    QCoreApplication::processEvents();
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "3");
    QCOMPARE(e.history().undoCount(), 2);
    QCOMPARE(e.undoKind(), int(scrivlet::UndoKindOther));
    // Two undos remove both code records, leaving the loaded "x" and an unmodified document.
    e.undo();
    e.undo();
    QCOMPARE(e.documentText(), QStringLiteral("x"));
    QVERIFY(!e.isModified());
}

void UndoEditorTest::dropIsDragDrop()
{
    EditorControl e;
    e.resize(400, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setDocumentText(QStringLiteral("abc"));
    QMimeData data;
    data.setText(QStringLiteral("XY"));
    // The x coordinate of document position 1, with y 2 inside the first line, so the drop lands
    // between a and b.
    const QPoint at(static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 1L)),
                    2);
    // Enter, move and drop are sent to the viewport in the order a real drag delivers them.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.viewport(), &drop);
    QCOMPARE(e.documentText(), QStringLiteral("aXYbc"));
    QCOMPARE(e.undoKind(), int(scrivlet::UndoKindDragDrop));
    QCOMPARE(e.history().undoCount(), 1);
    e.undo();
    QCOMPARE(e.documentText(), QStringLiteral("abc"));
}

void UndoEditorTest::modifiedFollowsTheSavePoint()
{
    EditorControl e;
    e.setDocumentText(QStringLiteral("text"));
    QSignalSpy spy(&e, &QsciScintilla::modificationChanged);
    typeText(e, QStringLiteral("ab"));
    QVERIFY(e.isModified());
    // The first typed character turns modified on. The second keeps it on and emits nothing more.
    QCOMPARE(spy.count(), 1);
    // With true the save point moves to the current text, and the history stays, since undo still
    // works below.
    e.documentSaved(true);
    QVERIFY(!e.isModified());
    QCOMPARE(spy.count(), 2);
    e.undo();
    QVERIFY(e.isModified());
    e.redo();
    QVERIFY(!e.isModified());
    // The four changes are: typing, the save, the undo away from the save point, and the redo back
    // to it.
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.last().at(0).toBool(), false);

    // With false the history is dropped as well, so no undo is left afterwards.
    e.documentSaved(false);
    QVERIFY(!e.isUndoAvailable());
    QVERIFY(!e.isModified());
    e.setModified(true);
    QVERIFY(e.isModified());
    e.setModified(false);
    QVERIFY(!e.isModified());

    // Loading a text starts an empty, unmodified history.
    typeText(e, QStringLiteral("z"));
    e.setDocumentText(QStringLiteral("new"));
    QVERIFY(!e.isModified());
    QVERIFY(!e.isUndoAvailable());
    QVERIFY(!e.isRedoAvailable());
}

void UndoEditorTest::editorsOwnUndoKeyUsesTheHistory()
{
    EditorControl e;
    e.setDocumentText(QString());
    typeText(e, QStringLiteral("abc"));
    // Nobody listens: the editor takes back one record.
    key(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.documentText(), QStringLiteral("ab"));
    key(e, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(e.documentText(), QStringLiteral("a"));
    // With a listener, the keys only ask.
    QSignalSpy undo(&e, &EditorControl::undoRequested);
    QSignalSpy redo(&e, &EditorControl::redoRequested);
    key(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.count(), 1);
    QCOMPARE(e.documentText(), QStringLiteral("a"));
    key(e, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(redo.count(), 1);
    QCOMPARE(e.documentText(), QStringLiteral("a"));
    // The editor's own undo message finds nothing to take back: the history is not its.
    e.SendScintilla(QsciScintillaBase::SCI_UNDO);
    QCOMPARE(e.documentText(), QStringLiteral("a"));
}

void UndoEditorTest::wordMovesFollowTheWordRule_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("text");
    // Offsets are in characters: space at 7, ё at 8, л at 9, hyphen at 12, п at 13, newline at 18,
    // second line from 19.
    const QString t = QStringLiteral("слово_1 ёлка-пал x\nвторая");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // Ё is no word character: the word after the blank starts at "лка".
    QTest::newRow("right over a word") << int(Qt::Key_Right) << ctrl << 0 << 9 << 9 << t;
    QTest::newRow("right over the hyphen") << int(Qt::Key_Right) << ctrl << 9 << 13 << 13 << t;
    QTest::newRow("right from the line end") << int(Qt::Key_Right) << ctrl << 18 << 19 << 19 << t;
    QTest::newRow("left") << int(Qt::Key_Left) << ctrl << 13 << 9 << 9 << t;
    QTest::newRow("left from the line start") << int(Qt::Key_Left) << ctrl << 19 << 18 << 18 << t;
    // Shift keeps the anchor at 7 while the caret moves over "слово_1" to 0.
    QTest::newRow("left extends") << int(Qt::Key_Left) << (ctrl | shift) << 7 << 0 << 7 << t;
    QTest::newRow("delete word left")
        << int(Qt::Key_Backspace) << ctrl << 7 << 0 << 0 << QStringLiteral(" ёлка-пал x\nвторая");
    QTest::newRow("delete word right")
        << int(Qt::Key_Delete) << ctrl << 9 << 9 << 9 << QStringLiteral("слово_1 ёпал x\nвторая");
}

void UndoEditorTest::wordMovesFollowTheWordRule()
{
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, caret);
    QFETCH(int, anchor);
    QFETCH(QString, text);
    EditorControl e;
    const QString original = QStringLiteral("слово_1 ёлка-пал x\nвторая");
    e.setDocumentText(original);
    e.setSelectionRange(from, from);
    key(e, keyCode, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.documentText(), text);
    // Raw Scintilla positions; the expected values are character offsets into the text, so both
    // pass through offsetFromPosition before the comparison.
    const long pos = e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long anc = e.SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    QCOMPARE(e.offsetFromPosition(pos), caret);
    QCOMPARE(e.offsetFromPosition(anc), anchor);
    // Only the deletion rows change the text, and those rows must leave one undoable deletion
    // record.
    if (text != original) {
        QCOMPARE(e.undoKind(), int(scrivlet::UndoKindDeletion));
        e.undo();
        QCOMPARE(e.documentText(), original);
    }
}

void UndoEditorTest::lineCommandsBookmarksAndMarks()
{
    EditorControl e;
    e.setDocumentText(QStringLiteral("one\n  two\n\tthree\nfour"));
    e.setIndentStep(2);
    // Indent and unindent the lines of the selection, each one undo step.
    e.setSelectionRange(1, 9); // "one" to the middle of "two"
    e.indentLines();
    QCOMPARE(e.documentText(), QStringLiteral("  one\n    two\n\tthree\nfour"));
    // Offset 20 is the end of "\tthree" in the indented text, so three lines unindent. The tab
    // goes entirely, and the others lose two spaces.
    e.setSelectionRange(0, 20);
    e.unindentLines();
    QCOMPARE(e.documentText(), QStringLiteral("one\n  two\nthree\nfour"));
    e.undo();
    e.undo();
    QCOMPARE(e.documentText(), QStringLiteral("one\n  two\n\tthree\nfour"));

    e.setCaretLine(2);
    e.deleteCaretLine();
    QCOMPARE(e.documentText(), QStringLiteral("one\n\tthree\nfour"));
    QCOMPARE(e.undoKind(), int(scrivlet::UndoKindDeletion));
    e.undo();

    // Bookmarks keep their line while lines come and go above them.
    e.setCaretLine(3);
    e.setCaretColumn(3);
    e.setBookmark(4);
    QVERIFY(e.hasBookmark(4));
    QVERIFY(!e.hasBookmark(5));
    QVERIFY(e.marginWidth(1) > 0);
    e.setSelectionRange(0, 0);
    e.replaceSelection(QStringLiteral("new\n"));
    e.setCaretLine(1);
    // A missing bookmark returns false and leaves the caret where it was.
    QVERIFY(!e.goToBookmark(5));
    QCOMPARE(e.caretLine(), 1);
    QVERIFY(e.goToBookmark(4));
    QCOMPARE(e.caretLine(), 4);
    QCOMPARE(e.caretColumn(), 3);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_MARKERGET, 3UL) & (1 << 4), 1L << 4);

    e.setLineMark(2, Qt::yellow, Qt::red);
    QVERIFY(e.hasLineMark(2));
    QVERIFY(!e.hasLineMark(3));
    // Clears line marks only; the bookmark stays.
    e.clearLineMarks();
    QVERIFY(!e.hasLineMark(2));
    QVERIFY(e.hasBookmark(4));

    e.setShowSpecialChars(true);
    QVERIFY(e.showsSpecialChars());
    // Showing special characters also turns on end-of-line visibility.
    QVERIFY(e.eolVisibility());
    e.setShowSpecialChars(false);
    QVERIFY(!e.showsSpecialChars());
}

void UndoEditorTest::assistiveTechnologySeesTextInCharacters()
{
    EditorControl e;
    e.show();
    e.setDocumentText(QStringLiteral("ab\nёж😀cd\nконец"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&e);
    QVERIFY(iface);
    QAccessibleTextInterface *t = iface->textInterface();
    QVERIFY(t);
    // The accessible character count matches documentLength.
    QCOMPARE(t->characterCount(), e.documentLength());
    // Offsets are UTF-16 units: ё at 3, ж at 4, and the emoji takes 5 and 6 as a surrogate pair,
    // so 3..7 ends after it.
    QCOMPARE(t->text(3, 7), QStringLiteral("ёж😀"));
    QCOMPARE(t->text(0, -1), e.documentText());
    // Offset 9 is the second newline and 14 is ц, so the selection covers "\nконе" and the cursor
    // sits at its end.
    e.setSelectionRange(9, 14);
    QCOMPARE(t->cursorPosition(), 14);
    int start = -1;
    int end = -1;
    t->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(9, 14));
    // Setting the cursor collapses the selection to offset 3, leaving no selections.
    t->setCursorPosition(3);
    QCOMPARE(e.selectionStart(), 3);
    QCOMPARE(t->selectionCount(), 0);
}

QTEST_MAIN(UndoEditorTest)
#include "UndoEditorTest.moc"
