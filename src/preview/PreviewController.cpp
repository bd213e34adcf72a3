/*
 * Drives the preview's web view and its commands. view() makes the view on first use and wires its
 * title, status, history and load signals back here. showInPreview and showAutomatically navigate
 * it; the latter shows a notice in the pane's place for local files above the size limit. With
 * automatic refresh on and the page complete, typing restarts a single-shot timer whose timeout
 * saves all documents and reloads the page. A reload asked for during loading waits until the load
 * completes. The first page at start-up waits for the window to be exposed. The address box
 * completes paths from the file system and other text from the URL history, and navigates on Enter
 * or a pick.
 */
#include "PreviewController.h"

#include "OpenWebDialog.h"
#include "PreviewRules.h"
#include "documents/DocumentController.h"
#include "documents/DocumentPaths.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "platform/WebView.h"
#include "shell/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QUrl>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace scrivlet {

namespace {

// Completes the address box from the file system for paths and from the history otherwise.
class AddressCompleter : public QCompleter
{
public:
    // Holds a pointer to the controller's history list, which is read again on each completion.
    // The file system model is created now but gets a root path only when a path is first typed.
    AddressCompleter(QStringList *history, QObject *parent)
        : QCompleter(parent), m_history(history), m_files(new QFileSystemModel(this)),
          m_list(new QStringListModel(this))
    {
        m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        setCaseSensitivity(Qt::CaseInsensitive);
        setCompletionMode(QCompleter::PopupCompletion);
    }

    QStringList splitPath(const QString &path) const override
    {
        // splitPath is const in QCompleter, but the model is switched here as the text changes,
        // hence the cast.
        auto *self = const_cast<AddressCompleter *>(this);
        // Text starting with "/" completes from the file system. Anything else is matched as one
        // whole string against the history, so entries are matched from their start.
        if (path.startsWith(QLatin1Char('/'))) {
            // The file system is only watched once a path is typed.
            if (model() != m_files) {
                m_files->setRootPath(QString());
                self->setModel(m_files);
            }
            return QCompleter::splitPath(path);
        }
        // History and the addresses typed before, never written back from here.
        m_list->setStringList(*m_history);
        // The model is replaced only when it changes, so the popup is not reset on every
        // keystroke.
        if (model() != m_list)
            self->setModel(m_list);
        return {path};
    }

    QString pathFromIndex(const QModelIndex &index) const override
    {
        // File entries complete to the full path taken from the file system model.
        if (model() == m_files)
            return m_files->filePath(index);
        return QCompleter::pathFromIndex(index);
    }

private:
    QStringList *m_history;
    QFileSystemModel *m_files;
    QStringListModel *m_list;
};

} // namespace

PreviewController::PreviewController(Workbench &bench, Widgets widgets, QObject *parent)
    : QObject(parent), m_bench(bench), m_commands(bench.commands()), m_widgets(widgets)
{
    // The preview follows the documents: typing arms the automatic refresh, a file loaded
    // stops it, and the documents say when a file is to be shown.
    DocumentController &documents = m_bench.documents();
    connect(&documents, &DocumentController::textChanged, this, [this] { textChanged(); });
    connect(&documents, &DocumentController::opened, this, [this] { stopRefreshTimer(); });
    // The refresh that had to leave a document unwritten runs once its question is answered.
    connect(&documents, &DocumentController::encodingChosen, this, [this] {
        // The same conditions as textChanged: automatic refresh is on and a page has fully loaded.
        if (m_bench.settings().value(setting::AutoRefresh) && m_view &&
            m_view->readyState() == WebView::Complete)
            saveAllAndRefresh(true);
    });
    connect(&documents, &DocumentController::previewRequested, this,
            [this](const QString &fileName, bool fromTopLeft) {
                // fromTopLeft resets the pane's scroll bars before the file is shown. An empty
                // file name scrolls without navigating.
                if (fromTopLeft)
                    scrollHome();
                if (!fileName.isEmpty())
                    showAutomatically(fileName);
            });
    // Single shot, and textChanged restarts it on every edit, so the save and the refresh come
    // only once typing pauses for the ARDelay interval.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        m_refreshTimer.stop();
        saveAllAndRefresh(true);
    });
    // The address box is optional; without it there is no completer and no navigation from the
    // box.
    if (m_widgets.address) {
        m_widgets.address->setCompleter(new AddressCompleter(&m_urlHistory, m_widgets.address));
        connect(m_widgets.address->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { addressSelected(m_widgets.address->currentText()); });
        connect(m_widgets.address, &QComboBox::activated, this,
                [this](int index) { addressSelected(m_widgets.address->itemText(index)); });
    }
    // The back, forward and to-editor commands start disabled until a page is shown and the view
    // reports its history.
    for (const char *id : {"toEditorToolButton", "toEditorOnLineToolButton", "ToolButtonBack",
                           "ToolButtonForward", "CBrowserBack", "CBrowserForward"}) {
        if (QAction *a = m_commands.find(QLatin1String(id)))
            a->setEnabled(false);
    }
    connectCommands();
}

PreviewController::~PreviewController() = default;

// The file in the program folder that onLinePageToEditor fills with a web page's markup.
QString PreviewController::cacheFileName()
{
    return ProgramFolder() + QStringLiteral("cache");
}

// Creates the view on the first call and puts it into the pane; each later call returns the same
// view. Callers that navigate go through here, so the offline state, the encoding default and the
// signal wiring are in place before any page loads.
WebView *PreviewController::view()
{
    if (m_view)
        return m_view;
    auto *v = new WebView;
    v->setObjectName(QStringLiteral("WebBrowser"));
    m_view = v;
    m_widgets.pane->setWidget(v);
    v->setOffline(m_offline);
    // A previewed page may load its pictures, scripts and styles from the web unless the
    // preview works offline.
    v->setLocalPagesUseNetwork(!m_offline);
    // Pages that declare no encoding are read as windows-1251.
    v->setDefaultTextEncoding(QStringLiteral("windows-1251"));
    connect(v, &WebView::titleChanged, this,
            [this](const QString &t) { emit pageTitleChanged(t); });
    connect(v, &WebView::statusTextChanged, this,
            [this](const QString &t) { m_bench.setStatusMessage(t); });
    // Either signal refreshes both pairs of actions from the view's current state.
    connect(v, &WebView::canGoBackChanged, this,
            [this, v](bool) { setBackForward(v->canGoBack(), v->canGoForward()); });
    connect(v, &WebView::canGoForwardChanged, this,
            [this, v](bool) { setBackForward(v->canGoBack(), v->canGoForward()); });
    connect(v, &WebView::urlChanged, this, [this](const QString &url) {
        // Shown decoded, as browsers do ("%D0%9D…" is unreadable); what stays escaped ("%23",
        // "%25") keeps the text leading back to the same place when it is sent again.
        showAddress(QUrl(url));
    });
    connect(v, &WebView::documentComplete, this, [this, v](bool) {
        // The title may have arrived before the page counted as loaded, when the window
        // title could not show it yet.
        emit pageTitleChanged(v->title());
        if (!m_charsetWarning.isEmpty())
            m_bench.setStatusMessage(std::exchange(m_charsetWarning, QString()));
        m_bench.updateActions();
        // A refresh that arrived while the page was loading was deferred by refreshAutomatically;
        // it runs here, once.
        if (std::exchange(m_reloadWhenLoaded, false))
            refreshAutomatically();
    });
    // Forwarded as viewFocusLost, which the layout uses to put focus back when it went nowhere.
    connect(v, &WebView::focusLost, this, &PreviewController::viewFocusLost);
    // Emitted after the view is in the pane, so the layout can size it for the scroll mode.
    emit viewCreated();
    return v;
}

void PreviewController::setBackForward(bool back, bool forward)
{
    // The tool button and the menu command for each direction are kept in step.
    for (const char *id : {"ToolButtonBack", "CBrowserBack"})
        m_commands.action(QLatin1String(id))->setEnabled(back);
    for (const char *id : {"ToolButtonForward", "CBrowserForward"})
        m_commands.action(QLatin1String(id))->setEnabled(forward);
    m_bench.updateActions();
}

void PreviewController::showInPreview(const QString &target)
{
    // A page asked for now wins over the first page still waiting for the window.
    m_firstTarget.clear();
    WebView *v = view();
    // Showing a page replaces any size notice. On the first page the placeholder gives way to the
    // pane.
    hideNotice();
    if (!m_live) {
        m_live = true;
        m_widgets.placeholder->hide();
        m_widgets.pane->show();
    }
    // The charset check runs before navigation, so its warning is ready when documentComplete
    // shows it.
    noteCharsetOf(target);
    v->navigate(target);
    // Once a page is shown, the to-editor commands become usable.
    m_commands.action(QStringLiteral("toEditorToolButton"))->setEnabled(true);
    m_commands.action(QStringLiteral("toEditorOnLineToolButton"))->setEnabled(true);
    m_bench.updateActions();
}

namespace {

// The size of the local file an address or path names; -1 for anything else.
qint64 LocalFileSize(const QString &target)
{
    // Accepts either a path or an address through WebView::addressFor; a folder or a missing file
    // also gives -1.
    const QUrl url = WebView::addressFor(target);
    if (!url.isLocalFile())
        return -1;
    const QFileInfo info(url.toLocalFile());
    return info.isFile() ? info.size() : -1;
}

} // namespace

void PreviewController::showAutomatically(const QString &target)
{
    // Clears the waiting first page, as showInPreview does, because this target replaces it.
    m_firstTarget.clear();
    const qint64 bytes = LocalFileSize(target);
    // Only this automatic path weighs the file; showInPreview and the notice's button show the
    // page whatever its size.
    if (AboveAutoPreviewLimit(bytes, autoPreviewLimitKb()))
        showNotice(target, bytes);
    else
        showInPreview(target);
}

void PreviewController::showOnceDrawn(const QString &target)
{
    // Records the target first. If the window is visible but not yet exposed, the expose event
    // starts the page through eventFilter; otherwise the page is queued now.
    QWidget *top = m_widgets.pane->window();
    QWindow *handle = top->windowHandle();
    m_firstTarget = target;
    if (top->isVisible() && handle && !handle->isExposed()) {
        handle->installEventFilter(this);
        return;
    }
    // Queued, so a window drawn by this turn of the event loop is on screen first.
    showFirstTargetSoon();
}

void PreviewController::showFirstTargetSoon()
{
    QTimer::singleShot(0, this, [this] {
        // A showInPreview or showAutomatically that runs before this clears m_firstTarget, and
        // then nothing is shown here.
        if (!m_firstTarget.isEmpty())
            showAutomatically(std::exchange(m_firstTarget, QString()));
    });
}

void PreviewController::showAddress(const QUrl &url)
{
    // Text the user is typing in the box is not overwritten by a navigation.
    if (m_widgets.address && !m_widgets.address->lineEdit()->hasFocus())
        m_widgets.address->setEditText(url.toDisplayString());
}

int PreviewController::autoPreviewLimitKb() const
{
    return m_bench.settings().value(setting::PreviewMaxKB);
}

bool PreviewController::eventFilter(QObject *watched, QEvent *event)
{
    // The window draws itself when the expose event is handled: the page comes after that.
    if (event->type() == QEvent::Expose) {
        auto *handle = qobject_cast<QWindow *>(watched);
        // The filter is removed on the first exposed event, so the first page is scheduled only
        // once.
        if (handle && handle->isExposed()) {
            handle->removeEventFilter(this);
            showFirstTargetSoon();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PreviewController::noticeShown() const
{
    // The notice widget is built lazily, so it may not exist yet.
    return m_notice && !m_notice->isHidden();
}

void PreviewController::showNotice(const QString &target, qint64 bytes)
{
    // The notice is built once, placed right after the pane in the parent's box layout, and reused
    // afterwards. Its button always shows the target of the latest notice.
    if (!m_notice) {
        // In the pane's place, below the browser tool bar.
        QWidget *area = m_widgets.pane->parentWidget();
        m_notice = new QWidget(area);
        m_notice->setObjectName(QStringLiteral("PreviewSizeNotice"));
        m_noticeText = new QLabel(m_notice);
        m_noticeText->setObjectName(QStringLiteral("PreviewSizeNoticeText"));
        m_noticeText->setWordWrap(true);
        m_noticeText->setAlignment(Qt::AlignCenter);
        auto *show = new QPushButton(QStringLiteral("Показать всё равно"), m_notice);
        show->setObjectName(QStringLiteral("PreviewShowAnyway"));
        connect(show, &QPushButton::clicked, this, [this] { showInPreview(m_noticeTarget); });
        auto *layout = new QVBoxLayout(m_notice);
        layout->addStretch();
        layout->addWidget(m_noticeText);
        layout->addWidget(show, 0, Qt::AlignCenter);
        layout->addStretch();
        if (auto *box = qobject_cast<QBoxLayout *>(area->layout()))
            box->insertWidget(box->indexOf(m_widgets.pane) + 1, m_notice, 1);
    }
    m_noticeTarget = target;
    m_noticeText->setText(LargePageNotice(bytes, autoPreviewLimitKb()));
    // The address box names the page the notice is about, not the one shown before it.
    showAddress(WebView::addressFor(target));
    // The placeholder and the pane are both hidden, so only the notice fills the area.
    m_widgets.placeholder->hide();
    m_widgets.pane->hide();
    m_notice->show();
    m_bench.updateActions();
}

void PreviewController::hideNotice()
{
    if (!noticeShown())
        return;
    m_notice->hide();
    // The area goes back to the pane once a page has been shown, and to the placeholder before
    // that.
    if (m_live)
        m_widgets.pane->show();
    else
        m_widgets.placeholder->show();
}

void PreviewController::scrollHome()
{
    m_widgets.pane->horizontalScrollBar()->setValue(0);
    m_widgets.pane->verticalScrollBar()->setValue(0);
}

void PreviewController::stopRefreshTimer()
{
    m_refreshTimer.stop();
}

void PreviewController::textChanged()
{
    // Typing arms the timer only when automatic refresh is on and a view has finished loading;
    // otherwise it is ignored.
    if (!m_bench.settings().value(setting::AutoRefresh) || !m_view ||
        m_view->readyState() != WebView::Complete)
        return;
    m_refreshTimer.stop();
    // A negative delay setting counts as 0, and the refresh then comes on the next turn of the
    // event loop.
    m_refreshTimer.setInterval(qMax(0, m_bench.settings().value(setting::ARDelay)));
    m_refreshTimer.start();
}

void PreviewController::focusPreview()
{
    // Focus goes to the engine view inside the WebView, and only while the view is visible.
    if (m_view && m_view->isVisible())
        m_view->engineView()->setFocus();
}

bool PreviewController::previewHasFocus() const
{
    if (!m_view)
        return false;
    const QWidget *f = QApplication::focusWidget();
    // Focus on the view or on any widget inside it counts.
    return f && (f == m_view || m_view->isAncestorOf(f));
}

bool PreviewController::pageLoaded() const
{
    return m_view && m_view->hasDocument();
}

void PreviewController::setOffline(bool offline)
{
    m_offline = offline;
    if (m_view) {
        m_view->setOffline(offline);
        m_view->setLocalPagesUseNetwork(!offline);
    }
}

void PreviewController::refresh()
{
    // Asked for by the user: the page the notice stands for is shown after all.
    if (noticeShown()) {
        showInPreview(m_noticeTarget);
        return;
    }
    if (!pageLoaded())
        return;
    // The charset warning is worked out again for the page being reloaded.
    noteCharsetOf(UrlToFileName(m_view->locationUrl()));
    m_view->refresh(true);
}

void PreviewController::noteCharsetOf(const QString &fileName)
{
    // Any earlier warning is dropped, so a warning is shown only for the page that causes it.
    m_charsetWarning.clear();
    EditorEntry *e = m_bench.currentEntry();
    // Only a page that is the current document's own file is checked, compared by SameFileKey; the
    // check reads the editor's text, not the file on disk.
    if (!e || fileName.isEmpty() || SameFileKey(fileName) != SameFileKey(e->fileName))
        return;
    const QByteArrayView text = e->memo->documentUtf8();
    const QString declared = TextCodec::declaredCharset(text);
    if (declared.isEmpty())
        return;
    QString written;
    // A Windows-1251 document warns when its declaration names another charset. Any other document
    // warns when the declaration is not UTF-8 and the text holds a byte of 0x80 or above. Text of
    // only 7-bit bytes raises no warning.
    if (e->encoding == TextEncoding::Windows1251) {
        if (!TextCodec::isWindows1251Name(declared))
            written = QStringLiteral("Windows-1251");
    } else if (declared.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0 &&
               declared.compare(QLatin1String("utf8"), Qt::CaseInsensitive) != 0 &&
               std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; })) {
        written = QStringLiteral("UTF-8");
    }
    // Example: a document that is not Windows-1251, with Cyrillic text and a windows-1251
    // declaration, produces a warning naming windows-1251 and UTF-8.
    if (!written.isEmpty())
        m_charsetWarning = QStringLiteral("Страница объявляет кодировку ") + declared +
                           QStringLiteral(", а файл записан в ") + written;
}

void PreviewController::saveAndRefresh()
{
    // Only the current document is written, through its temporary save, before reloading.
    if (m_bench.currentEntry())
        m_bench.documents().saveTemporary();
    refresh();
}

void PreviewController::saveAllAndRefresh(bool fromTimer)
{
    // The save is told whether the timer or the command called it. After the save, the timer path
    // reloads only under the loading and size checks, while the command reloads directly.
    if (m_bench.currentEntry())
        m_bench.documents().saveAllDocuments(fromTimer ? DocumentController::SaveAllMode::Timer
                                                       : DocumentController::SaveAllMode::Command);
    if (fromTimer)
        refreshAutomatically();
    else
        refresh();
}

void PreviewController::refreshAutomatically()
{
    // With no page, or with a size notice on screen, there is nothing to reload.
    if (!pageLoaded() || noticeShown())
        return;
    if (m_view->readyState() == WebView::Loading) {
        // Deferred to documentComplete rather than interrupting the load in progress.
        m_reloadWhenLoaded = true;
        return;
    }
    // The page's local file is weighed again, since typing may have grown it past the limit. In
    // that case only a status message appears and the old page stays.
    const qint64 bytes = LocalFileSize(UrlToFileName(m_view->locationUrl()));
    if (AboveAutoPreviewLimit(bytes, autoPreviewLimitKb())) {
        m_bench.setStatusMessage(LargePageNotice(bytes, autoPreviewLimitKb()));
        return;
    }
    // m_automaticReloads counts the reloads started from here.
    ++m_automaticReloads;
    refresh();
}

void PreviewController::saveAndShow()
{
    if (!m_bench.currentEntry())
        return;
    m_bench.documents().saveTemporary();
    showCurrentFile();
}

void PreviewController::showCurrentFile()
{
    if (EditorEntry *e = m_bench.currentEntry())
        showInPreview(e->fileName);
}

void PreviewController::pageToEditor()
{
    // Only a page backed by a local file can go to the editor; any other address gets an error
    // message naming it.
    const QString address = m_view ? m_view->locationUrl() : QString();
    const QString file = UrlToFileName(address);
    if (!file.isEmpty()) {
        m_bench.documents().openDocument(file);
        return;
    }
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                               QStringLiteral("Нельзя в \"") + address +
                                   QStringLiteral("\" изменить имя файла."));
}

void PreviewController::onLinePageToEditor()
{
    const QString address = m_view ? m_view->locationUrl() : QString();
    // This command is meant for web pages. A local page is refused with a message pointing to the
    // other to-editor buttons.
    if (!UrlToFileName(address).isEmpty()) {
        m_bench.prompter().message(
            Prompter::Icon::Error, m_bench.messageTitle(true),
            QStringLiteral("Режим только для открытия исходного кода страницы в On-Line\r\n"
                           "Для локальных страниц пользуйтесь кнопками \"Направить в редактор\""));
        return;
    }
    if (!pageLoaded())
        return;
    const QString cache = cacheFileName();
    // An empty cache file is created when it is missing, so that openDocument has something to
    // open. An existing one is opened as it is, and its text is replaced below through the editor.
    if (!QFileInfo::exists(cache)) {
        QFile f(cache);
        if (!f.open(QIODevice::WriteOnly)) {
            m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                       QStringLiteral("Не удалось создать файл \"") + cache +
                                           QStringLiteral("\": ") + f.errorString());
            return;
        }
    }
    if (!m_bench.documents().openDocument(cache))
        return;
    EditorEntry *e = m_bench.currentEntry();
    // openDocument may succeed yet leave another document current; then no markup is written.
    if (!e || SameFileKey(e->fileName) != SameFileKey(cache))
        return;
    // The markup arrives as a QString, so the cache document is marked UTF-8.
    e->encoding = TextEncoding::Utf8;
    // The QPointer becomes null if the editor is destroyed before the asynchronous callback runs.
    QPointer<EditorControl> memo = e->memo;
    m_view->readOuterHtml([this, memo, cache](const QString &html) {
        // The user may have moved on while the page was written out: only the cache document
        // itself takes the markup.
        EditorEntry *cur = m_bench.currentEntry();
        if (!memo || !cur || cur->memo != memo || SameFileKey(cur->fileName) != SameFileKey(cache))
            return;
        // The replacement is a single undo step, and the caret ends at the top.
        memo->beginUndoAction();
        memo->selectAll(true);
        memo->replaceSelection(html);
        memo->endUndoAction();
        memo->setCursorPosition(0, 0);
    });
}

void PreviewController::navigateHistory(bool back)
{
    // Without a loaded page the history commands do nothing.
    if (!pageLoaded())
        return;
    if (back)
        m_view->goBack();
    else
        m_view->goForward();
}

void PreviewController::addressSelected(const QString &address)
{
    // Blank input is ignored, and surrounding spaces are stripped before navigating.
    const QString target = address.trimmed();
    if (!target.isEmpty())
        view()->navigate(target);
}

void PreviewController::openLocal()
{
    QString folder;
    QString name;
    // The file dialog opens in the current document's folder with the document's name; with no
    // document, both start empty.
    if (EditorEntry *e = m_bench.currentEntry()) {
        folder = QFileInfo(e->fileName).absolutePath();
        name = e->fileName;
    }
    const QStringList files = m_bench.prompter().openFileNames(
        QStringLiteral("Открыть Web"), folder, name, DocumentController::openFilters(), false);
    if (files.isEmpty())
        return;
    // The chosen file goes through the address box, so the box shows it.
    m_widgets.address->setEditText(files.first());
    addressSelected(m_widgets.address->currentText());
}

void PreviewController::savePage()
{
    if (!pageLoaded())
        return;
    const QString title = m_view->title();
    // The suggested name is the page's local file. A web page gets its title plus ".html", or
    // "page.html" when it has no title.
    QString name = UrlToFileName(m_view->locationUrl());
    if (name.isEmpty())
        name = (title.isEmpty() ? QStringLiteral("page") : title) + QStringLiteral(".html");
    const QString path = m_bench.prompter().saveFileName(
        QStringLiteral("Сохранить Web-страницу"), QFileInfo(name).absolutePath(),
        QFileInfo(name).fileName(), {QStringLiteral("Web-страница (*.html *.htm)")});
    if (!path.isEmpty())
        m_view->savePage(path);
}

void PreviewController::printPage()
{
    if (!pageLoaded())
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), m_widgets.pane->window());
    dialog.setObjectName(QStringLiteral("PrintWebDialog"));
    // A cancelled dialog leaves the printer with the unique_ptr, which frees it.
    if (m_bench.prompter().execDialog(dialog) != QDialog::Accepted)
        return;
    // The engine draws on the printer in a thread of its own and says it is done only through
    // the view: the printer goes then, and one whose view closed first is left to the end of
    // the run rather than pulled from under that thread. Failures are not reported.
    QPrinter *inUse = printer.release();
    connect(
        m_view, &WebView::printFinished, this, [inUse](bool) { delete inUse; },
        Qt::SingleShotConnection);
    m_view->print(inUse);
}

void PreviewController::openAsWeb()
{
    // The dialog shows the history; the address is added to it only after acceptance and
    // navigation.
    OpenWebDialog dialog(m_bench.prompter(), m_urlHistory, m_widgets.pane->window());
    if (m_bench.prompter().execDialog(dialog) != QDialog::Accepted)
        return;
    const QString text = dialog.address();
    showInPreview(text);
    AddToUrlHistory(m_urlHistory, text);
}

void PreviewController::connectCommands()
{
    auto on = [this](const char *id, std::function<void()> handler) {
        m_commands.on(QLatin1String(id), this, std::move(handler));
    };
    // A menu item and a tool button for the same action share one handler.
    for (const char *id : {"VRefresh", "ToolButtonRefresh"})
        on(id, [this] { refresh(); });
    for (const char *id : {"VSaveNRefresh", "ToolButtonUp5"})
        on(id, [this] { saveAndRefresh(); });
    on("VSaveAllAndRefresh", [this] { saveAllAndRefresh(false); });
    on("VSaveAndToBrowser", [this] { saveAndShow(); });
    on("CtoBrowserToolButton", [this] { showCurrentFile(); });
    on("CtoEditorToolButton", [this] { pageToEditor(); });
    on("CtoEditorOnLineToolButton", [this] { onLinePageToEditor(); });
    on("CBrowserBack", [this] { navigateHistory(true); });
    on("CBrowserForward", [this] { navigateHistory(false); });
    on("ToolButtonOpenLocal", [this] { openLocal(); });
    on("FSaveWeb", [this] { savePage(); });
    on("FPPrintWeb", [this] { printPage(); });
    on("FOpenWeb", [this] { openAsWeb(); });
    // Offline and automatic refresh are settings; their menu items and the check button
    // show them.
    SettingsModel &settings = m_bench.settings();
    m_commands.bindCheck(QStringLiteral("VWorkOffline"), settings, setting::WorkOffline);
    m_commands.bindCheck(QStringLiteral("OAutoRefresh"), settings, setting::AutoRefresh);
    m_commands.bindCheck(QStringLiteral("ToolButtonAutoRefresh"), settings, setting::AutoRefresh);
    // Going offline is applied to a live view at once; turning automatic refresh off cancels a
    // pending refresh.
    settings.follow<bool>(setting::WorkOffline, this, [this](const bool &on) { setOffline(on); });
    settings.follow<bool>(setting::AutoRefresh, this, [this](const bool &on) {
        if (!on)
            m_refreshTimer.stop();
    });
}

void PreviewController::updateActions()
{
    const bool page = pageLoaded();
    const bool d = m_bench.currentEntry() != nullptr;
    auto enable = [this](std::initializer_list<const char *> ids, bool on) {
        for (const char *id : ids) {
            if (QAction *a = m_commands.find(QLatin1String(id)))
                a->setEnabled(on);
        }
    };
    // The notice's page is shown by the refresh commands too.
    const bool shown = page || noticeShown();
    enable({"VRefresh"}, shown);
    enable({"VSaveNRefresh", "VSaveAllAndRefresh"}, shown && d);
    enable({"VSaveAndToBrowser", "OAutoRefresh", "CtoBrowserToolButton", "ToolButtonUp5"}, d);
    // The external browsers show the document or the page.
    enable({"FPreviewinBrowser"}, d || page);
    // Navigating needs a page and at least one direction enabled; it reads the states set by
    // setBackForward.
    enable({"CBrowserNavigate"},
           page && (m_commands.action(QStringLiteral("CBrowserBack"))->isEnabled() ||
                    m_commands.action(QStringLiteral("CBrowserForward"))->isEnabled()));
    // These stay enabled; savePage itself returns when no page is loaded.
    enable({"ToolButtonRefresh", "ToolButtonAutoRefresh", "ToolButtonOpenLocal",
            "ToolButtonSaveWeb", "FSaveWeb"},
           true);
}

} // namespace scrivlet
