// A document's code page and line breaks as the window shows and changes them: the status
// bar, writing in the other code page, reading the file again in the other code page, the
// mark of a file written for the preview but not saved, and the encoding question the
// automatic refresh raises only when typing pauses.
#include "support/TypeKeys.h"
#include "support/WindowFixture.h"

#include "documents/DocumentController.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "platform/EditorControl.h"

#include <QSignalSpy>
#include <QtTest>

using namespace scrivlet;

namespace {

// Both constants hold the same six letters in two code pages, so a test can compare file bytes
// before and after a conversion.
const QByteArray PrivetCp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";        // "Привет"
const QByteArray PrivetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

// Reads the text of one status bar panel, chosen by a MainWindow panel constant such as
// EncodingPanel or WrittenPanel.
QString status(WindowFixture &f, int panel)
{
    return f.w().statusPanelText(panel);
}

} // namespace

class EncodingWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void statusShowsCodePageAndLineBreaks_data();
    void statusShowsCodePageAndLineBreaks();
    void windows1251DocumentWrittenAsUtf8AndBack();
    void charactersWindows1251CannotHoldAreAskedAbout();
    void reopenInTheOtherCodePage();
    void writtenForThePreviewIsShownUntilSaved();
    void refreshQuestionWaitsForAPauseAndComesOnce();
};

// Each row gives the raw bytes of a file together with the texts the encoding panel and the line
// breaks panel should show once it is opened.
void EncodingWindowTest::statusShowsCodePageAndLineBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("breaks");
    QTest::newRow("utf-8") << ("<p>" + PrivetUtf8 + "</p>\n") << "UTF-8" << "LF";
    QTest::newRow("utf-8 bom crlf") << ("\xEF\xBB\xBF<p>\r\n" + PrivetUtf8 + "\r\n")
                                    << "UTF-8 BOM" << "CR LF";
    QTest::newRow("windows-1251") << ("<p>" + PrivetCp1251 + "</p>\r\n") << "Windows-1251"
                                  << "CR LF";
    // One CR LF and one bare LF in the same file show both kinds joined by a slash, with CR LF
    // first.
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc") << "UTF-8" << "CR LF/LF";
    // With no byte above ASCII and no line break at all, the panels show UTF-8 and LF.
    QTest::newRow("ascii") << QByteArray("<p>a</p>") << "UTF-8" << "LF";
}

void EncodingWindowTest::statusShowsCodePageAndLineBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, breaks);
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), bytes)));
    QCOMPARE(status(f, MainWindow::EncodingPanel), encoding);
    QCOMPARE(status(f, MainWindow::LineBreaksPanel), breaks);
    // The check marks are read after updateActions; the UTF-8 command is expected checked for both
    // plain UTF-8 and UTF-8 BOM.
    f.w().updateActions();
    QCOMPARE(f.command("CWriteUtf8")->isChecked(), encoding.startsWith("UTF-8"));
    QCOMPARE(f.command("CWrite1251")->isChecked(), encoding == "Windows-1251");
    QVERIFY(f.docs().closeDocument());
    // With the document closed, the encoding panel is expected to be empty.
    QCOMPARE(status(f, MainWindow::EncodingPanel), QString());
}

void EncodingWindowTest::windows1251DocumentWrittenAsUtf8AndBack()
{
    WindowFixture f;
    // The file mixes Windows-1251 letters with CR LF breaks, so the round trip checks that the
    // letters and the breaks both survive.
    const QByteArray original = "<p>" + PrivetCp1251 + "</p>\r\n<p>\xB8</p>\r\n"; // ё
    const QString name = f.env.writeDoc(QStringLiteral("a.html"), original);
    QVERIFY(f.docs().openDocument(name));
    // The editor text is kept so the test can show that changing the code page changes only the
    // bytes on disk, never the text in the editor.
    const QString text = f.current()->memo->documentText();

    f.command("CWriteUtf8")->trigger();
    // The file is still in the old code page: the document counts as changed.
    QVERIFY(f.current()->memo->isModified());
    QCOMPARE(status(f, MainWindow::EncodingPanel), QStringLiteral("UTF-8"));
    QVERIFY(f.command("CWriteUtf8")->isChecked());
    QVERIFY(!f.command("CWrite1251")->isChecked());
    // Choosing the code page writes nothing: the file keeps its original bytes until FSaveTrue.
    QCOMPARE(TestEnvironment::read(name), original);
    f.command("FSaveTrue")->trigger();
    QCOMPARE(TestEnvironment::read(name),
             QByteArray("<p>" + PrivetUtf8 + "</p>\r\n<p>\xD1\x91</p>\r\n"));
    QCOMPARE(f.current()->memo->documentText(), text);

    f.command("CWrite1251")->trigger();
    QCOMPARE(status(f, MainWindow::EncodingPanel), QStringLiteral("Windows-1251"));
    f.command("FSaveTrue")->trigger();
    // Going back to Windows-1251 gives the original bytes exactly, and no question is asked
    // because every character fits that code page.
    QCOMPARE(TestEnvironment::read(name), original);
    QVERIFY(f.prompter.asked.isEmpty());
}

void EncodingWindowTest::charactersWindows1251CannotHoldAreAskedAbout()
{
    WindowFixture f;
    const QString name = f.env.writeDoc(QStringLiteral("a.html"), "<p>" + PrivetUtf8 + "</p>");
    QVERIFY(f.docs().openDocument(name));
    // The caret goes to offset 3, right after "<p>", so the typed ruble sign lands before the
    // word, as the expected file bytes show.
    f.current()->memo->setSelectionRange(3, 3);
    f.type(QStringLiteral("₽"));
    // The document is saved first, so the No branch can show that it is left unmodified.
    f.docs().saveDocument();

    // No: nothing changes.
    f.prompter.answers << Prompter::No;
    f.command("CWrite1251")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.contains(QStringLiteral("Записывать их ссылками &#N;?")));
    QVERIFY(f.prompter.asked[0].buttons & Prompter::DefaultNo);
    QCOMPARE(status(f, MainWindow::EncodingPanel), QStringLiteral("UTF-8"));
    QVERIFY(!f.command("CWrite1251")->isChecked());
    QVERIFY(!f.current()->memo->isModified());

    // Yes: written as a reference, and nothing more is asked at the save.
    f.prompter.answers << Prompter::Yes;
    f.command("CWrite1251")->trigger();
    f.command("FSaveTrue")->trigger();
    // The save after Yes adds no question, so the count grows only from one to two.
    QCOMPARE(f.prompter.asked.size(), 2);
    // The ruble sign has no byte in Windows-1251, so it is written as the decimal reference
    // &#8381; while the letters become single bytes.
    QCOMPARE(TestEnvironment::read(name), "<p>&#8381;" + PrivetCp1251 + "</p>");
}

void EncodingWindowTest::reopenInTheOtherCodePage()
{
    WindowFixture f;
    const QString name = f.env.writeDoc(QStringLiteral("a.html"), "<p>" + PrivetUtf8 + "</p>\n");
    QVERIFY(f.docs().openDocument(name));
    EditorControl *m = f.current()->memo;
    QCOMPARE(m->documentText(), QStringLiteral("<p>Привет</p>\n"));

    // The document is unmodified, so reopening reads the same bytes as Windows-1251 without
    // asking.
    f.command("CReopen1251")->trigger();
    // Each two-byte UTF-8 letter reads as two Windows-1251 characters, so the 6 letters become 12.
    QCOMPARE(m->documentText(), QStringLiteral("<p>РџСЂРёРІРµС‚</p>\n"));
    QCOMPARE(status(f, MainWindow::EncodingPanel), QStringLiteral("Windows-1251"));
    QVERIFY(!m->isModified());
    QVERIFY(f.prompter.asked.isEmpty());
    // Saved like this, the file keeps every byte.
    f.command("FSaveTrue")->trigger();
    // Written back in Windows-1251, those 12 characters give the same 12 bytes, so the file is
    // unchanged.
    QCOMPARE(TestEnvironment::read(name), "<p>" + PrivetUtf8 + "</p>\n");

    // Unsaved edits are asked about; No keeps them.
    f.type(QStringLiteral("x"));
    f.prompter.answers << Prompter::No;
    f.command("CReopenUtf8")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].buttons & Prompter::DefaultNo);
    QVERIFY(m->documentText().startsWith(QLatin1Char('x')));
    f.prompter.answers << Prompter::Yes;
    f.command("CReopenUtf8")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("<p>Привет</p>\n"));
    QCOMPARE(status(f, MainWindow::EncodingPanel), QStringLiteral("UTF-8"));
    QVERIFY(!m->isModified());

    // Bytes that are not UTF-8 stay as they were read, with a word why.
    const QString cp = f.env.writeDoc(QStringLiteral("b.html"), "<p>" + PrivetCp1251 + "</p>");
    QVERIFY(f.docs().openDocument(cp));
    f.prompter.asked.clear();
    // Reopening in UTF-8 gives one notice, and both the text and the code page stay as they were
    // read.
    f.command("CReopenUtf8")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked[0].text.contains(QStringLiteral("не записан в UTF-8")));
    QCOMPARE(f.current()->memo->documentText(), QStringLiteral("<p>Привет</p>"));
    QCOMPARE(status(f, MainWindow::EncodingPanel), QStringLiteral("Windows-1251"));
}

void EncodingWindowTest::writtenForThePreviewIsShownUntilSaved()
{
    WindowFixture f;
    const QString name = f.env.writeDoc(QStringLiteral("a.html"), "<p>a</p>");
    QVERIFY(f.docs().openDocument(name));
    QCOMPARE(f.captions(), QStringList{QStringLiteral("a.html")});
    QCOMPARE(status(f, MainWindow::WrittenPanel), QString());
    f.type(QStringLiteral("x"));
    // The temporary save writes the edited text into the document's own file, as the next read
    // shows.
    QVERIFY(f.docs().saveTemporary());
    QCOMPARE(TestEnvironment::read(name), QByteArray("x<p>a</p>"));
    // The degree mark flags a file written for the preview but not saved; further typing adds the
    // star before it.
    QCOMPARE(f.captions(), QStringList{QStringLiteral("a.html°")});
    QCOMPARE(status(f, MainWindow::WrittenPanel), QStringLiteral("Записан для просмотра"));
    f.type(QStringLiteral("y"));
    QCOMPARE(f.captions(), QStringList{QStringLiteral("a.html*°")});

    // A real save clears both the degree mark and the panel text.
    f.command("FSaveTrue")->trigger();
    QCOMPARE(f.captions(), QStringList{QStringLiteral("a.html")});
    QCOMPARE(status(f, MainWindow::WrittenPanel), QString());
}

void EncodingWindowTest::refreshQuestionWaitsForAPauseAndComesOnce()
{
    WindowFixture f;
    const QString name = f.env.writeDoc(QStringLiteral("a.html"), "<p>" + PrivetCp1251 + "</p>");
    QVERIFY(f.docs().openDocument(name));
    EditorControl *m = f.current()->memo;
    m->setFocus();
    m->setSelectionRange(3, 3);
    QSignalSpy chosen(&f.docs(), &DocumentController::encodingChosen);
    typeText(*m, QStringLiteral("₽"));

    // The automatic refresh's save leaves the document unwritten and asks nothing yet.
    f.docs().saveAllDocuments(DocumentController::SaveAllMode::Timer);
    QVERIFY(f.prompter.asked.isEmpty());
    QCOMPARE(TestEnvironment::read(name), "<p>" + PrivetCp1251 + "</p>");
    // While the user types, the question keeps waiting.
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(500);
        typeText(*m, QStringLiteral("ж"));
        QVERIFY(f.prompter.asked.isEmpty());
    }
    f.prompter.answers << Prompter::Yes;
    // Once typing stops, the question is expected within five seconds; the Yes answer is queued
    // beforehand.
    QTRY_COMPARE_WITH_TIMEOUT(f.prompter.asked.size(), 1, 5000);
    QVERIFY(f.prompter.asked[0].text.contains(QStringLiteral("Перевести документ в UTF-8?")));
    // The Yes answer emits encodingChosen exactly once and switches the panel to UTF-8.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(status(f, MainWindow::EncodingPanel), QStringLiteral("UTF-8"));

    f.docs().saveAllDocuments(DocumentController::SaveAllMode::Timer);
    // The file now holds the ruble sign and the six typed letters ahead of the word, all in UTF-8.
    QCOMPARE(TestEnvironment::read(name),
             "<p>\xE2\x82\xBD\xD0\xB6\xD0\xB6\xD0\xB6\xD0\xB6\xD0\xB6\xD0\xB6" + PrivetUtf8 +
                 "</p>");
    // Two more idle seconds check that, once answered, the question is not raised a second time.
    QTest::qWait(2000);
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.unexpected, 0);
}

QTEST_MAIN(EncodingWindowTest)
#include "EncodingWindowTest.moc"
