#pragma once

#include "AppSettings.h"
#include "workbench/Workbench.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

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
class InspectorPage;
class PalettePages;
class ScriptsPage;
class InsertCommands;
class TagGroupCommands;
class SlotsPage;
class FloatingTagPanel;
class HelpCommands;
class PageObjectsController;
class PreferencesDialog;
class PreviewController;
class BrowserCommands;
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
class TidyController;
class UtilityCommands;

class SidePanel;

// Scrivlet's main window: it arranges the panels, builds the menus from the command table and
// gives every part of the program the workbench; each part keeps its own commands.
class MainWindow : public QMainWindow, public Workbench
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

    // Workbench
    Prompter &prompter() override { return *m_prompter; }
    QString messageTitle(bool error) const override;
    SettingsModel &settings() override { return m_settings; }
    SettingsStore &store() override { return m_store; }
    CommandRegistry &commands() override { return *m_commands; }
    QWidget *dialogParent() override { return this; }
    void reportAtStart(const QString &error) override;
    DocumentController &documents() override { return *m_documents; }
    DocumentTabs &tabs() override { return *m_tabs; }
    EditorEntry *currentEntry() const override;
    QList<EditorControl *> documentEditors() const override;
    SidePanel &sidePanel() override { return *m_sidePanel; }
    EditorControl *quickView() const override { return m_quickView; }
    void setStatusMessage(const QString &text) override;
    void updateStatus() override;
    void updateTitle() override;
    // Every part derives the states of its own commands; the window those of its menus.
    void updateActions() override;
    void focusEditor() override;
    void focusPreview() override;

    PreviewController &preview() const { return *m_preview; }
    BrowserCommands &browsers() const { return *m_browsers; }
    PaneLayout &paneLayout() const { return *m_paneLayout; }
    UtilityCommands &utilities() const { return *m_utilities; }
    // 0-3 the caret, modified, insert mode and message panels; then these.
    enum ExtraPanel { WrittenPanel = 4, EncodingPanel = 5, LineBreaksPanel = 6 };
    QString statusPanelText(int panel) const;
    FilePane *filePane() const { return m_filePane; }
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

    // "Настройки", on that page or on the one last shown (-1).
    void showPreferences(int page = -1);
    PreferencesDialog *preferences() const { return m_preferences; }
    // How often every part has derived its commands' states (tests count them: a keystroke
    // that changes none of what the states depend on must not run them).
    int actionUpdates() const { return m_actionUpdates; }

    // Writes every setting the window holds (called at exit).
    void saveSettings();

    // SIGTERM or SIGHUP: the program ends now without questions, in order: the unsaved texts
    // are kept for recovery, the settings written, the bak copies left where they are.
    void endInOrder();
    RecoveryController &recovery() const { return *m_recovery; }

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
    // The editor of a new document: the window's context menu, and no key of a command.
    void setUpEditor(EditorControl *editor);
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

    CommandRegistry *m_commands = nullptr;
    DocumentTabs *m_tabs = nullptr;
    DocumentController *m_documents = nullptr;
    TextToolsController *m_textTools = nullptr;
    EditorCommands *m_editorCommands = nullptr;
    SchemeCommands *m_schemeCommands = nullptr;
    PreviewController *m_preview = nullptr;
    BrowserCommands *m_browsers = nullptr;
    RecoveryController *m_recovery = nullptr;
    bool m_ending = false;
    PaneLayout *m_paneLayout = nullptr;
    SearchController *m_search = nullptr;
    PageObjectsController *m_pageObjects = nullptr;
    InsertCommands *m_insertCommands = nullptr;
    TagGroupCommands *m_tagGroups = nullptr;
    SlotsPage *m_slots = nullptr;
    FloatingTagPanel *m_tagPanel = nullptr;
    InspectorPage *m_inspector = nullptr;
    PalettePages *m_palettes = nullptr;
    ScriptsPage *m_scripts = nullptr;
    TidyController *m_tidy = nullptr;
    HelpCommands *m_help = nullptr;
    UtilityCommands *m_utilities = nullptr;
    PreferencesDialog *m_preferences = nullptr;
    // The parts that own commands, asked in this order.
    QList<WorkbenchPart *> m_parts;
    SidePanel *m_sidePanel = nullptr;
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
    // "Записан для просмотра" while the file differs from its bak copy, and the current
    // document's code page and line breaks.
    QLabel *m_writtenPanel = nullptr;
    // Ctrl+Tab / Ctrl+PgDown and Ctrl+Shift+Tab / Ctrl+PgUp: the next and previous tab.
    QList<QAction *> m_tabKeyActions;
    QLabel *m_encodingPanel = nullptr;
    QLabel *m_breaksPanel = nullptr;
    QMenu *m_editorMenu = nullptr;
    QMenu *m_tabMenu = nullptr;
    QMenu *m_quickViewMenu = nullptr;
    // What the commands' states and the tab captions were last derived from; updateStatus()
    // derives them again only when it differs.
    struct StateInputs
    {
        const void *entry = nullptr;
        int documents = 0;
        int modified = 0;
        QString fileName;
        int encoding = 0;
        bool written = false;
        bool selection = false;
        bool undo = false;
        bool redo = false;
        int undoKind = -1;
        int redoKind = -1;
        bool wordWrap = false;
        int scheme = 0;
        bool operator==(const StateInputs &) const = default;
    };
    std::optional<StateInputs> m_stateInputs;
    // The next updateStatus() answers a change the editor reported (a key, a caret move).
    bool m_editorChanged = false;
    int m_actionUpdates = 0;
};

} // namespace scrivlet
