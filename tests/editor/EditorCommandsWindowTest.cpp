// The editing commands in the real main window: grouped undo by the keyboard, the captions
// of "Отмена" and "Повтор", undo after a save, word selection by double click, bookmarks
// and the line commands.
#include "support/WindowFixture.h"

#include <QClipboard>
#include <QMenu>
#include <QtTest>

using scrivlet::EditorControl;

// Each slot constructs its own local WindowFixture and drives the real window through command ids
// and key events, then reads back the text, the tab captions and the status panels.
class EditorCommandsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void ctrlZTakesBackTheWordOrOneStep_data();
    void ctrlZTakesBackTheWordOrOneStep();
    void captionsNameTheNewestKind();
    void undoAfterSave_data();
    void undoAfterSave();
    void doubleClickSelectsByTheWordRule_data();
    void doubleClickSelectsByTheWordRule();
    void bookmarksAndLineCommands();
};

namespace {

// Writes the bytes to a.html in the fixture's environment, opens it and returns the current tab's
// editor, or nullptr when opening fails so that the caller's QVERIFY stops the slot. Before
// returning, it activates the window and focuses the editor so that later key events reach it as
// typing would, and processEvents lets that activation take effect.
EditorControl *openDoc(WindowFixture &f, const QByteArray &bytes)
{
    if (!f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), bytes)))
        return nullptr;
    EditorControl *memo = f.current()->memo;
    f.w().activateWindow();
    memo->setFocus();
    QCoreApplication::processEvents();
    return memo;
}

// One key event per character, as typed.
void typeText(EditorControl *e, const QString &s)
{
    for (QChar c : s) {
        // A key code is given only for ASCII. Qt's key codes for letters are the upper-case ASCII
        // codes, so 'a' becomes 65 (Qt::Key_A) and '_' stays 95 (Qt::Key_Underscore). A Cyrillic
        // or other non-ASCII character gets 0 and is carried only by the event's text.
        const int k = c.unicode() < 128 ? c.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        // Press and release go straight to the editor with sendEvent, each carrying the character
        // as its text.
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &release);
    }
    // Pending events are flushed once after the whole string, so whatever the window posts in
    // reply is in place before the caller checks captions or status.
    QCoreApplication::processEvents();
}

void openEditMenu(WindowFixture &f)
{
    // Emitting aboutToShow without opening the menu lets the window refresh the Edit menu's
    // captions and enabled states as it would for a user. The slots call this before reading a
    // caption or triggering ECut or EPaste.
    emit f.w().menu(QStringLiteral("MEdit"))->aboutToShow();
}

} // namespace

void EditorCommandsWindowTest::ctrlZTakesBackTheWordOrOneStep_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("afterUndo");
    // With grouping on, one Ctrl+Z takes back the whole typed run "Привет_1" and returns to the
    // opened text. With it off, only the last typed character, the "1", goes.
    QTest::newRow("grouped") << true << "<p></p>\n";
    QTest::newRow("one step") << false << "<p>Привет_</p>\n";
}

void EditorCommandsWindowTest::ctrlZTakesBackTheWordOrOneStep()
{
    QFETCH(bool, grouped);
    QFETCH(QString, afterUndo);
    WindowFixture f;
    f.command("OGroupedUndo")->setChecked(grouped);
    EditorControl *memo = openDoc(f, "<p></p>\n");
    QVERIFY(memo);
    // Offset 3 is just after "<p>", so the typed text lands between the tags.
    memo->setSelectionRange(3, 3);
    typeText(memo, QStringLiteral("Привет_1"));
    QCOMPARE(memo->documentText(), QStringLiteral("<p>Привет_1</p>\n"));
    // Once the document differs from what was opened, status panel 1 reads " Изменен" and the tab
    // caption gains an asterisk.
    QCOMPARE(f.w().statusPanelText(1), QStringLiteral(" Изменен"));
    QCOMPARE(f.captions(), QStringList{"a.html*"});

    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->documentText(), afterUndo);
    // After a grouped undo the document is back at its opened state, so the modified flag, the
    // status text and the asterisk all go, and ToolButton11 is disabled. A one-step undo leaves
    // the seven characters "Привет_" typed and keeps all of those marks.
    QCOMPARE(memo->isModified(), !grouped);
    QCOMPARE(f.w().statusPanelText(1).isEmpty(), grouped);
    QCOMPARE(f.captions(), QStringList{grouped ? "a.html" : "a.html*"});
    QCOMPARE(f.command("ToolButton11")->isEnabled(), !grouped);
    // ToolButton13 is enabled in both rows once something has been undone, and it turns disabled
    // again after the redo below.
    QVERIFY(f.command("ToolButton13")->isEnabled());

    // Ctrl+Shift+Z redoes everything the previous undo took back in either row and leaves the
    // document modified.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo->documentText(), QStringLiteral("<p>Привет_1</p>\n"));
    QVERIFY(memo->isModified());
    QVERIFY(!f.command("ToolButton13")->isEnabled());
}

void EditorCommandsWindowTest::captionsNameTheNewestKind()
{
    WindowFixture f;
    EditorControl *memo = openDoc(f, "one two\n");
    QVERIFY(memo);
    openEditMenu(f);
    // With nothing done yet, the undo caption is the bare "Отмена" and the command is disabled.
    QCOMPARE(f.command("EUndo")->text(), QStringLiteral("Отмена"));
    QVERIFY(!f.command("EUndo")->isEnabled());

    memo->setSelectionRange(3, 3);
    typeText(memo, QStringLiteral("ab"));
    openEditMenu(f);
    // The undo caption names the kind of the newest step: typing, cut, paste, line delete. Redo
    // stays bare while nothing can be redone.
    QCOMPARE(f.command("EUndo")->text(), QStringLiteral("Отмена ввода"));
    QCOMPARE(f.command("EReDo")->text(), QStringLiteral("Повтор"));
    QVERIFY(f.command("EUndo")->isEnabled());
    QVERIFY(!f.command("EReDo")->isEnabled());

    // Offsets 0 to 3 select "one" in "oneab two\n". The cut leaves "ab two\n", and the paste at
    // the caret, now at 0, puts "one" back in front.
    memo->setSelectionRange(0, 3);
    openEditMenu(f);
    f.command("ECut")->trigger();
    openEditMenu(f);
    QCOMPARE(f.command("EUndo")->text(), QStringLiteral("Отмена вырезать"));
    openEditMenu(f);
    f.command("EPaste")->trigger();
    openEditMenu(f);
    QCOMPARE(f.command("EUndo")->text(), QStringLiteral("Отмена вставки"));
    // Ctrl+Y on the only line removes it together with its line break, which leaves an empty
    // document.
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier); // "Удалить строку"
    QCOMPARE(memo->documentText(), QString());
    openEditMenu(f);
    QCOMPARE(f.command("EUndo")->text(), QStringLiteral("Отмена удаления"));

    // Undoing the delete moves its kind to the redo caption, while undo now names the paste
    // beneath it.
    f.command("EUndo")->trigger();
    openEditMenu(f);
    QCOMPARE(f.command("EReDo")->text(), QStringLiteral("Повтор удаления"));
    QCOMPARE(f.command("EUndo")->text(), QStringLiteral("Отмена вставки"));
    // Two triggers of ToolButton11 take back the paste and then the cut, one step each, which
    // returns "oneab two\n". The EReDo after them reapplies the cut.
    f.command("ToolButton11")->trigger();
    f.command("ToolButton11")->trigger();
    QCOMPARE(memo->documentText(), QStringLiteral("oneab two\n"));
    f.command("EReDo")->trigger();
    QCOMPARE(memo->documentText(), QStringLiteral("ab two\n"));
}

void EditorCommandsWindowTest::undoAfterSave_data()
{
    QTest::addColumn<bool>("undoAfterSave");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void EditorCommandsWindowTest::undoAfterSave()
{
    QFETCH(bool, undoAfterSave);
    WindowFixture f;
    // Whether the undo history survives a save depends on this option, which is set through the
    // window's own checkable command.
    f.command("OUndoAfterSave")->setChecked(undoAfterSave);
    EditorControl *memo = openDoc(f, "text\n");
    QVERIFY(memo);
    // Offset 4 is after "text" and before the line break, so the typed letters extend the word to
    // "textxyz".
    memo->setSelectionRange(4, 4);
    typeText(memo, QStringLiteral("xyz"));
    f.command("FSave")->trigger();
    QCOMPARE(TestEnvironment::read(f.current()->fileName), QByteArray("textxyz\n"));
    QVERIFY(!memo->isModified());
    // A temporary save: the tab shows the file was written for the preview.
    QCOMPARE(f.captions(), QStringList{"a.html°"});

    // With the option off, the save leaves nothing to undo: Ctrl+Z changes nothing and EUndo is
    // disabled.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    if (!undoAfterSave) {
        QCOMPARE(memo->documentText(), QStringLiteral("textxyz\n"));
        QVERIFY(!memo->isModified());
        QVERIFY(!f.command("EUndo")->isEnabled());
        return;
    }
    // With the option on, one Ctrl+Z takes back all three letters. The document differs from the
    // saved file again, and the caption carries both marks, "*" and "°".
    QCOMPARE(memo->documentText(), QStringLiteral("text\n"));
    QVERIFY(memo->isModified());
    QCOMPARE(f.w().statusPanelText(1), QStringLiteral(" Изменен"));
    QCOMPARE(f.captions(), QStringList{"a.html*°"});
    // Redoing to exactly the saved text clears the modified flag again, so the asterisk goes while
    // the "°" stays.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo->documentText(), QStringLiteral("textxyz\n"));
    QVERIFY(!memo->isModified());
    QCOMPARE(f.captions(), QStringList{"a.html°"});
}

void EditorCommandsWindowTest::doubleClickSelectsByTheWordRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("selected");
    // Offsets count characters from the start of the text. In "<p>мой слово_2я тут</p>", offset 9
    // falls inside "слово_2я", and the expected selection shows that the underscore, the digit and
    // the Cyrillic letters all belong to one word.
    QTest::newRow("Cyrillic, underscore and digit")
        << "<p>мой слово_2я тут</p>" << 9 << "слово_2я";
    // In "<p>раз-два</p>" the hyphen is at offset 6. Offset 8 therefore lies in "два" and offset 4
    // in "раз", and the hyphen belongs to neither word.
    QTest::newRow("hyphen ends a word") << "<p>раз-два</p>" << 8 << "два";
    QTest::newRow("hyphen ends the word before") << "<p>раз-два</p>" << 4 << "раз";
    // In "<p>ещё ёлка</p>" the two "ё" sit at offsets 5 and 7. Offset 9 selects only "лка" and
    // offset 3 only "ещ", so "ё" breaks a word on either side.
    QTest::newRow("ё ends a word") << "<p>ещё ёлка</p>" << 9 << "лка";
    QTest::newRow("ё ends the word before") << "<p>ещё ёлка</p>" << 3 << "ещ";
}

void EditorCommandsWindowTest::doubleClickSelectsByTheWordRule()
{
    QFETCH(QString, text);
    QFETCH(int, click);
    QFETCH(QString, selected);
    WindowFixture f;
    EditorControl *memo = openDoc(f, text.toUtf8());
    QVERIFY(memo);
    // Waits until the editor is on screen, so the pixel positions asked of it below are real ones.
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    // The character offset is converted into the editor's own position before Scintilla is asked
    // for coordinates.
    const long pos = memo->positionFromOffset(click);
    const int x = static_cast<int>(
        memo->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = static_cast<int>(
        memo->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    const int height = static_cast<int>(
        memo->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    // The double click lands 2 pixels right of the character's left edge and halfway down its
    // line, which is inside the glyph at that offset.
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(x + 2, y + height / 2));
    QCOMPARE(memo->selectionText(), selected);
}

void EditorCommandsWindowTest::bookmarksAndLineCommands()
{
    WindowFixture f;
    EditorControl *memo = openDoc(f, "one\ntwo\nthree\n");
    QVERIFY(memo);
    memo->setCaretLine(2);
    memo->setCaretColumn(3);
    f.command("PTBmark7")->trigger();
    memo->setCaretLine(3);
    memo->setCaretColumn(1);
    f.command("PGBmark2")->trigger(); // not set: nothing happens
    QCOMPARE(memo->caretLine(), 3);
    f.command("PGBmark7")->trigger();
    QCOMPARE(memo->caretLine(), 2);
    QCOMPARE(memo->caretColumn(), 3);
    QCOMPARE(f.w().statusPanelText(0), QStringLiteral("   2:   3 "));

    // Offsets 0 to 6 run from the start of "one" into "two". The indent therefore reaches both
    // lines, four spaces each, and leaves "three" alone; the undent restores the text, and one
    // undo takes back just the undent.
    memo->setSelectionRange(0, 6);
    openEditMenu(f);
    f.command("EIndent")->trigger();
    QCOMPARE(memo->documentText(), QStringLiteral("    one\n    two\nthree\n"));
    openEditMenu(f);
    f.command("EUndent")->trigger();
    QCOMPARE(memo->documentText(), QStringLiteral("one\ntwo\nthree\n"));
    f.command("EUndo")->trigger();
    QCOMPARE(memo->documentText(), QStringLiteral("    one\n    two\nthree\n"));

    // OShowAllChars starts off and toggles the display of special characters on each trigger.
    QVERIFY(!memo->showsSpecialChars());
    f.command("OShowAllChars")->trigger();
    QVERIFY(memo->showsSpecialChars());
    f.command("OShowAllChars")->trigger();
    QVERIFY(!memo->showsSpecialChars());
}

// QTEST_MAIN creates the application and runs every private slot, once per data row where a slot
// has a _data function.
QTEST_MAIN(EditorCommandsWindowTest)
#include "EditorCommandsWindowTest.moc"
