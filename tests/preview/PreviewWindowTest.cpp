// The preview pane in the real main window, with real local pages and the real browser engine.
#include "support/LoopbackServer.h"
#include "support/WindowFixture.h"

#include "shell/AppSettings.h"

#include "preview/PaneLayout.h"
#include "preview/PreviewController.h"
#include "platform/TextCodec.h"
#include "platform/WebView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <signal.h>

using namespace scrivlet;

namespace {

// The first start of the engine takes a while on a loaded machine.
constexpr int Wait = 30000;

// Builds a minimal HTML5 document that declares UTF-8, with the title and body spliced in as raw
// bytes. Tests write it to disk and later find the title through the view or the window title.
QByteArray page(const QByteArray &title, const QByteArray &body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body>" + body + "</body></html>";
}

bool loaded(WebView *v)
{
    // A null view fails at once without waiting, so callers can pass existingView() straight in.
    // Otherwise the result is true once the view reports Complete within Wait.
    return v && QTest::qWaitFor([v] { return v->readyState() == WebView::Complete; }, Wait);
}

// The markup is delivered through a callback, so this spins the event loop until the callback has
// run. On timeout it returns an empty string, and callers' contains() checks then fail rather than
// hang.
QString outerHtml(WebView *v)
{
    QString html;
    bool done = false;
    v->readOuterHtml([&](const QString &h) {
        html = h;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, Wait))
        return {};
    return html;
}

void typeKeys(EditorControl *memo, const QString &text)
{
    // Each character goes through toLatin1, so the text must be Latin-1; the tests pass short
    // ASCII words.
    for (const QChar c : text)
        QTest::keyClick(memo, c.toLatin1());
}

// Moves the splitter handle as a drag with the mouse ends: the handle's own move, which
// reports splitterMoved.
struct SplitterDrag : QSplitter
{
    using QSplitter::moveSplitter;
};

// Drags until the widget below the handle is the given height.
void dragEditorTo(QSplitter *splitter, int height)
{
    // The handle sits above the editor, so its top is the splitter height less the editor height
    // and the handle width. In a 403-pixel splitter with a 3-pixel handle, 403 − 100 − 3 = 300
    // leaves the editor 100 pixels.
    const int handleTop = splitter->height() - height - splitter->handleWidth();
    // moveSplitter is protected, and SplitterDrag republishes it. Handle 1 is the one between the
    // first and second widgets, and this move emits splitterMoved as a mouse drag would.
    static_cast<SplitterDrag *>(splitter)->moveSplitter(handleTop, 1);
    // Processing events lets the layout and the splitterMoved handlers run before the caller
    // measures heights.
    QCoreApplication::processEvents();
}

} // namespace

// Each test builds its own WindowFixture with a fresh main window and writes its pages through the
// fixture's environment. Most tests wait on the real engine with the Wait timeout, because loads,
// saves and printing finish asynchronously.
class PreviewWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void autoRefreshReloadsOnceAfterTheLastKeystroke();
    void typingWhileLoadingSchedulesNothing();
    void whatTheOpenCommandsShow();
    void windows1251Pages();
    // Supplies the rows for offlineHolds; QTest runs that test once per row.
    void offlineHolds_data();
    void offlineHolds();
    void openAsWebKeepsTheRecentAddresses();
    void pageToEditor();
    void saveAndPrintThePage();
    void splitterKeepsTheEditorHeight();
    void singlePaneModesAndFocus();
    void scrollModeShowsAFixedPage();
    void endedRendererIsShownAndRetried();
    void firstLoadShowsTitleAndReadableAddress();
    void largePageWaitsForTheUser();
    void autoRefreshWaitsForTheLoadUnderWay();
};

void PreviewWindowTest::autoRefreshReloadsOnceAfterTheLastKeystroke()
{
    WindowFixture f;
    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>start</p>"));
    const QString b = f.env.writeDoc(QStringLiteral("b.html"), page("b", "<p>b</p>"));
    // b is opened and left modified, so the refresh later has to save a document other than the
    // one shown.
    QVERIFY(f.docs().openDocument(b));
    f.type(QStringLiteral("<!-- b edited -->"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));

    const int delay = 400;
    f.w().settings().set(scrivlet::setting::ARDelay, delay);
    // Auto refresh starts off. Triggering the menu command also checks the toolbar button.
    QVERIFY(!f.command("OAutoRefresh")->isChecked());
    f.command("OAutoRefresh")->trigger();
    QVERIFY(f.command("ToolButtonAutoRefresh")->isChecked());

    EditorControl *memo = f.current()->memo;
    memo->setFocus();
    // The caret goes to the start so the typed letters land before the doctype, which the file
    // check below relies on.
    memo->setCursorPosition(0, 0);
    QSignalSpy loads(v, &WebView::documentComplete);
    QElapsedTimer sinceLastKey;
    // Each letter comes a quarter of the delay after the previous one, so no load may complete
    // while typing goes on.
    for (const char *word : {"x", "y", "z"}) {
        typeKeys(memo, QString::fromLatin1(word));
        sinceLastKey.start();
        QTest::qWait(delay / 4);
        QCOMPARE(loads.count(), 0);
    }
    // Exactly one load follows, no sooner than the full delay after the last key, so the wait
    // restarts with each keystroke.
    QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, Wait);
    QVERIFY2(sinceLastKey.elapsed() >= delay, qPrintable(QString::number(sinceLastKey.elapsed())));
    // Two further delays pass without a second load, so nothing else stayed scheduled.
    QTest::qWait(2 * delay);
    QCOMPARE(loads.count(), 1);

    // Every modified document went to its file; the page shows the new text.
    QVERIFY(TestEnvironment::read(a).startsWith("xyz<!DOCTYPE html>"));
    // b was never shown, yet its edit was written too, and the shown document is no longer
    // modified.
    QVERIFY(TestEnvironment::read(b).contains("<!-- b edited -->"));
    QVERIFY(!f.current()->memo->isModified());
    QVERIFY(outerHtml(v).contains(QStringLiteral("xyz")));

    // A caret move alone schedules nothing.
    memo->setCursorPosition(0, 2);
    QVERIFY(!f.w().preview().refreshTimer().isActive());
}

void PreviewWindowTest::typingWhileLoadingSchedulesNothing()
{
    WindowFixture f;
    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>start</p>"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    f.command("OAutoRefresh")->trigger();
    // A one-minute delay keeps the timer from firing during the test, so isActive shows only
    // whether a refresh was scheduled.
    f.w().settings().set(scrivlet::setting::ARDelay, 60000);

    f.command("VRefresh")->trigger();
    // The refresh starts the load at once: the state is Loading as soon as trigger returns.
    QCOMPARE(v->readyState(), WebView::Loading);
    f.type(QStringLiteral("during the load"));
    // Typing while the page loads does not arm the timer.
    QVERIFY(!f.w().preview().refreshTimer().isActive());

    QVERIFY(loaded(v));
    f.type(QStringLiteral("after the load"));
    QVERIFY(f.w().preview().refreshTimer().isActive());
    // The interval comes from the setting changed after auto refresh was switched on, so the delay
    // is read when the timer is armed.
    QCOMPARE(f.w().preview().refreshTimer().interval(), 60000);

    // Opening a file stops a pending refresh.
    const QString b = f.env.writeDoc(QStringLiteral("b.html"), page("b", ""));
    QVERIFY(f.docs().openDocument(b));
    QVERIFY(!f.w().preview().refreshTimer().isActive());
}

void PreviewWindowTest::whatTheOpenCommandsShow()
{
    WindowFixture f;
    QWidget *placeholder = f.w().findChild<QWidget *>(QStringLiteral("BrowserPanel"));
    QVERIFY(placeholder->isVisible());
    // Before any page, the BrowserPanel placeholder shows and sending the page to the editor is
    // disabled.
    QVERIFY(!f.command("toEditorToolButton")->isEnabled());

    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>a</p>"));
    const QString lower = f.env.writeDoc(QStringLiteral("style.css"), "p { color: red; }");
    // Two files whose names differ only in the case of the extension.
    const QString upper = f.env.writeDoc(QStringLiteral("style.CSS"), "p { color: blue; }");
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    QVERIFY(!placeholder->isVisible());
    QVERIFY(f.command("toEditorToolButton")->isEnabled());
    QVERIFY(f.command("toEditorOnLineToolButton")->isEnabled());
    QVERIFY(v->locationUrl().endsWith(QStringLiteral("/a.html")));
    // Status panel 3 stays empty for a page whose declared and actual encodings agree.
    QCOMPARE(f.w().statusPanelText(3), QString());
    QVERIFY(f.w().windowTitle().contains(QStringLiteral("a")));

    QSignalSpy urls(v, &WebView::urlChanged);
    // The lowercase .css file becomes the current document, yet the view does not navigate: no
    // urlChanged arrives within 300 ms and the address is still a.html.
    QVERIFY(f.docs().openDocumentAndPreview(lower));
    QCOMPARE(f.current()->fileName, lower);
    QTest::qWait(300);
    QVERIFY(urls.isEmpty());
    QVERIFY(v->locationUrl().endsWith(QStringLiteral("/a.html")));

    // The .CSS spelling is loaded into the view, so the two extensions are treated differently
    // when a document is opened for preview.
    QVERIFY(f.docs().openDocumentAndPreview(upper));
    QTRY_VERIFY_WITH_TIMEOUT(v->locationUrl().endsWith(QStringLiteral("/style.CSS")), Wait);
    QVERIFY(loaded(v));

    // Already open and unchanged: only its tab is selected.
    urls.clear();
    // The result is not checked; only the selected tab and the unchanged view matter here.
    f.docs().openDocumentAndPreview(a);
    QCOMPARE(f.current()->fileName, a);
    QTest::qWait(300);
    QVERIFY(urls.isEmpty());
    QVERIFY(v->locationUrl().endsWith(QStringLiteral("/style.CSS")));

    // "Загрузить в броузер" shows the current file whatever its extension.
    f.tabs().selectFileNumber(2);
    // selectFileNumber counts from 1 in opening order here, so number 2 is the second file opened,
    // style.css.
    QCOMPARE(f.current()->fileName, lower);
    f.command("toBrowserToolButton")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(v->locationUrl().endsWith(QStringLiteral("/style.css")), Wait);

    // Back and forward follow the view's history.
    QVERIFY(loaded(v));
    // History now runs a.html, style.CSS, style.css. Back becomes available once the load is
    // recorded, and forward stays off at the newest entry.
    QTRY_VERIFY_WITH_TIMEOUT(f.command("ToolButtonBack")->isEnabled(), Wait);
    QVERIFY(!f.command("ToolButtonForward")->isEnabled());
    f.command("CBrowserBack")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(v->locationUrl().endsWith(QStringLiteral("/style.CSS")), Wait);
    // After going back to style.CSS, forward becomes available.
    QTRY_VERIFY_WITH_TIMEOUT(f.command("CBrowserForward")->isEnabled(), Wait);
}

void PreviewWindowTest::windows1251Pages()
{
    WindowFixture f;
    // The text is encoded to Windows-1251, so the files below hold no UTF-8 bytes.
    const QByteArray hello = TextCodec::encodeCp1251(u"Привет, мир");
    // Undeclared: read as Windows-1251.
    const QString plain = f.env.writeDoc(QStringLiteral("plain.html"),
                                         "<html><body><p>" + hello + "</p></body></html>");
    // Without a charset declaration the preview decodes the bytes as Windows-1251, and no warning
    // appears in status panel 3.
    QVERIFY(f.docs().openDocumentAndPreview(plain));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    QVERIFY(outerHtml(v).contains(QStringLiteral("Привет, мир")));
    QCOMPARE(f.w().statusPanelText(3), QString());

    // Declared as UTF-8 but written in Windows-1251: the status bar tells.
    const QString wrong = f.env.writeDoc(
        QStringLiteral("wrong.html"),
        "<html><head><meta charset=\"utf-8\"></head><body><p>" + hello + "</p></body></html>");
    QVERIFY(f.docs().openDocumentAndPreview(wrong));
    // The editor detects the file as Windows-1251 despite its meta tag.
    QCOMPARE(f.current()->encoding, TextEncoding::Windows1251);
    // The warning names both the declared and the detected encoding. It can appear after the load,
    // so it is polled.
    QTRY_COMPARE_WITH_TIMEOUT(
        f.w().statusPanelText(3),
        QStringLiteral("Страница объявляет кодировку utf-8, а файл записан в Windows-1251"), Wait);
}

void PreviewWindowTest::offlineHolds_data()
{
    QTest::addColumn<bool>("offline");
    QTest::newRow("offline (first start)") << true;
    QTest::newRow("online") << false;
}

void PreviewWindowTest::offlineHolds()
{
    QFETCH(bool, offline);
    // A local HTTP server records connections and requested paths, showing whether the page's
    // remote image and script were fetched.
    LoopbackServer server;
    QVERIFY(server.isListening());
    const QByteArray base = server.base().toLatin1();
    WindowFixture f;
    // A first start works offline, and the View menu says so.
    f.w().updateActions();
    QVERIFY(f.command("VWorkOffline")->isChecked());
    QVERIFY(f.w().preview().isOffline());
    // The command toggles, so the online row switches working offline off.
    if (!offline)
        f.command("VWorkOffline")->trigger();
    QCOMPARE(f.w().preview().isOffline(), offline);

    const QString a = f.env.writeDoc(
        QStringLiteral("a.html"),
        page("a", "<img src='" + base + "pic.png'><script src='" + base + "script.js'></script>"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    if (offline) {
        // Offline, a second passes with no connection at all, since a request that never comes
        // cannot be awaited.
        QTest::qWait(1000);
        QCOMPARE(server.connections(), 0);
    } else {
        // Online, both resources are requested. The paths are sorted because the order of requests
        // is not fixed.
        QTRY_COMPARE_WITH_TIMEOUT(server.paths().size(), 2, Wait);
        QStringList asked = server.paths();
        asked.sort();
        QCOMPARE(asked, QStringList({"/pic.png", "/script.js"}));
    }

    // The state is a setting.
    QVERIFY(f.close());
    // Closing stores the state as the string "1" or "0".
    QCOMPARE(f.env.rawSettings().value(QStringLiteral("WorkOffline")).toString(),
             offline ? QStringLiteral("1") : QStringLiteral("0"));
    f.open();
    // Reopening restores the state from that setting.
    QCOMPARE(f.w().preview().isOffline(), offline);
}

void PreviewWindowTest::openAsWebKeepsTheRecentAddresses()
{
    WindowFixture f;
    QString address;
    bool startedEmpty = true;
    // The prompter answers each Open Web dialog in the user's place. It notes whether the address
    // box started empty, types the current address and accepts.
    f.prompter.onDialog = [&](QDialog &d) {
        auto *box = d.findChild<QComboBox *>(QStringLiteral("URLHistoryBox"));
        // startedEmpty stays true only if every opening showed an empty box, so the box is never
        // prefilled with an earlier address.
        startedEmpty = startedEmpty && box->currentText().isEmpty();
        box->setEditText(address);
        return int(QDialog::Accepted);
    };
    for (int i = 1; i <= 25; ++i) {
        address = QStringLiteral("file:///nowhere/page%1.html").arg(i);
        f.command("FOpenWeb")->trigger();
    }
    QVERIFY(startedEmpty);
    // A reference, so the checks below see later changes to the stored list.
    QStringList &history = f.w().preview().urlHistory();
    QCOMPARE(history.size(), 21);
    QCOMPARE(history.first(), QStringLiteral("file:///nowhere/page25.html"));
    QCOMPARE(history.last(), QStringLiteral("file:///nowhere/page5.html"));
    WebView *v = f.w().preview().existingView();
    // The last accepted address is loaded, although the file does not exist.
    QTRY_VERIFY_WITH_TIMEOUT(v->locationUrl().endsWith(QStringLiteral("/page25.html")), Wait);

    address = QStringLiteral("FILE:///NOWHERE/PAGE10.HTML");
    f.command("FOpenWeb")->trigger();
    QCOMPARE(history.size(), 21);
    QCOMPARE(history.first(), QStringLiteral("file:///nowhere/page10.html"));
    // The uppercase repeat moves the stored lowercase entry to the front without adding a copy.
    QCOMPARE(history.count(QStringLiteral("file:///nowhere/page10.html")), 1);

    // Cancel changes nothing.
    f.prompter.onDialog = [](QDialog &) { return int(QDialog::Rejected); };
    f.command("FOpenWeb")->trigger();
    QCOMPARE(history.first(), QStringLiteral("file:///nowhere/page10.html"));

    // The list is kept across a restart, in its order.
    const QStringList before = history;
    QVERIFY(f.close());
    f.open();
    QCOMPARE(f.w().preview().urlHistory(), before);
}

void PreviewWindowTest::pageToEditor()
{
    LoopbackServer server;
    WindowFixture f;
    // A folder with spaces and a name with "#" check that the path survives the round trip from
    // address to file name.
    const QString name = f.env.writeDoc(QStringLiteral("папка с пробелом/стр #1.html"),
                                        page("p", "<p>страница</p>"));
    // Shown through the address box: no document is opened for it.
    auto *address = f.w().findChild<QComboBox *>(QStringLiteral("IEAddressBrow"));
    // A local path typed into the address box and confirmed with Return is loaded without opening
    // a tab.
    address->setEditText(name);
    QTest::keyClick(address->lineEdit(), Qt::Key_Return);
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    QCOMPARE(f.tabs().count(), 0);

    // An on-line page only: the two-line message.
    f.command("toEditorOnLineToolButton")->setEnabled(true);
    // On a local page the on-line command shows its two-line message and opens nothing, even with
    // the action enabled.
    f.w().preview().onLinePageToEditor();
    QCOMPARE(f.prompter.texts().value(0),
             QStringLiteral("Режим только для открытия исходного кода страницы в On-Line\r\n"
                            "Для локальных страниц пользуйтесь кнопками \"Направить в редактор\""));
    QCOMPARE(f.tabs().count(), 0);

    // The file address is mapped back to its path, with the space and "#", and the file is opened
    // as a document.
    f.w().preview().pageToEditor();
    QVERIFY(f.current());
    QCOMPARE(f.current()->fileName, name);

    // An on-line page: its markup goes into the cache document, which is not written.
    f.command("VWorkOffline")->trigger();
    f.w().preview().addressSelected(server.base() + QStringLiteral("frame.html"));
    QTRY_VERIFY_WITH_TIMEOUT(v->locationUrl().startsWith(QStringLiteral("http://")), Wait);
    QVERIFY(loaded(v));
    f.prompter.clear();
    // pageToEditor refuses an http page and names its address in the message.
    f.w().preview().pageToEditor();
    QCOMPARE(f.prompter.texts().value(0), QStringLiteral("Нельзя в \"") + v->locationUrl() +
                                              QStringLiteral("\" изменить имя файла."));
    // The markup goes into a document named "cache" in the program folder.
    f.w().preview().onLinePageToEditor();
    const QString cache = f.env.programFolder() + QStringLiteral("cache");
    QCOMPARE(f.current()->fileName, cache);
    // The text arrives after the call returns, so it is polled.
    QTRY_VERIFY_WITH_TIMEOUT(
        f.current()->memo->documentText().contains(QStringLiteral("<body>frame</body>")), Wait);
    QVERIFY(f.current()->memo->documentText().startsWith(QStringLiteral("<html>")));
    // The cache file on disk stays empty: the markup exists only in the editor.
    QCOMPARE(TestEnvironment::read(cache), QByteArray());
}

void PreviewWindowTest::saveAndPrintThePage()
{
    WindowFixture f;
    // Without a page both do nothing and ask nothing.
    f.command("FSaveWeb")->trigger();
    f.command("FPPrintWeb")->trigger();
    QCOMPARE(f.prompter.unexpected, 0);
    QVERIFY(f.prompter.dialogsShown.isEmpty());

    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>сохранить</p>"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    const QString saved = f.env.docs() + QStringLiteral("/saved.html");
    // The save dialog is answered with this queued path.
    f.prompter.saveAnswers << saved;
    f.command("ToolButtonSaveWeb")->trigger();
    // Saving finishes asynchronously, so the file is polled until the text appears.
    QTRY_VERIFY_WITH_TIMEOUT(TestEnvironment::read(saved).contains("сохранить"), Wait);

    const QString pdf = f.env.docs() + QStringLiteral("/printed.pdf");
    // The print dialog is answered by pointing its printer at a PDF file; any other dialog is
    // rejected.
    f.prompter.onDialog = [&](QDialog &d) {
        auto *dialog = qobject_cast<QPrintDialog *>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    f.command("FPPrintWeb")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(TestEnvironment::read(pdf).startsWith("%PDF"), Wait);
    // The header appears before the file is complete. The trailing %%EOF shows that printing
    // finished.
    QTRY_VERIFY_WITH_TIMEOUT(TestEnvironment::read(pdf).trimmed().endsWith("%%EOF"), Wait);

    // The engine prints on a thread of its own: closing the window while it still draws a
    // page of several sheets leaves it a printer to finish on.
    QByteArray pages;
    // Four paragraphs, each forced onto its own sheet.
    for (int i = 0; i < 4; ++i)
        pages += "<p style='page-break-after: always'>страница " + QByteArray::number(i) + "</p>";
    const QString b = f.env.writeDoc(QStringLiteral("b.html"), page("b", pages));
    QVERIFY(f.docs().openDocumentAndPreview(b));
    // Waiting for the title "b" makes sure the new page, not a.html, is the one printed.
    QTRY_VERIFY_WITH_TIMEOUT(v->title() == QLatin1String("b") && loaded(v), Wait);
    // Removed so the checks below see only the new print.
    QFile::remove(pdf);
    f.command("FPPrintWeb")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(TestEnvironment::read(pdf).startsWith("%PDF"), Wait);
    // The window is destroyed only once the header is on disk, so the print is known to be under
    // way.
    f.window.reset();
    QTRY_VERIFY_WITH_TIMEOUT(TestEnvironment::read(pdf).trimmed().endsWith("%%EOF"), Wait);
}

void PreviewWindowTest::splitterKeepsTheEditorHeight()
{
    WindowFixture f;
    auto *splitter = f.w().findChild<QSplitter *>(QStringLiteral("Splitter1"));
    auto *preview = f.w().findChild<QWidget *>(QStringLiteral("ScrollBox1"));
    auto *editor = f.w().findChild<QWidget *>(QStringLiteral("HTMLPanel"));
    // A splitter 403 pixels high: 300 + 100 and the 3-pixel handle.
    f.window->resize(1000, f.window->height() + 403 - splitter->height());
    QTRY_COMPARE(splitter->height(), 403);
    // An editor of 100 pixels leaves the preview 300, and the handle's tooltip shows the preview's
    // share, 300 of 400, as 75%.
    dragEditorTo(splitter, 100);
    QTRY_COMPARE(editor->height(), 100);
    QCOMPARE(preview->height(), 300);
    QCOMPARE(f.w().paneLayout().splitterHint(), QStringLiteral("75%"));
    QCOMPARE(splitter->handle(1)->toolTip(), QStringLiteral("75%"));

    // Growing and then shrinking the window changes only the preview: the editor keeps its 100
    // pixels.
    f.window->resize(1000, 800);
    QTRY_COMPARE(splitter->height() > 403, true);
    QTRY_COMPARE(editor->height(), 100);
    f.window->resize(1000, 650);
    QTRY_COMPARE(editor->height(), 100);

    // "Разделитель вверх" with the preview at 100 pixels does nothing; "вниз" with the
    // editor part at 40 does nothing.
    dragEditorTo(splitter, editor->height() + preview->height() - 100);
    QTRY_COMPARE(preview->height(), 100);
    const int before = editor->height();
    f.command("CMUp")->trigger();
    QCOMPARE(editor->height(), before);
    dragEditorTo(splitter, 40);
    QTRY_COMPARE(editor->height(), 40);
    f.command("CMDown")->trigger();
    QCOMPARE(editor->height(), 40);
    f.command("CMUp")->trigger();
    // One step up takes the editor from 40 to 50 pixels.
    QCOMPARE(editor->height(), 50);
    // The pane layout tracks the new height as well.
    QCOMPARE(f.w().paneLayout().editorHeight(), 50);

    // The height is a setting, in pixels.
    QVERIFY(f.close());
    // The key is named SplitterPercent, yet the value stored is the editor's height of 50.
    QCOMPARE(f.env.rawSettings().value(QStringLiteral("SplitterPercent")).toInt(), 50);
}

void PreviewWindowTest::singlePaneModesAndFocus()
{
    WindowFixture f;
    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>a</p>"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    QVERIFY(loaded(f.w().preview().existingView()));
    f.window->activateWindow();
    // Focus moves only within the active window, so the focus checks below need the window active
    // first.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto *preview = f.w().findChild<QWidget *>(QStringLiteral("ScrollBox1"));
    auto *editorPanel = f.w().findChild<QWidget *>(QStringLiteral("EditorPanel"));
    EditorControl *memo = f.current()->memo;

    // From the editor to browser only and back: the focus comes back to the editor.
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    // Browser-only mode hides the editor panel; the focus returns to the editor when both panes
    // come back.
    f.command("CMinToolButton")->trigger();
    QCOMPARE(f.w().paneLayout().mode(), PaneLayout::BrowserOnly);
    QVERIFY(!editorPanel->isVisible());
    // The preview takes everything but the tab row, also after a resize.
    auto *header = f.w().findChild<QWidget *>(QStringLiteral("HeaderPanel"));
    auto *splitter = f.w().findChild<QSplitter *>(QStringLiteral("Splitter1"));
    // In browser-only mode the preview fills the splitter except the tab header and the handle,
    // and it is sized again after a resize.
    QTRY_COMPARE(preview->height(), splitter->height() - header->height() - splitter->handleWidth());
    f.window->resize(f.window->width(), f.window->height() + 60);
    QTRY_COMPARE(preview->height(), splitter->height() - header->height() - splitter->handleWidth());
    // The button's tooltip switches between expand and collapse with the mode.
    QCOMPARE(f.command("MinToolButton")->toolTip(), QStringLiteral("Развернуть"));
    f.w().updateActions();
    // The splitter-moving menu is disabled while only one pane shows.
    QVERIFY(!f.w().menu(QStringLiteral("CMoveSplitter"))->menuAction()->isEnabled());
    f.command("MinToolButton")->trigger();
    QCOMPARE(f.w().paneLayout().mode(), PaneLayout::Both);
    QCOMPARE(f.command("MinToolButton")->toolTip(), QStringLiteral("Свернуть"));
    QVERIFY(editorPanel->isVisible());
    QTRY_VERIFY(memo->hasFocus());
    // The editor regains a real height, not a collapsed one.
    QVERIFY(f.current()->memo->height() > 50);

    // From the preview: the focus goes back to the preview.
    f.w().preview().focusPreview();
    QTRY_VERIFY(f.w().preview().previewHasFocus());
    // Entering and leaving browser-only mode from the preview returns the focus to the preview.
    f.command("CMinToolButton")->trigger();
    f.command("CMinToolButton")->trigger();
    QTRY_VERIFY(f.w().preview().previewHasFocus());

    // "Сменить фокус" swaps.
    f.command("VChangeFocus")->trigger();
    QTRY_VERIFY(memo->hasFocus());
    f.command("VChangeFocus")->trigger();
    QTRY_VERIFY(f.w().preview().previewHasFocus());

    // Editor only survives a restart.
    f.command("CMaxToolButton")->trigger();
    QCOMPARE(f.w().paneLayout().mode(), PaneLayout::EditorOnly);
    QVERIFY(!preview->isVisible());
    QCOMPARE(f.command("MaxToolButton")->toolTip(), QStringLiteral("Свернуть"));
    QVERIFY(f.close());
    // Editor-only mode is stored as 2 under EditorState.
    QCOMPARE(f.env.rawSettings().value(QStringLiteral("EditorState")).toInt(), 2);
    f.open(true);
    QTRY_VERIFY_WITH_TIMEOUT(f.current() != nullptr, Wait);
    QCOMPARE(f.w().paneLayout().mode(), PaneLayout::EditorOnly);
    // Looked up again because reopening built a new window.
    preview = f.w().findChild<QWidget *>(QStringLiteral("ScrollBox1"));
    QVERIFY(!preview->isVisible());
    f.command("MaxToolButton")->trigger();
    QVERIFY(preview->isVisible());
}

void PreviewWindowTest::scrollModeShowsAFixedPage()
{
    WindowFixture f;
    // Scroll box mode lays the page out at a fixed 1024 × 768 inside a scroll area.
    f.w().settings().set(scrivlet::setting::ScrollBoxWidth, 1024);
    f.w().settings().set(scrivlet::setting::ScrollBoxHeight, 768);
    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>a</p>"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    QScrollArea *pane = f.w().preview().pane();
    // Before the mode is on, the page fits the pane and no scroll bar shows.
    QVERIFY(!pane->verticalScrollBar()->isVisible());
    auto *splitter = f.w().findChild<QSplitter *>(QStringLiteral("Splitter1"));
    // The handle moves so the preview is under 300 pixels high and the 768-high page overflows it.
    dragEditorTo(splitter, splitter->height() - 300);

    f.w().updateActions();
    // The scroll box menu stays disabled until the mode is on.
    QVERIFY(!f.w().menu(QStringLiteral("CMoveScrollBox"))->menuAction()->isEnabled());
    f.command("VScrollBox")->trigger();
    QTRY_VERIFY(pane->verticalScrollBar()->isVisible());
    QVERIFY(pane->horizontalScrollBar()->isVisible());
    QCOMPARE(v->size(), QSize(1024, 768));
    f.w().updateActions();
    QVERIFY(f.w().menu(QStringLiteral("CMoveScrollBox"))->menuAction()->isEnabled());

    const int h = pane->viewport()->height();
    // This makes sure one page step fits before the end, so the value below is a full step and not
    // a clamp at the maximum.
    QVERIFY(768 - h > h - h / 10);
    f.command("CBPgDn")->trigger();
    // A page step is the viewport height less its truncated tenth, as in the PageDown rule of
    // ScrolledPosition.
    QCOMPARE(pane->verticalScrollBar()->value(), h - h / 10);
    f.command("CBHorzRight")->trigger();
    const int x = pane->horizontalScrollBar()->value();
    // A horizontal line step is a tenth of the width, clamped to the maximum when the page is only
    // a little wider.
    QCOMPARE(x, qMin(pane->viewport()->width() / 10, pane->horizontalScrollBar()->maximum()));
    f.command("CBEnd")->trigger();
    QCOMPARE(pane->verticalScrollBar()->value(), pane->verticalScrollBar()->maximum());
    f.command("CBPgDn")->trigger();
    // At the end a further page step stays at the maximum.
    QCOMPARE(pane->verticalScrollBar()->value(), pane->verticalScrollBar()->maximum());
    f.command("CBHome")->trigger();
    // Home and one page step leave the vertical position at h − h / 10, to be compared after the
    // mode is switched off and on.
    f.command("CBPgDn")->trigger();

    // Off and on again: back where it was.
    f.command("VScrollBox")->trigger();
    QTRY_VERIFY(!pane->verticalScrollBar()->isVisible());
    // With the mode off, the view follows the viewport size again.
    QTRY_COMPARE(v->size(), pane->viewport()->size());
    f.command("VScrollBox")->trigger();
    QTRY_VERIFY(pane->verticalScrollBar()->isVisible());
    QCOMPARE(pane->verticalScrollBar()->value(), h - h / 10);
    // Both scroll positions come back as they were before the mode was switched off.
    QCOMPARE(pane->horizontalScrollBar()->value(), x);
}

void PreviewWindowTest::endedRendererIsShownAndRetried()
{
    WindowFixture f;
    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>на месте</p>"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    auto *text = v->findChild<QLabel *>(QStringLiteral("PageGoneText"));
    auto *again = v->findChild<QPushButton *>(QStringLiteral("PageGoneRetry"));
    // The view carries a hidden label and a retry button for a lost renderer.
    QVERIFY(text && again);
    QVERIFY(!text->isVisible());

    // As when a huge page runs the process out of memory and the system ends it.
    const qint64 pid = v->engineView()->page()->renderProcessPid();
    QVERIFY(pid > 0);
    // SIGKILL ends the renderer process at once, and kill returns 0 when the signal was sent.
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(text->isVisible(), Wait);
    // The message carries the exit code 9, the number of SIGKILL.
    QCOMPARE(text->text(), QStringLiteral("Страница не может быть показана: процесс отображения "
                                          "завершился (остановлен, например из-за нехватки "
                                          "памяти; код 9)."));
    QVERIFY(again->isVisible());
    QCOMPARE(again->text(), QStringLiteral("Показать снова"));
    // The engine view is hidden while the message shows.
    QVERIFY(!v->engineView()->isVisible());

    QTest::mouseClick(again, Qt::LeftButton);
    QVERIFY(loaded(v));
    QVERIFY(!text->isVisible());
    QVERIFY(v->engineView()->isVisible());
    QVERIFY(outerHtml(v).contains(QStringLiteral("на месте")));
    // The retry reloads the page in a new render process with a different pid.
    QVERIFY(v->engineView()->page()->renderProcessPid() != pid);
}

// A page above the size limit is not laid out when the program shows it by itself: the pane
// says why and offers to show it; the commands that show a page still do. The automatic
// refresh writes the documents as before but leaves such a page alone.
void PreviewWindowTest::largePageWaitsForTheUser()
{
    WindowFixture f;
    // A limit of 1 KB, which the page below exceeds.
    f.w().settings().set(scrivlet::setting::PreviewMaxKB, 1);
    const QString big =
        f.env.writeDoc(QStringLiteral("big.html"), page("big", "<p>" + QByteArray(3000, 'x')));
    QVERIFY(f.docs().openDocumentAndPreview(big));
    auto *notice = f.w().findChild<QWidget *>(QStringLiteral("PreviewSizeNotice"));
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(f.w().findChild<QLabel *>(QStringLiteral("PreviewSizeNoticeText"))->text(),
             QStringLiteral("Страница велика для автоматического просмотра: 4 КБ (предел 1 КБ)."));
    // The address box shows the page's display address, though nothing was loaded.
    QCOMPARE(f.w().findChild<QComboBox *>(QStringLiteral("IEAddressBrow"))->currentText(),
             QUrl::fromLocalFile(big).toDisplayString());
    QVERIFY(!f.w().findChild<QWidget *>(QStringLiteral("BrowserPanel"))->isVisible());
    QVERIFY(!f.w().preview().pane()->isVisible());
    // No engine was started for it.
    QVERIFY(!f.w().preview().existingView());

    auto *show = f.w().findChild<QPushButton *>(QStringLiteral("PreviewShowAnyway"));
    QCOMPARE(show->text(), QStringLiteral("Показать всё равно"));
    // The button creates the view and loads the page.
    QTest::mouseClick(show, Qt::LeftButton);
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    QVERIFY(!notice->isVisible());
    QVERIFY(f.w().preview().pane()->isVisible());
    QVERIFY(v->locationUrl().endsWith(QStringLiteral("/big.html")));

    // Typing: the documents are written for the preview, the big page is not reloaded.
    f.command("OAutoRefresh")->trigger();
    // A zero delay lets the refresh follow the typing at once.
    f.w().settings().set(scrivlet::setting::ARDelay, 0);
    f.current()->memo->setCursorPosition(0, 0);
    f.type(QStringLiteral("<!-- typed -->"));
    // The typed text reaches the file even though the page is not reloaded.
    QTRY_VERIFY_WITH_TIMEOUT(TestEnvironment::read(big).startsWith("<!-- typed -->"), Wait);
    QVERIFY(!f.w().preview().refreshTimer().isActive());
    QCOMPARE(v->readyState(), WebView::Complete);
    // No reload is scheduled or counted, and the view stays Complete.
    QCOMPARE(f.w().preview().automaticReloads(), 0);
    // Status panel 3 repeats the size notice.
    QVERIFY(f.w().statusPanelText(3).startsWith(QStringLiteral("Страница велика")));

    // Asked for, it is reloaded.
    f.command("VRefresh")->trigger();
    QCOMPARE(v->readyState(), WebView::Loading);
    QVERIFY(loaded(v));

    // A page within the limit is reloaded by the automatic refresh, and the notice for a big
    // page opened later gives way to the refresh command as well.
    const QString small = f.env.writeDoc(QStringLiteral("small.html"), page("small", "<p>s</p>"));
    QVERIFY(f.docs().openDocumentAndPreview(small));
    QTRY_VERIFY_WITH_TIMEOUT(v->locationUrl().endsWith(QStringLiteral("/small.html")), Wait);
    QVERIFY(loaded(v));
    f.type(QStringLiteral("<!-- small -->"));
    // A page within the limit is reloaded exactly once by the automatic refresh.
    QTRY_COMPARE_WITH_TIMEOUT(f.w().preview().automaticReloads(), 1, Wait);
    QVERIFY(loaded(v));

    const QString other =
        f.env.writeDoc(QStringLiteral("other.html"), page("other", "<p>" + QByteArray(3000, 'y')));
    QVERIFY(f.docs().openDocumentAndPreview(other));
    // A later big page shows the notice again instead of loading.
    QVERIFY(notice->isVisible());
    QVERIFY(!f.w().preview().pane()->isVisible());
    // The refresh command stays enabled with the notice showing; triggering it hides the notice
    // and loads the page.
    QVERIFY(f.command("VRefresh")->isEnabled());
    f.command("VRefresh")->trigger();
    QVERIFY(!notice->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(v->locationUrl().endsWith(QStringLiteral("/other.html")), Wait);
}

// The refresh timer firing while a page loads starts no second load: the reload follows
// once the page is there.
void PreviewWindowTest::autoRefreshWaitsForTheLoadUnderWay()
{
    WindowFixture f;
    const QString a = f.env.writeDoc(QStringLiteral("a.html"), page("a", "<p>start</p>"));
    QVERIFY(f.docs().openDocumentAndPreview(a));
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    f.command("OAutoRefresh")->trigger();

    QSignalSpy loads(v, &WebView::documentComplete);
    f.command("VRefresh")->trigger();
    // The manual refresh is still loading when the typing arrives.
    QCOMPARE(v->readyState(), WebView::Loading);
    f.current()->memo->setCursorPosition(0, 0);
    f.type(QStringLiteral("during"));
    // Called directly in place of the timer firing.
    f.w().preview().saveAllAndRefresh(true);
    QCOMPARE(f.w().preview().automaticReloads(), 0);
    // The documents are saved at once, while the reload waits for the running load.
    QVERIFY(TestEnvironment::read(a).startsWith("during<!DOCTYPE"));

    QTRY_COMPARE_WITH_TIMEOUT(f.w().preview().automaticReloads(), 1, Wait);
    // Two loads: the manual one and the one deferred reload after it.
    QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 2, Wait);
    QVERIFY(loaded(v));
    QVERIFY(outerHtml(v).contains(QStringLiteral("during")));
    QTest::qWait(300);
    // No third load follows.
    QCOMPARE(loads.count(), 2);
}

int main(int argc, char **argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    PreviewWindowTest test;
    // QTest::qExec runs each private slot of the test object in declaration order.
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewWindowTest.moc"

// The page opened at start gets its title into the window title as soon as it has loaded, and
// the address box shows a Cyrillic file name as the user wrote it.
void PreviewWindowTest::firstLoadShowsTitleAndReadableAddress()
{
    WindowFixture f;
    const QString name =
        f.env.writeDoc(QStringLiteral("Новая папка/страница 1.html"), page("Eins", "<p>1</p>"));
    f.close();
    // Reopened with the file passed in, so it is the page shown at start-up.
    f.open(true, {name});
    QTRY_VERIFY_WITH_TIMEOUT(f.w().preview().existingView(), Wait);
    WebView *v = f.w().preview().existingView();
    QVERIFY(loaded(v));
    QTRY_VERIFY_WITH_TIMEOUT(f.w().windowTitle().contains(QStringLiteral("Eins")), Wait);

    auto *address = f.w().findChild<QComboBox *>(QStringLiteral("IEAddressBrow"));
    QTRY_VERIFY_WITH_TIMEOUT(address->currentText().endsWith(QStringLiteral("/страница 1.html")),
                             Wait);
    QVERIFY(address->currentText().contains(QStringLiteral("/Новая папка/")));
    // The Cyrillic folder and file names appear decoded, without percent escapes.
    QVERIFY(!address->currentText().contains(QLatin1Char('%')));

    // Return on the decoded text reaches the same file; a "#" in a name stays escaped, so
    // the text shown always leads back to the file.
    const QString first = v->locationUrl();
    // Return on the decoded text loads the same address again.
    QTest::keyClick(address->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(v) && v->title() == QLatin1String("Eins"), Wait);
    QCOMPARE(v->locationUrl(), first);
    const QString other =
        f.env.writeDoc(QStringLiteral("Новая папка/другая #2.html"), page("Zwei", "<p>2</p>"));
    // A path containing "#" is loaded as a file, not cut at a fragment.
    address->setEditText(other);
    QTest::keyClick(address->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(v->title() == QLatin1String("Zwei") && loaded(v), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(f.w().windowTitle().contains(QStringLiteral("Zwei")), Wait);
    // The "#" is shown escaped as %23, so the text in the box still leads back to the file.
    QTRY_VERIFY_WITH_TIMEOUT(address->currentText().endsWith(QStringLiteral("/другая %232.html")),
                             Wait);
    QTest::keyClick(address->lineEdit(), Qt::Key_Return);
    // Return on the escaped text keeps the same page; the view is checked after the new load.
    QTest::qWait(500);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(v) && v->title() == QLatin1String("Zwei"), Wait);
}
