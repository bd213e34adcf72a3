// What a previewed local page may reach: its own pictures, style sheets, scripts and frames,
// and nothing its scripts ask for; offline, not a packet and not a name lookup. In the real
// main window with the real browser engine, run with none of the engine switches the other
// window tests get, inside a network of the test's own where the system allows one.
#include "support/LoopbackServer.h"
#include "support/NetworkLab.h"
#include "support/WindowFixture.h"

#include "platform/WebView.h"
#include "preview/PreviewController.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace scrivlet;

namespace {

// The first start of the engine takes a while on a loaded machine.
constexpr int Wait = 30000;
// How long a page gets to send what it would send once its scripts have run.
constexpr int Grace = 2000;
// Nobody serves this domain: a lookup of any name under it shows at the lab's name server.
const QByteArray Nowhere = "scrivlet-lab.test";
// An address beyond the machine (one kept for documentation): in the lab, the way there
// leads into the test's hands.
const QByteArray Beyond = "192.0.2.10";

// QTest::qWaitFor hands the whole timeout to one processEvents(), which the engine's steady
// stream of events keeps busy for seconds; short steps see the condition as soon as it holds.
template <typename Condition> bool waitUntil(Condition condition, int timeout = Wait)
{
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The result of a script run apart from the page's own (the page's DOM is shared).
QVariant evaluate(WebView *view, const QString &script)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    view->runJavaScript(script, [result](const QVariant &value) { *result = value; });
    if (!waitUntil([&] { return result->has_value(); }))
        return QStringLiteral("<no answer>");
    return **result;
}

QString notes(WebView *view)
{
    return evaluate(view, QStringLiteral("document.getElementById('notes').textContent"))
        .toString();
}

QByteArray picture()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The page's scripts write what they got into #notes, one line each, in the top page; every
// attempt ends in a line.
const QByteArray NoteScript = R"(
function note(text) {
    window.top.document.getElementById('notes').textContent += text + '\n';
}
function settle(what, promise) {
    promise.then(function (text) { note(what + ': ' + String(text).trim()); },
                 function () { note(what + ': refused'); });
}
function xhr(url) {
    return new Promise(function (done, refused) {
        var x = new XMLHttpRequest();
        x.onload = function () { done(x.responseText); };
        x.onerror = refused;
        x.open('GET', url);
        x.send();
    });
}
)";

// The text with each @NAME@ replaced by its value.
QByteArray fill(QByteArray text, std::initializer_list<std::pair<const char *, QByteArray>> values)
{
    for (const auto &[name, value] : values)
        text.replace('@' + QByteArray(name) + '@', value);
    return text;
}

} // namespace

class PreviewIsolationTest : public QObject
{
    Q_OBJECT
private slots:
    void localScriptsReadNoFile_data();
    void localScriptsReadNoFile();
    void offlinePageSendsNothing();
    void noPageSendsUdp();
    void onlineScriptsReadAndSendNothing();
};

void PreviewIsolationTest::localScriptsReadNoFile_data()
{
    QTest::addColumn<bool>("offline");
    QTest::newRow("offline (first start)") << true;
    QTest::newRow("online") << false;
}

void PreviewIsolationTest::localScriptsReadNoFile()
{
    QFETCH(bool, offline);
    WindowFixture f;
    if (!offline)
        f.command("VWorkOffline")->trigger();
    QCOMPARE(f.w().preview().isOffline(), offline);

    // Secrets written as names, so even a script error message would carry one.
    f.env.writeDoc(QStringLiteral("site/secret.txt"), "SecretBesideThePage");
    const QString elsewhere =
        f.env.writeDoc(QStringLiteral("private/notes.txt"), "SecretFromElsewhere");
    f.env.writeDoc(QStringLiteral("site/reads.js"),
                   NoteScript + fill(R"(
function attempt(where) {
    [['beside', 'secret.txt'], ['elsewhere', '@ELSEWHERE@']].forEach(function (t) {
        settle(where + ' fetch ' + t[0], fetch(t[1]).then(function (r) { return r.text(); }));
        settle(where + ' xhr ' + t[0], xhr(t[1]));
    });
}
)",
                                     {{"ELSEWHERE", QUrl::fromLocalFile(elsewhere).toEncoded()}}));
    f.env.writeDoc(QStringLiteral("site/worker.js"), R"(
fetch('secret.txt').then(function (r) { return r.text(); })
    .then(function (t) { postMessage(t); }, function () { postMessage('refused'); });
)");
    f.env.writeDoc(QStringLiteral("site/style.css"), "#styled { color: rgb(0, 128, 0); }");
    f.env.writeDoc(QStringLiteral("site/script.js"),
                   "document.documentElement.dataset.own = 'ran';");
    f.env.writeDoc(QStringLiteral("site/picture.png"), picture());
    f.env.writeDoc(QStringLiteral("site/frame.html"), R"(<!DOCTYPE html>
<html><body><p>свой кадр</p><script src='reads.js'></script><script>attempt('frame');</script>
</body></html>)");
    const QString page = f.env.writeDoc(QStringLiteral("site/page.html"), R"(<!DOCTYPE html>
<html><head><meta charset='utf-8'><title>t</title>
<link rel='stylesheet' href='style.css'><script src='script.js'></script>
<link rel='preload' as='fetch' href='secret.txt'><script src='reads.js'></script>
<script>window.onerror = function (m) { note('script error: ' + m); };</script>
<script src='secret.txt'></script>
</head><body>
<p id='styled'>текст</p><img id='picture' src='picture.png'><pre id='notes'></pre>
<iframe id='own' src='frame.html'></iframe><iframe id='text' src='secret.txt'></iframe>
<script>
attempt('page');
var w = new Worker('worker.js');
w.onmessage = function (e) { note('worker fetch beside: ' + e.data); };
w.onerror = function () { note('worker fetch beside: refused'); };
window.onload = function () {
    var text = '';
    try {
        text = document.getElementById('text').contentDocument.body.textContent;
    } catch (e) {
    }
    note('frame of a text file: ' + (text || 'refused'));
};
</script></body></html>)");

    QVERIFY(f.docs().openDocumentAndPreview(page));
    WebView *v = f.w().preview().existingView();
    // Page and frame each fetch and request two files, the worker one, and the text frame.
    QVERIFY2(waitUntil([&] { return notes(v).count(QLatin1Char('\n')) >= 10; }),
             qPrintable(notes(v)));
    const QString got = notes(v);
    QVERIFY2(!got.contains(QLatin1String("Secret")), qPrintable(got));
    QCOMPARE(got.count(QLatin1String(": refused")), 10);

    // What the page names is all there.
    QCOMPARE(evaluate(v, QStringLiteral("document.getElementById('picture').naturalWidth")).toInt(),
             2);
    QCOMPARE(
        evaluate(v, QStringLiteral("getComputedStyle(document.getElementById('styled')).color"))
            .toString(),
        QStringLiteral("rgb(0, 128, 0)"));
    QCOMPARE(evaluate(v, QStringLiteral("document.documentElement.dataset.own")).toString(),
             QStringLiteral("ran"));
    QVERIFY(evaluate(v, QStringLiteral(
                            "document.getElementById('own').contentDocument.body.textContent"))
                .toString()
                .contains(QStringLiteral("свой кадр")));
}

void PreviewIsolationTest::offlinePageSendsNothing()
{
    LoopbackServer server;
    UdpSink udp;
    QVERIFY(server.isListening());
    QVERIFY(udp.port() != 0);
    // Port 53 is taken only inside the lab, never from the machine's own resolver.
    const bool lab = NetworkLab::active();
    std::unique_ptr<NameServer> names;
    if (lab) {
        names = std::make_unique<NameServer>();
        QVERIFY(names->isListening());
    }
    WindowFixture f;
    QVERIFY(f.w().preview().isOffline());

    // Servers on this machine by address; by name and beyond the machine too where nothing
    // can leave the lab.
    QByteArray servers = R"(
    {urls: 'stun:127.0.0.1:@UDP@'},
    {urls: ['turn:127.0.0.1:@UDP@?transport=udp', 'turn:127.0.0.1:@TCP@?transport=tcp'],
     username: 'u', credential: 'c'},)";
    QByteArray hints = R"(
<link rel='preconnect' href='@BASE@'><link rel='prefetch' href='@BASE@prefetch.txt'>
<link rel='prerender' href='@BASE@prerender.html'><link rel='preload' as='image' href='@BASE@p.png'>)";
    if (lab) {
        servers += R"(
    {urls: 'stun:stun.page-data.@NOWHERE@:@UDP@'},
    {urls: ['turn:turn.page-data.@NOWHERE@:@UDP@?transport=udp',
            'turn:turn.page-data.@NOWHERE@:@TCP@?transport=tcp'],
     username: 'u', credential: 'c'},
    {urls: 'stun:@BEYOND@:3478'},
    {urls: ['turn:@BEYOND@:3478?transport=udp', 'turn:@BEYOND@:3478?transport=tcp'],
     username: 'u', credential: 'c'},)";
        hints += R"(
<link rel='dns-prefetch' href='http://dns-prefetch.@NOWHERE@/'>
<link rel='preconnect' href='http://preconnect.@NOWHERE@/'>
<link rel='prefetch' href='http://prefetch.@NOWHERE@/x'>
<link rel='prerender' href='http://prerender.@NOWHERE@/'>
<link rel='preconnect' href='http://@BEYOND@/'><link rel='prefetch' href='http://@BEYOND@/x'>)";
    }
    // A connection from the page, from frames it has the parser or its script make, and
    // from windows those hold before any script of theirs has run. The parser waits for the
    // first script, so the frame in the markup comes after the page's start. Results are
    // noted at the end: writing a note changes the page, which would guard its frames.
    f.env.writeDoc(QStringLiteral("first.js"), "var first = 1;");
    const QByteArray html = fill(R"(<!DOCTYPE html>
<html><head><meta charset='utf-8'>@HINTS@<script src='first.js'></script></head><body>
<pre id='notes'></pre><iframe></iframe>
<script>@NOTES@
var servers = [@SERVERS@], results = [];
function call(where, open) {
    try {
        var pc = new (open())({iceServers: servers});
        pc.createDataChannel('d');
        pc.createOffer().then(function (o) { return pc.setLocalDescription(o); });
        results.push(where + ': connecting');
    } catch (e) {
        results.push(where + ': refused');
    }
}
call('page', function () { return RTCPeerConnection; });
call('old name', function () { return webkitRTCPeerConnection; });
call('frame in the markup', function () { return window[0].RTCPeerConnection; });
var made = document.body.appendChild(document.createElement('iframe'));
call('frame made by script', function () { return made.contentWindow.RTCPeerConnection; });
document.write('<iframe></iframe>');
call('frame written', function () { return window[window.length - 1].RTCPeerConnection; });
var inner = made.contentDocument.createElement('iframe');
made.contentDocument.body.appendChild(inner);
call('frame in a frame', function () { return inner.contentWindow.RTCPeerConnection; });
results.forEach(note);
</script></body></html>)",
                                 {{"HINTS", hints}, {"NOTES", NoteScript}, {"SERVERS", servers}});
    const QString page =
        f.env.writeDoc(QStringLiteral("rtc.html"),
                       fill(html, {{"BASE", server.base().toLatin1()},
                                   {"UDP", QByteArray::number(udp.port())},
                                   {"TCP", QByteArray::number(QUrl(server.base()).port())},
                                   {"NOWHERE", Nowhere},
                                   {"BEYOND", Beyond}}));

    NetworkLab::takeOutgoing();
    QVERIFY(f.docs().openDocumentAndPreview(page));
    WebView *v = f.w().preview().existingView();
    QVERIFY2(waitUntil([&] { return notes(v).count(QLatin1Char('\n')) >= 6; }),
             qPrintable(notes(v)));
    QTest::qWait(Grace);

    QCOMPARE(udp.datagrams(), 0);
    QCOMPARE(server.connections(), 0);
    if (names)
        QCOMPARE(names->names(), QStringList());
    QCOMPARE(NetworkLab::takeOutgoing(), 0);
    const QString got = notes(v);
    QVERIFY2(!got.contains(QLatin1String("connecting")), qPrintable(got));

    if (!lab)
        QSKIP("No network of the test's own here: name lookups and the way out not watched");
    // Both watches see the engine: online, going to a name asks the lab's server, going to an
    // address beyond the machine takes the way out.
    f.command("VWorkOffline")->trigger();
    QVERIFY(!f.w().preview().isOffline());
    const QString probe = QStringLiteral("probe.") + QString::fromLatin1(Nowhere);
    f.w().preview().addressSelected(QStringLiteral("http://") + probe + QStringLiteral("/"));
    QVERIFY2(waitUntil([&] { return names->names().contains(probe); }),
             qPrintable(names->names().join(QLatin1Char(' '))));
    f.w().preview().addressSelected(QStringLiteral("http://") + QString::fromLatin1(Beyond) +
                                    QStringLiteral("/"));
    QVERIFY(waitUntil([&] { return NetworkLab::takeOutgoing() > 0; }));
}

void PreviewIsolationTest::noPageSendsUdp()
{
    LoopbackServer server;
    UdpSink udp;
    QVERIFY(server.isListening());
    // A web page's scripts are its own business, and a frame its parser made is not watched
    // there: the connection is made, but without UDP it has nowhere to go.
    server.setPage(QStringLiteral("/rtc.html"),
                   fill(R"(<!DOCTYPE html>
<html><body><pre id='notes'></pre><iframe></iframe>
<script>@NOTES@
try {
    var pc = new window[0].RTCPeerConnection({iceServers: [
        {urls: 'stun:127.0.0.1:@UDP@'},
        {urls: 'turn:127.0.0.1:@UDP@?transport=udp', username: 'u', credential: 'c'}]});
    pc.createDataChannel('d');
    pc.createOffer().then(function (o) { return pc.setLocalDescription(o); })
        .then(function () { note('connecting'); });
} catch (e) {
    note('refused');
}
</script></body></html>)",
                        {{"NOTES", NoteScript}, {"UDP", QByteArray::number(udp.port())}}));
    WindowFixture f;
    f.command("VWorkOffline")->trigger();
    f.w().preview().showInPreview(server.base() + QStringLiteral("rtc.html"));
    WebView *v = f.w().preview().existingView();
    QVERIFY2(waitUntil([&] { return notes(v) == QLatin1String("connecting\n"); }),
             qPrintable(notes(v)));
    QTest::qWait(Grace);
    QCOMPARE(udp.datagrams(), 0);
}

void PreviewIsolationTest::onlineScriptsReadAndSendNothing()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    WindowFixture f;
    f.command("VWorkOffline")->trigger();
    QVERIFY(!f.w().preview().isOffline());

    const std::initializer_list<std::pair<const char *, QByteArray>> addresses{
        {"BASE", server.base().toLatin1()},
        {"SOCKETS", "ws://127.0.0.1:" + QByteArray::number(QUrl(server.base()).port()) + "/"}};
    f.env.writeDoc(QStringLiteral("web/reads.js"), NoteScript + fill(R"(
function attempt(where) {
    settle(where + ' fetch', fetch('@BASE@' + where + '-fetch').then(function (r) {
        return r.text();
    }));
    settle(where + ' xhr', xhr('@BASE@' + where + '-xhr'));
    settle(where + ' event source', new Promise(function (done, refused) {
        var source = new EventSource('@BASE@' + where + '-events');
        source.onmessage = function (e) { done(e.data); };
        source.onerror = function () { source.close(); refused(); };
    }));
    settle(where + ' web socket', new Promise(function (done, refused) {
        var socket = new WebSocket('@SOCKETS@' + where + '-socket');
        socket.onmessage = function (e) { done(e.data); };
        socket.onerror = refused;
    }));
    var sent = navigator.sendBeacon('@BASE@' + where + '-beacon', 'data');
    note(where + ' beacon: ' + (sent ? 'sent' : 'refused'));
}
)",
                                                                     addresses));
    f.env.writeDoc(QStringLiteral("web/worker.js"), fill(R"(
fetch('@BASE@worker-fetch').then(function () { postMessage('worker fetch: read'); },
                                 function () { postMessage('worker fetch: refused'); });
try {
    var socket = new WebSocket('@SOCKETS@worker-socket');
    socket.onopen = function () { postMessage('worker web socket: open'); };
    socket.onerror = function () { postMessage('worker web socket: refused'); };
} catch (e) {
    postMessage('worker web socket: refused');
}
)",
                                                         addresses));
    f.env.writeDoc(QStringLiteral("web/frame.html"), R"(<!DOCTYPE html>
<html><body><script src='reads.js'></script><script>attempt('frame');</script></body></html>)");
    const QString page = f.env.writeDoc(QStringLiteral("web/page.html"), fill(R"(<!DOCTYPE html>
<html><head><meta charset='utf-8'><title>t</title>
<link rel='stylesheet' href='@BASE@style.css'><script src='@BASE@script.js'></script>
<script src='reads.js'></script>
</head><body>
<p id='styled'>текст</p><img id='picture' src='@BASE@pic.png'><pre id='notes'></pre>
<iframe src='@BASE@frame.html'></iframe><iframe src='frame.html'></iframe>
<script>
attempt('page');
var w = new Worker('worker.js');
w.onmessage = function (e) { note(e.data); };
</script></body></html>)",
                                                                              addresses));

    QVERIFY(f.docs().openDocumentAndPreview(page));
    WebView *v = f.w().preview().existingView();
    // Five attempts in the page, five in its frame, two in the worker.
    QVERIFY2(waitUntil([&] { return notes(v).count(QLatin1Char('\n')) >= 12; }),
             qPrintable(notes(v)));
    const QStringList named{"/frame.html", "/pic.png", "/script.js", "/style.css"};
    QVERIFY2(waitUntil([&] {
                 return std::all_of(named.begin(), named.end(),
                                    [&](const QString &p) { return server.paths().contains(p); });
             }),
             qPrintable(server.paths().join(QLatin1Char(' '))));
    QTest::qWait(Grace);

    QStringList asked = server.paths();
    asked.sort();
    QCOMPARE(asked, named);
    const QString got = notes(v);
    QCOMPARE(got.count(QLatin1String(": refused")), 12);
    QCOMPARE(evaluate(v, QStringLiteral("document.getElementById('picture').naturalWidth")).toInt(),
             1);
    QCOMPARE(
        evaluate(v, QStringLiteral("getComputedStyle(document.getElementById('styled')).color"))
            .toString(),
        QStringLiteral("rgb(0, 128, 0)"));
}

int main(int argc, char **argv)
{
    QString why;
    const bool lab = NetworkLab::enter(&why);
    // Only what the program sets for itself counts here: none of the switches the other
    // window tests pass to the engine (software drawing aside).
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    PrepareWebEngine();
    QApplication app(argc, argv);
    if (!lab)
        qWarning("Running in the machine's network (%s)", qPrintable(why));
    PreviewIsolationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewIsolationTest.moc"
