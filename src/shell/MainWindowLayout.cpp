// The arrangement of the main window: preview area on top, editor area below, status bar.
#include "MainWindow.h"

#include "documents/DocumentTabs.h"
#include "documents/FilePane.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "preview/PixelRuler.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Every bar made here is fixed in place and cannot float. Its object name matters:
// createToolBars() finds ToolBar2, ToolBarWebAdress, ToolBarSniper and ToolBar1 again with
// findChild() by that name, so renaming one here breaks the lookup there.
QToolBar *smallToolBar(const QString &name, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setFloatable(false);
    bar->setMovable(false);
    return bar;
}

} // namespace

// Builds the whole widget tree and keeps pointers to the parts that later code fills.
// createToolBars() relies on m_htmlToolBar, m_toolBar3, m_toolTag, m_panelWebAdress,
// m_pageControlSniper and the named bars, so this must run before it.
void MainWindow::createLayout()
{
    m_splitter1 = new QSplitter(Qt::Vertical, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setHandleWidth(3);
    // With children not collapsible, the minimum height of 30 given to each part below is the
    // smallest a splitter drag can make it; neither the preview nor the editor area can be dragged
    // away entirely.
    m_splitter1->setChildrenCollapsible(false);

    // The preview area: browser tool bar, ruler, and the placeholder the web view replaces.
    m_scrollBox = new QWidget(m_splitter1);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    auto *previewLayout = new QVBoxLayout(m_scrollBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    auto *toolBar2 = smallToolBar(QStringLiteral("ToolBar2"), m_scrollBox);
    // The address panel is parented to ToolBar2 but not placed in it here. createToolBars() adds
    // it with addWidget() after the back, forward and refresh buttons, so it ends up to the right
    // of them.
    m_panelWebAdress = new QWidget(toolBar2);
    m_panelWebAdress->setObjectName(QStringLiteral("PanelWebAdress"));
    m_panelWebAdress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *addressLayout = new QHBoxLayout(m_panelWebAdress);
    addressLayout->setContentsMargins(2, 0, 2, 0);
    // Editable, but typed text is not appended to the list (NoInsert); the combo only edits an
    // address.
    auto *address = new QComboBox(m_panelWebAdress);
    address->setObjectName(QStringLiteral("IEAddressBrow"));
    address->setEditable(true);
    address->setInsertPolicy(QComboBox::NoInsert);
    addressLayout->addWidget(address, 1);
    // This nested bar is not kept in a member; createToolBars() finds it by its object name.
    addressLayout->addWidget(smallToolBar(QStringLiteral("ToolBarWebAdress"), m_panelWebAdress));
    previewLayout->addWidget(toolBar2);

    auto *ruler = new PixelRuler(m_scrollBox);
    ruler->setObjectName(QStringLiteral("PanelLineTool"));
    // The ruler starts hidden and takes no room until something shows it.
    ruler->hide();
    previewLayout->addWidget(ruler);

    // A large, centred, grey caption fills the preview area until a page is shown. Its point size
    // is tripled, so a 9 pt default becomes 27 pt.
    auto *browserPanel = new QLabel(QStringLiteral("Scrivlet"), m_scrollBox);
    browserPanel->setObjectName(QStringLiteral("BrowserPanel"));
    browserPanel->setAlignment(Qt::AlignCenter);
    browserPanel->setAutoFillBackground(true);
    browserPanel->setFrameShape(QFrame::StyledPanel);
    QFont bf = browserPanel->font();
    bf.setPointSize(bf.pointSize() * 3);
    bf.setBold(true);
    browserPanel->setFont(bf);
    browserPanel->setStyleSheet(QStringLiteral("color: #b0b8c8; background: #f4f4f4;"));
    previewLayout->addWidget(browserPanel, 1);
    // The web view goes in here at the first preview.
    auto *pane = new QScrollArea(m_scrollBox);
    pane->setObjectName(QStringLiteral("PreviewPane"));
    pane->setFrameShape(QFrame::NoFrame);
    pane->hide();
    // Placeholder and pane both have stretch 1; with the pane hidden, the placeholder gets all the
    // spare height.
    previewLayout->addWidget(pane, 1);

    // Both parts may be made small with the splitter; what does not fit is cut off.
    m_scrollBox->setMinimumHeight(30);

    // The editor area.
    m_htmlPanel = new QWidget(m_splitter1);
    m_htmlPanel->setMinimumHeight(30);
    m_htmlPanel->setObjectName(QStringLiteral("HTMLPanel"));
    auto *html = new QVBoxLayout(m_htmlPanel);
    html->setContentsMargins(0, 0, 0, 0);
    html->setSpacing(0);

    auto *header = new QWidget(m_htmlPanel);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    // The header is never lower than 24 px and grows with the font. For example, a font height of
    // 17 gives max(24, 27) = 27 px.
    header->setFixedHeight(qMax(24, header->fontMetrics().height() + 10));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_fileTabs = new FileTabBar(header);
    // The tab bar gets stretch 1, so it takes the width and the header tool bar stays at the right
    // end.
    headerLayout->addWidget(m_fileTabs, 1);
    m_htmlToolBar = smallToolBar(QStringLiteral("HTMLToolBar"), header);
    headerLayout->addWidget(m_htmlToolBar);
    html->addWidget(header);

    m_toolBar3 = smallToolBar(QStringLiteral("ToolBar3"), m_htmlPanel);
    html->addWidget(m_toolBar3);

    auto *editorPanel = new QWidget(m_htmlPanel);
    editorPanel->setObjectName(QStringLiteral("EditorPanel"));
    auto *editorLayout = new QHBoxLayout(editorPanel);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    auto *splitter2 = new QSplitter(Qt::Horizontal, editorPanel);
    splitter2->setObjectName(QStringLiteral("Splitter2"));
    splitter2->setHandleWidth(3);

    // The side panel: its button row, then its eight pages.
    m_panelSniper = new QWidget(splitter2);
    m_panelSniper->setObjectName(QStringLiteral("PanelSniper"));
    auto *sniperLayout = new QVBoxLayout(m_panelSniper);
    sniperLayout->setContentsMargins(0, 0, 0, 0);
    sniperLayout->setSpacing(0);
    sniperLayout->addWidget(smallToolBar(QStringLiteral("ToolBarSniper"), m_panelSniper));
    // Document mode and scroll buttons let the eight captions share a narrow panel without
    // widening it.
    m_pageControlSniper = new QTabWidget(m_panelSniper);
    m_pageControlSniper->setObjectName(QStringLiteral("PageControlSniper"));
    m_pageControlSniper->setDocumentMode(true);
    m_pageControlSniper->setUsesScrollButtons(true);
    m_filePane = new FilePane(m_pageControlSniper);
    // Page order is fixed here: 0 files, 1 clipboard, 2 slots, 3 inspector, 4 palettes, 5 symbols,
    // 6 scripts, 7 statistics. createToolBars() puts the slot buttons on widget(2), so inserting a
    // page before the slots page moves them.
    m_pageControlSniper->addTab(m_filePane, QStringLiteral("Файлы"));
    // Object names are ASCII and go through QLatin1String; captions are UTF-8 Cyrillic literals,
    // hence QString::fromUtf8.
    for (const auto &[name, page] :
         {std::pair{"TabSheetClipboard", "Буфер обмена"}, std::pair{"TabSheetSlots", "Слоты"},
          std::pair{"TabSheetSniper6", "Инспектор"}, std::pair{"TabSheetSniper2", "Палитры"},
          std::pair{"TabSheetSniper3", "Символы"}, std::pair{"TabSheetSniper4", "Скрипты"},
          std::pair{"TabSheetSniper5", "Статистика"}}) {
        auto *w = new QWidget(m_pageControlSniper);
        w->setObjectName(QLatin1String(name));
        m_pageControlSniper->addTab(w, QString::fromUtf8(page));
    }
    sniperLayout->addWidget(m_pageControlSniper, 1);

    auto *right = new QWidget(splitter2);
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_toolTag = smallToolBar(QStringLiteral("ToolTag"), right);
    // A vertical, text-only strip: its buttons show the short texts set in createToolBars() ("1"
    // to "5", "Избр.", "+") rather than icons.
    m_toolTag->setOrientation(Qt::Vertical);
    m_toolTag->setToolButtonStyle(Qt::ToolButtonTextOnly);
    rightLayout->addWidget(m_toolTag);

    auto *splitter3 = new QSplitter(Qt::Vertical, right);
    splitter3->setObjectName(QStringLiteral("Splitter3"));
    splitter3->setHandleWidth(3);
    m_editors = new QStackedWidget(splitter3);
    m_editors->setObjectName(QStringLiteral("Editors"));
    m_panelQuickView = new QWidget(splitter3);
    m_panelQuickView->setObjectName(QStringLiteral("PanelQuickView"));
    auto *quickLayout = new QVBoxLayout(m_panelQuickView);
    quickLayout->setContentsMargins(0, 0, 0, 0);
    quickLayout->setSpacing(0);
    quickLayout->addWidget(smallToolBar(QStringLiteral("ToolBar1"), m_panelQuickView));
    // The quick view editor is read-only and keeps both scroll bars always shown.
    m_quickView = new EditorControl(m_panelQuickView);
    m_quickView->setObjectName(QStringLiteral("SyntaxMemoQuickView"));
    m_quickView->setReadOnly(true);
    m_quickView->setTabWidth(4);
    m_quickView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_quickView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    quickLayout->addWidget(m_quickView, 1);
    splitter3->addWidget(m_editors);
    splitter3->addWidget(m_panelQuickView);
    // Spare height is shared 4:1 between editors and quick view; setSizes only gives the starting
    // split of 400 to 100.
    splitter3->setStretchFactor(0, 4);
    splitter3->setStretchFactor(1, 1);
    splitter3->setSizes({400, 100});
    rightLayout->addWidget(splitter3, 1);

    splitter2->addWidget(m_panelSniper);
    splitter2->addWidget(right);
    // Only the right side stretches, so when the window widens the side panel keeps its width and
    // the editors gain the room.
    splitter2->setStretchFactor(1, 1);
    splitter2->setSizes({273, 800});
    editorLayout->addWidget(splitter2);
    html->addWidget(editorPanel, 1);

    m_splitter1->addWidget(m_scrollBox);
    m_splitter1->addWidget(m_htmlPanel);
    // The preview keeps its size when the window grows taller; all extra height goes to the editor
    // area. The starting split is 300 over 500.
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({300, 500});
    // The window takes ownership of the splitter and, through the parent chain, of every widget
    // built above.
    setCentralWidget(m_splitter1);
}

// Needs m_commands set and createLayout() already run: it writes into the members and named bars
// made there.
void MainWindow::createToolBars()
{
    // Two kinds of buttons. button() gives a button its own id in the registry; shared() puts a
    // menu command on a tool bar, so button and menu item act alike.
    CommandRegistry &c = *m_commands;
    // A button of its own: a command that no menu has.
    // Icons by their desktop names: the desktop's theme first, the bundled set where it has none.
    auto button = [&c](QToolBar *bar, const char *id, const QString &hint, const char *icon) {
        // A null icon name yields an empty QIcon; such buttons show the text set on them
        // afterwards. Whatever the theme lacks comes from the bundled set, as the comment above
        // says.
        const QIcon pixmap = icon ? QIcon::fromTheme(QLatin1String(icon)) : QIcon();
        c.addButton(bar, QLatin1String(id), hint, pixmap);
        // The returned action is the one the registry holds under that id, so callers can make it
        // checkable, disable it or attach a menu.
        return c.action(QLatin1String(id));
    };
    // A button for a menu command: one action, one handler, one enabled state.
    auto shared = [&c](QToolBar *bar, const char *id, const char *command, const QString &hint,
                       const char *icon) {
        c.addButton(bar, QLatin1String(id), QLatin1String(command));
        // Tooltip and icon are set on the command's own action, not on a copy, so they apply
        // wherever that action is shown.
        QAction *a = c.action(QLatin1String(command));
        a->setToolTip(hint);
        a->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        return a;
    };
    // Named null, passed as the icon for the tag buttons, which show text instead.
    const char *const none = nullptr;

    // Header of the editor area.
    button(m_htmlToolBar, "toExtBrowserToolButton", QStringLiteral("Отобразить во броузере Tavolo"),
           "internet-web-browser");
    shared(m_htmlToolBar, "toBrowserToolButton", "CtoBrowserToolButton",
           QStringLiteral("Загрузить в броузер"), "go-up");
    shared(m_htmlToolBar, "toEditorToolButton", "CtoEditorToolButton",
           QStringLiteral("Загрузить в редактор"), "go-down");
    shared(m_htmlToolBar, "toEditorOnLineToolButton", "CtoEditorOnLineToolButton",
           QStringLiteral("Загрузить On-Line страницу в редактор"), "network-receive");
    shared(m_htmlToolBar, "MinToolButton", "CMinToolButton", QStringLiteral("Свернуть"),
           "go-bottom");
    shared(m_htmlToolBar, "MaxToolButton", "CMaxToolButton", QStringLiteral("Развернуть"),
           "go-top");
    shared(m_htmlToolBar, "CloseToolButton", "FClose", QStringLiteral("Закрыть"),
           "window-close");

    // The editor tool bar. Cut, copy and paste stay buttons of their own: they are there as
    // soon as a document is, while their menu items wait for a selection or the clipboard.
    shared(m_toolBar3, "ToolButtonNew", "FNew", QStringLiteral("Новый"), "document-new");
    shared(m_toolBar3, "ToolButtonOpen", "FOpen", QStringLiteral("Открыть"),
           "document-open");
    shared(m_toolBar3, "ToolButton26", "FSaveTrue", QStringLiteral("Сохранить"),
           "document-save");
    m_toolBar3->addSeparator();
    button(m_toolBar3, "ToolButton7", QStringLiteral("Вырезать"), "edit-cut");
    button(m_toolBar3, "ToolButton8", QStringLiteral("Копировать"),
           "edit-copy");
    button(m_toolBar3, "ToolButton9", QStringLiteral("Вставить"), "edit-paste");
    shared(m_toolBar3, "ToolButton11", "EUndo", QStringLiteral("Отмена"), "edit-undo");
    shared(m_toolBar3, "ToolButton13", "EReDo", QStringLiteral("Повтор"), "edit-redo");
    m_toolBar3->addSeparator();
    shared(m_toolBar3, "ToolButton4", "SFind", QStringLiteral("Поиск"), "edit-find");
    shared(m_toolBar3, "ToolButton3", "SReplace", QStringLiteral("Замена"),
           "edit-find-replace");
    // The statistics button carries a popup menu: with MenuButtonPopup, a click on the button runs
    // the action and the arrow opens the menu.
    QAction *stat = button(m_toolBar3, "ToolButton36", QStringLiteral("Статистика по странице"),
                           "document-properties");
    auto *structMenu = new QMenu(this);
    structMenu->setObjectName(QStringLiteral("StructPopupMenu"));
    stat->setMenu(structMenu);
    // widgetForAction() gives null when the bar has no button for that action; the cast and the if
    // skip the popup mode in that case.
    if (auto *b = qobject_cast<QToolButton *>(m_toolBar3->widgetForAction(stat)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    m_toolBar3->addSeparator();
    // Hints are UTF-8 literals inside the tuples, converted with fromUtf8; ids, commands and icon
    // names stay plain char pointers.
    for (const auto &[id, command, hint, icon] :
         {std::tuple{"ToolButton19", "VSniperPanel", "Панель инструментов",
                     "applications-accessories"},
          std::tuple{"ToolButton22", "VGroupTag", "Панель тегов",
                     "text-html"},
          std::tuple{"ToolButton25", "VQuickView", "Панель быстрого просмотра файлов",
                     "document-print-preview"}})
        shared(m_toolBar3, id, command, QString::fromUtf8(hint), icon);
    button(m_toolBar3, "ToolButton38", QStringLiteral("Плавающая панель тегов"),
           "window-new");

    // The browser tool bar and its address panel. Refresh and "save and refresh" are there
    // before a page is; their menu items wait for one.
    auto *toolBar2 = findChild<QToolBar *>(QStringLiteral("ToolBar2"));
    shared(toolBar2, "ToolButtonBack", "CBrowserBack", QStringLiteral("Назад"),
           "go-previous");
    shared(toolBar2, "ToolButtonForward", "CBrowserForward", QStringLiteral("Вперед"),
           "go-next");
    toolBar2->addSeparator();
    button(toolBar2, "ToolButtonRefresh", QStringLiteral("Обновить"), "view-refresh");
    button(toolBar2, "ToolButtonUp5", QStringLiteral("Сохранить и обновить"),
           "document-save");
    // Checkable: the button stays down while auto refresh is on, and the action's checked state
    // carries that.
    button(toolBar2, "ToolButtonAutoRefresh", QStringLiteral("Авто Обновления"),
           "media-playback-start")
        ->setCheckable(true);
    // The address panel goes in last, after the auto-refresh button, so it follows the browser
    // buttons on the bar.
    toolBar2->addWidget(m_panelWebAdress);
    auto *addressBar = findChild<QToolBar *>(QStringLiteral("ToolBarWebAdress"));
    button(addressBar, "ToolButtonOpenLocal", QStringLiteral("Открыть локально..."),
           "folder-open");
    shared(addressBar, "ToolButtonSaveWeb", "FSaveWeb", QStringLiteral("Сохранить Web-страницу..."),
           "document-save-as");
    shared(addressBar, "SpeedButtonFindWeb", "SSearchWeb",
           QStringLiteral("Искать на Web-странице..."), "edit-find");

    // The side panel's buttons.
    auto *sniper = findChild<QToolBar *>(QStringLiteral("ToolBarSniper"));
    button(sniper, "SpeedButtonUserScript", QStringLiteral("Сохранить как скрипт..."),
           "document-save-as");
    button(sniper, "SpeedButtonRefScr", QStringLiteral("Обновление списка скриптов"),
           "view-refresh");
    shared(sniper, "SpeedButtonStat", "OStat", QStringLiteral("Статистика файла"),
           "document-properties");
    // The clear button starts disabled; it is not a command, so no part derives its state in
    // updateActions().
    button(sniper, "SpeedButtonStatClear", QStringLiteral("Очистить статистику"),
           "edit-clear")
        ->setEnabled(false);
    shared(sniper, "SpeedButtonCode", "CCode", QStringLiteral("Определить кодировку"),
           "accessories-character-map");
    sniper->addSeparator();
    button(sniper, "SpeedButtonHideSniper", QStringLiteral("Спрятать панель"),
           "window-close");
    // The slot page's insert buttons; the slots part lays out the rest of the page.
    auto *slotBar = new QToolBar(m_pageControlSniper->widget(2));
    slotBar->setObjectName(QStringLiteral("ToolBarSlots"));
    for (const auto &[id, hint] :
         {std::pair{"SpeedButtonInsSlot1", "Вставка содержимого первого слота"},
          std::pair{"SpeedButtonInsSlot2", "Вставка содержимого второго слота"},
          std::pair{"SpeedButtonInsSlot3", "Вставка содержимого третьего слота"}})
        button(slotBar, id, QString::fromUtf8(hint), "edit-paste");

    // The tag tool bar: five groups, the favourites and "add to favourites".
    for (int n = 1; n <= 5; ++n) {
        const QByteArray id = "ToolButtonTagCroup" + QByteArray::number(n);
        QAction *a = button(m_toolTag, id.constData(),
                            QStringLiteral("Панель тегов ") + QString::number(n), none);
        a->setText(QString::number(n));
        // Each group menu is parented to the window, so it lives as long as the window and not
        // only as long as its button.
        auto *groupMenu = new QMenu(this);
        groupMenu->setObjectName(QStringLiteral("MenuTagGroup") + QString::number(n));
        a->setMenu(groupMenu);
    }
    QAction *fav = button(m_toolTag, "ToolButtonFavorit", QStringLiteral("Избранное"), none);
    fav->setText(QStringLiteral("Избр."));
    auto *favMenu = new QMenu(this);
    favMenu->setObjectName(QStringLiteral("FavoritList"));
    fav->setMenu(favMenu);
    QAction *addFav =
        button(m_toolTag, "AddFavoritList", QStringLiteral("Добавить в избранное"), none);
    addFav->setText(QStringLiteral("+"));
    // Runs after every tag button exists, because widgetForAction() only finds buttons already
    // added. A click on a button that has a menu opens it at once (InstantPopup), unlike the split
    // button for statistics.
    for (QAction *a : m_toolTag->actions()) {
        if (auto *b = qobject_cast<QToolButton *>(m_toolTag->widgetForAction(a))) {
            if (a->menu())
                b->setPopupMode(QToolButton::InstantPopup);
        }
    }

    // The quick view tool bar: quick view switch, file information, the checker's controls.
    auto *toolBar1 = findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    // Checkable: the button shows whether quick view of files is on.
    button(toolBar1, "ToolButton20", QStringLiteral("Включить быстрый просмотр файлов"),
           "document-print-preview")
        ->setCheckable(true);
    button(toolBar1, "ToolButton16", QStringLiteral("Информация о файле"),
           "dialog-information");
    toolBar1->addSeparator();
    button(toolBar1, "ToolButton23", QStringLiteral("Загрузить файл error.log"),
           "document-open");
    button(toolBar1, "ToolButton33", QStringLiteral("Справка по командам Tidy"),
           "help-browser");
    button(toolBar1, "ToolButton27", QStringLiteral("Очистить окно быстрого просмотра"),
           "edit-clear");
    button(toolBar1, "ToolButton28",
           QStringLiteral("Установит отметку - Красный STOP, c красным выделением строки"),
           "process-stop");
    button(toolBar1, "ToolButton30",
           QStringLiteral("Установит отметку - Белый STOP, c голубым выделением строки"),
           "dialog-warning");
    // The Tidy option line has a fixed 300 px width; the editable combo after it holds the
    // commands to pick from.
    auto *tidyLine = new QLineEdit(toolBar1);
    tidyLine->setObjectName(QStringLiteral("ComboEditTidy"));
    tidyLine->setFixedWidth(300);
    tidyLine->setToolTip(QStringLiteral(
        "Строка конфигурации Tidy, без указания tidy.exe и имени файла и параметра выходного "
        "файла ошибок, все это подставиться автоматически"));
    toolBar1->addWidget(tidyLine);
    auto *tidyCommands = new QComboBox(toolBar1);
    tidyCommands->setObjectName(QStringLiteral("ComboBoxCommandTidy"));
    tidyCommands->setEditable(true);
    toolBar1->addWidget(tidyCommands);
}

// Four basic panels: caret, modified, insert mode and message. Panel 3 stretches; the extra panels
// from the header's ExtraPanel enum are added after them.
void MainWindow::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Each panel gets at least these widths; panels 0 to 2 are widened further to fit their
    // longest text. Panel 3 keeps only its minimum because it stretches.
    const int widths[4] = {70, 55, 55, 50};
    // The longest text each panel shows: our fonts are wider than the ones those widths were
    // made for, and a panel must never cut its text.
    // Six-digit line numbers fit: a 20 MB page has hundreds of thousands of lines.
    const QString longest[3] = {QStringLiteral("999999:99999 "), QStringLiteral(" Изменен"),
                                QStringLiteral("Вставка")};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setAlignment(i == 0 ? (Qt::AlignRight | Qt::AlignVCenter)
                                         : (Qt::AlignLeft | Qt::AlignVCenter));
        // The caret panel keeps its columns aligned.
        if (i == 0)
            m_panels[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        if (i < 3) {
            // Width is the larger of the table value and the text plus 10 px margin. For example,
            // if " Изменен" measures 52 px, the panel becomes max(55, 62) = 62 px; if it measured
            // 40, it would stay at 55.
            const int text = m_panels[i]->fontMetrics().horizontalAdvance(longest[i]) + 10;
            m_panels[i]->setFixedWidth(qMax(widths[i], text));
        }
        // Stretch 1 on panel 3 only, so the message panel takes whatever width the others leave.
        bar->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    // These labels take only a minimum width from their longest text, so they can grow, while
    // panels 0 to 2 stay fixed.
    auto panel = [bar](const char *name, const QString &longestText) {
        auto *label = new QLabel(bar);
        label->setObjectName(QLatin1String(name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(longestText) + 10);
        return label;
    };
    m_writtenPanel = panel("StatusPanelWritten", QStringLiteral("Записан для просмотра"));
    m_writtenPanel->setToolTip(
        QStringLiteral("Файл записан для просмотра, но не сохранен: закрытие без сохранения "
                       "вернет ему прежнее содержимое"));
    m_writtenPanel->hide();
    // insertWidget(3) places the panel between insert mode and the message panel, so it sits
    // before the message. It starts hidden and takes no room until shown.
    bar->insertWidget(3, m_writtenPanel);
    m_encodingPanel = panel("StatusPanelEncoding", QStringLiteral("Windows-1251"));
    m_encodingPanel->setToolTip(QStringLiteral("Кодировка, в которой документ будет записан"));
    m_breaksPanel = panel("StatusPanelBreaks", QStringLiteral("CR LF/LF"));
    m_breaksPanel->setToolTip(QStringLiteral("Концы строк документа"));
    // Permanent widgets sit at the right end after all normal widgets, and messages shown on the
    // bar do not cover them.
    bar->addPermanentWidget(m_encodingPanel);
    bar->addPermanentWidget(m_breaksPanel);
    // The bar is at least 19 px high, more if its contents need it, and never grows beyond that.
    bar->setFixedHeight(qMax(19, bar->sizeHint().height()));
    // The status bar never takes keyboard focus, so focus stays in the editor or the preview.
    bar->setFocusPolicy(Qt::NoFocus);
}

} // namespace scrivlet
