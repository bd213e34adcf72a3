#pragma once

#include "AppSettings.h"
#include "documents/DocumentHost.h"
#include "documents/SchemeTemplates.h"
#include "editor/EditorHost.h"
#include "preview/PreviewHost.h"
#include "texttools/TextToolsHost.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;

namespace scrivlet {

class CommandRegistry;
class DocumentController;
class DocumentTabs;
class EditorCommands;
class SchemeCommands;
class PaneLayout;
class PreviewController;
class RecoveryController;
class SearchController;
class EditorControl;
class EditorEntry;
class FilePane;
class FileTabBar;
class Prompter;
class TrackingPrompter;
class SettingsStore;
class TextToolsController;

class MainWindow : public QMainWindow,
                   public DocumentHost,
                   public TextToolsHost,
                   public EditorHost,
                   public PreviewHost
{
    Q_OBJECT
public:
    struct Options
    {
        Prompter *prompter = nullptr; // the real dialogs when none is given
        QStringList arguments;        // command line without the program
        bool postStartUp = true;      // open the first document once the event loop runs
    };

    MainWindow(SettingsStore &store, Options options);
    ~MainWindow() override;

    static QString shortVersion() { return QStringLiteral("1.7"); }

    // DocumentHost
    Prompter &prompter() override { return *m_prompter; }
    SettingsModel &settings() override { return m_settings; }
    QString messageTitle(bool error) const override;
    void updateStatus() override;
    void updateTitle() override;
    void updateDocumentCommands() override;
    void focusEditor() override;
    void focusPreview() override;
    void setBrowserStatusText(const QString &text) override;
    void pointFilePaneAt(const QString &folder) override;
    void setUpEditor(EditorControl *editor) override;
    void showInPreview(const QString &fileName) override;
    void scrollPreviewHome() override;
    void stopRefreshTimer() override;
    void editorTextChanged() override;

    // PreviewHost
    void setPageTitle(const QString &title) override;

    // TextToolsHost
    EditorControl *currentEditor() const override;
    QString currentFileName() const override;
    QWidget *statisticsPage() const override;
    void showStatisticsPage() override;
    bool statisticsPageShown() const override;
    QMenu *structMenu() const override;

    // EditorHost
    SettingsStore &store() override { return m_store; }
    QList<EditorControl *> documentEditors() const override;
    QWidget *dialogParent() override { return this; }

    CommandRegistry &commands() const { return *m_commands; }
    DocumentTabs &tabs() const { return *m_tabs; }
    DocumentController &documents() const override { return *m_documents; }
    EditorEntry *currentEntry() const override;
    PreviewController &preview() const { return *m_preview; }
    PaneLayout &paneLayout() const { return *m_paneLayout; }
    QString statusPanelText(int panel) const;
    FilePane *filePane() const { return m_filePane; }
    EditorControl *quickView() const { return m_quickView; }
    QMenu *menu(const QString &id) const;
    // The main menu's actions in menu order, submenu heads included.
    const QList<QAction *> &menuOrder() const;

    // The start-up message: restores the layout and opens the first document.
    void startUp();
    // A later start handed a file over (empty: only come to the front). While a question is
    // open or the window is closing the file waits, so an answer always acts on the document
    // it was asked about.
    void acceptHandOver(const QString &fileName);
    // True while a file handed over now would have to wait (tests ask).
    bool handOverMustWait() const;
    // False while the window is closing: a later start then opens a window of its own.
    bool acceptsHandOvers() const { return !m_closing && !m_ending; }

    // Writes every setting the window holds (called at exit).
    void saveSettings();

    // SIGTERM or SIGHUP: the program ends now without questions, in order: the unsaved texts
    // are kept for recovery, the settings written, the bak copies left where they are.
    void endInOrder();
    RecoveryController &recovery() const { return *m_recovery; }

    // The code templates and auto-correct lists of the three highlighting schemes.
    SchemeTemplateSet &schemeTemplates() override { return m_schemeTemplates; }

    // Derives the enabled, checked and caption state of every command from the current state.
    void updateActions() override;

    // The shortcuts changed: the editors give up the keys the commands hold.
    void shortcutsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // MainWindowLayout.cpp
    void createLayout();
    void createStatusBar();
    void createToolBars();

    // MainWindowMenus.cpp
    void buildMenus();
    void connectCommands();
    void on(const char *id, std::function<void()> handler);
    void rebuildRecentMenu();
    void loadShortcuts();
    void saveShortcuts();

    void takeHandOvers();
    void writeLastFileData();
    void showFileInfo();
    void quickViewFile(const QString &path);

    SettingsStore &m_store;
    std::unique_ptr<Prompter> m_ownPrompter;
    std::unique_ptr<TrackingPrompter> m_trackingPrompter;
    Prompter *m_prompter;
    QStringList m_pendingHandOvers;
    QTimer *m_handOverTimer = nullptr;
    bool m_closing = false;
    QStringList m_arguments;
    SettingsModel m_settings{AppSettingsTable()};
    QStringList m_wrongSettings;
    // Data files of the program folder, each loaded on its own: a failure is reported at
    // start-up and the others still load.
    QStringList m_loadErrors;
    SchemeTemplateSet m_schemeTemplates;
    bool m_tidyFound = false;

    CommandRegistry *m_commands = nullptr;
    DocumentTabs *m_tabs = nullptr;
    DocumentController *m_documents = nullptr;
    TextToolsController *m_textTools = nullptr;
    EditorCommands *m_editorCommands = nullptr;
    SchemeCommands *m_schemeCommands = nullptr;
    PreviewController *m_preview = nullptr;
    RecoveryController *m_recovery = nullptr;
    bool m_ending = false;
    PaneLayout *m_paneLayout = nullptr;
    SearchController *m_search = nullptr;
    QString m_pageTitle;
    QHash<QString, QMenu *> m_menus;

    QSplitter *m_splitter1 = nullptr;
    QWidget *m_scrollBox = nullptr;
    QWidget *m_htmlPanel = nullptr;
    FileTabBar *m_fileTabs = nullptr;
    QToolBar *m_htmlToolBar = nullptr;
    QToolBar *m_toolBar3 = nullptr;
    QWidget *m_panelSniper = nullptr;
    QTabWidget *m_pageControlSniper = nullptr;
    QToolBar *m_toolTag = nullptr;
    QWidget *m_panelQuickView = nullptr;
    QWidget *m_panelWebAdress = nullptr;
    QStackedWidget *m_editors = nullptr;
    EditorControl *m_quickView = nullptr;
    FilePane *m_filePane = nullptr;
    QLabel *m_panels[4] = {};
    QMenu *m_editorMenu = nullptr;
    QMenu *m_tabMenu = nullptr;
    QMenu *m_quickViewMenu = nullptr;
};

} // namespace scrivlet
