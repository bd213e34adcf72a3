#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "platform/WebView.h"
#include "workbench/Workbench.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QUrl;
class QWidget;

namespace scrivlet {

class CommandRegistry;
class Workbench;
class WebView;

// The preview pane: shows the current document's file (or any address) in the web view, the
// refresh commands and the automatic refresh, the browser tool bar and address box, history,
// offline mode, page to editor, saving and printing the page, the open-as-web dialog.
class PreviewController : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    struct Widgets
    {
        QWidget *placeholder = nullptr; // shown until the first showInPreview()
        QScrollArea *pane = nullptr;    // holds the web view, hidden until then
        QComboBox *address = nullptr;   // the address box of the browser tool bar
    };

    PreviewController(Workbench &bench, Widgets widgets, QObject *parent = nullptr);
    ~PreviewController() override;

    // Shows a file path or an address in the pane; ends the placeholder state for good.
    void showInPreview(const QString &target);
    // The same when the program shows a page by itself (at start, a document opened with its
    // preview): a local file above the size limit gets a notice with a button instead.
    void showAutomatically(const QString &target);
    // The same for the first page at start: the editor comes first, the engine starts (a few
    // hundred milliseconds of this thread) once the window has been drawn.
    void showOnceDrawn(const QString &target);
    // The notice is in the pane's place.
    bool noticeShown() const;
    // Both scroll positions of the pane back to the start.
    void scrollHome();
    void stopRefreshTimer();
    // The current editor's text changed: arms the automatic refresh when the page is loaded.
    void textChanged();
    void focusPreview();
    bool previewHasFocus() const;

    // A page has been shown in the view (the commands that need one check this).
    bool pageLoaded() const;
    bool isLive() const { return m_live; }
    // The web view; created on first use so a window that never previews starts no engine.
    WebView *view();
    WebView *existingView() const { return m_view; }
    QScrollArea *pane() const { return m_widgets.pane; }
    QTimer &refreshTimer() { return m_refreshTimer; }
    // Reloads the automatic refresh has started (tests count them).
    int automaticReloads() const { return m_automaticReloads; }

    void setOffline(bool offline);
    bool isOffline() const { return m_offline; }

    // The open-as-web list, most recent first.
    QStringList &urlHistory() { return m_urlHistory; }

    // The enabled states of the preview's commands.
    void updateActions() override;

    // Handlers, public for the window and its tests.
    void refresh();
    void saveAndRefresh();
    void saveAllAndRefresh(bool fromTimer = false);
    void saveAndShow();
    void showCurrentFile();
    void pageToEditor();
    void onLinePageToEditor();
    void navigateHistory(bool back);
    void addressSelected(const QString &address);
    void openLocal();
    void savePage();
    void printPage();
    void openAsWeb();

    // The file that receives the markup of an on-line page.
    static QString cacheFileName();

signals:
    // The web view exists now (it is made on first use).
    void viewCreated();
    // The page's title changed: the window title follows.
    void pageTitleChanged(const QString &title);
    // The web view lost the keyboard focus.
    void viewFocusLost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommands();
    void setBackForward(bool back, bool forward);
    // When the page about to be shown is an open document whose charset declaration names
    // another encoding than its file is written in, the status bar says so once it has loaded.
    void noteCharsetOf(const QString &fileName);
    // The automatic refresh after the documents are written: one reload at a time, none for a
    // page above the size limit or while the notice stands in the pane's place.
    void refreshAutomatically();
    void showNotice(const QString &target, qint64 bytes);
    void hideNotice();
    // showOnceDrawn()'s page, on the next turn of the event loop.
    void showFirstTargetSoon();
    // In the address box, unless the user is typing there.
    void showAddress(const QUrl &url);
    int autoPreviewLimitKb() const;

    Workbench &m_bench;
    CommandRegistry &m_commands;
    Widgets m_widgets;
    QPointer<WebView> m_view;
    QTimer m_refreshTimer;
    bool m_live = false;
    // A first start works offline.
    bool m_offline = true;
    QStringList m_urlHistory;
    QString m_charsetWarning;
    QWidget *m_notice = nullptr;
    QLabel *m_noticeText = nullptr;
    QString m_noticeTarget;
    // The page showOnceDrawn() waits to show.
    QString m_firstTarget;
    // The timer fired while a page was loading: the reload follows once it has loaded.
    bool m_reloadWhenLoaded = false;
    int m_automaticReloads = 0;
};

} // namespace scrivlet
