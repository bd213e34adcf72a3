// The to-do window, the user help dialog and the menu "?" in the real main window.
#include "support/ScriptedRunner.h"
#include "support/WindowFixture.h"

#include "reference/HelpCommands.h"
#include "reference/ToDoList.h"
#include "reference/ToDoWindow.h"
#include "reference/UserHelpDialog.h"

#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace scrivlet;

// Each slot builds its own WindowFixture, so no document, window or prompter answer carries over
// from one case to the next.
class ToDoWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void listBesideTheDocument();
    void noListYetAndOneWindowPerUse();
    void saveWithoutDocumentAsks();
    void authorNotes();
    void smileysWrapAndClear();
    void userHelpDialog();
    void userHelpCancelWritesNothing();
    void helpIndex();
    void documentationOpensInTabs();
};

namespace {

// Looks a child up by object name anywhere below `in`; a missing widget ends the whole run through
// qFatal, so callers use the pointer without checking it.
template <typename T> T *find(QObject *in, const char *name)
{
    T *w = in->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// The events are processed right after the click so that work the click queues has run before the
// caller checks the status line or the editor.
void click(QObject *in, const char *name)
{
    find<QAbstractButton>(in, name)->click();
    QCoreApplication::processEvents();
}

// The HelpCommands object under the main window owns the to-do windows, the help window and the
// runner used to open help files.
HelpCommands &help(WindowFixture &f)
{
    return *find<HelpCommands>(&f.w(), "HelpCommands");
}

ToDoWindow *openToDo(WindowFixture &f)
{
    f.command("OToDo")->trigger();
    QCoreApplication::processEvents();
    if (help(f).toDoWindows().isEmpty())
        qFatal("no to-do window");
    return help(f).toDoWindows().last();
}

const QString kDate = QStringLiteral("21.01.2004");

} // namespace

void ToDoWindowTest::listBesideTheDocument()
{
    WindowFixture f;
    // The list is written with CRLF line ends; the editor is expected to hold them as plain "\n".
    f.env.writeDoc(QStringLiteral("site/ToDoList.txt"), "[+] one\r\n[-] two\r\n");
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("site/page.html"), "x")));
    // The trailing slash matches the folder as the save message spells it.
    const QString dir = f.env.docs() + QStringLiteral("/site/");
    ToDoWindow *w = openToDo(f);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("To Do лист"));
    QCOMPARE(w->editor()->documentText(), QStringLiteral("[+] one\n[-] two\n"));
    QCOMPARE(w->statusText(1), QStringLiteral("Файл To Do лист открыт"));
    // The date field starts at today, shown in dd.MM.yyyy form.
    QCOMPARE(find<QDateEdit>(w, "DateEditToDo")->text(),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    // The field's date, not today's, rules the panel and what goes in.
    find<QDateEdit>(w, "DateEditToDo")->setDate(QDate(2004, 1, 21));
    // Status panel 0 follows the date field, not today's date.
    QCOMPARE(w->statusText(0), QStringLiteral("29 лунный день"));
    EditorControl *m = w->editor();
    // The caret goes to the start so each insertion lands ahead of "[+] one".
    m->setSelectionRange(0, 0);
    // The moon-day tag goes in first and the caret moves past it, so the date from ToolButtonToDo7
    // follows it: "(29 л.д.)" then "21.01.2004", then the old text.
    click(w, "ToolButtonToDo9");
    QCOMPARE(w->statusText(1), QStringLiteral("Лунный день на 21.01.2004 вставлен"));
    click(w, "ToolButtonToDo7");
    QCOMPARE(w->statusText(1), QStringLiteral("Выбранная дата вставлена"));
    QVERIFY(m->documentText().startsWith(QStringLiteral("(29 л.д.)21.01.2004[+] one")));

    // Nothing looks for a header already there.
    m->setSelectionRange(0, 0);
    // Both headers go in at offset 0 of the current caret; after the first one the caret stands
    // behind it, so the second follows it, and both stay ahead of the moon-day tag.
    click(w, "ToolButtonToDo3");
    click(w, "ToolButtonToDo3");
    QCOMPARE(w->statusText(1), QStringLiteral("Заголовок To Do листа добавлен"));
    const QString header = ToDoHeader(AccountAuthor());
    QVERIFY(m->documentText().startsWith(header + header + QStringLiteral("(29 л.д.)")));
    // The caret stands after what went in.
    QCOMPARE(m->selectionStart(), int(2 * header.size()));

    // With a document open, ToolButtonToDo1 saves into that document's folder without asking; the
    // empty `asked` list at the end shows that no question came up.
    click(w, "ToolButtonToDo1");
    QCOMPARE(w->statusText(1), QStringLiteral("Файл To Do лист сохранен в директории ") + dir);
    const QByteArray saved = TestEnvironment::read(dir + QStringLiteral("ToDoList.txt"));
    QCOMPARE(saved, ToDoFileBytes(m->documentText()));
    QVERIFY(saved.endsWith("[-] two\r\n"));
    // A bare "\n" would make the two counts differ, so equal counts mean every line end in the
    // file is CRLF.
    QCOMPARE(saved.count("\r\n"), saved.count('\n'));
    QVERIFY(f.prompter.asked.isEmpty());
}

void ToDoWindowTest::noListYetAndOneWindowPerUse()
{
    WindowFixture f;
    // "OToDo" stays disabled until a document is open, since the list lives in that document's
    // folder.
    QVERIFY2(!f.command("OToDo")->isEnabled(), "a document is needed");
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("page.html"), "x")));
    QVERIFY(f.command("OToDo")->isEnabled());
    ToDoWindow *first = openToDo(f);
    QCOMPARE(first->statusText(1), QStringLiteral("Файл To Do лист не найден в директории ") +
                                       f.env.docs() + QLatin1Char('/'));
    QVERIFY(first->editor()->documentText().isEmpty());
    first->editor()->replaceSelection(QStringLiteral("kept"));
    // Closing only hides the window; the next "OToDo" makes a second window instead of showing the
    // first one again.
    first->close();
    QVERIFY(!first->isVisible());
    ToDoWindow *second = openToDo(f);
    QVERIFY(second != first);
    QCOMPARE(help(f).toDoWindows().size(), 2);
    // A closed window was only hidden: its text is still there.
    QCOMPARE(first->editor()->documentText(), QStringLiteral("kept"));
    QVERIFY(second->editor()->documentText().isEmpty());
}

void ToDoWindowTest::saveWithoutDocumentAsks()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("page.html"), "x")));
    ToDoWindow *w = openToDo(f);
    w->editor()->replaceSelection(QStringLiteral("a\nb"));
    // With the only document closed, f.current() is null and the save has no document folder to
    // use.
    QVERIFY(f.docs().closeDocument());
    QVERIFY(!f.current());

    // No document left: the user says where, and Cancel writes nothing.
    f.prompter.saveAnswers.enqueue(QString());
    click(w, "ToolButtonToDo1");
    QCOMPARE(f.prompter.saveProposals.size(), 1);
    QCOMPARE(w->statusText(1), QStringLiteral("To Do лист сохранен"));
    const QString target = f.env.root() + QStringLiteral("/elsewhere.txt");
    // The editor holds "a\nb" with no final newline, yet the file gets CRLF line ends and a
    // closing "\r\n".
    f.prompter.saveAnswers.enqueue(target);
    click(w, "ToolButtonToDo1");
    QCOMPARE(TestEnvironment::read(target), QByteArray("a\r\nb\r\n"));

    // A folder that cannot be written: said, and the status stays.
    w->editor()->replaceSelection(QStringLiteral("c"));
    // ToolButtonToDo6 uses the queued path; its folder does not exist, so one error prompt
    // appears, and the status and the earlier file stay as they were.
    f.prompter.saveAnswers.enqueue(f.env.root() + QStringLiteral("/no/such/folder/x.txt"));
    click(w, "ToolButtonToDo6");
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QCOMPARE(w->statusText(1), QStringLiteral("To Do лист сохранен"));
    QCOMPARE(TestEnvironment::read(target), QByteArray("a\r\nb\r\n"));
}

void ToDoWindowTest::authorNotes()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("page.html"), "x")));
    ToDoWindow *w = openToDo(f);
    const QString before = w->statusText(1);
    // Help/notes.txt does not exist yet in the program folder, so ToolButtonToDo12 reports an
    // error under the program's own title.
    click(w, "ToolButtonToDo12");
    QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("Не найден лист To Do редактора")});
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("Scrivlet  :: Сообщение об ошибке"));
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);

    QDir().mkpath(f.env.programFolder() + QStringLiteral("Help"));
    TestEnvironment::write(f.env.programFolder() + QStringLiteral("Help/notes.txt"),
                           "[+] заметка\r\n");
    // Once the file exists it is loaded into the editor with plain "\n" line ends; no second
    // message appears and status panel 1 keeps its earlier text.
    click(w, "ToolButtonToDo12");
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(w->editor()->documentText(), QStringLiteral("[+] заметка\n"));
    QCOMPARE(w->statusText(1), before);
}

void ToDoWindowTest::smileysWrapAndClear()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("page.html"), "x")));
    ToDoWindow *w = openToDo(f);
    // ToolButtonToDo8 inserts ":)" at once; the popup menu offers the other smileys.
    click(w, "ToolButtonToDo8");
    QCOMPARE(w->statusText(1), QStringLiteral("Cмайл :) вставлен"));
    auto *smiles = find<QMenu>(w, "PopupMenuToDoSmile");
    QCOMPARE(smiles->actions().size(), 6);
    // Entries 3 and 5 add ":\" and ":[" behind ":)" (the "\\" in the literal is one backslash).
    smiles->actions().at(3)->trigger();
    smiles->actions().at(5)->trigger();
    QCOMPARE(w->editor()->documentText(), QStringLiteral(":):\\:["));
    QCOMPARE(w->statusText(1), QStringLiteral("Выбранный смайл вставлен"));
    QVERIFY(smiles->actions().at(5)->toolTip().startsWith(QStringLiteral("IMHO")));

    // "ToolButtonoDo12" toggles word wrap; switching it on reports a wrap at column 80, and a
    // second click turns it off.
    click(w, "ToolButtonoDo12");
    QVERIFY(w->editor()->wordWrapOn());
    QCOMPARE(w->statusText(1), QStringLiteral("Перенос текста включен, перенос с 80 позиции"));
    click(w, "ToolButtonoDo12");
    QVERIFY(!w->editor()->wordWrapOn());
    QCOMPARE(w->statusText(1), QStringLiteral("Перенос текста отключен"));

    // ToolButtonToDo4 empties the editor.
    click(w, "ToolButtonToDo4");
    QVERIFY(w->editor()->documentText().isEmpty());
    QCOMPARE(w->statusText(1), QStringLiteral("To Do лист очищен"));
}

void ToDoWindowTest::userHelpDialog()
{
    WindowFixture f;
    ScriptedRunner runner;
    // With the scripted runner installed, opening a help entry records the program and arguments
    // instead of starting a process.
    help(f).setRunner(&runner);
    const QString pdf = f.env.writeDoc(QStringLiteral("guide.pdf"), "%PDF");
    const QString chm = f.env.writeDoc(QStringLiteral("old.chm"), "ITSF");
    QStringList seen;
    // The handler plays the whole modal session and returns the dialog's result as the dialog
    // would.
    f.prompter.onDialog = [&](QDialog &d) {
        auto *list = find<QListWidget>(&d, "ListBoxStrUserHelp");
        // Nothing selected: each says so and changes nothing, also in an empty list.
        click(&d, "ButtonDeleteUserHelp");
        click(&d, "ButtonUpUserHelp");
        click(&d, "ButtonDownUserHelp");
        // With no caption given (nullopt), the pdf is added under the default caption "Справка
        // пользователя".
        f.prompter.openAnswers.enqueue({pdf});
        f.prompter.inputAnswers.enqueue(std::nullopt);
        click(&d, "ButtonAddUserHelp");
        click(&d, "ButtonSeparatorUserHelp");
        f.prompter.openAnswers.enqueue({chm});
        // The trailing space of the caption stays in the row, giving two spaces before "::"; only
        // the menu trims it.
        f.prompter.inputAnswers.enqueue(QStringLiteral("Старая справка "));
        click(&d, "ButtonAddUserHelp");
        list->clearSelection();
        click(&d, "ButtonDeleteUserHelp");
        // Rows are now pdf, "-", chm; two Up clicks move the chm row from 2 to 0, and the third
        // does nothing and shows no message.
        list->setCurrentRow(2);
        click(&d, "ButtonUpUserHelp");
        click(&d, "ButtonUpUserHelp");
        click(&d, "ButtonUpUserHelp"); // at the top: nothing
        // The rows are taken while the dialog is still open, before OK closes it.
        seen = static_cast<UserHelpDialog &>(d).rows();
        // OK writes UserHelp.dat as the rows joined by "\n" with a closing "\n", in UTF-8.
        click(&d, "ButtonOkUserHelp");
        return d.result();
    };
    f.command("HUserHelp")->trigger();
    QCOMPARE(f.prompter.dialogsShown, QStringList{QStringLiteral("FormUserHelp")});
    QCOMPARE(
        f.prompter.texts(),
        (QStringList{QStringLiteral("Не выбрана ссылка!"), QStringLiteral("Не выбрана строка!"),
                     QStringLiteral("Не выбрана строка!"), QStringLiteral("Не выбрана ссылка!")}));
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(f.prompter.unexpected, 0);
    const QStringList rows = {QStringLiteral("Старая справка  :: ") + chm,
                              QStringLiteral("Справка пользователя :: ") + pdf,
                              QStringLiteral("-")};
    QCOMPARE(seen, rows);
    QCOMPARE(TestEnvironment::read(f.env.programFolder() + QStringLiteral("UserHelp.dat")),
             (rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());

    // The menu is built again: captions trimmed, the "-" row a separator.
    QMenu *menu = f.command("HListUserHelp")->menu();
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->text(), QStringLiteral("Старая справка"));
    QCOMPARE(items[1]->text(), QStringLiteral("Справка пользователя"));
    QVERIFY(items[2]->isSeparator());
    // The pdf entry is opened with xdg-open, the path as its only argument.
    items[1]->trigger();
    QCOMPARE(runner.calls.size(), 1);
    QCOMPARE(runner.calls[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(runner.calls[0].arguments, QStringList{pdf});
    items[2]->trigger();
    QCOMPARE(runner.calls.size(), 1); // a separator opens nothing

    // The list survives a new window: it is read at start-up.
    f.close();
    f.open();
    QCOMPARE(f.command("HListUserHelp")->menu()->actions().size(), 3);
}

void ToDoWindowTest::userHelpCancelWritesNothing()
{
    WindowFixture f;
    const QString file = f.env.programFolder() + QStringLiteral("UserHelp.dat");
    TestEnvironment::write(file, "A :: /a\n");
    // The window is reopened so the file written after the fixture started is read.
    f.close();
    f.open();
    int shown = 0;
    f.prompter.onDialog = [&](QDialog &d) {
        shown = find<QListWidget>(&d, "ListBoxStrUserHelp")->count();
        // The separator added here is dropped by Cancel: the file keeps its one row and the menu
        // keeps its one item.
        click(&d, "ButtonSeparatorUserHelp");
        click(&d, "ButtonCancelUserHelp");
        return d.result();
    };
    f.command("HUserHelp")->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(TestEnvironment::read(file), QByteArray("A :: /a\n"));
    QCOMPARE(f.command("HListUserHelp")->menu()->actions().size(), 1);
}

void ToDoWindowTest::helpIndex()
{
    WindowFixture f;
    ScriptedRunner runner;
    help(f).setRunner(&runner);
    const QString index = f.env.programFolder() + QStringLiteral("Help/index.html");
    QDir().mkpath(f.env.programFolder() + QStringLiteral("Help"));
    TestEnvironment::write(index, "<html><title>Справка</title></html>");
    // With index.html present, xdg-open is asked to open it.
    f.command("HHelpIndex")->trigger();
    QCOMPARE(runner.calls.size(), 1);
    QCOMPARE(runner.calls[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(runner.calls[0].arguments, QStringList{index});
    // Whether the program's own window is needed is decided only after the process ends, so the
    // wait comes before the check that no help window exists.
    QTRY_VERIFY(!runner.isRunning());
    QVERIFY(!help(f).helpWindow());

    // The handler found no browser (it ends with an error), or cannot be started at all:
    // our own window shows the page.
    const auto noBrowser = [&](bool cannotStart) {
        // Either a start failure or a run that ends with exit code 3 leads to the program's own
        // help window; it is hidden again so the next round's visibility check is not met in
        // advance.
        if (cannotStart)
            runner.failStartWith = QStringLiteral("нет xdg-open");
        else
            runner.results.enqueue(scrivlet::ProcessResult{3, false, {}, {}});
        f.command("HHelpIndex")->trigger();
        QTRY_VERIFY(help(f).helpWindow() && help(f).helpWindow()->isVisible());
        help(f).helpWindow()->hide();
    };
    noBrowser(false);
    noBrowser(true);
    // One call from the first trigger plus one per round; a start that fails still counts as a
    // call.
    QCOMPARE(runner.calls.size(), 3);
    QVERIFY(f.prompter.asked.isEmpty());

    // No help page at all: the reason, and no window.
    QFile::remove(index);
    // With index.html gone, a single message appears and it carries the error code.
    f.command("HHelpIndex")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.contains(QStringLiteral("Error code: 2")));
}

void ToDoWindowTest::documentationOpensInTabs()
{
    WindowFixture f;
    QDir().mkpath(f.env.programFolder() + QStringLiteral("Help"));
    // Each file's content is its own name, so the text shows which file a tab holds.
    for (const char *name : {"whatnew.txt", "faq.txt", "notes.txt"})
        TestEnvironment::write(
            f.env.programFolder() + QStringLiteral("Help/") + QLatin1String(name), name);
    f.command("HDocumWhat")->trigger();
    f.command("HDocumFaq")->trigger();
    f.command("HDocumNotes")->trigger();
    // Each command opens its file in a new tab, and the last one opened becomes the current
    // document.
    QCOMPARE(f.tabs().count(), 3);
    QCOMPARE(f.current()->fileName, f.env.programFolder() + QStringLiteral("Help/notes.txt"));
    QCOMPARE(f.current()->memo->documentText(), QStringLiteral("notes.txt"));
}

QTEST_MAIN(ToDoWindowTest)
#include "ToDoWindowTest.moc"
