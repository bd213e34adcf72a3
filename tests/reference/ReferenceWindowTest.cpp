// The side panel's "Инспектор", "Палитры", "Символы" and "Скрипты" tabs in the real main
// window: look-up of the selection, insertion by double click, the description window, the
// swatch, saving and refreshing scripts, and the header buttons' states.
#include "support/WindowFixture.h"

#include "workbench/SidePanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace scrivlet;

// Each slot is a separate test that builds its own WindowFixture, so no window, program folder or
// prompter state carries over from one slot to the next; Qt Test runs the private slots in the
// order they are declared.
class ReferenceWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void lookUpInTheInspector();
    void inspectorLeavesAndDescriptions();
    void brokenTreeKeepsWhatWasRead();
    void paletteAndSymbolInsertions();
    void defineColour();
    void saveScriptTwice();
    void scriptNameCannotLeaveTheFolder();
    void scriptListClicksAndRefresh();
    void headerButtonsFollowTheTabInFront();
    void enterInsertsLikeADoubleClick();
};

namespace {

// Each tab puts a line one level below the nearest line above it with one tab fewer. "<center >"
// with its trailing blank is a node of its own beside "<center>", which lets the look-up test tell
// a trimmed selection from an untrimmed one. "ширина" sits two levels under "<table>", and "<br>"
// is a second top-level node.
const char *const InspectorTree = "html\n"
                                  "\t<center>\n"
                                  "\t\talign\n"
                                  "\t\t<b>\n"
                                  "\t<table>\n"
                                  "\t\tborder\n"
                                  "\t\twidth\n"
                                  "\t\t\tширина\n"
                                  "\t<center >\n"
                                  "<br>\n";

// Looks the widget up among the main window's children by object name; qFatal stops the whole run,
// so a renamed widget fails at once instead of leading to a null dereference later.
template <typename T> T *find(WindowFixture &f, const char *name)
{
    T *w = f.w().findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

QString programFile(WindowFixture &f, const QString &relative)
{
    // The relative path is joined by plain concatenation, so callers pass it without a leading
    // separator.
    return f.env.programFolder() + relative;
}

void writeProgramFile(WindowFixture &f, const QString &relative, const QByteArray &bytes)
{
    // The parent folders are made first because a fresh program folder may lack "Inspector" or
    // "Scripts".
    QDir().mkpath(QFileInfo(programFile(f, relative)).absolutePath());
    TestEnvironment::write(programFile(f, relative), bytes);
}

// The window again, now that the program folder holds what the test wrote.
void reopen(WindowFixture &f)
{
    // The window is closed before it is opened again so that the new one reads the files written
    // since. A failed QVERIFY here returns only from this helper, and the caller goes on.
    QVERIFY(f.close());
    f.open();
}

EditorControl *openDoc(WindowFixture &f, const QByteArray &text)
{
    // A document that fails to open stops the run; every caller dereferences the editor it gets
    // back.
    if (!f.docs().openDocument(f.env.writeDoc(QStringLiteral("ref.html"), text)))
        qFatal("document not opened");
    EditorControl *m = f.current()->memo;
    // The caret goes to the end with an empty selection, so later insertions append to the text.
    // For example, a document opened with "" gets the caret at 0.
    m->setSelectionRange(m->documentLength(), m->documentLength());
    return m;
}

// Walks every node depth first and returns the nth one whose first column equals text. For
// example, nth = 1 skips the first "&nbsp;  Пробел" and returns the second.
QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text, int nth = 0)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Because of &&, nth is counted down only on nodes whose text matches.
        if ((*it)->text(0) == text && nth-- == 0)
            return *it;
    }
    // qFatal does not return; the nullptr is there only to satisfy the compiler.
    qFatal("no node %s", qPrintable(text));
    return nullptr;
}

// A click, or a double click as the window system delivers it: press, release, then the
// second press as a double click, and its release.
void clickAt(QWidget *viewport, QPoint at, bool twice)
{
    // The button state is LeftButton for presses and NoButton for releases, which is the state
    // after each event. The global position is mapped from the viewport point so that both
    // positions agree.
    const auto send = [viewport, at](QEvent::Type type) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        // sendEvent delivers the event synchronously, so the effect of the click is visible as
        // soon as clickAt returns.
        QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    if (twice) {
        // The second press goes out as MouseButtonDblClick rather than as another press; only that
        // event type triggers the view's double-click handling.
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
    }
}

// The user's own clicks on a node: its parents opened, then a click or a double click.
void click(QTreeWidget *tree, QTreeWidgetItem *item, bool twice)
{
    // A node under a collapsed parent has no visual rectangle, so every ancestor is opened first.
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(item);
    // Processing events lets the expansion and the scroll be laid out before the node's rectangle
    // is read.
    QCoreApplication::processEvents();
    const QRect rect = tree->visualItemRect(item);
    // A hidden tree, or a centre outside the viewport, would send the click to the wrong place, so
    // the run stops instead.
    if (!tree->isVisible() || !tree->viewport()->rect().contains(rect.center()))
        qFatal("node %s not in view", qPrintable(item->text(0)));
    clickAt(tree->viewport(), rect.center(), twice);
}

// A selection, and the commands' states after it.
void select(WindowFixture &f, EditorControl *m, int from, int to)
{
    m->setSelectionRange(from, to);
    // The command states are read right after a selection, so they are recomputed here.
    f.w().updateActions();
}

bool inFront(WindowFixture &f, const char *page)
{
    // Asks the side panel whether the page with this object name is the one shown.
    return f.w().sidePanel().isShown(QLatin1String(page));
}

} // namespace

void ReferenceWindowTest::lookUpInTheInspector()
{
    WindowFixture f;
    // The tree and two descriptions go into the program folder before the window reads them on
    // reopening.
    writeProgramFile(f, "Inspector/htmlins.dat", InspectorTree);
    writeProgramFile(f, "Inspector/center.tag", "Тег center выравнивает по центру.");
    writeProgramFile(f, "Inspector/tm.tag", "not a description");
    reopen(f);
    auto *tree = find<QTreeWidget>(f, "TreeViewSniperHtml");
    auto *describe = find<QToolButton>(f, "SpeedButtonHtmlFullIns");
    // No node is current yet, so the description button starts disabled.
    QVERIFY(!describe->isEnabled());
    QAction *look = f.command("OInspector");
    // Offsets in this text: 1..7 is "CENTER" inside "<CENTER>", and 19..26 is "center" followed by
    // one blank.
    EditorControl *m = openDoc(f, "<CENTER>x</CENTER> center  html <b>");
    f.w().updateActions();
    // With only a caret and no selection, the look-up commands stay disabled.
    QVERIFY(!look->isEnabled());
    QVERIFY(!f.command("PInspector")->isEnabled());

    // The panel hidden: the look-up shows it with the inspector in front.
    f.command("SpeedButtonHideSniper")->trigger();
    select(f, m, 1, 7);
    QVERIFY(look->isEnabled());
    QVERIFY(f.command("PInspector")->isEnabled());
    look->trigger();
    // A successful look-up shows no message.
    QVERIFY(f.prompter.asked.isEmpty());
    QVERIFY(f.command("VSniperPanel")->isChecked());
    QVERIFY(inFront(f, "TabSheetSniper6"));
    // "CENTER", typed in upper case, is found as the node "<center>".
    QCOMPARE(tree->currentItem(), findItem(tree, "<center>"));
    // The node's own name finds the lower-case file, whatever the case in the editor.
    QVERIFY(describe->isEnabled());

    // The checks run in an immediately called void lambda because QCOMPARE and QVERIFY expand to a
    // bare return on failure. The outer lambda can then still return the dialog's result.
    f.prompter.onDialog = [](QDialog &d) {
        [&d] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Инспектор тега"));
            auto *memo = d.findChild<QPlainTextEdit *>("MemoHtmlFormInspector");
            QVERIFY(memo);
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->toPlainText(), QStringLiteral("Тег center выравнивает по центру."));
        }();
        return int(QDialog::Accepted);
    };
    describe->click();
    // The description window was shown exactly once.
    QCOMPARE(f.prompter.dialogsShown, QStringList({"FormHtmlInspector"}));

    // The selection is not trimmed: "center " is looked up as "<center >".
    select(f, m, 19, 26);
    // Offsets 19..26 take "center" and the first of the two blanks.
    QCOMPARE(m->selectionText(), QStringLiteral("center "));
    look->trigger();
    QCOMPARE(tree->currentItem(), findItem(tree, "<center >"));
    QVERIFY(!describe->isEnabled());
    QVERIFY(f.prompter.asked.isEmpty());
}

void ReferenceWindowTest::inspectorLeavesAndDescriptions()
{
    WindowFixture f;
    // The tree here is html > <center> > align, and html > <table> > width > ширина.
    writeProgramFile(f, "Inspector/htmlins.dat",
                     "html\n\t<center>\n\t\talign\n\t<table>\n\t\twidth\n\t\t\tширина\n");
    writeProgramFile(f, "Inspector/tm.tag", "never shown");
    writeProgramFile(f, "Inspector/table.tag", "Таблица.");
    reopen(f);
    auto *tree = find<QTreeWidget>(f, "TreeViewSniperHtml");
    auto *describe = find<QToolButton>(f, "SpeedButtonHtmlFullIns");
    f.w().sidePanel().show("TabSheetSniper6");

    // No document: a double click on a leaf does nothing.
    click(tree, findItem(tree, "align"), true);
    QVERIFY(!f.current());

    EditorControl *m = openDoc(f, "");
    // Selecting "center " (with a blank) finds nothing; the message names the tag trimmed.
    m->replaceSelection(QStringLiteral("CENTER "));
    select(f, m, 0, 7);
    // "<table>" is made current first so the test can see that a failed look-up does not move the
    // selection.
    tree->setCurrentItem(findItem(tree, "<table>"));
    f.command("PInspector")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("Scrivlet v.1.7 :: Сообщение об ошибке"));
    QCOMPARE(f.prompter.asked[0].text,
             QStringLiteral("Внимание!\nтег center в инспекторе не найден!"));
    QCOMPARE(tree->currentItem(), findItem(tree, "<table>"));
    f.prompter.clear();
    // Offset 7 is the end of "CENTER ", so the insertions below append to it.
    m->setSelectionRange(7, 7);

    // Letter cases of a leaf; the choice is one of three.
    const std::pair<const char *, const char *> cases[] = {
        {"RadioButtonHtmlUpAll", "ALIGN"},
        {"RadioButtonHtmlUpFir", "Align"},
        {"RadioButtonHtmlIsAs", "align"},
    };
    // "As is" is the letter case checked by default.
    QVERIFY(find<QRadioButton>(f, "RadioButtonHtmlIsAs")->isChecked());
    QString expected = QStringLiteral("CENTER ");
    // Each radio button is chosen and then "align" is double-clicked, so the text grows to "CENTER
    // ALIGNAlignalign".
    for (const auto &[radio, text] : cases) {
        find<QRadioButton>(f, radio)->click();
        click(tree, findItem(tree, "align"), true);
        expected += QString::fromUtf8(text);
        QCOMPARE(m->documentText(), expected);
    }
    // Only one radio button stays checked: after the loop "as is" is checked, so upper case is
    // not.
    QVERIFY(!find<QRadioButton>(f, "RadioButtonHtmlUpAll")->isChecked());
    // Cyrillic stays as it is.
    find<QRadioButton>(f, "RadioButtonHtmlUpAll")->click();
    click(tree, findItem(tree, "ширина"), true);
    expected += QStringLiteral("ширина");
    QCOMPARE(m->documentText(), expected);
    // A node with children inserts nothing.
    click(tree, findItem(tree, "width"), true);
    click(tree, findItem(tree, "<center>"), true);
    QCOMPARE(m->documentText(), expected);

    // "html" never opens a description, though "tm.tag" is there.
    click(tree, findItem(tree, "html"), false);
    QVERIFY(describe->isEnabled());
    describe->click();
    QVERIFY(f.prompter.dialogsShown.isEmpty());
    // A leaf never does either.
    click(tree, findItem(tree, "<center>"), false);
    QVERIFY(!describe->isEnabled());

    // The file went away after the button was enabled: the reason, and no window.
    click(tree, findItem(tree, "<table>"), false);
    QVERIFY(describe->isEnabled());
    QVERIFY(QFile::remove(programFile(f, "Inspector/table.tag")));
    describe->click();
    QVERIFY(f.prompter.dialogsShown.isEmpty());
    QCOMPARE(f.prompter.asked.size(), 1);
    // The message names the missing file's path.
    QVERIFY(f.prompter.asked[0].text.contains("Inspector/table.tag"));
}

void ReferenceWindowTest::brokenTreeKeepsWhatWasRead()
{
    WindowFixture f;
    // The third line jumps from one tab to three, two levels below its parent.
    writeProgramFile(f, "Inspector/htmlins.dat", "html\n\t<b>\n\t\t\tdeep\n\t<i>\n");
    QVERIFY(f.close());
    f.open(true);
    // QTRY_VERIFY keeps processing events until a document is current or the time limit runs out.
    QTRY_VERIFY(f.current());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QVERIFY2(f.prompter.asked[0].text.contains(QStringLiteral("строка 3")),
             qPrintable(f.prompter.asked[0].text));
    auto *tree = find<QTreeWidget>(f, "TreeViewSniperHtml");
    // Only what came before the bad line is kept: html with its single child "<b>". The "<i>" line
    // after it is not read.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("<b>"));
}

void ReferenceWindowTest::paletteAndSymbolInsertions()
{
    WindowFixture f;
    auto *colours = find<QTreeWidget>(f, "TreeViewSniperColor");
    auto *symbols = find<QTreeWidget>(f, "TreeViewSniperSymbol");
    // These are the built-in lists: 11 top-level colour nodes and 6 symbol groups.
    QCOMPARE(colours->topLevelItemCount(), 11);
    QCOMPARE(symbols->topLevelItemCount(), 6);
    EditorControl *m = openDoc(f, "");

    f.w().sidePanel().show("TabSheetSniper2");
    // The colour node inserts only its hex code, in lower case, without the name.
    click(colours, findItem(colours, "#FF0000  Красный"), true);
    QCOMPARE(m->documentText(), QStringLiteral("#ff0000"));
    // Group nodes put nothing in.
    click(colours, findItem(colours, "Основная палитра"), true);
    click(colours, findItem(colours, "Малина со сливками"), true);
    QCOMPARE(m->documentText(), QStringLiteral("#ff0000"));
    // The swatch follows a click on a colour.
    auto *swatch = find<QFrame>(f, "PanelSmpColor");
    // The swatch has a fixed height of 17.
    QCOMPARE(swatch->height(), 17);
    // A single click on a colour sets the swatch's window colour without inserting anything.
    click(colours, findItem(colours, "#FF8C40  Оранжад"), false);
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0xFF, 0x8C, 0x40));

    f.w().sidePanel().show("TabSheetSniper3");
    m->replaceSelection(" ");
    // The same label appears twice in the symbol tree; both nodes are double-clicked, and each
    // inserts "&nbsp;".
    click(symbols, findItem(symbols, "&nbsp;  Пробел", 0), true);
    click(symbols, findItem(symbols, "&nbsp;  Пробел", 1), true);
    QCOMPARE(m->documentText(), QStringLiteral("#ff0000 &nbsp;&nbsp;"));
    // Offsets 0..7 select "#ff0000", which the Wingdings symbol replaces.
    m->setSelectionRange(0, 7);
    click(symbols, symbols->topLevelItem(2)->child(0), true);
    QCOMPARE(m->documentText(),
             QStringLiteral("<font face=\"wingdings\" size=\"4\"> &#094 </font> &nbsp;&nbsp;"));
    // The caret lands right after the inserted text. The font tag is 32 characters, " &#094 " adds
    // 7 and "</font>" adds 7, which gives 46.
    QCOMPARE(m->selectionStart(), 46);
    QVERIFY(f.prompter.asked.isEmpty());

    // No document: nothing happens.
    f.prompter.answers << Prompter::No;
    f.command("FCloseAll")->trigger();
    QVERIFY(!f.current());
    f.prompter.clear();
    click(symbols, findItem(symbols, "&copy;  CopyRight"), true);
    QVERIFY(f.prompter.asked.isEmpty());
}

void ReferenceWindowTest::defineColour()
{
    WindowFixture f;
    auto *swatch = find<QFrame>(f, "PanelSmpColor");
    QAction *define = f.command("PDefineColor");
    // Offsets: "#ff8000" is 0..7, "#fff" is 8..12, "#xyz" is 13..17 and "red" is 18..21.
    EditorControl *m = openDoc(f, "#ff8000 #fff #xyz red");
    f.w().updateActions();
    QVERIFY(!define->isEnabled());
    f.command("SpeedButtonHideSniper")->trigger();
    struct Case
    {
        int from, to;
        // An invalid colour marks a case where the swatch must keep its previous colour.
        QColor colour; // invalid: unchanged
        const char *message;
    };
    const Case cases[] = {
        {0, 7, QColor(0xFF, 0x80, 0x00), nullptr},
        {8, 12, QColor(Qt::white), nullptr},
        {13, 17, QColor(), "«#xyz»"},
        {18, 21, QColor(), "\"#xxxxxx\""},
    };
    for (const Case &c : cases) {
        f.prompter.clear();
        // The swatch colour is read before each case so that a rejected value can be shown to
        // leave it untouched.
        const QColor before = swatch->palette().color(QPalette::Window);
        select(f, m, c.from, c.to);
        QVERIFY(define->isEnabled());
        define->trigger();
        // A rejected value gives one error that quotes the value, or for text without "#"
        // describes the "#xxxxxx" form.
        if (c.message) {
            QCOMPARE(f.prompter.asked.size(), 1);
            QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
            QVERIFY2(f.prompter.asked[0].text.contains(QString::fromUtf8(c.message)),
                     qPrintable(f.prompter.asked[0].text));
            QCOMPARE(swatch->palette().color(QPalette::Window), before);
        } else {
            QVERIFY(f.prompter.asked.isEmpty());
            // A colour that is read brings the palette tab to the front.
            QVERIFY(inFront(f, "TabSheetSniper2"));
            QCOMPARE(swatch->palette().color(QPalette::Window), c.colour);
        }
    }
    // Text without "#" does not bring the panel up.
    f.command("SpeedButtonHideSniper")->trigger();
    select(f, m, 18, 21);
    define->trigger();
    QVERIFY(!f.command("VSniperPanel")->isChecked());
}

void ReferenceWindowTest::saveScriptTwice()
{
    WindowFixture f;
    // Writing and then removing the list file leaves the Scripts folder in place with no list in
    // it, so the first save has to create the list.
    writeProgramFile(f, "Scripts/scripts.dat", "");
    const QString list = programFile(f, "Scripts/scripts.dat");
    QFile::remove(list);
    reopen(f);
    EditorControl *m = openDoc(f, "<ul>\n<li></li>\n</ul>");
    f.w().updateActions();
    // Saving a script needs only a document, while the pop-up command also needs a selection.
    QVERIFY(f.command("FSaveScript")->isEnabled());
    QVERIFY(f.command("SpeedButtonUserScript")->isEnabled());
    QVERIFY(!f.command("PSaveMacros")->isEnabled());
    // Offsets 0..14 take "<ul>\n<li></li>": 4 characters, a line break and 9 more.
    select(f, m, 0, 14);
    QVERIFY(f.command("PSaveMacros")->isEnabled());

    // Menu, pop-up and header button are one command.
    f.prompter.inputAnswers << QStringLiteral("menu") << QStringLiteral("menu")
                            << QStringLiteral("другой") << std::nullopt;
    f.command("FSaveScript")->trigger();
    QVERIFY(inFront(f, "TabSheetSniper4"));
    QCOMPARE(TestEnvironment::read(programFile(f, "Scripts/Menu.jsl")),
             QByteArray("<ul>\n<li></li>"));
    // The list holds one "# " line per save, joined by line breaks with none after the last.
    QCOMPARE(TestEnvironment::read(list), QByteArray("# Menu"));
    select(f, m, 0, 4);
    f.command("PSaveMacros")->trigger();
    QCOMPARE(TestEnvironment::read(programFile(f, "Scripts/Menu.jsl")), QByteArray("<ul>"));
    QCOMPARE(TestEnvironment::read(list), QByteArray("# Menu\n# Menu"));
    f.command("SpeedButtonUserScript")->trigger();
    QCOMPARE(TestEnvironment::read(list), QByteArray("# Menu\n# Menu\n# Другой"));
    auto *listBox = find<QListWidget>(f, "ListBoxScript");
    QCOMPARE(listBox->count(), 3);
    QCOMPARE(listBox->item(0)->text(), QStringLiteral("Menu"));
    QCOMPARE(listBox->item(2)->text(), QStringLiteral("Другой"));
    // Cancel, or nothing selected: nothing written.
    f.command("FSaveScript")->trigger();
    // With an empty selection, the answer "empty" leads to no file and no new list line.
    select(f, m, 2, 2);
    f.prompter.inputAnswers << QStringLiteral("empty");
    f.command("FSaveScript")->trigger();
    QVERIFY(!QFile::exists(programFile(f, "Scripts/Empty.jsl")));
    QCOMPARE(TestEnvironment::read(list), QByteArray("# Menu\n# Menu\n# Другой"));
    QCOMPARE(f.prompter.unexpected, 0);
    QVERIFY(f.prompter.asked.isEmpty());

    // Without a document the commands wait.
    f.command("FCloseAll")->trigger();
    f.w().updateActions();
    QVERIFY(!f.command("FSaveScript")->isEnabled());
    QVERIFY(!f.command("SpeedButtonUserScript")->isEnabled());
}

void ReferenceWindowTest::scriptNameCannotLeaveTheFolder()
{
    WindowFixture f;
    // The list is read before the saves so that it can be shown to be untouched afterwards.
    const QByteArray before = TestEnvironment::read(programFile(f, "Scripts/scripts.dat"));
    EditorControl *m = openDoc(f, "alert(1)");
    select(f, m, 0, 8);
    // Each name climbs out of the folder, holds a separator, or starts with a dot. Every one is
    // refused with a single error and nothing is written.
    for (const char *name : {"../x", "..", "a/b", ".x"}) {
        f.prompter.clear();
        f.prompter.inputAnswers << QString::fromUtf8(name);
        f.command("PSaveMacros")->trigger();
        QCOMPARE(f.prompter.asked.size(), 1);
        QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
        QVERIFY(f.prompter.asked[0].text.contains(QStringLiteral("Скрипт не сохранен")));
    }
    QVERIFY(!QFile::exists(programFile(f, "x.jsl")));
    QVERIFY(!QFile::exists(programFile(f, "Scripts/.x.jsl")));
    QVERIFY(!QFile::exists(programFile(f, "Scripts/...jsl")));
    // No ".jsl" file, hidden ones included, appears directly in the program folder.
    QCOMPARE(QDir(programFile(f, "")).entryList(QDir::Files | QDir::Hidden).filter(".jsl"),
             QStringList());
    QCOMPARE(TestEnvironment::read(programFile(f, "Scripts/scripts.dat")), before);
}

void ReferenceWindowTest::scriptListClicksAndRefresh()
{
    WindowFixture f;
    writeProgramFile(f, "Scripts/scripts.dat",
                     "Комментарий без решетки\r\n# Назад\r\n\r\n#Сам\r\n# Нет файла\r\n");
    writeProgramFile(f, "Scripts/Назад.jsl", "<a href=\"#\">\r\nНазад</a>");
    writeProgramFile(f, "Scripts/#Сам.jsl", "self");
    reopen(f);
    auto *list = find<QListWidget>(f, "ListBoxScript");
    auto *memo = find<QPlainTextEdit>(f, "MemoScript");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Назад"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("#Сам"));
    f.w().sidePanel().show("TabSheetSniper4");
    // Events are processed so the list is laid out before item rectangles are read.
    QCoreApplication::processEvents();
    const auto clickRow = [list](int row, bool twice) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // This QVERIFY returns only from the lambda, so a failed check skips that click but the
        // test goes on.
        QVERIFY(list->isVisible() && list->viewport()->rect().contains(at));
        clickAt(list->viewport(), at, twice);
    };
    // A single click shows the script's text in the memo.
    clickRow(1, false);
    QCOMPARE(memo->toPlainText(), QStringLiteral("self"));
    // The row whose file is missing brings a message, and the memo keeps the previous script.
    clickRow(2, false);
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text,
             QStringLiteral("Внимание!\n\nОтсутствует файл Нет файла.jsl в каталоге Scripts"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("self"));

    // A double click puts the script in, in the document's own line breaks.
    const QString page = f.env.writeDoc("crlf.html", "<p>\r\n");
    QVERIFY(f.docs().openDocument(page));
    // Offset 3 is just after "<p>", before the document's CRLF.
    f.current()->memo->setSelectionRange(3, 3);
    clickRow(0, true);
    f.command("FSaveTrue")->trigger();
    // After saving, the inserted script's line break and the document's own line break are both
    // stored as CRLF.
    QCOMPARE(TestEnvironment::read(page), QByteArray("<p><a href=\"#\">\r\nНазад</a>\r\n"));

    // Refresh reads the file anew and empties the view; a failed one keeps the list.
    writeProgramFile(f, "Scripts/scripts.dat", "# Один");
    // Refresh re-reads "# Один", so the list holds one entry and the memo is emptied.
    f.command("SpeedButtonRefScr")->trigger();
    QCOMPARE(list->count(), 1);
    QCOMPARE(memo->toPlainText(), QString());
    f.prompter.clear();
    QVERIFY(QFile::remove(programFile(f, "Scripts/scripts.dat")));
    // With the list file gone, the menu's refresh reports the path and leaves the previous entry
    // in place.
    f.command("ORefScr")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.contains("Scripts/scripts.dat"));
    QCOMPARE(list->count(), 1);
}

void ReferenceWindowTest::headerButtonsFollowTheTabInFront()
{
    WindowFixture f;
    QAction *refresh = f.command("SpeedButtonRefScr");
    QAction *clear = f.command("SpeedButtonStatClear");
    QVERIFY(!refresh->isEnabled());
    struct Step
    {
        const char *page;
        bool refresh;
    };
    // The tabs are visited in an order that tests history. "TabSheetSlots" keeps the refresh state
    // of the tab shown before it: true after the scripts tab, false after the inspector. Every
    // other tab sets the state on its own, and clear is enabled only on "TabSheetSniper5".
    const Step steps[] = {
        {"TabSheetSniper4", true},    {"TabSheetSlots", true},    {"TabSheetSniper6", false},
        {"TabSheetSlots", false},     {"TabSheetSniper4", true},  {"TabSheetSniper5", false},
        {"TabSheetSniper4", true},    {"TabSheetSniper2", false}, {"TabSheetSniper3", false},
        {"TabSheetClipboard", false}, {"FilePane", false},
    };
    for (const Step &s : steps) {
        f.w().sidePanel().show(QLatin1String(s.page));
        QVERIFY2(refresh->isEnabled() == s.refresh, s.page);
        QCOMPARE(clear->isEnabled(), QByteArray(s.page) == "TabSheetSniper5");
    }
    // The menu's refresh works whatever tab is in front.
    QVERIFY(f.command("ORefScr")->isEnabled());
}

// Enter on a tree or the script list does what a double click does, so the panels work
// without the mouse; a script whose file is gone puts nothing in.
void ReferenceWindowTest::enterInsertsLikeADoubleClick()
{
    WindowFixture f;
    writeProgramFile(f, "Inspector/htmlins.dat", "html\n\t<center>\n\t\talign\n");
    writeProgramFile(f, "Scripts/scripts.dat", "# Есть\r\n# Нет");
    writeProgramFile(f, "Scripts/Есть.jsl", "[script]");
    reopen(f);
    EditorControl *m = openDoc(f, "");
    // Focus is set first so the Return key goes to that widget.
    const auto enter = [](QWidget *w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    };

    auto *tree = find<QTreeWidget>(f, "TreeViewSniperHtml");
    f.w().sidePanel().show("TabSheetSniper6");
    QTreeWidgetItem *center = findItem(tree, "<center>");
    tree->setCurrentItem(center);
    const bool wasExpanded = center->isExpanded();
    enter(tree);
    // Enter on a node with children toggles it open or shut and inserts nothing.
    QCOMPARE(center->isExpanded(), !wasExpanded);
    QCOMPARE(m->documentText(), QString());
    tree->setCurrentItem(findItem(tree, "align"));
    enter(tree);
    QCOMPARE(m->documentText(), QStringLiteral("align"));

    auto *colours = find<QTreeWidget>(f, "TreeViewSniperColor");
    f.w().sidePanel().show("TabSheetSniper2");
    colours->setCurrentItem(findItem(colours, "#FF0000  Красный"));
    enter(colours);
    QCOMPARE(m->documentText(), QStringLiteral("align#ff0000"));

    auto *list = find<QListWidget>(f, "ListBoxScript");
    f.w().sidePanel().show("TabSheetSniper4");
    list->setCurrentRow(0);
    enter(list);
    QCOMPARE(m->documentText(), QStringLiteral("align#ff0000[script]"));
    list->setCurrentRow(1);
    // The second script's file was never written, so Enter brings one message and the text stays
    // as it was.
    enter(list);
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(m->documentText(), QStringLiteral("align#ff0000[script]"));
}

// QTEST_MAIN creates the QApplication the window needs and runs the slots. The moc include is
// needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ReferenceWindowTest)
#include "ReferenceWindowTest.moc"
