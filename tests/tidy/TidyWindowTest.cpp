// The checker in the real main window, with the real HTML Tidy: the configuration dialog, the
// command box and its option list, a run with its log in the quick view, the reload, the
// jumps from the log, the stop signs, a checker that hangs and one that is missing.
#include "support/WindowFixture.h"

#include "platform/ProgramFolder.h"
#include "tidy/StopSignMarks.h"
#include "tidy/TidyConfigDialog.h"
#include "tidy/TidyController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSplitter>
#include <QtTest>

using namespace scrivlet;

namespace {

const QByteArray UnclosedPage = "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n"
                                "<body>\n<p><b>bold</p>\n</body>\n</html>\n";

template <typename T> T *child(QWidget &w, const char *name)
{
    // A missing widget ends the run with its name and the parent's name, rather than returning
    // null to crash later.
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no %s in %s", name, qPrintable(w.objectName()));
    return c;
}

// PATH for the window about to be made; restored when the case ends.
class ScopedPath
{
public:
    // The old PATH is read before the new one is set, and the destructor puts it back. Declaring
    // it before the fixture makes the window see the new PATH. Reverse destruction order then
    // drops the window before PATH is restored.
    explicit ScopedPath(const QByteArray &path) : m_old(qgetenv("PATH")) { qputenv("PATH", path); }
    ~ScopedPath() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

struct TidyFixture : WindowFixture
{
    TidyController &tidy()
    {
        // Found by object name on every call, so the fixture holds no pointer of its own.
        return *w().findChild<TidyController *>(QStringLiteral("TidyController"));
    }
    QLineEdit *box() { return child<QLineEdit>(w(), "ComboEditTidy"); }
    QComboBox *options() { return child<QComboBox>(w(), "ComboBoxCommandTidy"); }
    // The quick view is the pane where the log and the help text are shown.
    EditorControl *pane() { return w().quickView(); }
    QString paneText() { return pane()->documentText(); }

    // Runs the checker with this command box and waits for the end of the run.
    bool run(const QString &commandBox)
    {
        box()->setText(commandBox);
        // The spy is created before the trigger, so the end of this run is what it records.
        QSignalSpy done(&tidy(), &TidyController::runFinished);
        // The run starts from the action inside the command box, the same path a click on its
        // button takes.
        child<QLineEdit>(w(), "ComboEditTidy")
            ->findChild<QAction *>(QStringLiteral("ComboEditTidyButton"))
            ->trigger();
        // This returns false if the run has not finished within 30 seconds.
        return done.wait(30000);
    }
};

// Plays the configuration dialog the first time: its start state, "Создать" twice around
// the wrap box, the hint, "По умолчанию", and a hand-typed text saved.
void playFirstConfig(QDialog &d, QStringList &shown)
{
    // The helper records the memo text three times: on opening, after the first "Создать", and
    // after the second.
    d.show();
    auto *text = child<QPlainTextEdit>(d, "CnfgMemoText");
    auto *wrapBox = child<QCheckBox>(d, "CnfgCheckBoxWrap");
    auto *wrap = child<QLineEdit>(d, "CnfgWrap");
    auto *save = child<QPushButton>(d, "CnfgButtonSave");
    shown << text->toPlainText();
    // The start state of the design, not of the file.
    QVERIFY(child<QCheckBox>(d, "CnfgCheckBoxCode")->isChecked());
    QVERIFY(!child<QComboBox>(d, "CnfgCode")->isEnabled());
    QVERIFY(!child<QCheckBox>(d, "CnfgCheckBoxIndent")->isChecked());
    // At the start the indent box is unticked, yet its combo is enabled.
    QVERIFY(child<QComboBox>(d, "CnfgIndent")->isEnabled());
    QCOMPARE(wrap->text(), QStringLiteral("80"));
    // The first "Создать" builds the lines in its own order, with wrap before the error file.
    child<QPushButton>(d, "CnfgButtonCreate")->click();
    shown << text->toPlainText();
    // Unticked and ticked again: the column is gone, so is the wrap line.
    wrapBox->click();
    QVERIFY(!wrap->isEnabled());
    QVERIFY(wrap->text().isEmpty());
    wrapBox->click();
    QVERIFY(wrap->isEnabled());
    // The second "Создать" runs with the column empty, so the wrap line is left out.
    child<QPushButton>(d, "CnfgButtonCreate")->click();
    shown << text->toPlainText();
    // The indent combo follows its box from the first click on.
    child<QCheckBox>(d, "CnfgCheckBoxIndent")->click();
    // Ticked, then unticked: from here on the combo is disabled with its box.
    child<QCheckBox>(d, "CnfgCheckBoxIndent")->click();
    QVERIFY(!child<QComboBox>(d, "CnfgIndent")->isEnabled());
    // The hint of the control under the mouse.
    QEvent enter(QEvent::Enter);
    // The Enter event is sent straight to the button, so no real mouse is needed to show its hint.
    QCoreApplication::sendEvent(save, &enter);
    QCOMPARE(child<QLabel>(d, "CnfgStatusPanel")->text(),
             QStringLiteral("Сохранить конфигурацию в файле Config.tidy"));
    // "По умолчанию" empties the box and keeps "Сохранить" off until "Создать".
    wrap->setText(QStringLiteral("120"));
    child<QPushButton>(d, "CnfgButtonDefault")->click();
    QVERIFY(text->toPlainText().isEmpty());
    QCOMPARE(wrap->text(), QStringLiteral("80"));
    QVERIFY(!save->isEnabled());
    child<QPushButton>(d, "CnfgButtonCreate")->click();
    QVERIFY(save->isEnabled());
    // A hand-typed text replaces the generated one, and that text is what "Сохранить" writes.
    text->setPlainText(QStringLiteral("show-warnings: no\nindent: yes"));
    save->click();
}

} // namespace

class TidyWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void configDialogFirstOpeningAndItsButtons();
    void optionListAppendsOnEveryChangeInLowerCase();
    void runShowsTheWarningAndReloadsTheFile_data();
    void runShowsTheWarningAndReloadsTheFile();
    void doubleClickOnALogLineMovesTheCaret();
    void shellTextInTheCommandBoxIsOnlyArguments_data();
    void shellTextInTheCommandBoxIsOnlyArguments();
    void logAndHelpButtons();
    void stopSignsToggleAndLayer();
    void missingCheckerDisablesTheControls();
    void hangingCheckerIsStoppedAndTheWindowResponds();
};

void TidyWindowTest::configDialogFirstOpeningAndItsButtons()
{
    TidyFixture f;
    const QString path = ProgramFolder() + QStringLiteral("config.tidy");
    // The config file must not exist yet, so the first opening gives the missing-file message.
    QVERIFY(!QFile::exists(path));
    QAction *menu = f.command("Tidy1");
    // Action states are refreshed only by updateActions, so the menu item is checked after it.
    f.w().updateActions();
    QVERIFY(menu->isEnabled());

    const QString errorLine =
        QStringLiteral("error-file:") + ProgramFolder() + QStringLiteral("error.log");
    QStringList shown;
    // The prompter hands the dialog to this callback instead of running it. The returned 0 stands
    // as the dialog's result.
    f.prompter.onDialog = [&](QDialog &d) {
        playFirstConfig(d, shown);
        return 0;
    };
    menu->trigger();
    // A failed QVERIFY inside playFirstConfig returns only from the helper, so the test stops here
    // on its own.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("Scrivlet :: Сообщение об ошибке"));
    QCOMPARE(f.prompter.asked[0].text,
             QStringLiteral("Внимание!\n\nНе найден файл конфигурации Tidy - config.tidy. Файл "
                            "будет создан."));
    // The three snapshots are the default order, the "Создать" order, and "Создать" without the
    // wrap line.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0],
             QStringLiteral("char-encoding: raw\n") + errorLine + QStringLiteral("\nwrap: 80"));
    QCOMPARE(shown[1], QStringLiteral("char-encoding: raw\nwrap: 80\n") + errorLine);
    QCOMPARE(shown[2], QStringLiteral("char-encoding: raw\n") + errorLine);
    // The saved file ends each typed line with "\r\n", as TidyConfigFileBytes writes it.
    QCOMPARE(TestEnvironment::read(path), QByteArray("show-warnings: no\r\nindent: yes\r\n"));

    // The next opening loads the file and says nothing.
    f.prompter.clear();
    f.prompter.onDialog = [&](QDialog &d) {
        shown << child<QPlainTextEdit>(d, "CnfgMemoText")->toPlainText();
        return 0;
    };
    menu->trigger();
    QVERIFY(f.prompter.asked.isEmpty());
    // The saved file is read back with its "\r\n" shown as "\n".
    QCOMPARE(shown.last(), QStringLiteral("show-warnings: no\nindent: yes"));
}

void TidyWindowTest::optionListAppendsOnEveryChangeInLowerCase()
{
    TidyFixture f;
    // An open document with the checker on PATH enables the command box.
    f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), UnclosedPage));
    QVERIFY(f.box()->isEnabled());
    QCOMPARE(f.options()->count(), 35);
    QVERIFY(f.box()->text().isEmpty());
    // A pick, then two typed keys: each change appends.
    f.options()->setCurrentIndex(0);
    QCOMPARE(f.box()->text(), QStringLiteral(" -indent"));
    // Clearing the edit text is also a change, but an empty text appends nothing.
    f.options()->clearEditText();
    QCOMPARE(f.box()->text(), QStringLiteral(" -indent"));
    // The two key clicks give the texts "a" and "ab", and each is appended.
    QTest::keyClicks(f.options()->lineEdit(), QStringLiteral("ab"));
    QCOMPARE(f.box()->text(), QStringLiteral(" -indent -a -ab"));
    // Shown in lower case however it is typed.
    f.box()->clear();
    // Text typed into the box itself is lowered and appends nothing.
    QTest::keyClicks(f.box(), QStringLiteral("-M -Wrap"));
    QCOMPARE(f.box()->text(), QStringLiteral("-m -wrap"));
    // Text set in the list is appended lowered too: "Upper" arrives as " -upper".
    f.options()->setEditText(QStringLiteral("Upper"));
    QCOMPARE(f.box()->text(), QStringLiteral("-m -wrap -upper"));
}

void TidyWindowTest::runShowsTheWarningAndReloadsTheFile_data()
{
    QTest::addColumn<QString>("commandBox");
    QTest::addColumn<bool>("rewrites");
    // An empty box only checks the file. " -modify" also writes the checker's repair back into it.
    QTest::newRow("check only") << QString() << false;
    QTest::newRow("modify") << QStringLiteral(" -modify") << true;
}

void TidyWindowTest::runShowsTheWarningAndReloadsTheFile()
{
    QFETCH(QString, commandBox);
    QFETCH(bool, rewrites);
    TidyFixture f;
    // Blanks and Cyrillic in the name reach the checker whole.
    const QString path =
        f.env.writeDoc(QStringLiteral("Мои Страницы/Страница 1.html"), UnclosedPage);
    QVERIFY(f.docs().openDocument(path));
    // A log of an earlier run is never taken for this one's.
    TestEnvironment::write(ProgramFolder() + QStringLiteral("error.log"), "OLD LOG\n");
    // The pane is hidden: the run shows it.
    f.command("VQuickView")->trigger();
    QVERIFY(!f.command("VQuickView")->isChecked());
    // Unsaved edits are what the checker reads.
    f.current()->memo->setCaretLine(7);
    f.type(QStringLiteral("<i>unsaved</i>\n"));
    QVERIFY(f.current()->memo->isModified());

    QVERIFY(f.run(commandBox));
    QCOMPARE(f.prompter.asked.size(), 1);
    // One message follows the run, with the title of messageTitle(false).
    QCOMPARE(f.prompter.asked[0].title, f.w().messageTitle(false));
    QCOMPARE(f.prompter.asked[0].text,
             QStringLiteral("Утилита Tidy закончила обработку, результат обработки в файле "
                            "error.log Дополнительная информация в разделе справки."));
    QVERIFY(f.command("VQuickView")->isChecked());
    QVERIFY(f.pane()->isVisible());
    // The log gets room enough to read: a third of the editor part at least.
    auto *split = f.w().findChild<QSplitter *>(QStringLiteral("Splitter3"));
    QVERIFY(split);
    // The pane must be at least a third of both parts, with 3 pixels of slack for rounding. With
    // 600 in all, a pane of 199 passes (597 + 3 = 600) and 198 fails.
    QVERIFY2(split->sizes()[1] * 3 + 3 >= split->sizes()[0] + split->sizes()[1],
             qPrintable(QStringLiteral("%1 %2").arg(split->sizes()[0]).arg(split->sizes()[1])));
    QVERIFY2(f.paneText().contains(QStringLiteral("line 8 column 4 - Warning: missing </b>")),
             qPrintable(f.paneText()));
    QVERIFY(!f.paneText().contains(QStringLiteral("OLD LOG")));

    const QByteArray file = TestEnvironment::read(path);
    // The unsaved line is on disk, so the edit was saved before the checker read the file.
    QVERIFY(file.contains("<i>unsaved</i>"));
    // Only the -modify row rewrites the unclosed tag.
    QCOMPARE(file.contains("<b>bold</b>"), rewrites);
    // The editor is reloaded from the file, left unmodified, and writable again.
    QCOMPARE(f.current()->memo->documentText(), QString::fromUtf8(file));
    QVERIFY(!f.current()->memo->isModified());
    QVERIFY(!f.current()->memo->isReadOnly());
    QCOMPARE(f.prompter.unexpected, 0);
}

void TidyWindowTest::doubleClickOnALogLineMovesTheCaret()
{
    TidyFixture f;
    const QString other = f.env.writeDoc(QStringLiteral("other.html"), "<p>x</p>\n");
    const QString path = f.env.writeDoc(QStringLiteral("a.html"), UnclosedPage);
    QVERIFY(f.docs().openDocument(path));
    QVERIFY(f.run(QString()));
    // Another tab is current when the log is clicked: the jump goes to the checked document.
    QVERIFY(f.docs().openDocument(other));
    EditorControl *pane = f.pane();
    int logLine = -1;
    // The log is scanned for the line of the unclosed tag. If several match, the last one is kept.
    for (int i = 0; i < pane->lines(); ++i) {
        if (pane->text(i).startsWith(QStringLiteral("line 7 column 4")))
            logLine = i;
    }
    QVERIFY2(logLine >= 0, qPrintable(f.paneText()));
    // The position is two characters into that line. Scintilla turns it into pixels, and 3 is
    // added to y so the click lands inside the line, not on its top edge.
    const long pos = pane->positionFromLineIndex(logLine, 2);
    const QPoint at(int(pane->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                    int(pane->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) +
                        3);
    // The window must be active for the double click and the focus check to work.
    f.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w()));
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at);
    // The jump switched back to the checked document's tab.
    QCOMPARE(f.current()->fileName, path);
    // Focus arrives through the event loop, so the check is retried.
    QTRY_VERIFY(f.current()->memo->hasFocus());
    QCOMPARE(f.current()->memo->caretLine(), 7);
    QCOMPARE(f.current()->memo->caretColumn(), 4);
    // A line without a place moves nothing.
    f.current()->memo->setCaretLine(1);
    // The second last line of the pane is expected to be a summary line without a place.
    const long info = pane->positionFromLineIndex(pane->lines() - 2, 0);
    QTest::mouseDClick(
        pane->viewport(), Qt::LeftButton, {},
        QPoint(int(pane->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, info)) + 2,
               int(pane->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, info)) + 3));
    QCOMPARE(f.current()->memo->caretLine(), 1);
}

void TidyWindowTest::shellTextInTheCommandBoxIsOnlyArguments_data()
{
    QTest::addColumn<QString>("commandBox");
    QTest::addColumn<QString>("complaint");
    // Each row pairs a box text with what the checker says about it. "-rf" is read as options, so
    // it complains "unknown option: r", and "$(touch" is read as a file name.
    QTest::newRow("rm") << QStringLiteral("; rm -rf ~") << QStringLiteral("unknown option: r");
    QTest::newRow("substitution") << QStringLiteral("$(touch x) `touch y`")
                                  << QStringLiteral("\"$(touch\" is not a file");
}

void TidyWindowTest::shellTextInTheCommandBoxIsOnlyArguments()
{
    QFETCH(QString, commandBox);
    QFETCH(QString, complaint);
    TidyFixture f;
    // The file in the home folder survives only if no shell ran "rm -rf ~".
    const QString canary = QDir::homePath() + QStringLiteral("/canary.txt");
    TestEnvironment::write(canary, "alive");
    const QString path = f.env.writeDoc(QStringLiteral("a.html"), UnclosedPage);
    QVERIFY(f.docs().openDocument(path));
    QVERIFY(f.run(commandBox));
    QVERIFY(QFile::exists(canary));
    // A shell running the touch commands would have created x or y in one of these folders.
    for (const QString &folder : {ProgramFolder(), f.env.docs(), QDir::currentPath()}) {
        QVERIFY(!QFile::exists(folder + QStringLiteral("/x")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/y")));
    }
    // What the checker said about the strange arguments is shown with its log.
    QVERIFY2(f.paneText().contains(complaint), qPrintable(f.paneText()));
    QVERIFY(f.paneText().contains(QStringLiteral("missing </b>")));
    // Without -m the strange arguments leave the document unchanged.
    QCOMPARE(TestEnvironment::read(path), UnclosedPage);
}

void TidyWindowTest::logAndHelpButtons()
{
    TidyFixture f;
    // With no log, ToolButton23 shows a message instead of the log.
    QFile::remove(ProgramFolder() + QStringLiteral("error.log"));
    f.command("ToolButton23")->trigger();
    QCOMPARE(f.prompter.texts(),
             QStringList{QStringLiteral("Не найден файл error.log, файл создается автоматически "
                                        "при проверки документа утилитой Tidy.")});
    // This message uses the title of messageTitle(true).
    QCOMPARE(f.prompter.asked[0].title, f.w().messageTitle(true));
    // The log in code page 866 reads as Russian.
    TestEnvironment::write(ProgramFolder() + QStringLiteral("error.log"),
                           "line 2 column 1 - \x8e\xe8\xa8\xa1\xaa\xa0\r\n");
    f.command("ToolButton23")->trigger();
    QCOMPARE(f.paneText(), QStringLiteral("line 2 column 1 - Ошибка\n"));
    // ToolButton27 empties the pane.
    f.command("ToolButton27")->trigger();
    QCOMPARE(f.paneText(), QString());

    f.prompter.clear();
    // Without Help/CommandTidy.txt in the program folder, the help button only shows a message.
    f.command("ToolButton33")->trigger();
    QCOMPARE(f.prompter.texts(),
             QStringList{QStringLiteral("Не найден CommandTidy.txt ,за справкой о командах Tidy "
                                        "обратитесь в файл помощи.")});
    // The built help file is copied into the program folder, where the button looks for it.
    QDir().mkpath(ProgramFolder() + QStringLiteral("Help"));
    QVERIFY(QFile::copy(QStringLiteral(SCRIVLET_BIN_DIR "/Help/CommandTidy.txt"),
                        ProgramFolder() + QStringLiteral("Help/CommandTidy.txt")));
    f.command("ToolButton33")->trigger();
    QVERIFY(f.paneText().contains(QStringLiteral("-modify, -m")));
    QVERIFY(f.paneText().contains(QStringLiteral("записать исправленный текст")));
}

void TidyWindowTest::stopSignsToggleAndLayer()
{
    TidyFixture f;
    using Sign = StopSignMarks::Sign;
    StopSignMarks &marks = f.tidy().marks();
    f.pane()->setDocumentText(QStringLiteral("one\ntwo\nthree\n"));
    f.pane()->setCaretLine(2);
    const QColor red(255, 0, 0);
    const QColor white(255, 255, 255);
    // The white sign's colours are a blue background with black text.
    const QColor blue(159, 191, 239);
    const QColor black(0, 0, 0);

    f.command("ToolButton28")->trigger();
    QVERIFY(marks.has(2, Sign::Red));
    QCOMPARE(marks.background(2), red);
    QCOMPARE(marks.textColour(2), white);
    QVERIFY(f.pane()->marginWidth(2) > 0);
    // Red twice: unmarked, the pane's own colours.
    f.command("ToolButton28")->trigger();
    QVERIFY(!marks.has(2, Sign::Red));
    QVERIFY(!marks.background(2).isValid());
    QVERIFY(!marks.textColour(2).isValid());
    QCOMPARE(f.pane()->marginWidth(2), 0);
    // Red then white: both signs, the colours of the last.
    f.command("ToolButton28")->trigger();
    f.command("ToolButton30")->trigger();
    QVERIFY(marks.has(2, Sign::Red));
    QVERIFY(marks.has(2, Sign::White));
    QCOMPARE(marks.background(2), blue);
    QCOMPARE(marks.textColour(2), black);
    // Only the caret line is marked.
    QVERIFY(!marks.has(1, Sign::Red) && !marks.has(3, Sign::White));
    // A new text in the pane starts clean.
    f.pane()->setDocumentText(QStringLiteral("a\nb\n"));
    QVERIFY(!marks.has(1, Sign::Red) && !marks.has(2, Sign::White));
    QCOMPARE(f.pane()->marginWidth(2), 0);
}

void TidyWindowTest::missingCheckerDisablesTheControls()
{
    QTemporaryDir empty;
    // PATH points at an empty folder before the window is built, so no checker is found.
    ScopedPath path(QFile::encodeName(empty.path()));
    TidyFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), UnclosedPage)));
    f.w().updateActions();
    QVERIFY(!f.box()->isEnabled());
    QVERIFY(!f.options()->isEnabled());
    QVERIFY(!f.command("Tidy1")->isEnabled());
    // The log, help and sign buttons do not need the checker and stay enabled.
    for (const char *id :
         {"ToolButton23", "ToolButton33", "ToolButton27", "ToolButton28", "ToolButton30"})
        QVERIFY2(f.command(id)->isEnabled(), id);
    // The menu looks again each time it opens; the tool bar keeps what it found at start.
    QVERIFY(QFile::copy(QStringLiteral("/usr/bin/tidy"), ProgramFolder() + QStringLiteral("tidy")));
    emit f.w().menu(QStringLiteral("MOptions"))->aboutToShow();
    QVERIFY(f.command("Tidy1")->isEnabled());
    QVERIFY(!f.box()->isEnabled());
    // Once removed, the next opening of the menu disables the item again.
    QFile::remove(ProgramFolder() + QStringLiteral("tidy"));
    emit f.w().menu(QStringLiteral("MOptions"))->aboutToShow();
    QVERIFY(!f.command("Tidy1")->isEnabled());
}

void TidyWindowTest::hangingCheckerIsStoppedAndTheWindowResponds()
{
    QTemporaryDir bin;
    const QString script = bin.path() + QStringLiteral("/tidy");
    TestEnvironment::write(script, "#!/bin/sh\nexec /bin/sleep 60\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedPath path(QFile::encodeName(bin.path()));
    TidyFixture f;
    // The limit of 1.5 seconds ends the run long before the 60 second sleep.
    f.tidy().setTimeLimit(1500);
    const QString other = f.env.writeDoc(QStringLiteral("other.html"), "<p>x</p>\n");
    const QString checked = f.env.writeDoc(QStringLiteral("a.html"), UnclosedPage);
    QVERIFY(f.docs().openDocument(other));
    QVERIFY(f.docs().openDocument(checked));
    // The entry is kept because another tab becomes current during the run.
    EditorEntry *checkedEntry = f.current();

    QSignalSpy done(&f.tidy(), &TidyController::runFinished);
    QElapsedTimer clock;
    clock.start();
    f.box()->setText(QStringLiteral("-m"));
    // The run is started by hand, not through run(), because the test checks the state while it
    // runs.
    f.box()->findChild<QAction *>(QStringLiteral("ComboEditTidyButton"))->trigger();
    QVERIFY(f.tidy().isRunning());
    QAction *cancel = f.w().findChild<QAction *>(QStringLiteral("TidyCancel"));
    QVERIFY(cancel->isEnabled());
    // Status panel 3 reports the running check.
    QVERIFY(f.w().statusPanelText(3).contains(QStringLiteral("Tidy проверяет")));
    // The other tab takes typing while the checker works; the checked one waits.
    QVERIFY(f.tabs().selectEntry(f.tabs().entryAt(0)));
    f.type(QStringLiteral("typed "));
    QVERIFY(f.current()->memo->documentText().startsWith(QStringLiteral("typed ")));
    // The checked document is read-only while the checker works on it.
    QVERIFY(checkedEntry->memo->isReadOnly());

    QVERIFY(done.wait(20000));
    // Finishing well under 15 seconds shows the time limit stopped the run, not the script's end.
    QVERIFY(clock.elapsed() < 15000);
    QVERIFY(!f.tidy().isRunning());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QVERIFY2(f.prompter.asked[0].text.contains(QStringLiteral("остановлена")),
             qPrintable(f.prompter.asked[0].text));
    // After the stop the checked document is writable again and the cancel action is off.
    QVERIFY(!checkedEntry->memo->isReadOnly());
    QVERIFY(!cancel->isEnabled());

    // Esc ends a run at once, without a message.
    f.prompter.clear();
    QVERIFY(f.tabs().selectEntry(checkedEntry));
    // With a 60 second limit, only Esc can end this run within the 5 seconds checked below.
    f.tidy().setTimeLimit(60000);
    f.box()->findChild<QAction *>(QStringLiteral("ComboEditTidyButton"))->trigger();
    QVERIFY(f.tidy().isRunning());
    clock.restart();
    f.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w()));
    // Esc goes to the checked editor while the run is going.
    QTest::keyClick(f.current()->memo, Qt::Key_Escape);
    QVERIFY(done.wait(10000));
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(f.prompter.asked.isEmpty());
    // Esc ends the run with no message, only this status text.
    QCOMPARE(f.w().statusPanelText(3), QStringLiteral("Проверка Tidy прервана"));
}

QTEST_MAIN(TidyWindowTest)
#include "TidyWindowTest.moc"
