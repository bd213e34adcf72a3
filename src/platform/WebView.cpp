#include "platform/WebView.h"

#include "platform/FileAge.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <atomic>
#include <utility>

#include <unistd.h>

namespace scrivlet {

namespace {

// Unless the user chose a scene graph, the engine's pages are drawn in software.
bool PagesDrawnInSoftware()
{
    return qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") &&
           qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
}

} // namespace

void PrepareWebEngine()
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // WebRTC sends UDP (STUN, TURN, local name announcements) past every request filter, and
    // the page settings cannot stop it: no UDP at all for pages. Put last, so it wins over the
    // same switch set by hand.
    const QByteArray noUdp = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    if (!flags.endsWith(noUdp))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? noUdp : flags + ' ' + noUdp);
    // The engine draws into a texture by default, and a texture anywhere in a window makes
    // the whole window a GL surface: every repaint, a keystroke in the editor too, then
    // composes and presents the full window, and the window is made anew when the first view
    // appears in it. Drawn in software the view is a widget like the others and a keystroke
    // repaints the editor's lines only. A scene graph chosen by the user is kept.
    if (PagesDrawnInSoftware())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    else
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

GlDriverLeftOut::GlDriverLeftOut()
    : m_set(PagesDrawnInSoftware() && !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
{
    if (m_set)
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

void GlDriverLeftOut::end()
{
    if (std::exchange(m_set, false))
        qunsetenv("QT_XCB_GL_INTEGRATION");
}

namespace {

bool IsScheme(const QUrl &url, std::initializer_list<const char *> schemes)
{
    const QString scheme = url.scheme();
    for (const char *s : schemes) {
        if (scheme.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsLocalAddress(const QUrl &url)
{
    return IsScheme(url, {"file", "data", "qrc", "blob", "about"});
}

bool HasExtension(const QUrl &url, std::initializer_list<const char *> extensions)
{
    const QString suffix = QFileInfo(url.path()).suffix();
    for (const char *e : extensions) {
        if (suffix.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A local page and its files all share one origin, so whatever one of its scripts can load
// it can also read: a frame's text, a script's error message. Local files come in only as
// what their name says they are.
bool LocalFileFits(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &url)
{
    using Info = QWebEngineUrlRequestInfo;
    switch (type) {
    case Info::ResourceTypeStylesheet:
        return HasExtension(url, {"css"});
    case Info::ResourceTypeScript:
    case Info::ResourceTypeWorker:
    case Info::ResourceTypeSharedWorker:
        return HasExtension(url, {"js", "mjs"});
    case Info::ResourceTypeSubFrame:
    case Info::ResourceTypeObject:
        return HasExtension(url, {"html", "htm", "shtml", "xhtml", "xht", "svg", "png", "jpg",
                                  "jpeg", "gif", "bmp", "ico", "webp", "pdf"});
    default:
        return true;
    }
}

} // namespace

// Decides for each request of one page whether it may go out. The engine may ask from
// another thread than ours, hence the atomics.
//
// A local page shows what it names: its pictures, style sheets, scripts, frames, fonts and
// media (from the web too, when local pages may use the network). Its scripts read and send
// nothing: no fetch, XMLHttpRequest, EventSource, WebSocket, beacon, ping, report or
// prefetch leaves, to a web address or to a local file, from the page, its frames or its
// workers. Only what the page holds itself (data: and blob: addresses) stays readable.
class WebRequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    std::atomic<bool> offline = false;
    std::atomic<bool> frames = true;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const auto type = info.resourceType();
        if (offline && !IsLocalAddress(url))
            info.block(true);
        else if (!frames && type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            info.block(true);
        else if (fromLocalPage(info) && !localPageMayLoad(type, url))
            info.block(true);
    }

private:
    // Asked for by a local document; one with an origin of its own (a data: frame, a
    // sandboxed frame) counts as local when the page in the view is.
    static bool fromLocalPage(const QWebEngineUrlRequestInfo &info)
    {
        const QUrl initiator = info.initiator();
        if (!initiator.isEmpty())
            return IsScheme(initiator, {"file"});
        return IsScheme(info.firstPartyUrl(), {"file"});
    }

    static bool localPageMayLoad(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &url)
    {
        using Info = QWebEngineUrlRequestInfo;
        if (IsScheme(url, {"data", "blob", "about"}))
            return true;
        switch (type) {
        case Info::ResourceTypeMainFrame:
        case Info::ResourceTypeImage:
        case Info::ResourceTypeFontResource:
        case Info::ResourceTypeMedia:
        case Info::ResourceTypeFavicon:
        case Info::ResourceTypeSubResource:
        case Info::ResourceTypeStylesheet:
        case Info::ResourceTypeScript:
        case Info::ResourceTypeWorker:
        case Info::ResourceTypeSharedWorker:
        case Info::ResourceTypeSubFrame:
        case Info::ResourceTypeObject:
            return !IsScheme(url, {"file"}) || LocalFileFits(type, url);
        default:
            // Requests of scripts (XHR covers fetch and EventSource), beacons and pings,
            // reports, prefetches, WebSocket handshakes (which come as "unknown").
            return false;
        }
    }
};

namespace {

// Scripts of ours run apart from the page's own, so they work with its scripts switched off
// and cannot clash with its names.
constexpr quint32 OurWorld = QWebEngineScript::ApplicationWorld;

const char DesignModeScript[] = R"((function (mode) {
    function apply(w) {
        try {
            w.document.designMode = mode;
            for (var i = 0; i < w.frames.length; ++i)
                apply(w.frames[i]);
        } catch (e) {
        }
    }
    apply(window);
}))";

// Runs in the page's own world at the start of every document, frames included: no WebRTC
// for any page (its TCP relays would otherwise still reach out), and in local documents
// WebSocket, EventSource and beacons refuse at once, before the request filter would. The
// engine runs no script of ours in a frame's first, empty document, so each document guards
// the frames it holds the moment a script could reach them: after a script inserts or writes
// one, and, while the parser works, before the page's next script runs.
const char PageGuardScript[] = R"((function () {
    'use strict';
    var seen = new WeakSet(), define = Object.defineProperty;
    function refusal(name) {
        return function () {
            throw new DOMException('Недоступно в просмотре: ' + name, 'SecurityError');
        };
    }
    function replace(object, name, value) {
        try {
            define(object, name, {value: value, writable: true, configurable: false});
        } catch (e) {
        }
    }
    function after(object, name, then) {
        var d = Object.getOwnPropertyDescriptor(object, name);
        var key = d && d.get ? 'get' : 'value';
        if (!d || typeof d[key] !== 'function')
            return;
        var original = d[key];
        d[key] = function () {
            var result = original.apply(this, arguments);
            then(result);
            return result;
        };
        define(object, name, d);
    }
    function guard(w) {
        var doc;
        try {
            doc = w.document;
        } catch (e) {
            return; // another origin's documents guard themselves
        }
        if (!doc || seen.has(doc))
            return;
        seen.add(doc);
        try {
            var local = w.origin === 'file://' || w.origin === 'null';
            replace(w, 'RTCPeerConnection', refusal('RTCPeerConnection'));
            replace(w, 'webkitRTCPeerConnection', refusal('RTCPeerConnection'));
            if (local) {
                replace(w, 'WebSocket', refusal('WebSocket'));
                replace(w, 'EventSource', refusal('EventSource'));
                replace(w.Navigator.prototype, 'sendBeacon', function () { return false; });
            }
            var frames = function () {
                for (var i = 0; i < w.length; ++i)
                    guard(w[i]);
            };
            var watch = function (root) {
                if (root && !seen.has(root)) {
                    seen.add(root);
                    root.addEventListener('DOMNodeInserted', frames, true);
                }
            };
            w.addEventListener('DOMNodeInserted', frames, true);
            after(w.Document.prototype, 'write', frames);
            after(w.Document.prototype, 'writeln', frames);
            after(w.Element.prototype, 'attachShadow', watch);
            after(w.Element.prototype, 'shadowRoot', watch);
            after(w, 'open', function (opened) {
                if (opened)
                    guard(opened);
            });
            if (local && doc.readyState === 'loading') {
                var parser = new w.MutationObserver(frames);
                parser.observe(doc, {childList: true, subtree: true});
                doc.addEventListener('DOMContentLoaded', function () {
                    parser.disconnect();
                    frames();
                });
            }
            frames();
        } catch (e) {
        }
    }
    guard(window);
})())";

const char OuterHtmlScript[] = "document.documentElement ? document.documentElement.outerHTML : ''";

const char PageForWritingScript[] = R"((function () {
    var t = document.doctype, s = '';
    if (t) {
        s = '<!DOCTYPE ' + t.name;
        if (t.publicId)
            s += ' PUBLIC "' + t.publicId + '"';
        if (t.systemId)
            s += (t.publicId ? '' : ' SYSTEM') + ' "' + t.systemId + '"';
        s += '>';
    }
    var root = document.documentElement;
    return [s, root ? root.outerHTML : '', document.characterSet || ''];
})())";

// The document as a file: doctype, root element, in Windows-1251 when the page is read in it
// (what it cannot hold as references), else in UTF-8.
QByteArray PageFileBytes(const QString &doctype, const QString &root, const QString &charset)
{
    QString text = root;
    if (!doctype.isEmpty())
        text.prepend(doctype + QLatin1Char('\n'));
    if (charset.compare(QLatin1String("windows-1251"), Qt::CaseInsensitive) == 0)
        return TextCodec::encodeCp1251(TextCodec::withCp1251References(text));
    return text.toUtf8();
}

} // namespace

WebView::WebView(QWidget *parent) : QWidget(parent), m_view(new QWebEngineView(this))
{
    // The default profile keeps nothing on disk between runs.
    m_page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), m_view);
    m_view->setPage(m_page);
    m_filter = new WebRequestFilter(this);
    m_page->setUrlRequestInterceptor(m_filter);
    QWebEngineSettings *settings = m_page->settings();
    // A page's links do not make the engine look names up ahead of time.
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    // Left on: without it the engine refuses a local page every file it names, pictures
    // included. The request filter keeps its scripts from reading them.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    QWebEngineScript guard;
    guard.setName(QStringLiteral("scrivlet-page-guard"));
    guard.setSourceCode(QString::fromUtf8(PageGuardScript));
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setWorldId(QWebEngineScript::MainWorld);
    guard.setRunsOnSubFrames(true);
    m_page->scripts().insert(guard);

    // Shown instead of the page when the process that draws it has gone.
    m_gonePanel = new QWidget(this);
    m_gonePanel->setObjectName(QStringLiteral("PageGonePanel"));
    m_gonePanel->setAutoFillBackground(true);
    m_goneText = new QLabel(m_gonePanel);
    m_goneText->setObjectName(QStringLiteral("PageGoneText"));
    m_goneText->setWordWrap(true);
    m_goneText->setAlignment(Qt::AlignCenter);
    auto *retry = new QPushButton(QStringLiteral("Показать снова"), m_gonePanel);
    retry->setObjectName(QStringLiteral("PageGoneRetry"));
    auto *goneLayout = new QVBoxLayout(m_gonePanel);
    goneLayout->addStretch();
    goneLayout->addWidget(m_goneText);
    goneLayout->addWidget(retry, 0, Qt::AlignCenter);
    goneLayout->addStretch();
    connect(retry, &QPushButton::clicked, this, [this] {
        showPage();
        refresh(true);
    });

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_gonePanel);
    setFocusProxy(m_view);

    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                onRenderProcessTerminated(status, exitCode);
            });
    connect(m_page, &QWebEnginePage::loadStarted, this, &WebView::onLoadStarted);
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebView::onLoadFinished);
    connect(m_page, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
        emit titleChanged(title);
        updateHistoryState();
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this] {
        emit urlChanged(locationUrl());
        updateHistoryState();
    });
    connect(m_page, &QWebEnginePage::linkHovered, this, &WebView::statusTextChanged);
    connect(m_page, &QWebEnginePage::findTextFinished, this,
            [this](const QWebEngineFindTextResult &result) {
                emit findFinished(result.numberOfMatches(), result.activeMatch());
            });
    connect(m_view, &QWebEngineView::printFinished, this, &WebView::printFinished);
    connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *download) {
                if (download->page() != m_page || !download->isSavePageDownload())
                    return;
                const QString path = m_savePath;
                connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
                        [this, download, path] {
                            if (download->isFinished())
                                emit pageSaved(path,
                                               download->state() ==
                                                   QWebEngineDownloadRequest::DownloadCompleted);
                        });
                download->accept();
            });
    connect(qApp, &QApplication::focusChanged, this, &WebView::onFocusChanged);
}

WebView::~WebView()
{
    // The engine answers pending callbacks with empty results while the page goes; they
    // must find us still whole and do nothing.
    m_closing = true;
    delete m_view;
}

QUrl WebView::addressFor(const QString &target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    const QUrl url(text, QUrl::TolerantMode);
    // A one-letter "scheme" is a Windows drive letter, not an address.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    if (QFileInfo::exists(text))
        return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    return QUrl::fromUserInput(text);
}

void WebView::navigate(const QString &target)
{
    const QUrl url = addressFor(target);
    if (!url.isValid())
        return;
    m_loadRequested = true;
    m_scrollAfterLoad.reset();
    m_page->load(url);
}

void WebView::refresh(bool keepScroll)
{
    m_loadRequested = true;
    m_scrollAfterLoad = keepScroll ? m_page->scrollPosition() : QPointF();
    if (!keepScroll) {
        // The engine brings the old scroll position back by itself some time after a reload
        // has finished, unless the page's history entry asks it not to.
        QPointer<WebView> self(this);
        m_page->runJavaScript(QStringLiteral("history.scrollRestoration = 'manual'"), OurWorld,
                              [self](const QVariant &) {
                                  if (self && !self->m_closing)
                                      self->m_page->triggerAction(
                                          QWebEnginePage::ReloadAndBypassCache);
                              });
        return;
    }
    // Bypassing the cache also revalidates pictures and style sheets a local page uses.
    m_page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

void WebView::goBack()
{
    if (!canGoBack())
        return;
    m_loadRequested = true;
    m_scrollAfterLoad.reset();
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward()
{
    if (!canGoForward())
        return;
    m_loadRequested = true;
    m_scrollAfterLoad.reset();
    m_page->triggerAction(QWebEnginePage::Forward);
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

QString WebView::locationUrl() const
{
    return QString::fromLatin1(m_page->url().toEncoded());
}

QString WebView::title() const
{
    return m_page->title();
}

WebView::ReadyState WebView::readyState() const
{
    if (m_loadRequested || m_page->isLoading())
        return Loading;
    return m_hasDocument ? Complete : Uninitialized;
}

bool WebView::hasDocument() const
{
    return m_hasDocument;
}

void WebView::setOffline(bool offline)
{
    m_filter->offline = offline;
}

bool WebView::isOffline() const
{
    return m_filter->offline;
}

void WebView::setLocalPagesUseNetwork(bool allowed)
{
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, allowed);
}

bool WebView::localPagesUseNetwork() const
{
    return m_page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls);
}

void WebView::setDownloadOptions(const WebDownloadOptions &options)
{
    m_options = options;
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, options.pictures);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, options.scripts);
    m_page->setAudioMuted(!options.sounds);
    m_filter->frames = options.frames;
}

WebDownloadOptions WebView::downloadOptions() const
{
    return m_options;
}

void WebView::setDefaultTextEncoding(const QString &encoding)
{
    m_page->settings()->setDefaultTextEncoding(encoding);
}

void WebView::savePage(const QString &path)
{
    m_savePath = path;
    m_page->save(path, QWebEngineDownloadRequest::SingleHtmlSaveFormat);
}

void WebView::print(QPrinter *printer)
{
    m_view->print(printer);
}

void WebView::findText(const QString &text, FindFlags flags)
{
    QWebEnginePage::FindFlags engineFlags;
    if (flags & FindBackward)
        engineFlags |= QWebEnginePage::FindBackward;
    if (flags & FindCaseSensitively)
        engineFlags |= QWebEnginePage::FindCaseSensitively;
    m_page->findText(text, engineFlags);
}

void WebView::readOuterHtml(std::function<void(const QString &)> done)
{
    runJavaScript(QString::fromLatin1(OuterHtmlScript),
                  [done = std::move(done)](const QVariant &result) {
                      if (done)
                          done(result.toString());
                  });
}

void WebView::setDesignMode(bool on)
{
    m_designMode = on;
    if (m_hasDocument)
        runJavaScript(QString::fromLatin1(DesignModeScript) +
                      (on ? QStringLiteral("('on')") : QStringLiteral("('off')")));
}

void WebView::writePage(const QString &path, std::function<void(bool, const QString &)> done)
{
    if (!m_hasDocument) {
        if (done)
            done(false, QStringLiteral("Страница не загружена"));
        return;
    }
    runJavaScript(QString::fromLatin1(PageForWritingScript),
                  [path, done = std::move(done)](const QVariant &result) {
                      const QVariantList parts = result.toList();
                      QString error = QStringLiteral("Страница не загружена");
                      bool ok = false;
                      if (parts.size() == 3 && !parts.at(1).toString().isEmpty()) {
                          const QByteArray bytes =
                              PageFileBytes(parts.at(0).toString(), parts.at(1).toString(),
                                            parts.at(2).toString());
                          error.clear();
                          ok = WriteFileSafely(path, bytes, &error);
                      }
                      if (done)
                          done(ok, error);
                  });
}

void WebView::runJavaScript(const QString &script, std::function<void(const QVariant &)> done)
{
    QPointer<WebView> self(this);
    m_page->runJavaScript(script, OurWorld, [self, done = std::move(done)](const QVariant &result) {
        if (self && !self->m_closing && done)
            done(result);
    });
}

void WebView::onRenderProcessTerminated(int status, int exitCode)
{
    if (m_closing)
        return;
    QString reason;
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus:
        reason = QStringLiteral("без сбоя, код %1");
        break;
    case QWebEnginePage::AbnormalTerminationStatus:
        reason = QStringLiteral("с ошибкой, код %1");
        break;
    case QWebEnginePage::CrashedTerminationStatus:
        reason = QStringLiteral("сбой, код %1");
        break;
    default:
        reason = QStringLiteral("остановлен, например из-за нехватки памяти; код %1");
        break;
    }
    m_goneText->setText(
        QStringLiteral("Страница не может быть показана: процесс отображения завершился (%1).")
            .arg(reason.arg(exitCode)));
    m_loadRequested = false;
    m_scrollAfterLoad.reset();
    const bool focused = owns(QApplication::focusWidget());
    m_stack->setCurrentWidget(m_gonePanel);
    if (focused)
        m_gonePanel->findChild<QPushButton *>()->setFocus();
}

void WebView::showPage()
{
    if (m_stack->currentWidget() != m_view)
        m_stack->setCurrentWidget(m_view);
}

void WebView::onLoadStarted()
{
    showPage();
    m_loadRequested = false;
    updateHistoryState();
}

void WebView::onLoadFinished(bool ok)
{
    m_loadRequested = false;
    if (!m_page->url().isEmpty())
        m_hasDocument = true;
    if (m_designMode)
        runJavaScript(QString::fromLatin1(DesignModeScript) + QStringLiteral("('on')"));
    if (m_scrollAfterLoad) {
        const QPointF to = *m_scrollAfterLoad;
        m_scrollAfterLoad.reset();
        runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(to.x()).arg(to.y()));
    }
    updateHistoryState();
    emit documentComplete(ok);
}

void WebView::updateHistoryState()
{
    const bool back = canGoBack();
    const bool forward = canGoForward();
    if (back != m_canGoBack) {
        m_canGoBack = back;
        emit canGoBackChanged(back);
    }
    if (forward != m_canGoForward) {
        m_canGoForward = forward;
        emit canGoForwardChanged(forward);
    }
}

bool WebView::owns(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

void WebView::onFocusChanged(QWidget *old, QWidget *now)
{
    if (!m_closing && owns(old) && !owns(now))
        emit focusLost();
}

} // namespace scrivlet
