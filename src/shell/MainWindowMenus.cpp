// The main menu, the context menus, the commands they run and the rules that enable them.
#include "MainWindow.h"

#include "AboutBox.h"
#include "MenuAccelerators.h"
#include "MenuTable.h"
#include "documents/DocumentController.h"
#include "documents/DocumentPaths.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "documents/FilePane.h"
#include "editor/EditorCommands.h"
#include "editor/SchemeCommands.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/ShortcutCode.h"
#include "preview/PaneLayout.h"
#include "preview/PreviewController.h"
#include "search/SearchController.h"
#include "tags/ImageDialog.h"
#include "tags/TableDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

namespace scrivlet {

namespace {

// Turns a table shortcut text such as "Ctrl+N" into a key sequence. A null text, or one that
// ParseShortcutText reads as an unknown or zero key, gives an empty sequence, so the action is
// left with no default key.
QKeySequence keyOf(const char *text)
{
    if (!text)
        return {};
    const QKeyCombination combo = ParseShortcutText(text);
    if (combo.key() == Qt::Key_unknown || combo.key() == Qt::Key(0))
        return {};
    return QKeySequence(combo);
}

} // namespace

// Looks up a submenu that buildMenus stored under its table id, such as "MFile" or "FReOpen". An
// id that was never stored gives a null pointer, which is the default value of a Qt container
// lookup.
QMenu *MainWindow::menu(const QString &id) const
{
    return m_menus.value(id);
}

void MainWindow::buildMenus()
{
    CommandRegistry &c = *m_commands;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    // stack[i] is the menu open at level i. Resizing the stack to an entry's level drops every
    // deeper menu, so each entry lands in the last submenu opened one level above it. In the main
    // table, "MFile" (depth 0) adds a bar menu and is pushed, and "FNew" (depth 1) resizes to 1
    // and goes into Файл. "MEdit" (depth 0) then empties the stack and starts the next bar menu.
    // With a root popup every depth shifts up by one, so depth 0 means the root itself.
    auto build = [this, &c](const std::vector<MenuEntry> &table, QMenu *root, bool mainMenu) {
        std::vector<QMenu *> stack;
        if (root)
            stack.push_back(root);
        for (const MenuEntry &e : table) {
            // No entry may sit more than one level below the last open submenu, and depth-0
            // entries of the main table must be submenus, because stack.back() needs a menu at
            // that level.
            const int level = root ? e.depth + 1 : e.depth;
            stack.resize(level);
            // A null id marks a Separator entry, and only its depth is used.
            if (!e.id) {
                stack.back()->addSeparator();
                continue;
            }
            const QString id = QLatin1String(e.id);
            const QString caption = QString::fromUtf8(e.caption);
            if (e.submenu) {
                // Top-level menus show their accelerator letter ("&Файл").
                const char *barTitle = level == 0 && mainMenu ? MenuBarTitle(e.id) : nullptr;
                // Entries without a bar title, including every popup submenu, keep their plain
                // caption.
                const QString title = barTitle ? QString::fromUtf8(barTitle) : caption;
                // Level 0 only occurs when there is no root, so only the top entries of the main
                // table go onto the bar.
                QMenu *m = level == 0 ? menuBar()->addMenu(title) : stack.back()->addMenu(title);
                c.addSubmenu(m, id, title, keyOf(e.shortcut), e.reassignable);
                // Stored so that menu(id) can find the submenu later, as rebuildRecentMenu does
                // for "FReOpen".
                m_menus.insert(id, m);
                // Only main-menu entries, submenus and actions alike, join the registry's menu
                // order, and they join it in table order. Popup entries stay out of it.
                if (mainMenu)
                    c.appendToMenuOrder(m->menuAction());
                stack.push_back(m);
                continue;
            }
            QAction *a = c.add(id, caption, keyOf(e.shortcut), e.reassignable, e.checkable);
            // Hidden entries, such as the numbered browser slots, are still created and placed in
            // their menu; they are only not shown.
            if (e.hidden)
                a->setVisible(false);
            stack.back()->addAction(a);
            if (mainMenu)
                c.appendToMenuOrder(a);
        }
    };
    build(MainMenuTable(), nullptr, true);
    // Owned by the bar through its QObject parent, so no other pointer to it is kept.
    new MenuAccelerators(bar);

    m_editorMenu = new QMenu(this);
    m_editorMenu->setObjectName(QStringLiteral("EditorPopupMenu"));
    // Popup table depths start at 0 below this root.
    build(EditorPopupMenuTable(), m_editorMenu, false);

    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("TabPopupMenu"));
    // These four items reuse actions from the main menu, so they share handlers, enabling and
    // shortcuts with it. The main table must already be built for action() to find them.
    for (const char *id : {"FOpen", "FOpenText", "FClose", "FCloseAll"})
        m_tabMenu->addAction(c.action(QLatin1String(id)));

    m_quickViewMenu = new QMenu(this);
    m_quickViewMenu->setObjectName(QStringLiteral("QuickViewPopupMenu"));
    // Not reassignable. It carries the same Ctrl+C as ECopy in the main table.
    QAction *copy = c.add(QStringLiteral("QVCopy"), QStringLiteral("Копировать"),
                          QKeySequence(QStringLiteral("Ctrl+C")), false);
    // The quick view's own copy acts only while that pane has the focus.
    copy->setShortcutContext(Qt::WidgetShortcut);
    // Added to the pane so that the widget shortcut context applies to that pane.
    m_quickView->addAction(copy);
    m_quickViewMenu->addAction(copy);

    // Every other registry action is added to the window so its shortcut works with no menu open.
    // The quick view copy is left out so its Ctrl+C stays tied to the pane.
    for (QAction *a : c.actions()) {
        if (a != copy)
            addAction(a);
    }
    // Menus are rebuilt and re-enabled as they open, as well as whenever the state changes.
    for (QMenu *m : findChildren<QMenu *>())
        connect(m, &QMenu::aboutToShow, this, &MainWindow::updateActions);
    // The findChildren loop above searches recursively, so it hooks the bar menus, their submenus
    // and the three popups, but not any menu made afterwards. Файл also refills the recent list as
    // it opens, so FReOpen is current before the user can reach it.
    connect(menu(QStringLiteral("MFile")), &QMenu::aboutToShow, this,
            &MainWindow::rebuildRecentMenu);
}

void MainWindow::on(const char *id, std::function<void()> handler)
{
    m_commands->on(QLatin1String(id), this, std::move(handler));
}

void MainWindow::connectCommands()
{
    // The lambdas below hold references to the controller and tab objects themselves, not to the
    // m_documents and m_tabs pointers, so those objects must outlive every handler registered
    // here.
    DocumentController &d = *m_documents;
    DocumentTabs &t = *m_tabs;
    // Файл
    on("FNew", [&d] { d.newDocument(); });
    // FOpen and FOpenText differ only in the flag passed to openFiles.
    on("FOpen", [&d] { d.openFiles(true); });
    on("FOpenText", [&d] { d.openFiles(false); });
    on("FClose", [&d] { d.closeDocument(); });
    on("FCloseAll", [&d] { d.closeAllDocuments(); });
    // FSaveTrue is the ordinary save and FSave the temporary one, matching their captions in the
    // menu table rather than their ids.
    on("FSaveTrue", [&d] { d.saveDocument(); });
    on("FSave", [&d] { d.saveTemporary(); });
    on("FSaveAs", [&d] { d.saveDocumentAs(); });
    on("FSaveAll", [&d] { d.saveAllDocuments(); });
    on("FReLoad", [&d] { d.reloadDocument(); });
    // The check marks show the current document's code page whatever the answer was.
    on("CWriteUtf8", [this, &d] {
        d.setSaveEncoding(TextEncoding::Utf8);
        updateActions();
    });
    on("CWrite1251", [this, &d] {
        d.setSaveEncoding(TextEncoding::Windows1251);
        updateActions();
    });
    on("CReopen1251", [&d] { d.reopenAs(TextEncoding::Windows1251); });
    on("CReopenUtf8", [&d] { d.reopenAs(TextEncoding::Utf8); });
    // close() goes through the window's normal close-event handling, just like closing the window
    // from its frame.
    on("FExit", [this] { close(); });

    // Вид and Настройка: check marks that are settings. What they show follows the setting,
    // so a stored value, the menu and the check buttons all agree without running a command.
    using Panel = std::pair<const Setting<bool> *, std::function<void(bool)>>;
    const Panel panels[] = {
        {&setting::VStatusBar, [this](bool on) { statusBar()->setVisible(on); }},
        {&setting::VToolBarEditor, [this](bool on) { m_toolBar3->setVisible(on); }},
        {&setting::VSniperPanel, [this](bool on) { m_panelSniper->setVisible(on); }},
        {&setting::VGroupTag, [this](bool on) { m_toolTag->setVisible(on); }},
        {&setting::VQuickView, [this](bool on) { m_panelQuickView->setVisible(on); }},
        {&setting::VToolBarAdress, [this](bool on) { m_panelWebAdress->setVisible(on); }},
        {&setting::VToolBarBrowser,
         [this](bool on) { findChild<QToolBar *>(QStringLiteral("ToolBar2"))->setVisible(on); }},
        {&setting::VLineTool,
         [this](bool on) {
             // ToolBar2 and PanelLineTool are looked up by object name each time their setting
             // changes, so widgets with those names must exist whenever that happens.
             findChild<QWidget *>(QStringLiteral("PanelLineTool"))->setVisible(on);
         }},
        {&setting::VScrollBox, [this](bool on) { m_paneLayout->setScrollMode(on); }},
    };
    // show is captured by value because panels is a local array that is gone once this method
    // returns, while the handler given to follow lives on.
    for (const auto &[s, show] : panels)
        m_settings.follow<bool>(*s, this, [show](const bool &on) { show(on); });
    // Command ids must match the menu table exactly, which is why "VStatusbar" and "OGroupedUndo"
    // differ from their setting names.
    const std::pair<const char *, const Setting<bool> *> checks[] = {
        {"VStatusbar", &setting::VStatusBar},
        {"VToolBarBrowser", &setting::VToolBarBrowser},
        {"VToolBarAdress", &setting::VToolBarAdress},
        {"VToolBarEditor", &setting::VToolBarEditor},
        {"VSniperPanel", &setting::VSniperPanel},
        {"VQuickView", &setting::VQuickView},
        {"VGroupTag", &setting::VGroupTag},
        {"VLineTool", &setting::VLineTool},
        {"VScrollBox", &setting::VScrollBox},
        {"OMenoLastFile", &setting::OMenoLastFile},
        {"OSaveRefresh", &setting::OSaveRefresh},
        {"OGroupedUndo", &setting::GroupedUndo},
        {"OUndoAfterSave", &setting::UndoAfterSave},
    };
    for (const auto &[id, s] : checks)
        m_commands->bindCheck(QLatin1String(id), m_settings, *s);
    // Only the setting changes here. The panel hides through the follow handler above, and the
    // VSniperPanel check mark updates through bindCheck.
    on("SpeedButtonHideSniper", [this] { m_settings.set(setting::VSniperPanel, false); });

    // Действия
    on("CMFilePrev", [&t] { t.movePrevious(); });
    on("CMFileNext", [&t] { t.moveNext(); });
    on("CSPrev", [&t] { t.selectPrevious(); });
    on("CSNext", [&t] { t.selectNext(); });
    // Builds the ids CS1 to CS9 to match the table. n is passed as it is, so "CS3" selects file
    // number 3.
    for (int n = 1; n <= 9; ++n) {
        const QByteArray id = "CS" + QByteArray::number(n);
        on(id.constData(), [&t, n] { t.selectFileNumber(n); });
    }
    // Copies the text of m_panels[3], so at least four status panels must exist.
    on("CStatusBarToClipboard",
       [this] { QApplication::clipboard()->setText(m_panels[3]->text()); });

    // Вставка
    on("IPicture", [this] {
        // The dialog lives on this stack frame, so execDialog has to be finished with it before
        // the handler returns.
        ImageDialog dialog(*this, this);
        m_prompter->execDialog(dialog);
    });
    on("ITable", [this] {
        TableDialog dialog(*this, this);
        m_prompter->execDialog(dialog);
    });

    // ?
    on("HAbout", [this] {
        AboutBox box(this);
        m_prompter->execDialog(box);
    });

    // The quick view pane and the file pane.
    on("ToolButton16", [this] { showFileInfo(); });
    on("QVCopy", [this] { m_quickView->copy(); });
    // The pane's own menu replaces the default one so that QVCopy can be enabled just before the
    // menu shows, and only when text is selected.
    m_quickView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_quickView, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        m_commands->action(QStringLiteral("QVCopy"))->setEnabled(m_quickView->hasSelectedText());
        m_quickViewMenu->popup(m_quickView->mapToGlobal(p));
    });
    connect(m_filePane, &FilePane::fileActivated, this, [this](const QString &path) {
        // Activation opens the file by its absolute path, together with its preview.
        m_documents->openDocumentAndPreview(QFileInfo(path).absoluteFilePath());
    });
    connect(m_filePane, &FilePane::fileClicked, this, [this](const QString &path) {
        // A single click previews the file only while the ToolButton20 action is checked.
        if (m_commands->action(QStringLiteral("ToolButton20"))->isChecked())
            quickViewFile(path);
    });
    connect(m_fileTabs, &FileTabBar::contextMenuAt, this,
            [this](const QPoint &pos) { m_tabMenu->popup(pos); });
    connect(m_fileTabs, &FileTabBar::tabMiddleClicked, this, [this](int index) {
        // closeDocument acts on the current document, so the middle-clicked tab is selected first.
        // If selecting it fails, nothing is closed.
        if (!m_tabs->selectEntry(m_tabs->entryAt(index)))
            return;
        m_documents->closeDocument();
    });

    // The tab keys every desktop program has; a key a command holds stays that command's.
    const struct
    {
        const char *name;
        bool next;
        QList<QKeySequence> keys;
    } tabKeys[] = {
        {"NextTabKey", true, {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                              QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {"PreviousTabKey", false, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
    };
    // Ctrl+Shift+Tab is listed both as Backtab and as Tab, because Qt usually reports Shift+Tab as
    // Key_Backtab.
    for (const auto &k : tabKeys) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(k.name));
        // The keys are only recorded in a defaultKeys property, not set as shortcuts here. The
        // actions are kept in m_tabKeyActions.
        a->setProperty("defaultKeys", QVariant::fromValue(k.keys));
        connect(a, &QAction::triggered, this, [this, next = k.next] {
            // With fewer than two tabs there is nothing to switch to, and the focus is left where
            // it is.
            if (m_tabs->count() < 2)
                return;
            if (next)
                m_tabs->selectNext();
            else
                m_tabs->selectPrevious();
            // Focus moves to the editor after every switch.
            focusEditor();
        });
        addAction(a);
        m_tabKeyActions << a;
    }
}

void MainWindow::loadShortcuts()
{
    // Shortcuts are loaded and then applied, in that order. saveShortcuts writes the same
    // "Shortcuts" group.
    m_commands->loadShortcuts(m_store, QStringLiteral("Shortcuts"));
    m_commands->applyShortcuts();
}

void MainWindow::saveShortcuts()
{
    m_commands->saveShortcuts(m_store, QStringLiteral("Shortcuts"));
}

void MainWindow::rebuildRecentMenu()
{
    QMenu *recent = menu(QStringLiteral("FReOpen"));
    // QMenu::clear deletes the actions the menu created, along with their connections, so each
    // opening starts from an empty list.
    recent->clear();
    const QStringList &names = m_documents->recentFiles().names();
    for (int i = 0; i < names.size(); ++i) {
        QString shown = names[i];
        // Doubling & keeps a path's ampersand literal instead of making it an accelerator:
        // "R&D.html" is added as "R&&D.html" and shows as R&D.html.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *a = recent->addAction(RecentFiles::caption(i, shown));
        // The unescaped name is the one that gets opened.
        const QString name = names[i];
        connect(a, &QAction::triggered, this, [this, name] {
            m_documents->openDocumentAndPreview(name);
            // The file pane follows whatever document is current after the open, and stays where
            // it is when none is.
            if (EditorEntry *cur = currentEntry())
                m_filePane->setFolder(QFileInfo(cur->fileName).absolutePath());
        });
    }
}

void MainWindow::updateActions()
{
    // Does nothing while no parts are registered.
    if (m_parts.isEmpty())
        return;
    ++m_actionUpdates;
    // The menus themselves are the window's.
    const bool d = currentEntry() != nullptr;
    // The four document menus are disabled when no document is current. Each part then updates its
    // own actions.
    for (const char *id : {"MEdit", "MSearch", "MInsert", "MCodePage"})
        m_commands->action(QLatin1String(id))->setEnabled(d);
    for (WorkbenchPart *part : std::as_const(m_parts))
        part->updateActions();
}

} // namespace scrivlet
