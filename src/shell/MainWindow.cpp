/*
 * Hosts the main window. It builds the layout, menus, toolbars and status bar, then creates the
 * controllers (documents, preview, search, tags, tools) and wires them together; each controller
 * is given the window and most are kept in m_parts. Settings load only after every part exists.
 * The start-up work (messages about bad settings, restoring the layout, opening the first document
 * and its preview) is posted to run once the event loop turns. Files handed over by another
 * instance wait in m_pendingHandOvers until no dialog or question is open, with a retry 100 ms
 * later. Both a close and a signal-driven ending save the last-file record, the settings and each
 * part's data, in different orders.
 */
#include "MainWindow.h"

#include "FileDrops.h"

#include "CommandLine.h"
#include "tags/FloatingTagPanel.h"
#include "tags/InsertCommands.h"
#include "tags/SlotsPage.h"
#include "tags/TagGroupCommands.h"
#include "reference/HelpCommands.h"
#include "TitleComposer.h"
#include "documents/DocumentController.h"
#include "documents/DocumentPaths.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "documents/FilePane.h"
#include "documents/RecoveryController.h"
#include "editor/EditorCommands.h"
#include "editor/SchemeCommands.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/FileRead.h"
#include "platform/HighlightSchemes.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "platform/WebView.h"
#include "prefs/PreferencesDialog.h"
#include "preview/BrowserCommands.h"
#include "pageobjects/PageObjectsController.h"
#include "preview/PaneLayout.h"
#include "preview/PixelRuler.h"
#include "preview/PreviewController.h"
#include "preview/PreviewRules.h"
#include "reference/InspectorPage.h"
#include "reference/PalettePages.h"
#include "reference/ScriptsPage.h"
#include "search/SearchController.h"
#include "texttools/TextToolsController.h"
#include "tidy/TidyController.h"
#include "utilities/UtilityCommands.h"
#include "workbench/SidePanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace scrivlet {

MainWindow::MainWindow(SettingsStore &store, Options options)
    : m_store(store), m_prompter(options.prompter), m_arguments(options.arguments)
{
    setObjectName(QStringLiteral("MainForm"));
    // The prompter chain uses the caller's prompter, or else a dialog prompter owned here. Either
    // is wrapped in a TrackingPrompter, and every message afterwards goes through that wrapper,
    // whose busy() tells whether a question is on screen.
    if (!m_prompter) {
        m_ownPrompter = std::make_unique<DialogPrompter>(this);
        m_prompter = m_ownPrompter.get();
    }
    m_trackingPrompter = std::make_unique<TrackingPrompter>(*m_prompter);
    m_prompter = m_trackingPrompter.get();
    // A single-shot 100 ms retry for hand-overs that had to wait. takeHandOvers restarts it for as
    // long as it must keep waiting.
    m_handOverTimer = new QTimer(this);
    m_handOverTimer->setInterval(100);
    m_handOverTimer->setSingleShot(true);
    connect(m_handOverTimer, &QTimer::timeout, this, &MainWindow::takeHandOvers);
    setMinimumSize(300, 200);

    m_commands = new CommandRegistry(this);
    connect(m_commands, &CommandRegistry::shortcutsChanged, this, &MainWindow::shortcutsChanged);
    // The layout, menus and toolbars must come first. The controllers below look up their widgets
    // by object name (BrowserPanel, PreviewPane, IEAddressBrow, HeaderPanel, PanelLineTool), and
    // findChild returns null for a widget not yet created.
    createLayout();
    buildMenus();
    createToolBars();
    createStatusBar();

    m_sidePanel = new SidePanel(m_panelSniper, m_pageControlSniper, this);
    m_sidePanel->setShowPanel([this] { m_settings.set(setting::VSniperPanel, true); });

    // The tabs are created before the document controller, which is built on them.
    m_tabs = new DocumentTabs(*this, m_fileTabs, m_editors, this);
    m_documents = new DocumentController(*this, *m_tabs, this);
    // Every new editor is set up in setUpEditor: its change flag, the command keys it must give
    // up, and its context menu.
    connect(m_documents, &DocumentController::editorCreated, this,
            [this](EditorEntry *e) { setUpEditor(e->memo); });
    connect(m_documents, &DocumentController::folderShown, this,
            [this](const QString &folder) { m_filePane->setFolder(folder); });
    m_recovery = new RecoveryController(*this, this);
    m_textTools = new TextToolsController(*this, this);
    m_editorCommands = new EditorCommands(*this, this);
    m_schemeCommands = new SchemeCommands(*this, this);
    PreviewController::Widgets pw;
    pw.placeholder = findChild<QWidget *>(QStringLiteral("BrowserPanel"));
    pw.pane = findChild<QScrollArea *>(QStringLiteral("PreviewPane"));
    pw.address = findChild<QComboBox *>(QStringLiteral("IEAddressBrow"));
    m_preview = new PreviewController(*this, pw, this);
    connect(m_preview, &PreviewController::pageTitleChanged, this, [this](const QString &title) {
        m_pageTitle = title;
        updateTitle();
    });
    PaneLayout::Widgets lw;
    lw.splitter = m_splitter1;
    lw.preview = m_scrollBox;
    lw.editorPart = m_htmlPanel;
    lw.tabRow = findChild<QWidget *>(QStringLiteral("HeaderPanel"));
    lw.pane = pw.pane;
    lw.ruler = findChild<PixelRuler *>(QStringLiteral("PanelLineTool"));
    m_paneLayout = new PaneLayout(*this, lw, *m_preview, this);
    m_search = new SearchController(
        *this,
        [this]() -> WebView * {
            return m_preview->pageLoaded() ? m_preview->existingView() : nullptr;
        },
        this);
    m_pageObjects = new PageObjectsController(*this, *m_search, this);
    m_insertCommands = new InsertCommands(*this, this);
    m_tagGroups = new TagGroupCommands(*this, this);
    m_slots = new SlotsPage(*this, this);
    m_tagPanel = new FloatingTagPanel(*this, this);
    m_inspector = new InspectorPage(*this, this);
    m_palettes = new PalettePages(*this, this);
    m_scripts = new ScriptsPage(*this, this);
    m_tidy = new TidyController(*this, this);
    m_help = new HelpCommands(*this, this);
    auto *drops = new FileDrops(this);
    connect(drops, &FileDrops::filesDropped, this, [this](const QStringList &files) {
        // Not while a question or dialog is open: the drop waits for nobody.
        if (QApplication::activeModalWidget())
            return;
        m_documents->openFileList(files, true);
    });
    // m_parts is the list both exit paths walk for saveAtExit; a part left out of it is not asked
    // to save at exit.
    m_parts = {m_documents, m_editorCommands, m_schemeCommands, m_textTools, m_preview,
               m_paneLayout, m_search,        m_insertCommands,
               m_tagGroups,   m_slots};
    m_parts << m_tagPanel;
    m_parts << m_inspector << m_palettes << m_scripts;
    m_parts << m_tidy;
    m_parts << m_help;
    m_browsers = new BrowserCommands(*this, *m_preview, this);
    m_parts << m_browsers;
    // Editing the browser list opens the preferences dialog on its Browsers page.
    m_browsers->setBrowserListEditor([this] { showPreferences(PreferencesDialog::Browsers); });
    m_commands->on(QStringLiteral("OGeneralPreferences"), this, [this] { showPreferences(); });
    m_parts << m_pageObjects;
    m_utilities = new UtilityCommands(*this, [this] { m_help->openHelpIndex(); }, this);
    m_parts << m_utilities;
    connectCommands();

    // Defaults are the members' initial values; then whatever the user has stored. A value
    // of the wrong type is reported at start-up and keeps its default.
    m_wrongSettings = m_settings.load(m_store);
    // Empty lines are skipped, and the history stops at kUrlHistoryLimit addresses, counting any
    // already in it.
    for (const QString &line : SplitUrlHistory(m_settings.value(setting::URLHistoryBox))) {
        if (!line.isEmpty() && m_preview->urlHistory().size() < kUrlHistoryLimit)
            m_preview->urlHistory() << line;
    }
    m_documents->recentFiles().setAll(m_settings.value(setting::ReOpen));
    loadShortcuts();

    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::updateActions);
    // Any change of the application's state, such as the window becoming active again, makes the
    // open documents be checked against their files on disk.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState) { m_documents->checkFilesChangedOnDisk(); });

    updateStatus();
    updateTitle();
    // Queued, so startUp runs from the event loop, after the window has been shown and the splash
    // destroyed.
    if (options.postStartUp)
        QMetaObject::invokeMethod(this, &MainWindow::startUp, Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    // Entries own their editors; they go before the widgets they live in.
    delete m_documents;
    delete m_tabs;
    // Nulled so that calls reaching the window during the rest of destruction, such as
    // updateStatus or currentEntry, see no tabs.
    m_documents = nullptr;
    m_tabs = nullptr;
}

QString MainWindow::messageTitle(bool error) const
{
    // The caption for message boxes: the program name and short version, followed by either an
    // error suffix or a plain message suffix.
    return QStringLiteral("Scrivlet v.") + shortVersion() +
           (error ? QStringLiteral(" :: Сообщение об ошибке") : QStringLiteral(" :: Сообщение"));
}

EditorEntry *MainWindow::currentEntry() const
{
    return m_tabs ? m_tabs->current() : nullptr;
}

const QList<QAction *> &MainWindow::menuOrder() const
{
    return m_commands->menuOrder();
}

QString MainWindow::statusPanelText(int panel) const
{
    // The named panels are checked first. The numbers 0 to 3 then select the caret, modified,
    // insert/replace and message panels; any other number gives empty text.
    if (panel == WrittenPanel)
        return m_writtenPanel->isHidden() ? QString() : m_writtenPanel->text();
    if (panel == EncodingPanel)
        return m_encodingPanel->text();
    if (panel == LineBreaksPanel)
        return m_breaksPanel->text();
    return (panel >= 0 && panel < 4) ? m_panels[panel]->text() : QString();
}

void MainWindow::updateStatus()
{
    // There is nothing to show before the tabs exist or after the destructor has cleared them.
    if (!m_tabs)
        return;
    // Reads and clears the flag set by an editor's changed signal, so the next call counts as
    // coming from elsewhere unless the editor changes again.
    const bool fromEditor = std::exchange(m_editorChanged, false);
    EditorEntry *e = currentEntry();
    if (!e) {
        // Only the first three plain panels are cleared; the message panel keeps its text.
        for (int i = 0; i < 3; ++i)
            m_panels[i]->clear();
        m_writtenPanel->hide();
        m_encodingPanel->clear();
        m_breaksPanel->clear();
        m_stateInputs.reset();
        updateActions();
        return;
    }
    m_writtenPanel->setText(QStringLiteral("Записан для просмотра"));
    m_writtenPanel->setVisible(e->writtenSinceBak);
    m_encodingPanel->setText(EncodingStatusText(e->encoding, e->bom));
    m_breaksPanel->setText(LineBreaksStatusText(e->lineBreaks));
    EditorControl *m = e->memo;
    m_panels[2]->setText(m->isOverwriteMode() ? QStringLiteral("Замена")
                                              : QStringLiteral("Вставка"));
    m_panels[0]->setText(QString::asprintf("%4d:%4d ", m->caretLine(), m->caretColumn()));
    m_panels[1]->setText(m->isModified() ? QStringLiteral(" Изменен") : QString());
    // A keystroke reports several changes (text, caret, modified); most of them, and most
    // keys, leave every command's state as it was: then the parts are not asked. Any other
    // caller may have changed what only its part knows, and they are.
    int modified = 0;
    // Counts the modified tabs, so a change in any tab, not just the current one, changes the
    // inputs.
    for (int i = 0; i < m_tabs->count(); ++i)
        modified += m_tabs->entryAt(i)->memo->isModified() ? 1 : 0;
    const StateInputs inputs{e,
                             int(m_tabs->count()),
                             modified,
                             e->fileName,
                             int(e->encoding),
                             e->writtenSinceBak,
                             m->hasSelectedText(),
                             m->isUndoAvailable(),
                             m->isRedoAvailable(),
                             m->undoKind(),
                             m->redoKind(),
                             m->wordWrapOn(),
                             EditorScheme(m)};
    // Only an editor-triggered call with identical inputs is skipped; the modified markers and
    // action states then stay as they were.
    if (fromEditor && m_stateInputs == inputs)
        return;
    m_stateInputs = inputs;
    m_tabs->refreshModifiedMarkers();
    updateActions();
}

void MainWindow::updateTitle()
{
    TitleState state;
    if (EditorEntry *e = currentEntry()) {
        state.hasDocument = true;
        state.documentFileName = e->fileName;
    }
    // The page parts of the title appear only while a page is loaded.
    if (m_preview && m_preview->pageLoaded()) {
        state.hasPage = true;
        state.pageTitle = m_pageTitle;
        state.pageLocation = m_preview->existingView()->locationUrl();
    }
    setWindowTitle(ComposeTitle(m_settings, state, shortVersion()));
}

void MainWindow::focusEditor()
{
    if (EditorEntry *e = currentEntry()) {
        // Focus moves only into an editor that is visible and enabled.
        if (e->memo->isVisible() && e->memo->isEnabled())
            e->memo->setFocus();
    }
}

void MainWindow::focusPreview()
{
    m_preview->focusPreview();
}

void MainWindow::setStatusMessage(const QString &text)
{
    // Panel 3 holds free-form status messages.
    m_panels[3]->setText(text);
}

void MainWindow::reportAtStart(const QString &error)
{
    // Errors collected here are shown by startUp, once the window is up and a message box can run.
    m_loadErrors << error;
}

void MainWindow::setUpEditor(EditorControl *editor)
{
    // Connected before the tabs' own handler, which then asks for updateStatus().
    connect(editor, &EditorControl::changed, this, [this] { m_editorChanged = true; });
    // Keys held by commands are taken away from the editor, so a command's shortcut reaches its
    // action instead of being typed into the text.
    editor->unbindKeys(m_commands->usedKeys());
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint &p) {
        // Action states are refreshed first, so the menu matches the moment of the click.
        updateActions();
        m_editorMenu->popup(editor->mapToGlobal(p));
    });
}

QList<EditorControl *> MainWindow::documentEditors() const
{
    QList<EditorControl *> editors;
    for (int i = 0; m_tabs && i < m_tabs->count(); ++i)
        editors << m_tabs->entryAt(i)->memo;
    return editors;
}

void MainWindow::shortcutsChanged()
{
    // Each action in m_tabKeyActions keeps only those of its default keys that no command holds.
    // The editors then give up both the command keys and the keys those actions keep. For example,
    // with defaults Ctrl+Tab and Ctrl+PgDown and a command assigned Ctrl+Tab, only Ctrl+PgDown
    // stays on the action.
    QList<QKeySequence> keys = m_commands->usedKeys();
    for (QAction *a : std::as_const(m_tabKeyActions)) {
        QList<QKeySequence> free;
        for (const QKeySequence &k : a->property("defaultKeys").value<QList<QKeySequence>>()) {
            if (!keys.contains(k))
                free << k;
        }
        a->setShortcuts(free);
    }
    for (QAction *a : std::as_const(m_tabKeyActions))
        keys << a->shortcuts();
    for (int i = 0; m_tabs && i < m_tabs->count(); ++i)
        m_tabs->entryAt(i)->memo->unbindKeys(keys);
}

void MainWindow::quickViewFile(const QString &path)
{
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(path, &bytes);
    // A target that is not a regular file, such as a FIFO or a device, gets its own message. Any
    // other read failure gets the cannot-open message.
    if (read.status != ReadStatus::Ok) {
        m_prompter->message(
            Prompter::Icon::Error, messageTitle(true),
            read.status == ReadStatus::NotRegular
                ? QStringLiteral("«") + path + QStringLiteral("» — это не обычный файл.")
                : QStringLiteral("Файл \"") + path + QStringLiteral("\" не может быть открыт."));
        return;
    }
    // The raw bytes are decoded by TextCodec, and the quick view gets the UTF-8 result.
    m_quickView->setDocumentUtf8(TextCodec::decodeToUtf8(bytes).utf8);
}

void MainWindow::showFileInfo()
{
    QString path;
    // With ToolButton20 checked, the file pane's selection is used; otherwise the current
    // document's file.
    if (m_commands->action(QStringLiteral("ToolButton20"))->isChecked())
        path = m_filePane->selectedFile();
    else if (EditorEntry *e = currentEntry())
        path = e->fileName;
    // With nothing selected and no document open, no properties are shown.
    if (path.isEmpty())
        return;
    m_browsers->showFileProperties(QFileInfo(path).absoluteFilePath());
}

void MainWindow::startUp()
{
    // Messages deferred from construction are shown here, where a modal box can run. The lists are
    // then cleared, so each message appears only once.
    for (const QString &name : std::as_const(m_wrongSettings)) {
        m_prompter->message(Prompter::Icon::Warning, messageTitle(false),
                            QStringLiteral("Значение \"") + name +
                                QStringLiteral("\" в настройках имеет неверный тип; "
                                               "взято значение по умолчанию."));
    }
    m_wrongSettings.clear();
    for (const QString &error : std::as_const(m_loadErrors))
        m_prompter->message(Prompter::Icon::Error, messageTitle(true), error);
    m_loadErrors.clear();

    // The editor area keeps the pixel height it had at the last exit (a first start splits
    // the window evenly), and the layout mode comes back.
    m_paneLayout->restore(m_settings.value(setting::SplitterPercent),
                          m_store.contains(QStringLiteral("SplitterPercent")),
                          m_settings.value(setting::EditorState));

    QString name;
    std::optional<FileData> last;
    // The first document is chosen in this order: command-line arguments, then the last-file
    // record if it reads completely and OMenoLastFile is on, then default.html in the program
    // folder. The assignment inside the condition can fill last even when the setting is off,
    // hence the reset. last stays set only in the middle case, so the position and word wrap are
    // restored only for the last file.
    if (!m_arguments.isEmpty()) {
        name = CommandLineFileName(m_arguments);
    } else if ((last = ReadLastFileData(m_store)) && m_settings.value(setting::OMenoLastFile)) {
        name = last->fileName;
    } else {
        last.reset();
        name = ProgramFolder() + QStringLiteral("default.html");
    }
    // The view and caret are restored only when the open succeeded and a document is current.
    if (m_documents->openDocument(name) && currentEntry() && last) {
        EditorControl *m = currentEntry()->memo;
        m->setWordWrapOn(last->wordWrap);
        m->setTopLine(last->topLine);
        m->setCaretLine(last->curY);
        m->setCaretColumn(last->curX);
        // The top line is set again after the caret moves, so it is back in place in case placing
        // the caret scrolled the view.
        m->setTopLine(last->topLine);
        updateStatus();
    }
    // The file pane starts where the document lives.
    if (EditorEntry *e = currentEntry())
        m_filePane->setFolder(QFileInfo(e->fileName).absolutePath());
    focusEditor();
    // A FIFO or a device is no page either: the engine would wait on it for ever.
    if (!m_settings.value(setting::DoNotBrNav) && ProbeRegularFile(name) != ReadStatus::NotRegular)
        m_preview->showOnceDrawn(name);
    m_recovery->offerLeftovers();
}

void MainWindow::acceptHandOver(const QString &fileName)
{
    // The window comes forward even for an empty name, which is how a second start without a file
    // reaches the running copy.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (fileName.isEmpty())
        return;
    // Names are queued rather than opened here, so a hand-over arriving during a question waits
    // behind any earlier ones.
    m_pendingHandOvers << fileName;
    takeHandOvers();
}

bool MainWindow::handOverMustWait() const
{
    // Waits while all documents are being closed, while a tracked question is pending, or while
    // any modal widget is open.
    return m_closing || m_trackingPrompter->busy() || QApplication::activeModalWidget();
}

void MainWindow::takeHandOvers()
{
    while (!m_pendingHandOvers.isEmpty()) {
        // When it must wait, the rest of the queue keeps its order and the timer retries in 100
        // ms. Names are taken one at a time, so a dialog raised while opening one name holds back
        // the next.
        if (handOverMustWait()) {
            m_handOverTimer->start();
            return;
        }
        const QString name = m_pendingHandOvers.takeFirst();
        // With DoNotBrNav set, the file opens without being shown in the preview.
        if (m_settings.value(setting::DoNotBrNav))
            m_documents->openDocument(name);
        else
            m_documents->openDocumentAndPreview(name);
    }
}

void MainWindow::showPreferences(int page)
{
    // The dialog is created on first use and reused afterwards.
    if (!m_preferences) {
        m_preferences = new PreferencesDialog(
            *this, [this] { m_paneLayout->applyScrollMode(); }, this);
    }
    m_preferences->open(page);
}

void MainWindow::saveSettings()
{
    // Values that live in other objects are copied into the settings model before it is saved.
    m_settings.set(setting::ReOpen, m_documents->recentFiles().names());
    m_settings.set(setting::SplitterPercent, m_paneLayout->editorHeight());
    m_settings.set(setting::EditorState, int(m_paneLayout->mode()));
    m_settings.set(setting::URLHistoryBox, JoinUrlHistory(m_preview->urlHistory()));
    m_settings.save(m_store);
    saveShortcuts();
    QString why;
    // On failure, sync puts the reason into why.
    if (!m_store.sync(&why)) {
        // At a normal exit the user is told; ending on a signal there is nobody to ask.
        if (m_ending)
            std::fprintf(stderr, "scrivlet: %s\n", why.toLocal8Bit().constData());
        else
            m_prompter->message(Prompter::Icon::Error, messageTitle(true), why);
    }
}

void MainWindow::writeLastFileData()
{
    // With no document open, the stored record is left as it was.
    if (EditorEntry *e = currentEntry()) {
        FileData d;
        d.fileName = e->fileName;
        d.wordWrap = e->memo->wordWrapOn();
        d.topLine = e->memo->topLine();
        d.curX = e->memo->caretColumn();
        d.curY = e->memo->caretLine();
        WriteLastFileData(m_store, d);
        // Synced at once, separately from saveSettings.
        m_store.sync();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // After endInOrder has started, the window closes without asking anything.
    if (m_ending) {
        event->accept();
        return;
    }
    // The record is written before closing, while the current document still exists.
    writeLastFileData();
    // m_closing holds back hand-overs while closeAllDocuments may be asking questions.
    m_closing = true;
    const bool closed = m_documents->closeAllDocuments();
    m_closing = false;
    if (!closed) {
        event->ignore();
        // The close was cancelled, so hand-overs held back during the questions are opened now.
        takeHandOvers();
        return;
    }
    // This runs only after every document has closed: the recovery controller's clean exit, then
    // the settings, then each part's own data. Errors are shown only after all parts have saved.
    m_recovery->cleanExit();
    saveSettings();
    QStringList errors;
    for (WorkbenchPart *part : std::as_const(m_parts))
        part->saveAtExit(&errors);
    for (const QString &error : std::as_const(errors))
        m_prompter->message(Prompter::Icon::Error, messageTitle(true), error);
    event->accept();
}

void MainWindow::endInOrder()
{
    // Runs only once; a second termination signal is ignored.
    if (m_ending)
        return;
    m_ending = true;
    // Unlike closeEvent, documents are not closed and nothing is asked; the recovery data is
    // written instead, first of all.
    m_recovery->writeNow();
    writeLastFileData();
    saveSettings();
    QStringList ignored; // nobody to tell now
    for (WorkbenchPart *part : std::as_const(m_parts))
        part->saveAtExit(&ignored);
    // A question or dialog on screen cannot be unwound safely (its answer would act): with
    // everything kept, the process just ends.
    if (m_trackingPrompter->busy() || QApplication::activeModalWidget()) {
        // Flushes stdio buffers, because _exit skips that.
        std::fflush(nullptr);
        ::_exit(0);
    }
    // Otherwise the event loop ends, and RunScrivlet returns 0.
    QCoreApplication::exit(0);
}

} // namespace scrivlet
