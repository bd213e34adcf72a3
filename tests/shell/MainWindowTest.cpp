// Start-up and shutdown of the main window: which document opens first, the last-file record,
// the settings written at exit.
#include "support/WindowFixture.h"

#include "editor/SchemeCommands.h"
#include "shell/AboutBox.h"
#include "shell/AppSettings.h"

#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

using scrivlet::Prompter;

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartOpensTheTemplateAndWritesSettingsAtExit();
    void lastFileIsRestoredWithItsViewState();
    void lastFileIsIgnoredWhenNotRemembered();
    void incompleteLastFileRecordCountsAsAbsent();
    void commandLineFileWins_data();
    void commandLineFileWins();
    void missingStartFileLeavesNoDocument();
    void cancelAtExitKeepsRunningWithTheRecordWritten();
    void exitWithoutDocumentKeepsTheRecord();
    void wrongTypeSettingIsReportedOnce();
    void storedViewSettingsApply();
    void aboutBoxShowsTheMachine();
    void handOverOpensAndSelects();
    void aBrokenDataFileIsReportedAndTheOthersLoad();
    void settingsThatCannotBeWrittenAreReported();
};

void MainWindowTest::firstStartOpensTheTemplateAndWritesSettingsAtExit()
{
    // QTRY_VERIFY waits because the first document opens after start-up, not during construction.
    WindowFixture f(true);
    QTRY_VERIFY(f.current());
    QCOMPARE(f.current()->fileName, f.env.programFolder() + "default.html");
    // Focus can only be checked when the window is active, so an inactive window passes.
    QVERIFY(f.current()->memo->hasFocus() || !f.w().isActiveWindow());
    // Nothing is written at start; the settings file first appears at exit.
    QVERIFY(!QFile::exists(f.store->fileName()));
    const QString ini = f.store->fileName();
    QVERIFY(f.close());
    QVERIFY(QFile::exists(ini));
    // Raw QSettings shows the stored form (bools as 0/1) rather than the model's typed values.
    QSettings s = f.env.rawSettings();
    // Every value of the key, with its default, in the stored form.
    const std::pair<const char *, QVariant> defaults[] = {
        {"EditorState", 0},
        {"ARDelay", 1500},
        {"ScrollBoxWidth", 800},
        {"ScrollBoxHeight", 600},
        {"DefParser", 1},
        {"DelBakFiles", 1},
        {"ShowLogo", 1},
        {"SimpleImgToBr", 0},
        {"DoNotBrNav", 0},
        {"PNVisible", 1},
        {"BFVisible", 1},
        {"EFVisible", 1},
        {"BFType", 0},
        {"EFType", 0},
        {"PNIncludeVersion", 0},
        {"PNFirst", 1},
        {"FFBrowser", 1},
        {"WorkOffline", 1},
        {"VScrollBox", 0},
        {"VStatusBar", 1},
        {"VToolBarBrowser", 1},
        {"VToolBarAdress", 1},
        {"VToolBarEditor", 1},
        {"VSniperPanel", 1},
        {"VQuickView", 1},
        {"VGroupTag", 1},
        {"VLineTool", 0},
        {"OMenoLastFile", 1},
        {"OSaveRefresh", 1},
        {"GroupedUndo", 1},
        {"UndoAfterSave", 1},
        {"AutoRefresh", 0},
        {"HTMLDefaultExt", "html"},
        {"B1BrName", ""},
        {"B4PathToBr", ""},
        {"URLHistoryBox", ""},
    };
    // Compared as strings, so a stored "1" equals the expected integer 1.
    for (const auto &[key, value] : defaults)
        QVERIFY2(s.value(key).toString() == value.toString(), key);
    // The splitter value depends on the window, so only its presence is checked.
    QVERIFY(s.contains("SplitterPercent"));
    // The Ctrl bit 0x4000 combines with 0x73 to give 0x4073.
    QCOMPARE(s.value("Shortcuts/FClose").toInt(), 0x4000 | 0x73); // Ctrl+F4
    // The template itself is recorded as the last file.
    QCOMPARE(s.value("LastActiveFileName").toString(), f.env.programFolder() + "default.html");
    // The template's bak copy went away with it.
    QVERIFY(!QFile::exists(f.env.programFolder() + "default.~html"));
}

void MainWindowTest::lastFileIsRestoredWithItsViewState()
{
    WindowFixture f;
    QByteArray text;
    for (int i = 1; i <= 200; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    const QString page = f.env.writeDoc("long.html", text);
    QVERIFY(f.docs().openDocument(page));
    f.current()->memo->setCaretLine(120);
    f.current()->memo->setCaretColumn(4);
    f.current()->memo->setWordWrapOn(true);
    // Closing writes the last-file record with caret and wrap state. Opening again reads it back.
    QVERIFY(f.close());
    f.open(true);
    QTRY_VERIFY(f.current());
    QCOMPARE(f.current()->fileName, page);
    QCOMPARE(f.current()->memo->caretLine(), 120);
    QCOMPARE(f.current()->memo->caretColumn(), 4);
    QVERIFY(f.current()->memo->wordWrapOn());
    QCOMPARE(f.w().statusPanelText(0), QString(" 120:   4 "));
}

void MainWindowTest::lastFileIsIgnoredWhenNotRemembered()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("last.html", "x");
    QVERIFY(f.docs().openDocument(page));
    // The option starts checked, so a single trigger turns it off.
    f.command("OMenoLastFile")->trigger(); // uncheck "Помнить последний открытый файл"
    QVERIFY(f.close());
    f.open(true);
    QTRY_VERIFY(f.current());
    QCOMPARE(f.current()->fileName, f.env.programFolder() + "default.html");
    // The unchecked option survives the restart, so the option itself was saved.
    QVERIFY(!f.command("OMenoLastFile")->isChecked());
}

void MainWindowTest::incompleteLastFileRecordCountsAsAbsent()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("last.html", "x");
    {
        // The scope ends this QSettings before the window opens, so its writes are on disk by
        // then.
        QSettings s = f.env.rawSettings();
        s.setValue("LastActiveFileName", page);
        s.setValue("LastActiveFileWordWrap", 0);
        s.setValue("LastActiveFileTopLine", 1);
        // LastActiveFileCurX is left out, so the record is incomplete.
        s.setValue("LastActiveFileCurY", 1);
    }
    f.open(true);
    QTRY_VERIFY(f.current());
    // Without a whole record, start-up falls back to the template.
    QCOMPARE(f.current()->fileName, f.env.programFolder() + "default.html");
}

void MainWindowTest::commandLineFileWins_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // "@" is replaced by the documents folder in the test. The expected column is the file name
    // inside that folder.
    QTest::newRow("blank in an unquoted path")
        << QStringList({"@/my", "page.html"}) << "my page.html";
    QTest::newRow("first argument names a file")
        << QStringList({"@/my page.html", "--extra"}) << "my page.html";
    QTest::newRow("file address") << QStringList({"file://@/my%20page.html"}) << "my page.html";
}

void MainWindowTest::commandLineFileWins()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    WindowFixture f;
    // The file must exist before start, since an existing file is what the command line prefers.
    const QString page = f.env.writeDoc(expected, "<p>");
    f.close();
    for (QString &a : arguments)
        a.replace("@", f.env.docs());
    // The arguments reach the window as a real start would pass them.
    f.open(true, arguments);
    QTRY_VERIFY(f.current());
    QCOMPARE(f.current()->fileName, page);
}

void MainWindowTest::missingStartFileLeavesNoDocument()
{
    WindowFixture f;
    f.close();
    // The template is removed while the window is closed, so the next start finds nothing to open.
    QFile::remove(f.env.programFolder() + "default.html");
    f.open(true);
    // Exactly one message is expected, and its text names the missing file by full path.
    QTRY_COMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text,
             "Файл \"" + f.env.programFolder() + "default.html\" не найден.");
    QVERIFY(!f.current());
}

void MainWindowTest::cancelAtExitKeepsRunningWithTheRecordWritten()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("page.html", "text");
    QVERIFY(f.docs().openDocument(page));
    // Five characters typed at the start move the caret to column 6, which the record stores
    // below.
    f.type("edit ");
    // The prompter answers the unsaved-changes question with Cancel.
    f.prompter.answers << Prompter::Cancel;
    // close returns false and the window stays up, yet the record below was already written.
    QVERIFY(!f.w().close());
    QVERIFY(f.w().isVisible());
    QCOMPARE(f.env.rawSettings().value("LastActiveFileName").toString(), page);
    QCOMPARE(f.env.rawSettings().value("LastActiveFileCurX").toInt(), 6);
    // Settings other than the record are written only at a real exit.
    QVERIFY(!f.env.rawSettings().contains("ARDelay"));
    // Answering No exits without saving, so the page keeps its original text.
    f.prompter.answers << Prompter::No;
    QVERIFY(f.close());
    QCOMPARE(TestEnvironment::read(page), QByteArray("text"));
}

void MainWindowTest::exitWithoutDocumentKeepsTheRecord()
{
    WindowFixture f;
    {
        QSettings s = f.env.rawSettings();
        // A record from an earlier run, naming a file this run does not open.
        s.setValue("LastActiveFileName", "/elsewhere/kept.html");
    }
    f.open();
    QVERIFY(f.close());
    // With no document open at exit, the old record is left untouched rather than cleared.
    QCOMPARE(f.env.rawSettings().value("LastActiveFileName").toString(),
             QString("/elsewhere/kept.html"));
}

void MainWindowTest::wrongTypeSettingIsReportedOnce()
{
    WindowFixture f;
    {
        QSettings s = f.env.rawSettings();
        // Only ARDelay holds an unreadable value; the other two are valid and differ from the
        // defaults.
        s.setValue("ARDelay", "soon");
        s.setValue("DelBakFiles", 0);
        s.setValue("HTMLDefaultExt", "htm");
    }
    f.open(true);
    QTRY_VERIFY(f.current());
    // All unreadable values share one message, which names ARDelay.
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.contains("ARDelay"));
    // The unreadable value falls back to its default of 1500, while the valid ones are applied.
    QCOMPARE(f.w().settings().value(scrivlet::setting::ARDelay), 1500);
    QCOMPARE(f.w().settings().value(scrivlet::setting::DelBakFiles), false);
    QCOMPARE(f.w().settings().value(scrivlet::setting::HTMLDefaultExt), QString("htm"));
}

void MainWindowTest::storedViewSettingsApply()
{
    WindowFixture f;
    {
        QSettings s = f.env.rawSettings();
        s.setValue("VStatusBar", 0);
        s.setValue("VSniperPanel", 0);
    }
    f.open();
    // The stored zeros hide the status bar and uncheck both its command and the panel's button.
    QVERIFY(!f.w().statusBar()->isVisible());
    QVERIFY(!f.command("VStatusbar")->isChecked());
    QVERIFY(!f.command("ToolButton19")->isChecked());
    QVERIFY(!f.w().findChild<QWidget *>("PanelSniper")->isVisible());
    // The tool button and the VSniperPanel command are kept in step, so triggering one checks the
    // other.
    f.command("ToolButton19")->trigger();
    QVERIFY(f.command("VSniperPanel")->isChecked());
    QVERIFY(f.w().findChild<QWidget *>("PanelSniper")->isVisible());
    QVERIFY(f.close());
    // At exit the panel is stored as shown again, while the status bar stays hidden.
    QCOMPARE(f.env.rawSettings().value("VSniperPanel").toInt(), 1);
    QCOMPARE(f.env.rawSettings().value("VStatusBar").toInt(), 0);
}

void MainWindowTest::aboutBoxShowsTheMachine()
{
    WindowFixture f;
    // The prompter records the dialog's name instead of showing it, so nothing blocks the test.
    f.command("HAbout")->trigger();
    QCOMPARE(f.prompter.dialogsShown, QStringList({"AboutBox"}));
    // A separate box is built to inspect the labels the dialog would show.
    scrivlet::AboutBox box;
    QCOMPARE(box.windowTitle(), QString("О Scrivlet"));
    const QString mem = box.findChild<QLabel *>("PhysMem")->text();
    // The memory text must end in " KB" and have at least two characters before the unit.
    QVERIFY2(mem.endsWith(" KB") && mem.size() > 4, qPrintable(mem));
    QVERIFY(!box.findChild<QLabel *>("OS")->text().isEmpty());
}

void MainWindowTest::handOverOpensAndSelects()
{
    WindowFixture f;
    const QString a = f.env.writeDoc("a.html", "a");
    const QString b = f.env.writeDoc("b.html", "b");
    f.w().acceptHandOver(a);
    f.w().acceptHandOver(b);
    // Handing over a file that is already open selects its tab instead of opening it a second
    // time.
    f.w().acceptHandOver(a);
    QCOMPARE(f.tabs().count(), 2);
    QCOMPARE(f.current()->fileName, a);
    // An empty path opens nothing and raises no message.
    f.w().acceptHandOver(QString());
    QCOMPARE(f.tabs().count(), 2);
    QCOMPARE(f.prompter.asked.size(), 0);
}

void MainWindowTest::aBrokenDataFileIsReportedAndTheOthersLoad()
{
    WindowFixture f;
    f.close();
    // A bad auto-correct line in one list; the template files of all schemes are fine.
    TestEnvironment::write(f.env.programFolder() + "HTMLParser.atr", "no tab on this line\n");
    TestEnvironment::write(f.env.programFolder() + "SQLParser.tpl", "[sel | выборка]\nSELECT *\n");
    TestEnvironment::write(f.env.programFolder() + "HTMLParser.tpl", "[b | жирный]\n<b></b>\n");
    f.open(true);
    QTRY_VERIFY(f.current());
    // The error is reported once, with the error icon, and names the broken file.
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QVERIFY(f.prompter.asked[0].text.contains("HTMLParser.atr"));
    // Both template files still load one template each despite the broken list.
    QCOMPARE(f.w()
                 .findChild<scrivlet::SchemeCommands *>()
                 ->templates()
                 .scheme(3)
                 ->templates.list.templates.size(),
             1);
    QCOMPARE(f.w()
                 .findChild<scrivlet::SchemeCommands *>()
                 ->templates()
                 .scheme(1)
                 ->templates.list.templates.size(),
             1);
    // Nothing changed: the files stay as they were, the broken one included.
    QVERIFY(f.close());
    // Closing does not rewrite the broken list; it keeps its bad line.
    QCOMPARE(TestEnvironment::read(f.env.programFolder() + "HTMLParser.atr"),
             QByteArray("no tab on this line\n"));
}

void MainWindowTest::settingsThatCannotBeWrittenAreReported()
{
    WindowFixture f;
    // The settings folder's place is taken by a file.
    const QString folder = f.env.root() + "/XDG_CONFIG_HOME/Korvane";
    // The settings folder is replaced by a plain file of the same name, so writing the .ini inside
    // it must fail.
    QDir(folder).removeRecursively();
    TestEnvironment::write(folder, "not a folder");
    // The window still closes even though the settings could not be written.
    QVERIFY(f.close());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    // The message names the .ini file by its full path.
    QVERIFY(f.prompter.asked[0].text.startsWith("Не удалось записать настройки в файл «" + folder +
                                                "/Scrivlet.ini»"));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
