#include "platform/WebView.h"

#include "platform/FileAge.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <atomic>

#include <unistd.h>

namespace scrivlet {

void PrepareWebEngine()
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Decides for each request of one page whether it may go out. The engine may ask from
// another thread than ours, hence the atomics.
class WebRequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    std::atomic<bool> offline = false;
    std::atomic<bool> frames = true;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (offline && !isLocal(info.requestUrl()))
            info.block(true);
        else if (!frames && info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            info.block(true);
        // A local page may show what the web has, but its scripts may not read it.
        else if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeXhr &&
                 info.initiator().scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) ==
                     0 &&
                 !isLocal(info.requestUrl()))
            info.block(true);
    }

private:
    static bool isLocal(const QUrl &url)
    {
        const QString scheme = url.scheme().toLower();
        for (const char *local : {"file", "data", "qrc", "blob", "about"}) {
            if (scheme == QLatin1String(local))
                return true;
        }
        return false;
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

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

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

void WebView::onLoadStarted()
{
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
