// The web view over a real browser engine, with local pages and a loopback server.
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

#include "platform/TextCodec.h"
#include "platform/WebView.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using scrivlet::WebDownloadOptions;
using scrivlet::WebView;

namespace {

// The first start of the engine takes a while on a loaded machine.
constexpr int Wait = 30000;


// A view in a shown window, as the program has it.
struct ShownView
{
    // The size matters to the tests below: the 6000-pixel page must scroll to 1200 inside a
    // 600-high window, and the hover test's points (100,100) and (100,500) must land inside the
    // view.
    ShownView()
    {
        view.resize(800, 600);
        view.show();
    }
    WebView view;
};

// QTest::qWaitFor hands the whole timeout to one processEvents(), which the engine's steady
// stream of events keeps busy for seconds; short steps see the condition as soon as it holds.
template <typename Condition> bool waitUntil(Condition condition, int timeout)
{
    // The deadline starts before the first check, so time spent inside condition() counts too;
    // false comes back only once it has expired with the condition still false.
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Each 10 ms step processes events and then returns to check again, so a condition that
        // holds is seen within about one step.
        QTest::qWait(10);
    }
    return true;
}

// The spy exists before navigate(), so a documentComplete sent early is still caught. Success
// needs both the signal and the Complete state; false means neither came together within Wait.
bool load(WebView &view, const QString &target)
{
    QSignalSpy complete(&view, &WebView::documentComplete);
    view.navigate(target);
    return waitUntil([&] { return !complete.isEmpty() && view.readyState() == WebView::Complete; },
                     Wait);
}

// Right after refresh() the state must have left Complete; if it has not, no new load began and
// the result is false, instead of a pass on the old page's state.
bool refreshed(WebView &view, bool keepScroll = true)
{
    QSignalSpy complete(&view, &WebView::documentComplete);
    view.refresh(keepScroll);
    if (view.readyState() == WebView::Complete)
        return false;
    // A fresh spy, so only a documentComplete from this refresh counts.
    return waitUntil([&] { return !complete.isEmpty() && view.readyState() == WebView::Complete; },
                     Wait);
}

// The result of a script; the state outlives a wait that gives up.
QVariant evaluate(WebView &view, const QString &script)
{
    // An empty optional means no answer yet, so a script whose value is null or undefined still
    // counts as answered once the callback runs.
    auto result = std::make_shared<std::optional<QVariant>>();
    view.runJavaScript(script, [result](const QVariant &value) { *result = value; });
    if (!waitUntil([&] { return result->has_value(); }, Wait))
        return QStringLiteral("<no answer>");
    return **result;
}

QString outerHtml(WebView &view)
{
    // The same pattern as evaluate: an empty page still answers with an empty string, which
    // has_value() tells apart from no answer.
    auto result = std::make_shared<std::optional<QString>>();
    view.readOuterHtml([result](const QString &html) { *result = html; });
    if (!waitUntil([&] { return result->has_value(); }, Wait))
        return QStringLiteral("<no answer>");
    return **result;
}

// Builds a UTF-8 page: page("A", "a") gives the doctype line, then "<html><head><meta
// charset=\"utf-8\"><title>A</title></head><body>a</body></html>" and a newline; head goes after
// the title.
QByteArray page(const QByteArray &title, const QByteArray &body, const QByteArray &head = {})
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title>" +
           head + "</head><body>" + body + "</body></html>\n";
}

} // namespace

// Each _data slot fills the rows for the slot of the same name, and each test makes its own
// TestEnvironment and view, so nothing carries over from one test to the next.
class WebViewTest : public QObject
{
    Q_OBJECT

private slots:
    void localPageShowsInFileForm_data();
    void localPageShowsInFileForm();
    void loadStateSettles_data();
    void loadStateSettles();
    void refreshReadsTheFileAgain();
    void refreshKeepsOrResetsTheScroll_data();
    void refreshKeepsOrResetsTheScroll();
    void historyMovesAndReportsAvailability();
    void outerHtmlIsTheRootMarkup_data();
    void outerHtmlIsTheRootMarkup();
    void designModeEditIsWritten_data();
    void designModeEditIsWritten();
    void findTextCountsAndSteps();
    void scriptSwitch_data();
    void scriptSwitch();
    void requestsFollowOfflineAndOptions_data();
    void requestsFollowOfflineAndOptions();
    void savePageWritesHtml();
    void printReachesThePrinter();
    void focusLeavingIsReported();
    void hoveredLinkIsTheStatusText();
};

void WebViewTest::localPageShowsInFileForm_data()
{
    QTest::addColumn<bool>("asAddress");
    QTest::newRow("plain path") << false;
    QTest::newRow("file address") << true;
}

void WebViewTest::localPageShowsInFileForm()
{
    QFETCH(bool, asAddress);
    TestEnvironment env;
    // The folder and file names hold non-ASCII letters and spaces, so the location must come back
    // percent-encoded as UTF-8 bytes, with each space as %20.
    const QString path =
        env.writeDoc(QStringLiteral("мой сайт/страница 1.html"), page("Заголовок", "текст"));
    // The temporary folder itself has nothing to encode.
    const QString expected = QStringLiteral("file://") + env.docs() +
                             QStringLiteral("/%D0%BC%D0%BE%D0%B9%20%D1%81%D0%B0%D0%B9%D1%82/"
                                            "%D1%81%D1%82%D1%80%D0%B0%D0%BD%D0%B8%D1%86%D0%B0"
                                            "%201.html");

    ShownView shown;
    WebView &v = shown.view;
    // Before any navigation the view has no document and reports Uninitialized.
    QCOMPARE(v.hasDocument(), false);
    QCOMPARE(v.readyState(), WebView::Uninitialized);
    QSignalSpy titles(&v, &WebView::titleChanged);
    QSignalSpy urls(&v, &WebView::urlChanged);

    v.navigate(asAddress ? expected : path);
    // The state moves to Loading inside navigate() itself, before any event runs.
    QCOMPARE(v.readyState(), WebView::Loading);
    QTRY_VERIFY_WITH_TIMEOUT(v.readyState() == WebView::Complete, Wait);
    // The wait is on the title signal as well as the state, since the title may arrive after the
    // state reaches Complete.
    QTRY_VERIFY_WITH_TIMEOUT(
        !titles.isEmpty() && titles.last().at(0).toString() == QStringLiteral("Заголовок"), Wait);
    QCOMPARE(v.locationUrl(), expected);
    // At least one urlChanged came, and its last value is the same encoded address.
    QVERIFY(!urls.isEmpty());
    QCOMPARE(urls.last().at(0).toString(), expected);
    QCOMPARE(v.title(), QStringLiteral("Заголовок"));
    QVERIFY(v.hasDocument());
}

void WebViewTest::loadStateSettles_data()
{
    // What is done once a first page is shown; the view must come back to "complete" and not
    // wait for a load that never comes.
    QTest::addColumn<QString>("target");
    // The "<back>" row is a marker handled by the test, not a file name.
    QTest::newRow("same page, other anchor") << QStringLiteral("page.html#end");
    QTest::newRow("missing file") << QStringLiteral("nothing-here.html");
    QTest::newRow("empty text") << QString();
    // This is only a loopback address; the view is already offline, so nothing is sent.
    QTest::newRow("web address while offline") << QStringLiteral("http://127.0.0.1:9/");
    QTest::newRow("back without history") << QStringLiteral("<back>");
}

void WebViewTest::loadStateSettles()
{
    QFETCH(QString, target);
    TestEnvironment env;
    const QString path = env.writeDoc(QStringLiteral("page.html"),
                                      page("Start", "<p style='height:3000px'>x</p><a id=end>"));
    ShownView shown;
    WebView &v = shown.view;
    // Offline is set before the first load: the local file must still show.
    v.setOffline(true);
    QVERIFY(load(v, path));

    if (target == QStringLiteral("<back>"))
        v.goBack();
    else
        v.navigate(target.isEmpty() || target.startsWith(QStringLiteral("http"))
                       ? target
                       : env.docs() + QLatin1Char('/') + target);
    QTRY_VERIFY_WITH_TIMEOUT(v.readyState() == WebView::Complete, Wait);
    // Whatever the second step did, the first page's document is still there.
    QVERIFY(v.hasDocument());
}

void WebViewTest::refreshReadsTheFileAgain()
{
    TestEnvironment env;
    const QString path = env.writeDoc(QStringLiteral("page.html"), page("Один", "первый"));
    ShownView shown;
    WebView &v = shown.view;
    QVERIFY(load(v, path));

    // Same size and, very likely, the same second: only reading the disk shows the change.
    TestEnvironment::write(path, page("Два!", "второй"));
    QVERIFY(refreshed(v));
    QTRY_COMPARE_WITH_TIMEOUT(v.title(), QStringLiteral("Два!"), Wait);
    // The body text comes from the new file too, not only the title.
    QVERIFY(outerHtml(v).contains(QStringLiteral("второй")));
}

void WebViewTest::refreshKeepsOrResetsTheScroll_data()
{
    QTest::addColumn<bool>("keepScroll");
    QTest::addColumn<int>("expectedY");
    // The kept row expects the 1200 scrolled before the refresh; the reset row expects the top.
    QTest::newRow("kept") << true << 1200;
    QTest::newRow("reset") << false << 0;
}

void WebViewTest::refreshKeepsOrResetsTheScroll()
{
    QFETCH(bool, keepScroll);
    QFETCH(int, expectedY);
    TestEnvironment env;
    // A 6000-pixel block makes 1200 reachable in a 600-pixel-high window.
    const QByteArray tall = "<div style='height:6000px'>верх</div>";
    const QString path = env.writeDoc(QStringLiteral("tall.html"), page("Tall", tall));
    ShownView shown;
    WebView &v = shown.view;
    QVERIFY(load(v, path));
    // The script's answer is ignored; the next line waits for the engine itself to report the new
    // position.
    evaluate(v, QStringLiteral("window.scrollTo(0, 1200)"));
    // The engine gives the position as a floating-point value, so it is rounded before comparing.
    QTRY_COMPARE_WITH_TIMEOUT(qRound(v.engineView()->page()->scrollPosition().y()), 1200, Wait);

    // The new text is added below the block, so the upper part keeps its height and offset 1200
    // still exists after the reload.
    TestEnvironment::write(path, page("Tall", tall + "<p>добавлено</p>"));
    QVERIFY(refreshed(v, keepScroll));
    // The script runs again on every retry, so the value read is current.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(v, QStringLiteral("window.scrollY")).toInt(), expectedY,
                              Wait);
    QVERIFY(outerHtml(v).contains(QStringLiteral("добавлено")));
}

void WebViewTest::historyMovesAndReportsAvailability()
{
    TestEnvironment env;
    const QString a = env.writeDoc(QStringLiteral("a.html"), page("A", "a"));
    const QString b = env.writeDoc(QStringLiteral("b.html"), page("B", "b"));
    ShownView shown;
    WebView &v = shown.view;
    // The spies exist before the first load, so every availability change is recorded.
    QSignalSpy back(&v, &WebView::canGoBackChanged);
    QSignalSpy forward(&v, &WebView::canGoForwardChanged);

    QVERIFY(load(v, a));
    // The first page has no history in either direction.
    QVERIFY(!v.canGoBack());
    QVERIFY(!v.canGoForward());
    QVERIFY(load(v, b));
    QTRY_VERIFY(!back.isEmpty());
    QCOMPARE(back.last().at(0).toBool(), true);
    // Nothing has made forward available yet, so no forward change was sent.
    QVERIFY(forward.isEmpty());

    v.goBack();
    // As with navigate(), going back reaches Loading at once.
    QCOMPARE(v.readyState(), WebView::Loading);
    QTRY_VERIFY_WITH_TIMEOUT(v.readyState() == WebView::Complete && v.title() == "A", Wait);
    // Page A is the first entry, so back is no longer available there.
    QCOMPARE(back.last().at(0).toBool(), false);
    QTRY_VERIFY(!forward.isEmpty());
    QCOMPARE(forward.last().at(0).toBool(), true);
    QVERIFY(v.locationUrl().endsWith(QStringLiteral("/a.html")));

    // Forward is available only after the back step above.
    v.goForward();
    QTRY_VERIFY_WITH_TIMEOUT(v.readyState() == WebView::Complete && v.title() == "B", Wait);
    QCOMPARE(forward.last().at(0).toBool(), false);
    // At B, back is available again and forward is not.
    QCOMPARE(back.last().at(0).toBool(), true);
}

void WebViewTest::outerHtmlIsTheRootMarkup_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString greeting = QStringLiteral("Привет, мир");
    QTest::newRow("utf-8 page") << page("t", "<p>" + greeting.toUtf8() + "</p>");
    // This row has no doctype and names its charset in a meta tag; the same text must come out
    // once the engine decodes it.
    QTest::newRow("windows-1251 page")
        << "<html><head><meta charset=windows-1251><title>t</title></head><body><p>" +
               scrivlet::TextCodec::encodeCp1251(greeting) + "</p></body></html>";
}

void WebViewTest::outerHtmlIsTheRootMarkup()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    const QString path = env.writeDoc(QStringLiteral("page.html"), bytes);
    ShownView shown;
    WebView &v = shown.view;
    QVERIFY(load(v, path));

    const QString html = outerHtml(v);
    // The root's markup holds no doctype, so it begins with the html tag itself; on failure the
    // whole text is printed.
    QVERIFY2(html.startsWith(QStringLiteral("<html><head>")), qPrintable(html));
    QVERIFY(html.endsWith(QStringLiteral("</body></html>")));
    QVERIFY(html.contains(QStringLiteral("<p>Привет, мир</p>")));
}

void WebViewTest::designModeEditIsWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("doctype");
    QTest::addColumn<QByteArray>("expected");
    // Written attributes are quoted, as in id="p", and Ω stays as UTF-8 bytes.
    QTest::newRow("utf-8 with doctype")
        << page("t", "<p id=p>было</p>") << QByteArray("<!DOCTYPE html>\n")
        << QByteArray("<p id=\"p\">было правка Ω</p>");
    // What Windows-1251 cannot hold goes in as a reference, so nothing is lost.
    const QByteArray publicId = "PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                "\"http://www.w3.org/TR/html4/strict.dtd\">\n";
    // A 4.01 doctype with a public id, and the charset given by http-equiv instead of meta
    // charset.
    const QByteArray cp1251Page =
        "<!DOCTYPE HTML " + publicId +
        "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
        "<title>t</title></head><body><p id=p>" +
        scrivlet::TextCodec::encodeCp1251(u"было") + "</p></body></html>";
    QTest::newRow("windows-1251 with a public doctype")
        << cp1251Page << "<!DOCTYPE html " + publicId
        << "<p id=\"p\">" + scrivlet::TextCodec::encodeCp1251(u"было правка") + " &#937;</p>";
}

void WebViewTest::designModeEditIsWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, doctype);
    QFETCH(QByteArray, expected);
    TestEnvironment env;
    const QString path = env.writeDoc(QStringLiteral("page.html"), bytes);
    // A separate output file, so the check cannot read back the page it loaded.
    const QString out = env.docs() + QStringLiteral("/written.html");
    ShownView shown;
    WebView &v = shown.view;
    QVERIFY(load(v, path));

    v.setDesignMode(true);
    QVERIFY(v.designMode());
    // The switch holds for the next load too, as the page object window reloads after it.
    QVERIFY(refreshed(v));
    // Waits until the reloaded document reports the switch as on.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(v, QStringLiteral("document.designMode")).toString(),
                              QStringLiteral("on"), Wait);
    // Typing at the end of the paragraph: only an editable document takes it.
    const QVariant typed = evaluate(v, QStringLiteral(R"(
        (function () {
            var r = document.createRange();
            r.selectNodeContents(document.getElementById('p'));
            r.collapse(false);
            getSelection().removeAllRanges();
            getSelection().addRange(r);
            return document.execCommand('insertText', false, ' правка Ω');
        })())"));
    // execCommand answers true only when the text actually went in.
    QCOMPARE(typed.toBool(), true);

    auto result = std::make_shared<std::optional<std::pair<bool, QString>>>();
    // The result is kept in shared state, as in evaluate, so a late callback has somewhere to
    // write.
    v.writePage(out, [result](bool ok, const QString &error) { *result = {ok, error}; });
    QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), Wait);
    // On failure, the error text from the callback is printed.
    QVERIFY2(result->value().first, qPrintable(result->value().second));
    const QByteArray written = TestEnvironment::read(out);
    // The doctype is followed straight by "<html", with nothing between them.
    QVERIFY2(written.startsWith(doctype + "<html"), written.constData());
    QVERIFY2(written.contains(expected), written.constData());
    QVERIFY(written.endsWith("</html>"));

    v.setDesignMode(false);
    // Switching off needs no reload; the loaded document reports off.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(v, QStringLiteral("document.designMode")).toString(),
                              QStringLiteral("off"), Wait);
}

void WebViewTest::findTextCountsAndSteps()
{
    TestEnvironment env;
    // Three case forms of the same word, for counting and for the case-sensitive search.
    const QString path = env.writeDoc(QStringLiteral("page.html"),
                                      page("t", "<p>needle</p><p>Needle</p><p>NEEDLE</p>"));
    ShownView shown;
    WebView &v = shown.view;
    QVERIFY(load(v, path));
    QSignalSpy found(&v, &WebView::findFinished);
    // The spy is cleared first, so last() is this search's answer; false comes back if none
    // arrives within Wait.
    const auto find = [&](const QString &text, WebView::FindFlags flags) {
        found.clear();
        v.findText(text, flags);
        return waitUntil([&] { return !found.isEmpty(); }, Wait);
    };
    // The first value is taken as the match count and the second as the current match, as the
    // checks below use them.
    const auto result = [&] {
        return std::make_pair(found.last().at(0).toInt(), found.last().at(1).toInt());
    };

    QVERIFY(find(QStringLiteral("needle"), {}));
    // First search: 3 matches, the first one active. Searching again for the same text steps to 2,
    // and searching backward returns to 1.
    QCOMPARE(result(), std::make_pair(3, 1));
    QVERIFY(find(QStringLiteral("needle"), {}));
    QCOMPARE(result(), std::make_pair(3, 2));
    QVERIFY(find(QStringLiteral("needle"), WebView::FindBackward));
    QCOMPARE(result(), std::make_pair(3, 1));
    QVERIFY(find(QStringLiteral("Needle"), WebView::FindCaseSensitively));
    // With case sensitivity only "Needle" matches, so the count is 1.
    QCOMPARE(result().first, 1);
    QVERIFY(find(QStringLiteral("иголка"), {}));
    // No match gives a count of 0.
    QCOMPARE(result().first, 0);
}

void WebViewTest::scriptSwitch_data()
{
    QTest::addColumn<bool>("scripts");
    QTest::addColumn<QString>("title");
    QTest::newRow("scripts on") << true << QStringLiteral("from script");
    QTest::newRow("scripts off") << false << QStringLiteral("static");
}

void WebViewTest::scriptSwitch()
{
    QFETCH(bool, scripts);
    QFETCH(QString, title);
    TestEnvironment env;
    const QString path =
        env.writeDoc(QStringLiteral("page.html"),
                     page("static", "<p>тело</p><script>document.title = 'from script';</script>"));
    ShownView shown;
    WebView &v = shown.view;
    WebDownloadOptions options;
    // The option is set before the load, so the page's inline script runs or not from the start.
    options.scripts = scripts;
    v.setDownloadOptions(options);
    QVERIFY(load(v, path));
    // The script changes the title after the load, hence the retry rather than a single
    // comparison.
    QTRY_COMPARE_WITH_TIMEOUT(v.title(), title, Wait);
    // The program's own scripts still work on a page whose scripts are off.
    QVERIFY(outerHtml(v).contains(QStringLiteral("<p>тело</p>")));
}

void WebViewTest::requestsFollowOfflineAndOptions_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("localNetwork");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<QStringList>("expected");
    // The page's fetch() never goes out: a local page's scripts may not read the web.
    const QStringList all{"/frame.html", "/pic.png", "/script.js", "/style.css"};
    // Offline holds even where the engine would let a local page out.
    QTest::newRow("offline") << true << true << true << true << QStringList();
    QTest::newRow("online") << false << true << true << true << all;
    QTest::newRow("online, local pages kept local")
        << false << false << true << true << QStringList();
    QStringList noPictures = all;
    noPictures.removeAll("/pic.png");
    // Dropping one kind removes exactly its own request from the list that is expected.
    QTest::newRow("online without pictures") << false << true << false << true << noPictures;
    QStringList noFrames = all;
    noFrames.removeAll("/frame.html");
    QTest::newRow("online without frames") << false << true << true << false << noFrames;
}

void WebViewTest::requestsFollowOfflineAndOptions()
{
    QFETCH(bool, offline);
    QFETCH(bool, localNetwork);
    QFETCH(bool, pictures);
    QFETCH(bool, frames);
    QFETCH(QStringList, expected);
    LoopbackServer server;
    QVERIFY(server.isListening());
    // Requests are built by appending a file name to this base, which is why the server records
    // them as "/pic.png" and so on.
    const QByteArray base = server.base().toLatin1();
    TestEnvironment env;
    const QString path = env.writeDoc(
        QStringLiteral("page.html"),
        page("t",
             "<img src='" + base + "pic.png'><script src='" + base + "script.js'></script>" +
                 "<iframe src='" + base + "frame.html'></iframe>" + "<script>fetch('" + base +
                 "fetch.txt').catch(function () {});</script>",
             "<link rel=preconnect href='" + base + "'><link rel=stylesheet href='" + base +
                 "style.css'>"));
    // Loaded after the page: once its script has arrived, whatever the page above would have
    // asked for has arrived too.
    const QString sentinel =
        env.writeDoc(QStringLiteral("sentinel.html"),
                     page("s", "<script src='" + base + "sentinel.js'></script>"));

    ShownView shown;
    WebView &v = shown.view;
    // All switches are set before the page loads, since it is this load that is under test.
    v.setOffline(offline);
    v.setLocalPagesUseNetwork(localNetwork);
    WebDownloadOptions options;
    options.pictures = pictures;
    options.frames = frames;
    v.setDownloadOptions(options);
    QVERIFY(load(v, path));

    // The loading switches stay: pictures held back would be fetched once allowed again.
    v.setOffline(false);
    v.setLocalPagesUseNetwork(true);
    // The sentinel page goes out with every switch open, so its script request is the signal that
    // the loads have finished.
    QVERIFY(load(v, sentinel));
    QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(QStringLiteral("/sentinel.js")), Wait);

    QStringList asked = server.paths();
    asked.removeAll(QStringLiteral("/sentinel.js"));
    // Requests may arrive in any order, so the list is sorted as the expected lists are.
    asked.sort();
    QCOMPARE(asked, expected);
    if (expected.isEmpty()) {
        // Not even a connection opened ahead of time.
        QCOMPARE(server.connections(), 1);
    }
}

void WebViewTest::savePageWritesHtml()
{
    TestEnvironment env;
    const QString path = env.writeDoc(QStringLiteral("page.html"), page("t", "<p>сохранить</p>"));
    const QString out = env.docs() + QStringLiteral("/saved.html");
    ShownView shown;
    WebView &v = shown.view;
    QVERIFY(load(v, path));
    QSignalSpy saved(&v, &WebView::pageSaved);
    v.savePage(out);
    QTRY_VERIFY_WITH_TIMEOUT(!saved.isEmpty(), Wait);
    // The signal's arguments are the target path and whether the save succeeded.
    QCOMPARE(saved.first().at(0).toString(), out);
    QCOMPARE(saved.first().at(1).toBool(), true);
    QVERIFY(QString::fromUtf8(TestEnvironment::read(out)).contains(QStringLiteral("сохранить")));
}

void WebViewTest::printReachesThePrinter()
{
    TestEnvironment env;
    const QString path = env.writeDoc(QStringLiteral("page.html"), page("t", "<p>печать</p>"));
    const QString out = env.docs() + QStringLiteral("/printed.pdf");
    ShownView shown;
    WebView &v = shown.view;
    QVERIFY(load(v, path));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    QSignalSpy printed(&v, &WebView::printFinished);
    v.print(&printer);
    QTRY_VERIFY_WITH_TIMEOUT(!printed.isEmpty(), Wait);
    QCOMPARE(printed.first().at(0).toBool(), true);
    // The written file begins with the PDF header.
    QVERIFY(TestEnvironment::read(out).startsWith("%PDF"));
}

void WebViewTest::focusLeavingIsReported()
{
    TestEnvironment env;
    const QString path = env.writeDoc(QStringLiteral("page.html"), page("t", "<p>фокус</p>"));
    // The view and a line edit share one window, so focus can move from one to the other.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new WebView;
    auto *edit = new QLineEdit;
    layout->addWidget(view);
    layout->addWidget(edit);
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    // Focus moves only within the active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(load(*view, path));

    QSignalSpy lost(view, &WebView::focusLost);
    view->setFocus();
    // Focus may land on a widget inside the engine view rather than on the view itself.
    QTRY_VERIFY(view->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == view);
    // Gaining focus must not report a loss.
    QVERIFY(lost.isEmpty());
    edit->setFocus();
    // Exactly one loss when focus moves to the line edit.
    QTRY_COMPARE(lost.size(), 1);
}

void WebViewTest::hoveredLinkIsTheStatusText()
{
    TestEnvironment env;
    const QString path = env.writeDoc(
        QStringLiteral("page.html"),
        page("t", "<a href='target.html' style='display:block;width:400px;height:200px'>ссылка</a>"
                  "<div style='height:400px'></div>"));
    ShownView shown;
    WebView &v = shown.view;
    // The window is exposed first, so the engine has a surface that can take mouse events.
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(load(v, path));
    QSignalSpy status(&v, &WebView::statusTextChanged);
    // Mouse events go to the engine's focus proxy, the widget that draws the page, not to the
    // view.
    QWidget *surface = v.engineView()->focusProxy();
    QVERIFY(surface);
    // (100,100) lies inside the 400 by 200 block link.
    QTest::mouseMove(surface, QPoint(100, 100));
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), Wait);
    // The relative href is resolved against the page's file address, so only the end is compared.
    QVERIFY(status.last().at(0).toString().endsWith(QStringLiteral("/target.html")));
    // (100,500) lies below the link, over the empty block, so the status must become empty.
    QTest::mouseMove(surface, QPoint(100, 500));
    QTRY_COMPARE_WITH_TIMEOUT(status.last().at(0).toString(), QString(), Wait);
}

int main(int argc, char **argv)
{
    // Runs before QApplication exists, the point by which Qt WebEngine needs its application-wide
    // attributes set.
    scrivlet::PrepareWebEngine();
    QApplication app(argc, argv);
    WebViewTest test;
    // qExec runs every private slot, once for each of its data rows.
    return QTest::qExec(&test, argc, argv);
}

#include "WebViewTest.moc"
