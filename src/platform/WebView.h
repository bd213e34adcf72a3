#pragma once

#include <QFlags>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPrinter;
class QStackedLayout;
class QVariant;
class QWebEnginePage;
class QWebEngineView;

namespace scrivlet {

class WebRequestFilter;

// Call before the QApplication exists. Chromium will not run its sandbox as root, so only for
// root the sandbox is switched off; pages are drawn in software (unless QT_QUICK_BACKEND or
// QSG_RHI_BACKEND chooses otherwise; then the GL context sharing the engine needs is set), and
// pages get no UDP (what WebRTC would send past every request filter).
void PrepareWebEngine();

// Pages drawn in software leave nothing of the program needing GL. While one of these lives,
// a window system connection made loads no GL driver (tens of megabytes): make it right before
// the QApplication and end() it right after, so programs started later see the environment as
// it was. Does nothing when the user chose a scene graph or the GL integration.
class GlDriverLeftOut
{
public:
    GlDriverLeftOut();
    ~GlDriverLeftOut() { end(); }
    GlDriverLeftOut(const GlDriverLeftOut &) = delete;
    GlDriverLeftOut &operator=(const GlDriverLeftOut &) = delete;
    void end();

private:
    bool m_set = false;
};

// What the four loading switches of a page view allow. Each applies from the next load on
// (the sound switch at once).
struct WebDownloadOptions
{
    bool pictures = true;
    bool scripts = true;
    bool sounds = true;
    bool frames = true;

    bool operator==(const WebDownloadOptions &) const = default;
};

// One page view: the preview pane, the page object window and the style sheet preview all
// show their pages through this. Every operation returns at once; results that need the page
// arrive through a signal or a callback. Callbacks are dropped when the view goes away first.
//
// A local page is shown with what it names (pictures, style sheets, scripts, frames), but its
// scripts read and send nothing: no file, no web address, no WebRTC. When the process that
// draws the page ends (a page too big for memory), the view says so and offers to show the
// page again.
class WebView : public QWidget
{
    Q_OBJECT

public:
    // The states of a page the callers look at: nothing shown yet, a load running, done.
    enum ReadyState { Uninitialized = 0, Loading = 1, Complete = 4 };

    enum FindFlag { FindBackward = 0x1, FindCaseSensitively = 0x2 };
    Q_DECLARE_FLAGS(FindFlags, FindFlag)

    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    // A plain path (absolute, or relative to the working folder) or an address. Empty text
    // does nothing.
    void navigate(const QString &target);
    // The address navigate() goes to for that text.
    static QUrl addressFor(const QString &target);

    // Loads the current page again, from disk for a local file. keepScroll brings the page back
    // to where it was scrolled; otherwise it starts at the top.
    void refresh(bool keepScroll = true);
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;

    // "file:///" + path for a local page, every blank as "%20" (and other characters outside
    // plain ASCII percent-encoded as UTF-8); other addresses fully encoded too.
    QString locationUrl() const;
    QString title() const;
    ReadyState readyState() const;
    // True once a first page has been shown (an error page counts).
    bool hasDocument() const;

    // Offline refuses every request that is not for a local resource (file, data, qrc, blob,
    // about), so nothing a page does reaches the network.
    void setOffline(bool offline);
    bool isOffline() const;

    // Off (the engine's default), a local page gets nothing from the network: no pictures,
    // scripts, style sheets or frames from web addresses. On, it loads them as a browser
    // would; its scripts still read and send nothing, in either case.
    void setLocalPagesUseNetwork(bool allowed);
    bool localPagesUseNetwork() const;

    void setDownloadOptions(const WebDownloadOptions &options);
    WebDownloadOptions downloadOptions() const;

    // The encoding a page without its own charset declaration is read in ("windows-1251"). The
    // engine guesses the encoding of an undeclared local page from its bytes and the interface
    // language, and that guess wins over this default.
    void setDefaultTextEncoding(const QString &encoding);

    // The page as the engine saves it, as one HTML file; pageSaved() reports the end.
    void savePage(const QString &path);
    // Prints asynchronously; the printer must stay alive until printFinished().
    void print(QPrinter *printer);
    // Highlights the next (or previous) match of text; findFinished() gives the count. Empty
    // text clears the highlight.
    void findText(const QString &text, FindFlags flags = {});

    // The markup of the root element as the engine writes it back.
    void readOuterHtml(std::function<void(const QString &html)> done);
    // Editable in place or read-only again; holds for every page loaded after, frames included.
    void setDesignMode(bool on);
    bool designMode() const { return m_designMode; }
    // Writes the current document, with its in-place edits and its doctype, to path: in
    // Windows-1251 when the page is read in it (characters it cannot hold as "&#N;"), else UTF-8.
    void writePage(const QString &path,
                   std::function<void(bool ok, const QString &error)> done = {});

    // Runs a script in a world of its own, which works with the page's scripts switched off.
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done = {});

    // For callers that lay the view out or give it focus.
    QWebEngineView *engineView() const { return m_view; }

signals:
    void titleChanged(const QString &title);
    void statusTextChanged(const QString &text);
    void canGoBackChanged(bool available);
    void canGoForwardChanged(bool available);
    void urlChanged(const QString &locationUrl);
    // The page in the view has finished loading (ok is false for a failed or stopped load).
    void documentComplete(bool ok);
    void focusLost();
    void pageSaved(const QString &path, bool ok);
    void printFinished(bool ok);
    void findFinished(int matches, int activeMatch);

private:
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void updateHistoryState();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool owns(const QWidget *widget) const;
    void onRenderProcessTerminated(int status, int exitCode);
    void showPage();

    QWebEngineView *m_view = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_gonePanel = nullptr;
    QLabel *m_goneText = nullptr;
    QWebEnginePage *m_page = nullptr;
    WebRequestFilter *m_filter = nullptr;
    WebDownloadOptions m_options;
    bool m_designMode = false;
    bool m_hasDocument = false;
    // Set by our own navigations until the engine reports the load started.
    bool m_loadRequested = false;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    bool m_closing = false;
    // Where a refresh should put the page once it has loaded.
    std::optional<QPointF> m_scrollAfterLoad;
    QString m_savePath;
};

} // namespace scrivlet

Q_DECLARE_OPERATORS_FOR_FLAGS(scrivlet::WebView::FindFlags)
