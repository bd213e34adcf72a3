// The main menu: its commands' enabled states, reassignable shortcuts and the settings that
// live as check marks.
#include "support/WindowFixture.h"

#include "shell/AppSettings.h"

#include "platform/ShortcutCode.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <tuple>

using scrivlet::Prompter;

// Drives a real main window through WindowFixture to check behaviour that the menu tables only
// describe. It covers which commands are enabled in each document state, how reassigned shortcuts
// are read from and written back to the stored settings, and how unknown or clashing entries are
// handled. It also checks which keys reach the menu before the editor, and that check-mark
// commands, their tool buttons and their settings stay in step. Each slot builds its own fixture.
// Slots that seed settings write them through rawSettings before f.open() and read them back after
// f.close(), so the window has loaded and saved them.
class MenusWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void enablingFollowsTheState_data();
    void enablingFollowsTheState();
    void everyCommandRunsWithoutADocument();
    void reassignedShortcutSurvivesARestart();
    void unknownShortcutNamesChangeNothing();
    void aKeyHeldTwiceWorksForTheFirst();
    void menuKeysWinOverTheEditor();
    void checkMarksAreSettings();
    void checkMarkCommandsAndTheirSettingStayInStep();
    void aKeyGivenTwiceGoesToTheFirstInMenuOrder();
    void everyCommandNameTheWindowUsesExists();
    void altWithALetterOpensAMenuOrDoesNothing();
};

namespace {

// One row per command: whether it is enabled in each of the six states, in the same order as the
// data rows of enablingFollowsTheState. Rows cover menu, pop-up and tool-button commands alike.
struct Rule
{
    const char *command;
    bool none, document, selection, modified, twoTabs, clipboard;
};

// Which commands are enabled in each state: no document, a document, a selection, a
// modified document, two tabs, text on the clipboard (with a document).
const Rule kRules[] = {
    {"FSaveTrue", false, true, true, true, true, true},
    {"FSave", false, false, false, true, false, false},
    {"FSaveAll", false, false, false, true, false, false},
    {"FClose", false, true, true, true, true, true},
    {"FReLoad", false, true, true, true, true, true},
    {"FNew", true, true, true, true, true, true},
    {"FOpen", true, true, true, true, true, true},
    {"ECut", false, false, true, false, false, false},
    {"ECopy", false, false, true, false, false, false},
    {"EIndent", false, false, true, false, false, false},
    {"EPaste", false, false, false, false, false, true},
    {"EUndo", false, false, false, true, false, false},
    {"OAntiSpam", false, false, true, false, false, false},
    {"OWordWrap", false, true, true, true, true, true},
    {"OStat", false, true, true, true, true, true},
    {"CSPrev", false, false, false, false, true, false},
    {"CS2", false, false, false, false, true, false},
    {"CS3", false, false, false, false, false, false},
    {"VSaveAndToBrowser", false, true, true, true, true, true},
    {"VRefresh", false, false, false, false, false, false},
    {"OEditorOptions", false, true, true, true, true, true},
    {"PCut", false, false, true, false, false, false},
    {"PPaste", false, false, false, false, false, true},
    {"ToolButton26", false, true, true, true, true, true},
    {"ToolButton7", false, true, true, true, true, true},
    {"AddFavoritList", false, true, true, true, true, true},
    {"ToolButtonFavorit", true, true, true, true, true, true},
    {"ToolButton19", true, true, true, true, true, true},
};

} // namespace

void MenusWindowTest::enablingFollowsTheState_data()
{
    QTest::addColumn<int>("state");
    // The row index s is the state and also the index into each Rule's flags, so these names must
    // stay in the same order as the Rule fields.
    for (int s = 0; s < 6; ++s) {
        static const char *const names[] = {"no document", "document", "selection",
                                            "modified",    "two tabs", "clipboard"};
        QTest::newRow(names[s]) << s;
    }
}

void MenusWindowTest::enablingFollowsTheState()
{
    // State 0 has no document; each higher state opens one document and adds exactly one thing, so
    // a rule column differs from "document" only by that thing.
    QFETCH(int, state);
    WindowFixture f;
    // Clearing the clipboard first means paste can only be enabled in state 5; it is cleared again
    // at the end so later slots start without clipboard text.
    QApplication::clipboard()->clear();
    if (state >= 1) {
        QVERIFY(f.docs().openDocument(f.env.writeDoc("a.html", "<p>text</p>")));
        if (state == 2)
            f.current()->memo->setSelectionRange(3, 7);
        if (state == 3)
            f.type("x");
        if (state == 4)
            QVERIFY(f.docs().openDocument(f.env.writeDoc("b.html", "b")));
        if (state == 5)
            QApplication::clipboard()->setText("clip");
    }
    // Lets queued events run before any enabled state is read, after the clipboard, selection and
    // tab changes above.
    QCoreApplication::processEvents();
    QMenu *edit = f.w().menu("MEdit");
    // Whole menus follow the state too: MEdit and FReOpen need a document, and CSetTab needs a
    // second tab.
    QCOMPARE(edit->menuAction()->isEnabled(), state >= 1);
    QCOMPARE(f.w().menu("CSetTab")->menuAction()->isEnabled(), state == 4);
    QCOMPARE(f.w().menu("FReOpen")->menuAction()->isEnabled(), state >= 1);
    for (const Rule &r : kRules) {
        // Built in Rule field order, so expected[state] picks the column for the current row.
        const bool expected[] = {r.none,     r.document, r.selection,
                                 r.modified, r.twoTabs,  r.clipboard};
        QVERIFY2(f.command(r.command)->isEnabled() == expected[state], r.command);
    }
    QApplication::clipboard()->clear();
}

void MenusWindowTest::everyCommandRunsWithoutADocument()
{
    // Commands whose work comes later exist in their place and do nothing; none may crash
    // or ask anything, with or without a document.
    WindowFixture f;
    // These open a dialog of their own; their tests are elsewhere.
    const QStringList skip = {
        "FNew",           "FOpen",   "FOpenText", "FExit",           "ToolButtonNew",
        "ToolButtonOpen", "FSaveAs", "HAbout",    "SGotoLineNumber", "FConvertTextHTML",
        "FConvertTextRTF", "CReopen1251", "CReopenUtf8", "IColorSelect", "IFileSelect",
        "IFlash",          "ITagLine",    "FSaveScript", "HScreenShot", "HEmailAuthor"};
    // Pass 0 runs every command with no document; pass 1 opens one and runs them again.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            QVERIFY(f.docs().openDocument(f.env.writeDoc("a.html", "<p>text</p>")));
        for (QAction *a : f.w().menuOrder()) {
            // Submenu actions only open menus. The skipped names open dialogs, and FClose and
            // FCloseAll are left out so that pass 1's document stays open while the rest run.
            if (a->menu() || skip.contains(a->objectName()) || a->objectName() == "FClose" ||
                a->objectName() == "FCloseAll")
                continue;
            a->trigger();
        }
    }
    // No prompt reached the fixture's prompter that the test had not arranged, and the window is
    // still showing.
    QCOMPARE(f.prompter.unexpected, 0);
    QVERIFY(f.w().isVisible());
}

void MenusWindowTest::reassignedShortcutSurvivesARestart()
{
    WindowFixture f;
    const int ctrlW = scrivlet::ShortcutCodeFromKey(Qt::CTRL | Qt::Key_W);
    // Pins the stored form: the Ctrl bit 0x4000 ORed with the letter's key value.
    QCOMPARE(ctrlW, 0x4000 | 'W');
    {
        // The QSettings object is scoped, so its destructor writes the value before open() reads
        // it.
        QSettings s = f.env.rawSettings();
        s.setValue("Shortcuts/FClose", ctrlW);
    }
    f.open();
    QCOMPARE(f.command("FClose")->shortcut(), QKeySequence("Ctrl+W"));
    // close() writes the shortcuts back, and the reassigned code must come through unchanged.
    QVERIFY(f.close());
    QCOMPARE(f.env.rawSettings().value("Shortcuts/FClose").toInt(), ctrlW);
    // Defaults are written too, in the stored form; tag-0 commands are not.
    QCOMPARE(f.env.rawSettings().value("Shortcuts/FNew").toInt(), 0x4000 | 'N');
    QCOMPARE(f.env.rawSettings().value("Shortcuts/FExit").toInt(), 0x8000 | 'X');
    QVERIFY(!f.env.rawSettings().contains("Shortcuts/CMoveSplitter"));
    // A second open reads the value that close() wrote, so the reassignment survives the round
    // trip.
    f.open();
    QCOMPARE(f.command("FClose")->shortcut(), QKeySequence("Ctrl+W"));
    // The new key closes the document.
    QVERIFY(f.docs().openDocument(f.env.writeDoc("a.html", "a")));
    f.w().activateWindow();
    // The click goes to the window, not the editor, and closing the only document leaves no tabs.
    QTest::keyClick(&f.w(), Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(f.tabs().count(), 0);
}

void MenusWindowTest::unknownShortcutNamesChangeNothing()
{
    WindowFixture f;
    {
        QSettings s = f.env.rawSettings();
        // An id no command has, and a value that is not a number for a real one.
        s.setValue("Shortcuts/NoSuchItem", 0x4000 | 'Q');
        s.setValue("Shortcuts/FOpen", "not a number");
    }
    f.open();
    // The unknown name's key must not end up on any command.
    for (QAction *a : f.w().menuOrder())
        QVERIFY2(a->shortcut() != QKeySequence("Ctrl+Q"), qPrintable(a->objectName()));
    // A value that does not parse leaves FOpen with its default Ctrl+O.
    QCOMPARE(f.command("FOpen")->shortcut(), QKeySequence("Ctrl+O"));
    QVERIFY(f.close());
    // Other names already stored stay.
    QCOMPARE(f.env.rawSettings().value("Shortcuts/NoSuchItem").toInt(), 0x4000 | 'Q');
}

void MenusWindowTest::aKeyHeldTwiceWorksForTheFirst()
{
    WindowFixture f;
    {
        QSettings s = f.env.rawSettings();
        s.setValue("Shortcuts/FReLoad", 0x4000 | 'S'); // the same key as "Сохранить"
    }
    f.open();
    // "Сохранить" comes first in the menu: it keeps the key; "Перегрузить" only shows it.
    QCOMPARE(f.command("FSaveTrue")->shortcut(), QKeySequence("Ctrl+S"));
    // The later holder gets no active shortcut, but its text still ends with a tab and the key in
    // native form, so the menu shows the assignment.
    QVERIFY(f.command("FReLoad")->shortcut().isEmpty());
    QVERIFY(f.command("FReLoad")->text().endsWith(
        "\t" + QKeySequence("Ctrl+S").toString(QKeySequence::NativeText)));
    QVERIFY(f.close());
    // The clash is not written back as a cleared entry; the user's stored assignment stays.
    QCOMPARE(f.env.rawSettings().value("Shortcuts/FReLoad").toInt(), 0x4000 | 'S');
}

void MenusWindowTest::menuKeysWinOverTheEditor()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc("a.html", "one\ntwo\n")));
    f.current()->memo->setFocus();
    // The spies count triggers, so the check proves the menu command ran while the editor had
    // focus.
    QSignalSpy deleteLine(f.command("EDeleteLine"), &QAction::triggered);
    // The editor would take Ctrl+Y for its own redo; the menu command holds it.
    QTest::keyClick(f.current()->memo, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(deleteLine.count(), 1);
    QSignalSpy reload(f.command("FReLoad"), &QAction::triggered);
    // Ctrl+R, pressed in the editor, also reaches FReLoad.
    QTest::keyClick(f.current()->memo, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(reload.count(), 1);
}

void MenusWindowTest::checkMarksAreSettings()
{
    WindowFixture f;
    {
        QSettings s = f.env.rawSettings();
        // Settings are stored as 0 or 1 integers.
        s.setValue("VQuickView", 0);
        s.setValue("VGroupTag", 0);
        s.setValue("UndoAfterSave", 0);
        s.setValue("AutoRefresh", 1);
        s.setValue("WorkOffline", 0);
    }
    f.open();
    // Each mark is read from its setting at open. ToolButton25 mirrors VQuickView and ToolButton22
    // mirrors VGroupTag, and their panels stay hidden when unchecked.
    QVERIFY(!f.command("VQuickView")->isChecked());
    QVERIFY(!f.command("ToolButton25")->isChecked());
    QVERIFY(!f.w().findChild<QWidget *>("PanelQuickView")->isVisible());
    QVERIFY(!f.command("ToolButton22")->isChecked());
    QVERIFY(!f.w().findChild<QWidget *>("ToolTag")->isVisible());
    QVERIFY(!f.command("OUndoAfterSave")->isChecked());
    QVERIFY(!f.w().settings().value(scrivlet::setting::UndoAfterSave));
    QVERIFY(f.command("OAutoRefresh")->isChecked());
    QVERIFY(!f.command("VWorkOffline")->isChecked());
    // Triggering the button checks the menu item too, since both stand for one setting.
    f.command("ToolButton25")->trigger();
    QVERIFY(f.command("VQuickView")->isChecked());
    f.command("VGroupTag")->trigger();
    QVERIFY(f.command("ToolButton22")->isChecked());
    // VStatusbar is checked by default, so this trigger turns it off; its stored key is
    // "VStatusBar", which differs in case from the command id.
    f.command("VStatusbar")->trigger();
    QVERIFY(f.close());
    QSettings s = f.env.rawSettings();
    // close() writes each mark back as an integer, changed or not.
    QCOMPARE(s.value("VQuickView").toInt(), 1);
    QCOMPARE(s.value("VGroupTag").toInt(), 1);
    QCOMPARE(s.value("VStatusBar").toInt(), 0);
    QCOMPARE(s.value("UndoAfterSave").toInt(), 0);
    QCOMPARE(s.value("AutoRefresh").toInt(), 1);
    QCOMPARE(s.value("WorkOffline").toInt(), 0);
}

void MenusWindowTest::checkMarkCommandsAndTheirSettingStayInStep()
{
    using namespace scrivlet;
    WindowFixture f;
    SettingsModel &settings = f.w().settings();
    QWidget *panel = f.w().findChild<QWidget *>("PanelSniper");
    // True only when the menu item, its button, the stored setting and the panel all show the same
    // state.
    const auto inStep = [&](bool on) {
        return f.command("VSniperPanel")->isChecked() == on &&
               f.command("ToolButton19")->isChecked() == on &&
               settings.value(setting::VSniperPanel) == on && panel->isVisible() == on;
    };
    // The sniper panel is on by default.
    QVERIFY(inStep(true));
    f.command("VSniperPanel")->trigger(); // the menu
    QVERIFY(inStep(false));
    f.command("ToolButton19")->trigger(); // the button
    QVERIFY(inStep(true));
    // Changing only the setting moves the menu item, the button and the panel with it.
    settings.set(setting::VSniperPanel, false); // the setting itself (a preferences dialog)
    QVERIFY(inStep(false));
    // Triggering SpeedButtonHideSniper while the panel is already off leaves all four off.
    f.command("SpeedButtonHideSniper")->trigger();
    QVERIFY(inStep(false));

    // Automatic refresh: a menu item and a button of its own, one setting.
    QVERIFY(!f.command("OAutoRefresh")->isChecked());
    f.command("ToolButtonAutoRefresh")->trigger();
    QVERIFY(f.command("OAutoRefresh")->isChecked());
    QVERIFY(settings.value(setting::AutoRefresh));
    settings.set(setting::AutoRefresh, false);
    QVERIFY(!f.command("ToolButtonAutoRefresh")->isChecked());
    QVERIFY(!f.command("OAutoRefresh")->isChecked());
}

void MenusWindowTest::aKeyGivenTwiceGoesToTheFirstInMenuOrder()
{
    using scrivlet::ResolveShortcuts;
    // none is an empty key sequence, meaning no key assigned.
    const QKeySequence s("Ctrl+S"), r("Ctrl+R"), none;
    struct Case
    {
        QList<QKeySequence> assigned;
        QList<QKeySequence> effective;
    };
    // Later repeats of a key lose it, and empty entries stay empty. For example, in {none, s, r,
    // s, r} the fourth and fifth entries repeat s and r, so they become none. An empty list gives
    // an empty list.
    const Case cases[] = {
        {{s, r}, {s, r}},
        {{s, s}, {s, none}},
        {{none, s, r, s, r}, {none, s, r, none, none}},
        {{}, {}},
    };
    for (const Case &c : cases)
        QCOMPARE(ResolveShortcuts(c.assigned), c.effective);
}

void MenusWindowTest::everyCommandNameTheWindowUsesExists()
{
    WindowFixture f(true);
    // Waits until a document is current before the window's actions are checked.
    QTRY_VERIFY(f.current());
    f.w().updateActions();
    // A misspelt component name anywhere in the program's own code shows up here.
    QCOMPARE(f.w().commands().unknownIds(), QStringList());
    // Buttons share their menu command's action: one handler, one state.
    QCOMPARE(f.command("ToolButton26"), f.command("FSaveTrue"));
    QCOMPARE(f.command("ToolButtonNew"), f.command("FNew"));
    // The tool button exists and its default action is the FSaveTrue command itself.
    QVERIFY(f.w().findChild<QToolButton *>("ToolButton26"));
    QCOMPARE(f.w().findChild<QToolButton *>("ToolButton26")->defaultAction(),
             f.command("FSaveTrue"));
}

// QTEST_MAIN supplies main(), which creates the application and runs each private slot as a test.
QTEST_MAIN(MenusWindowTest)
#include "MenusWindowTest.moc"

// Alt (or Ctrl) with a letter never types into the page: it opens the menu whose accelerator
// it is, or does nothing; plain and shifted letters still type.
void MenusWindowTest::altWithALetterOpensAMenuOrDoesNothing()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc("a.html", "<p>текст</p>")));
    // The window must be shown and active, because the key events go to whichever widget has
    // focus.
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    scrivlet::EditorControl *m = f.current()->memo;
    m->setFocus();
    const QString before = m->documentText();
    // Sends to the focus widget at the moment of sending, so once a menu opens, later keys reach
    // it and not the editor.
    auto key = [&](int code, const QString &text, Qt::KeyboardModifiers mods) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(code), text,
                            mods);
    };

    struct Press
    {
        int code;
        const char *text;
        Qt::KeyboardModifiers mods;
    };
    // Alt or Ctrl with a letter that is no menu accelerator, on either layout, must leave the text
    // unchanged. Cyrillic keys pass a key code paired with the text the key would type.
    const Press nothing[] = {
        {Qt::Key_P, "p", Qt::AltModifier},
        {Qt::Key_Q, "q", Qt::AltModifier},
        {0x0429, "щ", Qt::AltModifier},
        {0x0416, "Ж", Qt::AltModifier | Qt::ShiftModifier},
        {0x0428, "ш", Qt::ControlModifier},
        {Qt::Key_J, "j", Qt::ControlModifier | Qt::AltModifier},
    };
    for (const Press &p : nothing) {
        key(p.code, QString::fromUtf8(p.text), p.mods);
        QCOMPARE(m->documentText(), before);
    }
    // None of these presses left a menu-bar item active.
    QVERIFY(!f.w().menuBar()->activeAction());

    // Alt+Ф opens "Файл", Alt+И "Кодировка", and on the Latin layout Alt+G (the key of П)
    // "Правка"; Escape closes them and nothing was typed.
    for (const auto &[code, text, id] : {std::tuple{0x0424, "ф", "MFile"},
                                         std::tuple{0x0418, "и", "MCodePage"},
                                         std::tuple{int(Qt::Key_G), "g", "MEdit"}}) {
        key(code, QString::fromUtf8(text), Qt::AltModifier);
        // The menu opens asynchronously, so QTRY waits for it.
        QTRY_VERIFY2(f.w().menu(QLatin1String(id))->isVisible(), id);
        // As from the keyboard: an item is selected, so Return acts at once.
        QVERIFY2(f.w().menu(QLatin1String(id))->activeAction(), id);
        // The first Escape closes the open menu and the second leaves the menu bar, so the next
        // press goes back to the editor.
        QTest::keyClick(f.w().menu(QLatin1String(id)), Qt::Key_Escape);
        QTest::keyClick(f.w().menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!f.w().menu(QLatin1String(id))->isVisible());
        QCOMPARE(m->documentText(), before);
    }
    // The title keeps '&' before Ф, the accelerator that opened "Файл" above.
    QCOMPARE(f.w().menu(QStringLiteral("MFile"))->title(), QStringLiteral("&Файл"));

    m->setFocus();
    QTRY_VERIFY(m->hasFocus());
    // Without Alt or Ctrl, 'ф' and Shift+G each type a character, so the text grows by two.
    key(0x0424, QStringLiteral("ф"), Qt::NoModifier);
    key(Qt::Key_G, QStringLiteral("G"), Qt::ShiftModifier);
    QCOMPARE(m->documentText().size(), before.size() + 2);
}
