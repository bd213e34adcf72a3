// The document lifecycle driven through the real main window with scripted answers.
#include "support/WindowFixture.h"

#include "shell/AppSettings.h"

#include "documents/FilePane.h"
#include "platform/FileAge.h"
#include "platform/FileRead.h"
#include "platform/NativePath.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using scrivlet::EditorEntry;
using scrivlet::FileAge;
using scrivlet::Prompter;

// Each test slot builds its own WindowFixture. Its scripted prompter takes answers from a queue
// and records every question in asked, so a test can state both what it answers and how many
// questions it expects.
class DocumentWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void newTabGoesRightAfterTheSelectedOne();
    void closingSelectsTheLeftNeighbour();
    void switchingAndMovingTabsWrapAround();
    void shiftClickMovesTheSelectedTab();
    void ampersandAndSameFileByOtherNames();
    void bakCopiesAreMadeBesideTheFile();
    void closeWithNoRestoresTheFileAsOpened();
    void noToAllRestoresTheOthersSilently();
    void cancelInTheRetryQuestionStopsTheExit();
    void recentFilesKeepFifteen();
    void fileChangedOnDiskIsOfferedOnce();
    void reopeningAChangedFileKeepsUnsavedEdits();
    void filesComeBackByteIdentical_data();
    void filesComeBackByteIdentical();
    void editingOneCharacterChangesOnlyItsBytes();
    void cp1251DocumentAsksOnceAboutForeignCharacters();
    void badInputGetsItsMessageAndNoStrayTab();
    void saveIntoReadOnlyFolderKeepsTheOldFile();
    void saveAsAddsTheDefaultExtensionAndAsksAboutTheOldFile();
    void newDocumentStartsFromTheTemplate();
    void documentCommandsFollowTheDocuments();
    void filePaneOpensAndPreviewsFiles();
    void restoreKeepsLinksAndOptionallyTheBakCopy();
    void openDialogOpensFromLastToFirst();
    void newDocumentNeverReplacesAnOpenPage();
    void handOverWaitsUntilTheQuestionIsAnswered();
    void nameThatIsNotUtf8OpensAndSaves();
    void fileSwappedAfterOpeningIsNotWrittenThrough();
    void temporarySaveInTheBakCopysClockTickStillCounts();
};

void DocumentWindowTest::newTabGoesRightAfterTheSelectedOne()
{
    WindowFixture f;
    const QString a = f.env.writeDoc("a.html", "a");
    const QString b = f.env.writeDoc("b.html", "b");
    const QString c = f.env.writeDoc("c.html", "c");
    QVERIFY(f.docs().openDocument(a));
    QVERIFY(f.docs().openDocument(b));
    // Tabs are [a b] and selectFileNumber counts from 1, so this selects a at index 0.
    f.tabs().selectFileNumber(1);
    QCOMPARE(f.current()->fileName, a);
    // c opens right after the selected a and becomes the selected tab at index 1, pushing b to the
    // end; nothing is asked.
    QVERIFY(f.docs().openDocument(c));
    QCOMPARE(f.captions(), QStringList({"a.html", "c.html", "b.html"}));
    QCOMPARE(f.tabs().selectedIndex(), 1);
    QCOMPARE(f.prompter.asked.size(), 0);
}

void DocumentWindowTest::closingSelectsTheLeftNeighbour()
{
    WindowFixture f;
    for (const char *n : {"a.html", "b.html", "c.html"})
        QVERIFY(f.docs().openDocument(f.env.writeDoc(n, n)));
    // [a b c], c selected: closing it selects b.
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(QFileInfo(f.current()->fileName).fileName(), QString("b.html"));
    // Closing the first tab selects the new first one.
    f.tabs().selectFileNumber(1);
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(f.captions(), QStringList({"b.html"}));
    QCOMPARE(QFileInfo(f.current()->fileName).fileName(), QString("b.html"));
    // With one tab left FClose stays enabled. After the last close the commands turn off, and the
    // caret panel and the title fall back to their empty forms.
    QVERIFY(f.command("FClose")->isEnabled());
    QVERIFY(f.docs().closeDocument());
    QVERIFY(!f.current());
    QVERIFY(!f.command("FClose")->isEnabled());
    QVERIFY(!f.command("ToolButton26")->isEnabled());
    QCOMPARE(f.w().statusPanelText(0), QString());
    QCOMPARE(f.w().windowTitle(), QString("Scrivlet"));
}

void DocumentWindowTest::switchingAndMovingTabsWrapAround()
{
    WindowFixture f;
    for (const char *n : {"a.html", "b.html", "c.html"})
        QVERIFY(f.docs().openDocument(f.env.writeDoc(n, n)));
    // Selects a at index 0, so CSPrev has to wrap round to the last index.
    f.tabs().selectFileNumber(1);
    // "Стать на файле" / "Следующий" goes left, wrapping from the first to the last.
    f.command("CSPrev")->trigger();
    QCOMPARE(f.tabs().selectedIndex(), 2);
    f.command("CSNext")->trigger();
    QCOMPARE(f.tabs().selectedIndex(), 0);
    // "Переключение файлов" moves the tab itself and keeps it selected.
    f.command("CMFilePrev")->trigger();
    QCOMPARE(f.captions(), QStringList({"b.html", "c.html", "a.html"}));
    QCOMPARE(f.tabs().selectedIndex(), 2);
    QCOMPARE(QFileInfo(f.current()->fileName).fileName(), QString("a.html"));
    // From the end, the tab wraps back to the front, restoring [a b c].
    f.command("CMFileNext")->trigger();
    QCOMPARE(f.captions(), QStringList({"a.html", "b.html", "c.html"}));
    // A number beyond the tabs does nothing.
    f.command("CS9")->trigger();
    QCOMPARE(f.tabs().selectedIndex(), 0);
    // With three tabs CS9 is disabled, while CS3 names an existing tab and stays enabled.
    QVERIFY(!f.command("CS9")->isEnabled());
    QVERIFY(f.command("CS3")->isEnabled());
}

void DocumentWindowTest::shiftClickMovesTheSelectedTab()
{
    WindowFixture f;
    for (const char *n : {"a.html", "b.html", "c.html"})
        QVERIFY(f.docs().openDocument(f.env.writeDoc(n, n)));
    f.tabs().selectFileNumber(1);
    EditorEntry *shown = f.current();
    auto *bar = f.tabs().tabBar();
    // With a selected at index 0, Shift+click on c's tab moves a to index 2 instead of selecting
    // c: [a b c] becomes [b c a].
    QTest::mouseClick(bar, Qt::LeftButton, Qt::ShiftModifier, bar->tabRect(2).center());
    QCOMPARE(f.captions(), QStringList({"b.html", "c.html", "a.html"}));
    QCOMPARE(f.current(), shown);
    QCOMPARE(f.tabs().selectedIndex(), 2);
    // A plain click selects; the right button does nothing.
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    QCOMPARE(f.tabs().selectedIndex(), 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(QFileInfo(f.current()->fileName).fileName(), QString("b.html"));
    // Only the selected tab's editor is visible, and the editor that was shown before is hidden.
    QVERIFY(f.current()->memo->isVisible());
    QVERIFY(!shown->memo->isVisible());
}

void DocumentWindowTest::ampersandAndSameFileByOtherNames()
{
    WindowFixture f;
    const QString amp = f.env.writeDoc("R&D.html", "x");
    QVERIFY(f.docs().openDocument(amp));
    // The caption doubles the ampersand, while the tooltip keeps the real path.
    QCOMPARE(f.captions(), QStringList({"R&&D.html"}));
    QCOMPARE(f.tabs().tabBar()->tabToolTip(0), amp);

    // Other letter case, a symlink and "dir/../" all reach the tab that is already there.
    const QString page = f.env.writeDoc("site/Index.HTML", "<p>");
    QVERIFY(f.docs().openDocument(f.env.docs() + "/site/index.html"));
    // The file was written as Index.HTML but opened as index.html; the entry keeps the spelling
    // found on disk, and no third tab appears.
    QCOMPARE(f.current()->fileName, page);
    QCOMPARE(f.tabs().count(), 2);
    QVERIFY(QFile::link(page, f.env.docs() + "/link.html"));
    f.tabs().selectFileNumber(1);
    // openDocument returns false when it only brings back a tab already open; selecting the first
    // tab beforehand shows that the page's tab is selected again.
    QVERIFY(!f.docs().openDocument(f.env.docs() + "/link.html"));
    QVERIFY(!f.docs().openDocument(f.env.docs() + "/site/../site/INDEX.html"));
    QCOMPARE(f.tabs().count(), 2);
    QCOMPARE(f.current()->fileName, page);
}

void DocumentWindowTest::bakCopiesAreMadeBesideTheFile()
{
    WindowFixture f;
    const QString index = f.env.writeDoc("index.html", "<html>");
    const QString readme = f.env.writeDoc("readme", "text");
    f.env.writeDoc("taken/index.html", "<p>");
    f.env.writeDoc("taken/index.~html", "someone else's");
    QVERIFY(f.docs().openDocument(index));
    // The bak copy lies beside the file, holding the same bytes with the same age.
    QCOMPARE(f.current()->bakFileName, f.env.docs() + "/index.~html");
    QCOMPARE(TestEnvironment::read(f.current()->bakFileName), QByteArray("<html>"));
    QCOMPARE(FileAge(f.current()->bakFileName), FileAge(index));
    QVERIFY(f.docs().openDocument(readme));
    QCOMPARE(f.current()->bakFileName, f.env.docs() + "/readme.~");
    // taken/index.~html already belongs to another file, so this bak steps aside to index_.~html
    // and the other file keeps its content.
    QVERIFY(f.docs().openDocument(f.env.docs() + "/taken/index.html"));
    QCOMPARE(f.current()->bakFileName, f.env.docs() + "/taken/index_.~html");
    QCOMPARE(TestEnvironment::read(f.env.docs() + "/taken/index.~html"),
             QByteArray("someone else's"));

    // A real save renews the bak copy; closing unchanged removes it ("DelBakFiles" is on).
    f.tabs().selectFileNumber(1);
    f.type("<!-- x -->");
    QVERIFY(f.docs().saveDocument());
    QCOMPARE(TestEnvironment::read(f.env.docs() + "/index.~html"), QByteArray("<!-- x --><html>"));
    QVERIFY(f.docs().closeDocument());
    QVERIFY(!QFile::exists(f.env.docs() + "/index.~html"));
    // Opening, saving and closing an unchanged document asked nothing.
    QCOMPARE(f.prompter.asked.size(), 0);
}

void DocumentWindowTest::closeWithNoRestoresTheFileAsOpened()
{
    WindowFixture f;
    const QByteArray original = "<p>Привет</p>\r\n<p>мир</p>\r\n";
    const QString page = f.env.writeDoc("page.html", original);
    QVERIFY(f.docs().openDocument(page));
    f.type("<b>правка</b>");
    // The temporary save writes the edit to the file, clears the modified flag and disables FSave,
    // yet closing still asks, because the file differs from what was opened.
    f.command("FSave")->trigger(); // temporary save: the file holds the edit
    QVERIFY(TestEnvironment::read(page).startsWith("<b>"));
    QVERIFY(!f.current()->memo->isModified());
    QVERIFY(!f.command("FSave")->isEnabled());

    f.prompter.answers << Prompter::No;
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(f.prompter.texts(),
             QStringList({"Файл \"" + page + "\" изменен.\nСохранить изменения?"}));
    // No writes the bytes kept in the bak copy back to the file and removes the bak copy, leaving
    // only page.html in the folder.
    QCOMPARE(TestEnvironment::read(page), original);
    QVERIFY(!QFile::exists(f.env.docs() + "/page.~html"));
    QCOMPARE(QDir(f.env.docs()).entryList(QDir::Files), QStringList({"page.html"}));
}

void DocumentWindowTest::noToAllRestoresTheOthersSilently()
{
    WindowFixture f;
    QStringList pages;
    for (const char *n : {"a.html", "b.html", "c.html"}) {
        pages << f.env.writeDoc(n, QByteArray("orig ") + n);
        QVERIFY(f.docs().openDocument(pages.last()));
        f.type("edit ");
    }
    // After the save-all only c gets a further edit.
    QVERIFY(f.docs().saveAllDocuments());
    f.type("more ");
    f.prompter.answers << Prompter::NoToAll;
    QVERIFY(f.close());
    // Only c is asked about, with the in-memory wording. NoToAll then restores a and b from their
    // bak copies without asking, and no bak file is left behind.
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].buttons & Prompter::NoToAll);
    QCOMPARE(f.prompter.asked[0].text,
             "Файл \"" + pages[2] + "\" изменен в памяти.\nСохранить изменения?");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(TestEnvironment::read(pages[i]),
                 QByteArray("orig ") + QFileInfo(pages[i]).fileName().toUtf8());
    QCOMPARE(QDir(f.env.docs()).entryList(QDir::Files).size(), 3);
}

void DocumentWindowTest::cancelInTheRetryQuestionStopsTheExit()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("locked/page.html", "old");
    QVERIFY(f.docs().openDocument(page));
    f.type("new ");
    const QString folder = f.env.docs() + "/locked";
    // The folder loses its write permission and the file becomes read-only; inside the scope Yes
    // tries to save and fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(page, QFile::ReadOwner);
    {
        ScopedFilePermissions asUser;
        f.prompter.answers << Prompter::Yes << Prompter::Cancel;
        QVERIFY(!f.w().close());
    }
    // Permissions are put back before the checks, so a failing comparison does not leave the
    // folder locked.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(f.prompter.asked.size(), 2);
    QCOMPARE(f.prompter.asked[1].text,
             "Файл \"" + page +
                 "\" не может быть сохранен сейчас.\n(Доступ запрещён)\nХотите повторить?");
    // The retry question offers Cancel, and answering it keeps the window open with the document
    // still modified and the file untouched.
    QVERIFY(f.prompter.asked[1].buttons & Prompter::Cancel);
    QVERIFY(f.w().isVisible());
    QCOMPARE(f.tabs().count(), 1);
    QVERIFY(f.current()->memo->isModified());
    QCOMPARE(TestEnvironment::read(page), QByteArray("old"));
    // The last-file record was written before the question.
    QCOMPARE(f.env.rawSettings().value("LastActiveFileName").toString(), page);
}

void DocumentWindowTest::recentFilesKeepFifteen()
{
    WindowFixture f;
    QStringList names;
    // Sixteen opens into a list of 15: the newest, f15, is first and f0 has dropped out.
    for (int i = 0; i < 16; ++i) {
        names << f.env.writeDoc(QString("f%1.html").arg(i), "x");
        QVERIFY(f.docs().openDocument(names.last()));
    }
    const QStringList recent = f.docs().recentFiles().names();
    QCOMPARE(recent.size(), 15);
    QCOMPARE(recent.first(), names[15]);
    QVERIFY(!recent.contains(names[0]));
    // Re-opening a listed file moves it to the top without a duplicate.
    f.tabs().selectFileNumber(1);
    // names[5] is already open, so this only selects its tab. The close then shuts that tab, and
    // the next open is a real one.
    QVERIFY(!f.docs().openDocument(names[5]));
    QVERIFY(f.docs().closeDocument());
    QVERIFY(f.docs().openDocument(names[5]));
    QCOMPARE(f.docs().recentFiles().names().first(), names[5]);
    QCOMPARE(f.docs().recentFiles().names().count(names[5]), 1);

    // The menu shows "&0 " ... "&E " captions and survives a restart.
    QMenu *file = f.w().menuBar()->findChild<QMenu *>("MFile");
    // The reopen menu is filled only when the file menu is about to show, so the signal is emitted
    // by hand.
    emit file->aboutToShow();
    QMenu *reopen = f.w().menuBar()->findChild<QMenu *>("FReOpen");
    QCOMPARE(reopen->actions().size(), 15);
    QCOMPARE(reopen->actions()[0]->text(), "&0 " + names[5]);
    QVERIFY(reopen->actions()[14]->text().startsWith("&E "));
    f.prompter.answers << Prompter::No;
    QVERIFY(f.docs().closeAllDocuments());
    QVERIFY(f.close());
    // After a restart the list comes back from the settings with f5 still first.
    f.open();
    QCOMPARE(f.docs().recentFiles().names().first(), names[5]);
    QCOMPARE(f.docs().recentFiles().names().size(), 15);
}

void DocumentWindowTest::fileChangedOnDiskIsOfferedOnce()
{
    WindowFixture f;
    const QString a = f.env.writeDoc("a.html", "one");
    const QString b = f.env.writeDoc("b.html", "two");
    QVERIFY(f.docs().openDocument(a));
    QVERIFY(f.docs().openDocument(b));
    TestEnvironment::write(a, "changed");
    // shiftAge makes the file's age differ from the one recorded at opening, so the rewrite is
    // seen as a change.
    TestEnvironment::shiftAge(a, 10);
    f.prompter.answers << Prompter::No;
    f.docs().checkFilesChangedOnDisk();
    QCOMPARE(f.prompter.texts(),
             QStringList({"Файл \"" + a + "\" был изменен. Перезагрузить его?"}));
    // A second check after No does not ask again about the same change.
    f.docs().checkFilesChangedOnDisk();
    QCOMPARE(f.prompter.asked.size(), 1);

    // A further change is offered again; Yes reloads it.
    TestEnvironment::write(a, "changed again");
    TestEnvironment::shiftAge(a, 20);
    f.prompter.answers << Prompter::Yes;
    f.docs().checkFilesChangedOnDisk();
    QCOMPARE(f.prompter.asked.size(), 2);
    // Yes reloads the file into the first tab.
    QCOMPARE(f.tabs().entryAt(0)->memo->documentText(), QString("changed again"));
    // A deleted file is noticed silently.
    QFile::remove(b);
    f.docs().checkFilesChangedOnDisk();
    QCOMPARE(f.prompter.asked.size(), 2);
    QCOMPARE(f.prompter.unexpected, 0);
}

void DocumentWindowTest::reopeningAChangedFileKeepsUnsavedEdits()
{
    WindowFixture f;
    const QString a = f.env.writeDoc("a.html", "one");
    QVERIFY(f.docs().openDocument(a));
    // Unchanged and unedited: opening again only selects the tab.
    QVERIFY(!f.docs().openDocument(a));
    // Changed on disk, no edits: reloaded without a question.
    TestEnvironment::write(a, "two");
    TestEnvironment::shiftAge(a, 10);
    QVERIFY(f.docs().openDocument(a));
    QCOMPARE(f.current()->memo->documentText(), QString("two"));
    QCOMPARE(f.prompter.asked.size(), 0);
    // Changed on disk with edits: asked, and No keeps the edits.
    f.type("mine ");
    TestEnvironment::write(a, "three");
    TestEnvironment::shiftAge(a, 20);
    f.prompter.answers << Prompter::No;
    // With edits, No keeps them: openDocument returns false, and the text is the typed "mine " in
    // front of the earlier reload, "two".
    QVERIFY(!f.docs().openDocument(a));
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.current()->memo->documentText(), QString("mine two"));
    QCOMPARE(f.tabs().count(), 1);
}

void DocumentWindowTest::filesComeBackByteIdentical_data()
{
    // Rows cover all byte values, a byte-order mark, every line-break style, NUL bytes and an
    // empty file; each must come back unchanged after an open and a save with no edits.
    QTest::addColumn<QByteArray>("bytes");
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    QTest::newRow("all 256 byte values") << all;
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF<p>Привет, мир</p>\r\n");
    QTest::newRow("utf-8 cyrillic") << QByteArray("<p>Съешь же ещё этих мягких булок</p>\n");
    QTest::newRow("cp1251 with crlf") << QByteArray("<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>\r\n\r\n");
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\nc\rd");
    QTest::newRow("binary with nul") << QByteArray("\x00\x01PNG\r\n\x1a\n\x00\xff\xfe", 13);
    QTest::newRow("empty") << QByteArray();
}

void DocumentWindowTest::filesComeBackByteIdentical()
{
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    const QString page = f.env.writeDoc("round.html", bytes);
    QVERIFY(f.docs().openDocument(page));
    // saveDocument writes even without edits, and the written bytes must equal the read ones
    // exactly, with no question asked.
    QVERIFY(f.docs().saveDocument());
    QCOMPARE(TestEnvironment::read(page), bytes);
    QCOMPARE(f.prompter.asked.size(), 0);
}

void DocumentWindowTest::editingOneCharacterChangesOnlyItsBytes()
{
    struct Case
    {
        QByteArray before;
        QByteArray after;
    };
    // The "Ж" is replaced by "Щ" in each encoding, and nothing else moves.
    const Case cases[] = {
        {"\xEF\xBB\xBFx\r\n\xd0\x96y\r\n", "\xEF\xBB\xBFx\r\n\xd0\xa9y\r\n"},
        {"x\n\xd0\x96y", "x\n\xd0\xa9y"},
        {"x\r\n\xc6y\x98\r\n", "x\r\n\xd9y\x98\r\n"},
    };
    for (const Case &c : cases) {
        // A fresh fixture for each case, so every case writes one.txt into its own folder.
        WindowFixture f;
        const QString page = f.env.writeDoc("one.txt", c.before);
        QVERIFY(f.docs().openDocument(page));
        const QString text = f.current()->memo->documentText();
        // The letter is found by its character code in the decoded text and selected, so typing
        // replaces exactly that character.
        const int at = text.indexOf(QChar(0x0416));
        QVERIFY(at >= 0);
        f.current()->memo->setSelectionRange(at, at + 1);
        f.type(QString(QChar(0x0429)));
        QVERIFY(f.docs().saveDocument());
        QCOMPARE(TestEnvironment::read(page), c.after);
    }
}

void DocumentWindowTest::cp1251DocumentAsksOnceAboutForeignCharacters()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("old.html", "<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>");
    QVERIFY(f.docs().openDocument(page));
    QCOMPARE(f.current()->encoding, scrivlet::TextEncoding::Windows1251);
    // The caret sits at offset 3, just after "<p>", so the arrow goes in before the page's
    // letters.
    f.current()->memo->setSelectionRange(3, 3);
    f.type(QString::fromUtf8("→"));
    f.prompter.answers << Prompter::No; // write references
    f.command("FSave")->trigger();
    // The arrow does not exist in the document's encoding; No writes it as the numeric reference
    // &#8594;.
    QCOMPARE(TestEnvironment::read(page), QByteArray("<p>&#8594;\xcf\xf0\xe8\xe2\xe5\xf2</p>"));
    f.type(QString::fromUtf8("€✓"));
    QVERIFY(f.docs().saveAllDocuments(scrivlet::DocumentController::SaveAllMode::Timer));
    // The answer is kept for the document. The euro sign, which the encoding has, goes in as one
    // byte, and the check mark becomes &#10003; without a second question.
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(TestEnvironment::read(page),
             QByteArray("<p>&#8594;\x88&#10003;\xcf\xf0\xe8\xe2\xe5\xf2</p>"));

    // Yes turns the document into UTF-8 instead.
    WindowFixture g;
    const QString other = g.env.writeDoc("old.html", "\xcf\xf0\xe8");
    QVERIFY(g.docs().openDocument(other));
    g.type(QString::fromUtf8("✓"));
    g.prompter.answers << Prompter::Yes;
    QVERIFY(g.docs().saveDocument());
    // Yes converts the whole document, so the old letters come out as UTF-8 after the typed check
    // mark.
    QCOMPARE(TestEnvironment::read(other), QString::fromUtf8("✓При").toUtf8());
}

void DocumentWindowTest::badInputGetsItsMessageAndNoStrayTab()
{
    WindowFixture f;
    const QString missing = f.env.docs() + "/missing.html";
    const QString locked = f.env.writeDoc("locked.html", "secret");
    const QString fifo = f.env.docs() + "/pipe.html";
    // A FIFO and /dev/zero are not regular files; opening either must fail at once instead of
    // blocking or reading without end.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // The file loses all permissions, so reading it is refused.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    {
        ScopedFilePermissions asUser;
        QVERIFY(!f.docs().openDocument(missing));
        QVERIFY(!f.docs().openDocument(f.env.docs()));
        QVERIFY(!f.docs().openDocument(locked));
        // Neither blocks the window nor reads for ever.
        QVERIFY(!f.docs().openDocument(fifo));
        QVERIFY(!f.docs().openDocument("/dev/zero"));
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(f.tabs().count(), 0);
    // Five failed opens give five messages, in order: not found, a folder, access refused, and two
    // files that are not regular.
    QCOMPARE(f.prompter.texts(),
             QStringList({"Файл \"" + missing + "\" не найден.",
                          "\"" + f.env.docs() + "\" — это папка, а не файл.",
                          "Файл \"" + locked + "\" не может быть открыт.\nДоступ запрещён",
                          "«" + fifo + "» — это не обычный файл.",
                          "«/dev/zero» — это не обычный файл."}));
    QVERIFY(f.docs().recentFiles().isEmpty());
    for (const auto &a : f.prompter.asked)
        QCOMPARE(a.icon, Prompter::Icon::Error);
    QCOMPARE(f.prompter.asked[0].title, QString("Scrivlet v.1.7 :: Сообщение об ошибке"));
    // Nothing of the failed opens reached the recent list or left a bak copy.
    QVERIFY(f.docs().recentFiles().isEmpty());
    // Only locked.html is in the folder: no bak copy was made for any failed open.
    QCOMPARE(QDir(f.env.docs()).entryList(QDir::Files), QStringList({"locked.html"}));

    // A read error on an already open file keeps its tab and its text.
    const QString open = f.env.writeDoc("open.html", "kept");
    QVERIFY(f.docs().openDocument(open));
    // The age is shifted so the second open tries to reload, and the removed permissions make that
    // reload fail.
    TestEnvironment::shiftAge(open, 10);
    QFile::setPermissions(open, QFileDevice::Permissions());
    {
        ScopedFilePermissions asUser;
        QVERIFY(!f.docs().openDocument(open));
    }
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(f.tabs().count(), 1);
    QCOMPARE(f.current()->memo->documentText(), QString("kept"));
}

void DocumentWindowTest::saveIntoReadOnlyFolderKeepsTheOldFile()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("ro/page.html", "old text");
    QVERIFY(f.docs().openDocument(page));
    const QString bak = f.current()->bakFileName;
    f.type("new ");
    const QString folder = f.env.docs() + "/ro";
    // The folder loses its write permission and the page becomes read-only before either save is
    // tried.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(page, QFile::ReadOwner);
    bool saved = true;
    {
        ScopedFilePermissions asUser;
        saved = f.docs().saveDocument();
        // The timer-driven save reports in the status bar, not in a box.
        QVERIFY(!f.docs().saveAllDocuments(scrivlet::DocumentController::SaveAllMode::Timer));
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner);
    // Both saves failed, but only the Ctrl+S save showed a box; the timer save left its message,
    // naming the page, in status panel 3.
    QVERIFY(!saved);
    QCOMPARE(TestEnvironment::read(page), QByteArray("old text"));
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.startsWith("Файл \"" + page + "\" не может быть сохранен."));
    QVERIFY(f.w().statusPanelText(3).contains(page));
    QVERIFY(f.current()->memo->isModified());
    // The edits stay modified, and the bak copy keeps its name and the old text.
    QCOMPARE(f.current()->bakFileName, bak);
    QCOMPARE(TestEnvironment::read(bak), QByteArray("old text"));
}

void DocumentWindowTest::saveAsAddsTheDefaultExtensionAndAsksAboutTheOldFile()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("page.html", "v1");
    f.env.writeDoc("copy.html", "occupied");
    QVERIFY(f.docs().openDocument(page));
    f.type("v2 ");
    // The chosen name exists: No shows the dialog again; the second name is new.
    f.prompter.saveAnswers << f.env.docs() + "/copy" << f.env.docs() + "/fresh";
    f.prompter.answers << Prompter::No << Prompter::No; // replace? no; save old changes? no
    QVERIFY(f.docs().saveDocumentAs());
    QCOMPARE(f.prompter.asked[0].text,
             f.env.docs() + "/copy.html\nуже существует.\n\nВы хотите заменить его?");
    // The second No answers the question about the old file's changes: page.html keeps v1, and its
    // bak copy goes while fresh.html gets one.
    QCOMPARE(f.current()->fileName, f.env.docs() + "/fresh.html");
    QCOMPARE(TestEnvironment::read(f.env.docs() + "/fresh.html"), QByteArray("v2 v1"));
    QCOMPARE(TestEnvironment::read(page), QByteArray("v1"));
    QCOMPARE(TestEnvironment::read(f.env.docs() + "/copy.html"), QByteArray("occupied"));
    QCOMPARE(f.captions(), QStringList({"fresh.html"}));
    QVERIFY(QFile::exists(f.env.docs() + "/fresh.~html"));
    QVERIFY(!QFile::exists(f.env.docs() + "/page.~html"));

    // An open file without extension keeps its name on a real save.
    const QString makefile = f.env.writeDoc("Makefile", "all:");
    QVERIFY(f.docs().openDocument(makefile));
    QVERIFY(f.docs().saveDocument());
    QCOMPARE(f.current()->fileName, makefile);
    QVERIFY(!QFile::exists(makefile + ".html"));
}

void DocumentWindowTest::newDocumentStartsFromTheTemplate()
{
    WindowFixture f;
    // FNew asks for the name first; the ".html" is added and the new file is filled from
    // default.html in the program folder.
    f.prompter.saveAnswers << f.env.docs() + "/brand-new";
    f.command("FNew")->trigger();
    QCOMPARE(f.current()->fileName, f.env.docs() + "/brand-new.html");
    QCOMPARE(TestEnvironment::read(f.current()->fileName),
             TestEnvironment::read(f.env.programFolder() + "default.html"));
    QVERIFY(f.current()->memo->documentText().contains("Новая страница"));
}

void DocumentWindowTest::documentCommandsFollowTheDocuments()
{
    WindowFixture f;
    QMenu *edit = f.w().menuBar()->findChild<QMenu *>("MEdit");
    QVERIFY(!edit->menuAction()->isEnabled());
    QVERIFY(!f.command("FSaveAll")->isEnabled());
    const QString a = f.env.writeDoc("a.html", "a");
    QVERIFY(f.docs().openDocument(a));
    QVERIFY(edit->menuAction()->isEnabled());
    QCOMPARE(f.w().statusPanelText(0), QString("   1:   1 "));
    QCOMPARE(f.w().statusPanelText(1), QString());
    QCOMPARE(f.w().statusPanelText(2), QString("Вставка"));
    QVERIFY(!f.command("FSave")->isEnabled());
    f.type("x");
    QCOMPARE(f.w().statusPanelText(0), QString("   1:   2 "));
    QCOMPARE(f.w().statusPanelText(1), QString(" Изменен"));
    // An asterisk in the caption marks unsaved edits, and FSave and FSaveAll turn on.
    QCOMPARE(f.captions(), QStringList({"a.html*"}));
    QVERIFY(f.command("FSave")->isEnabled());
    QVERIFY(f.command("FSaveAll")->isEnabled());
    QCOMPARE(f.w().windowTitle(), "Scrivlet - [" + a + "]");
    f.command("FSave")->trigger();
    // Written for the preview, not saved: the tab says so.
    QCOMPARE(f.captions(), QStringList({"a.html°"}));
    QVERIFY(!f.command("FSaveAll")->isEnabled());
    QVERIFY(!f.w().menuBar()->findChild<QMenu *>("CSetTab")->menuAction()->isEnabled());
}

void DocumentWindowTest::filePaneOpensAndPreviewsFiles()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("site/page.htm", "<p>страница</p>");
    f.env.writeDoc("site/notes.txt", "notes");
    f.env.writeDoc("site/sub/inner.html", "inner");
    f.w().filePane()->setFolder(f.env.docs() + "/site");
    auto *folders = f.w().filePane()->findChild<QListWidget *>("DirectoryListBox1");
    QCOMPARE(folders->currentItem()->text().trimmed(), QString("site"));
    QCOMPARE(folders->item(folders->count() - 1)->text().trimmed(), QString("sub"));
    // With the mask "*.htm*" only page.htm is listed; the folder list shows the current folder and
    // ends with sub.
    QCOMPARE(f.w().filePane()->masks(), QStringList({"*.htm*"}));

    auto *files = f.w().filePane()->findChild<QListView *>("FileListBox1");
    auto *model = qobject_cast<QFileSystemModel *>(files->model());
    // Only page.htm matches the mask; notes.txt and the subfolder are not listed.
    QTRY_COMPARE(model->rowCount(files->rootIndex()), 1);
    const QModelIndex pageIndex = model->index(page);
    QVERIFY(pageIndex.isValid());
    // A click shows the file in the quick view only while quick view is on.
    emit files->clicked(pageIndex);
    QCOMPARE(f.w().quickView()->documentText(), QString());
    f.command("ToolButton20")->trigger();
    emit files->clicked(pageIndex);
    QCOMPARE(f.w().quickView()->documentText(), QString("<p>страница</p>"));
    // The click shows the file without opening a tab.
    QCOMPARE(f.tabs().count(), 0);
    // "Информация о файле" describes the selected file while quick view is on.
    files->setCurrentIndex(pageIndex);
    QStringList described;
    // onDialog reads the properties dialog's two labels and accepts it, instead of waiting for a
    // user.
    f.prompter.onDialog = [&described](QDialog &d) {
        for (const char *row : {"Property0", "Property1"})
            described << d.findChild<QLabel *>(row)->text();
        return int(QDialog::Accepted);
    };
    f.command("ToolButton16")->trigger();
    f.prompter.onDialog = nullptr;
    // The file's name and its folder are shown in the two labels.
    QCOMPARE(f.prompter.dialogsShown, QStringList{"FilePropertiesForm"});
    QCOMPARE(described, QStringList({"page.htm", f.env.docs() + "/site"}));
    // A double click opens it.
    emit files->activated(pageIndex);
    QCOMPARE(f.tabs().count(), 1);
    QCOMPARE(f.current()->fileName, page);
}

void DocumentWindowTest::restoreKeepsLinksAndOptionallyTheBakCopy()
{
    WindowFixture f;
    // A document reached through a symlink: No puts the old bytes back into the target and
    // leaves the link a link.
    const QString target = f.env.writeDoc("real/page.html", "original");
    const QString link = f.env.docs() + "/page.html";
    QVERIFY(QFile::link(target, link));
    QVERIFY(f.docs().openDocument(link));
    f.type("edit ");
    f.command("FSave")->trigger();
    QCOMPARE(TestEnvironment::read(target), QByteArray("edit original"));
    f.prompter.answers << Prompter::No;
    QVERIFY(f.docs().closeDocument());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(TestEnvironment::read(target), QByteArray("original"));
    QVERIFY(!QFile::exists(f.env.docs() + "/page.~html"));

    // With "DelBakFiles" off the bak copy stays after the restore.
    f.w().settings().set(scrivlet::setting::DelBakFiles, false);
    const QString page = f.env.writeDoc("keep.html", "v1");
    QVERIFY(f.docs().openDocument(page));
    f.type("v2 ");
    f.command("FSave")->trigger();
    f.prompter.answers << Prompter::No;
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(TestEnvironment::read(page), QByteArray("v1"));
    QCOMPARE(TestEnvironment::read(f.env.docs() + "/keep.~html"), QByteArray("v1"));
    // The restored file also takes back the bak copy's age.
    QCOMPARE(FileAge(page), FileAge(f.env.docs() + "/keep.~html"));
}

void DocumentWindowTest::openDialogOpensFromLastToFirst()
{
    WindowFixture f;
    QStringList names;
    for (const char *n : {"a.html", "b.html", "c.html"})
        names << f.env.writeDoc(n, n);
    f.prompter.openAnswers << names;
    f.command("FOpen")->trigger();
    // c first, then b after it, then a after b: the last chosen is the current one.
    QCOMPARE(f.captions(), QStringList({"c.html", "b.html", "a.html"}));
    QCOMPARE(f.current()->fileName, names[0]);
    // The file pane moves to the folder the files came from.
    QCOMPARE(f.w().filePane()->folder(), f.env.docs());
}

// QTEST_MAIN runs every private slot declared in the class, including those defined below it.
QTEST_MAIN(DocumentWindowTest)
void DocumentWindowTest::newDocumentNeverReplacesAnOpenPage()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("site/index.html", "my page");
    f.env.writeDoc("site/new.html", "taken");
    QVERIFY(f.docs().openDocument(page));
    f.type("edited ");

    // Ctrl+N, Enter: the proposal is a free name beside the page, never the page itself.
    f.prompter.saveAnswers << f.env.docs() + "/site/new1.html";
    QTest::keyClick(f.current()->memo, Qt::Key_N, Qt::ControlModifier);
    // new.html is taken, so the proposal is new1.html, and the page's own text stays on disk.
    QCOMPARE(f.prompter.saveProposals, QStringList({f.env.docs() + "/site/new1.html"}));
    QCOMPARE(f.current()->fileName, f.env.docs() + "/site/new1.html");
    QCOMPARE(TestEnvironment::read(page), QByteArray("my page"));

    // Choosing an open page's name is refused and the dialog comes again; replacing a closed
    // file is asked with No as the default answer.
    f.prompter.clear();
    f.prompter.saveProposals.clear();
    f.prompter.saveAnswers << page << f.env.docs() + "/site/new1.html"
                           << f.env.docs() + "/site/new.html";
    // The first two names are open in the editor and are refused with a message each; new.html is
    // a closed file, and No declines to replace it.
    f.prompter.answers << Prompter::Ok << Prompter::Ok << Prompter::No;
    f.prompter.saveAnswers << QString(); // then the user gives up
    f.command("FNew")->trigger();
    // Four dialogs were shown: three names chosen, then the empty answer that gives up. The first
    // proposal is new2.html, since new1.html is open.
    QCOMPARE(f.prompter.saveProposals.size(), 4);
    QCOMPARE(f.prompter.saveProposals[0], f.env.docs() + "/site/new2.html");
    QCOMPARE(f.prompter.texts().mid(0, 2),
             QStringList({"Файл \"" + page + "\" открыт в редакторе.\nВыберите другое имя.",
                          "Файл \"" + f.env.docs() +
                              "/site/new1.html\" открыт в редакторе.\nВыберите другое имя."}));
    QCOMPARE(f.prompter.asked[2].buttons, int(Prompter::Yes | Prompter::No | Prompter::DefaultNo));
    QCOMPARE(f.prompter.unexpected, 0);
    QCOMPARE(f.tabs().count(), 2);
    QCOMPARE(TestEnvironment::read(page), QByteArray("my page"));
    QCOMPARE(TestEnvironment::read(f.env.docs() + "/site/new.html"), QByteArray("taken"));
    // No tab was added, and the first tab's unsaved edits are still there.
    QVERIFY(f.tabs().entryAt(0)->memo->isModified());
}

void DocumentWindowTest::handOverWaitsUntilTheQuestionIsAnswered()
{
    WindowFixture f;
    const QString a = f.env.writeDoc("a.html", "page a");
    const QString b = f.env.writeDoc("b.html", "page b");
    const QString c = f.env.writeDoc("c.html", "page c");
    QVERIFY(f.docs().openDocument(a));
    f.type("typed ");

    // The exit question about a.html is open when a later start hands b.html over.
    bool waited = false;
    // onAsk runs while the question is open: the handed-over file must wait, and no tab is added
    // while the question stands.
    f.prompter.onAsk = [&](const ScriptedPrompter::Asked &) {
        f.w().acceptHandOver(b);
        waited = f.w().handOverMustWait();
        QCOMPARE(f.tabs().count(), 1);
    };
    f.prompter.answers << Prompter::Cancel;
    QVERIFY(!f.w().close());
    QVERIFY(waited);
    QCOMPARE(f.prompter.asked.size(), 1);
    // Cancelled: the file comes in afterwards, a.html keeps its edit.
    QTRY_COMPARE(f.tabs().count(), 2);
    QCOMPARE(f.current()->fileName, b);

    // Yes saves the document asked about, whatever arrived meanwhile.
    QVERIFY(f.tabs().selectEntry(f.tabs().entryAt(0)));
    f.prompter.clear();
    f.prompter.onAsk = [&](const ScriptedPrompter::Asked &) { f.w().acceptHandOver(c); };
    f.prompter.answers << Prompter::Yes;
    f.docs().closeDocument();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.startsWith("Файл \"" + a + "\" изменен в памяти."));
    // The save keeps a's edit although c was handed over during the question. After a closes, b
    // and c are left, with c current.
    QCOMPARE(TestEnvironment::read(a), QByteArray("typed page a"));
    QTRY_COMPARE(f.tabs().count(), 2);
    QCOMPARE(f.tabs().entryAt(0)->fileName, b);
    QCOMPARE(f.current()->fileName, c);
}

void DocumentWindowTest::nameThatIsNotUtf8OpensAndSaves()
{
    // A name in Windows-1251 bytes ("страница.html"), as old sites copied over still have,
    // given on the command line.
    const QByteArray rawName("\xf1\xf2\xf0\xe0\xed\xe8\xf6\xe0");
    WindowFixture f;
    QVERIFY(f.close());
    // The file is made with POSIX calls on native bytes, since its name cannot be spelled as a
    // QString.
    const QByteArray folder = scrivlet::NativePath(f.env.docs());
    const QByteArray native = folder + "/" + rawName + ".html";
    // The temporary folder cannot remove names Qt cannot spell.
    const auto cleanUp = qScopeGuard([&] {
        for (const QByteArray &ext :
             {QByteArray(".html"), QByteArray(".~html"), QByteArray("_.~html")})
            ::unlink((folder + "/" + rawName + ext).constData());
    });
    {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "<p>old</p>", 10), ssize_t(10));
        ::close(fd);
    }
    f.open(true, {scrivlet::PathFromNative(native)});
    QTRY_VERIFY(f.current());
    QCOMPARE(f.prompter.asked.size(), 0);
    // The stored name must map back to exactly the native bytes, so every later write reaches that
    // same file.
    QCOMPARE(scrivlet::NativePath(f.current()->fileName), native);
    QCOMPARE(f.current()->memo->documentText(), QString("<p>old</p>"));
    f.type("new ");
    QVERIFY(f.docs().saveDocument());
    QCOMPARE(f.prompter.asked.size(), 0);
    const auto readNative = [](const QByteArray &path) {
        QByteArray out;
        scrivlet::ReadRegularFile(scrivlet::PathFromNative(path), &out);
        return out;
    };
    QCOMPARE(readNative(native), QByteArray("new <p>old</p>"));
    // The bak copy sits beside it under the same bytes, and a close with No restores.
    QCOMPARE(readNative(folder + "/" + rawName + ".~html"), QByteArray("new <p>old</p>"));
    f.type("more ");
    // The temporary save writes the file but not the bak copy, so No restores the state of the
    // last real save, "new <p>old</p>".
    QVERIFY(f.docs().saveTemporary());
    QCOMPARE(readNative(native), QByteArray("new more <p>old</p>"));
    f.prompter.answers << Prompter::No;
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(readNative(native), QByteArray("new <p>old</p>"));
}

void DocumentWindowTest::fileSwappedAfterOpeningIsNotWrittenThrough()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("page.html", "<p>page</p>");
    const QString victim = f.env.writeDoc("victim.txt", "victim's own text");
    QVERIFY(f.docs().openDocument(page));
    f.type("typed ");

    // The page is swapped for a link to another file; the reload is declined.
    QVERIFY(QFile::remove(page));
    QVERIFY(QFile::link(victim, page));
    f.prompter.answers << Prompter::No;
    // The swap counts as a change on disk, so the check asks about a reload, which is declined
    // here.
    f.docs().checkFilesChangedOnDisk();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.endsWith("был изменен. Перезагрузить его?"));

    // A timer save leaves it alone and says so; Ctrl+S asks, No writes nothing anywhere.
    QVERIFY(!f.docs().saveAllDocuments(scrivlet::DocumentController::SaveAllMode::Timer));
    QVERIFY(f.w().statusPanelText(3).contains(page));
    f.prompter.clear();
    f.prompter.answers << Prompter::No;
    QVERIFY(!f.docs().saveDocument());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text,
             "После открытия файл \"" + page +
                 "\" заменён ссылкой на другой файл.\nЗаменить ссылку файлом с текстом документа?");
    // The question is about the link replacing the file, with No as its default; No writes nothing
    // to the page or to the file the link points at.
    QVERIFY(f.prompter.asked[0].buttons & Prompter::DefaultNo);
    QCOMPARE(TestEnvironment::read(victim), QByteArray("victim's own text"));
    QVERIFY(QFileInfo(page).isSymLink());
    QVERIFY(f.current()->memo->isModified());

    // Yes: the link gives way to the page; the file it pointed at is never touched.
    f.prompter.clear();
    f.prompter.answers << Prompter::Yes;
    QVERIFY(f.docs().saveDocument());
    // Yes replaces the link with a regular file holding the document, and the linked file keeps
    // its text.
    QVERIFY(!QFileInfo(page).isSymLink());
    QCOMPARE(TestEnvironment::read(page), QByteArray("typed <p>page</p>"));
    QCOMPARE(TestEnvironment::read(victim), QByteArray("victim's own text"));

    // Another regular file moved into its place: asked the same way.
    f.type("again ");
    const QString other = f.env.writeDoc("other.html", "someone else's page");
    // rename puts a different regular file in the page's place.
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(page).constData()) ==
            0);
    f.prompter.clear();
    f.prompter.answers << Prompter::No;
    QVERIFY(!f.docs().saveTemporary());
    // No refuses the temporary save, so the file that moved in keeps its content.
    QCOMPARE(TestEnvironment::read(page), QByteArray("someone else's page"));
    QVERIFY(f.prompter.asked[0].text.endsWith("заменён другим файлом.\nЗаписать текст документа "
                                              "поверх него?"));

    // Closing with No puts no bak copy over the file that took the page's place either.
    f.prompter.clear();
    f.prompter.answers << Prompter::No << Prompter::Ok;
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(TestEnvironment::read(page), QByteArray("someone else's page"));
    // The Ok answers the message that restoring was impossible.
    QVERIFY(f.prompter.texts().last().startsWith("Файл не может быть восстановлен."));
}

void DocumentWindowTest::temporarySaveInTheBakCopysClockTickStillCounts()
{
    WindowFixture f;
    const QString page = f.env.writeDoc("page.html", "as opened");
    QVERIFY(f.docs().openDocument(page));
    f.type("typed ");
    QVERIFY(f.docs().saveTemporary());
    // The file system's clock is coarse: a save right after the open can give the file the
    // bak copy's very age.
    QVERIFY(scrivlet::CopyFileAge(f.current()->bakFileName, page));
    f.prompter.answers << Prompter::No;
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text,
             "Файл \"" + page + "\" изменен.\nСохранить изменения?");
    // The close still asked, and No restored the text as it was when opened.
    QCOMPARE(TestEnvironment::read(page), QByteArray("as opened"));
}

#include "DocumentWindowTest.moc"
