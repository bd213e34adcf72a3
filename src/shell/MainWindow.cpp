#include "MainWindow.h"

#include "AboutBox.h"
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "TitleComposer.h"
#include "documents/DocumentController.h"
#include "documents/DocumentPaths.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "documents/FilePane.h"
#include "platform/EditorControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

const char *const kViewPanels[] = {"VToolBarEditor", "VSniperPanel", "VGroupTag", "VQuickView",
                                   "VToolBarAdress"};

} // namespace

MainWindow::MainWindow(SettingsStore &store, Options options)
    : m_store(store), m_prompter(options.prompter), m_arguments(options.arguments)
{
    setObjectName(QStringLiteral("MainForm"));
    if (!m_prompter) {
        m_ownPrompter = std::make_unique<DialogPrompter>(this);
        m_prompter = m_ownPrompter.get();
    }
    setMinimumSize(300, 200);

    m_commands = new CommandRegistry(this);
    createCommands();
    createLayout();
    createStatusBar();
    createMenus();

    m_tabs = new DocumentTabs(*this, m_fileTabs, m_editors, this);
    m_documents = new DocumentController(*this, *m_tabs, this);

    // Defaults are the members' initial values; then whatever the user has stored.
    m_wrongSettings = m_settings.load(m_store);
    m_documents->recentFiles().setAll(m_settings.recentFiles);
    applyViewSettings();

    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::updateActions);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState) { m_documents->checkFilesChangedOnDisk(); });

    updateDocumentCommands();
    updateTitle();
    if (options.postStartUp)
        QMetaObject::invokeMethod(this, &MainWindow::startUp, Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    // Entries own their editors; they go before the widgets they live in.
    delete m_documents;
    delete m_tabs;
}

QString MainWindow::messageTitle(bool error) const
{
    return QStringLiteral("Scrivlet v.") + shortVersion() +
           (error ? QStringLiteral(" :: Сообщение об ошибке") : QStringLiteral(" :: Сообщение"));
}

void MainWindow::createCommands()
{
    CommandRegistry &c = *m_commands;
    // Файл
    connect(c.add(QStringLiteral("FNew"), QStringLiteral("Новый..."),
                  QKeySequence(QStringLiteral("Ctrl+N"))),
            &QAction::triggered, this, [this] { m_documents->newDocument(); });
    connect(c.add(QStringLiteral("FOpen"), QStringLiteral("Открыть..."),
                  QKeySequence(QStringLiteral("Ctrl+O"))),
            &QAction::triggered, this, [this] { m_documents->openFiles(true); });
    c.add(QStringLiteral("FOpenWeb"), QStringLiteral("Открыть как web..."));
    connect(c.add(QStringLiteral("FOpenText"), QStringLiteral("Открыть как текст...")),
            &QAction::triggered, this, [this] { m_documents->openFiles(false); });
    connect(c.add(QStringLiteral("FClose"), QStringLiteral("Закрыть"),
                  QKeySequence(QStringLiteral("Ctrl+F4"))),
            &QAction::triggered, this, [this] { m_documents->closeDocument(); });
    connect(c.add(QStringLiteral("FCloseAll"), QStringLiteral("Закрыть все"),
                  QKeySequence(QStringLiteral("Ctrl+F10"))),
            &QAction::triggered, this, [this] { m_documents->closeAllDocuments(); });
    connect(c.add(QStringLiteral("FSaveTrue"), QStringLiteral("Сохранить"),
                  QKeySequence(QStringLiteral("Ctrl+S"))),
            &QAction::triggered, this, [this] { m_documents->saveDocument(); });
    connect(c.add(QStringLiteral("FSave"), QStringLiteral("Сохранить временный")),
            &QAction::triggered, this, [this] { m_documents->saveTemporary(); });
    connect(c.add(QStringLiteral("FSaveAs"), QStringLiteral("Сохранить как...")),
            &QAction::triggered, this, [this] { m_documents->saveDocumentAs(); });
    c.add(QStringLiteral("FSaveScript"), QStringLiteral("Сохранить как скрипт..."), {}, false);
    connect(c.add(QStringLiteral("FSaveAll"), QStringLiteral("Сохранить все")), &QAction::triggered,
            this, [this] { m_documents->saveAllDocuments(); });
    c.add(QStringLiteral("FSaveWeb"), QStringLiteral("Сохранить Web-страницу"));
    connect(c.add(QStringLiteral("FReLoad"), QStringLiteral("Перегрузить"),
                  QKeySequence(QStringLiteral("Ctrl+R"))),
            &QAction::triggered, this, [this] { m_documents->reloadDocument(); });
    c.add(QStringLiteral("FConvertTextHTML"), QStringLiteral("Конвертировать в текст..."));
    c.add(QStringLiteral("FConvertTextRTF"), QStringLiteral("Конвертировать в RTF..."));
    connect(c.add(QStringLiteral("FExit"), QStringLiteral("Выход"),
                  QKeySequence(QStringLiteral("Alt+X"))),
            &QAction::triggered, this, &QWidget::close);

    // Правка: the plain editor commands.
    auto editorCommand = [this](const QString &id, const QString &caption, const QString &keys,
                                void (QsciScintilla::*slot)()) {
        connect(m_commands->add(id, caption, QKeySequence(keys)), &QAction::triggered, this,
                [this, slot] {
                    if (EditorEntry *e = currentEntry())
                        (e->memo->*slot)();
                });
    };
    editorCommand(QStringLiteral("EUndo"), QStringLiteral("Отмена"), QStringLiteral("Ctrl+Z"),
                  &QsciScintilla::undo);
    editorCommand(QStringLiteral("EReDo"), QStringLiteral("Повтор"), QStringLiteral("Ctrl+Shift+Z"),
                  &QsciScintilla::redo);
    editorCommand(QStringLiteral("ECut"), QStringLiteral("Вырезать"), QStringLiteral("Ctrl+X"),
                  &QsciScintilla::cut);
    editorCommand(QStringLiteral("ECopy"), QStringLiteral("Копировать"), QStringLiteral("Ctrl+C"),
                  &QsciScintilla::copy);
    editorCommand(QStringLiteral("EPaste"), QStringLiteral("Вставить"), QStringLiteral("Ctrl+V"),
                  &QsciScintilla::paste);
    connect(c.add(QStringLiteral("ESelectAll"), QStringLiteral("Выделить все"),
                  QKeySequence(QStringLiteral("Ctrl+A"))),
            &QAction::triggered, this, [this] {
                if (EditorEntry *e = currentEntry())
                    e->memo->selectAll(true);
            });

    // Вид
    auto viewCommand = [this](const QString &id, const QString &caption, bool reassignable) {
        QAction *a = m_commands->add(id, caption, {}, reassignable);
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::triggered, this, [this, id](bool on) { setPanelVisible(id, on); });
    };
    viewCommand(QStringLiteral("VStatusbar"), QStringLiteral("Строка состояния"), true);
    viewCommand(QStringLiteral("VToolBarAdress"), QStringLiteral("Панель броузера"), false);
    viewCommand(QStringLiteral("VToolBarEditor"), QStringLiteral("Панель инструментов редактора"),
                true);
    viewCommand(QStringLiteral("VSniperPanel"), QStringLiteral("Панель инструментов"), false);
    viewCommand(QStringLiteral("VGroupTag"), QStringLiteral("Панель вставки тегов"), true);
    viewCommand(QStringLiteral("VQuickView"), QStringLiteral("Панель быстрого просмотра"), false);

    // Действия
    connect(c.add(QStringLiteral("CMFilePrev"), QStringLiteral("Следующий")), &QAction::triggered,
            this, [this] { m_tabs->movePrevious(); });
    connect(c.add(QStringLiteral("CMFileNext"), QStringLiteral("Предыдущий")), &QAction::triggered,
            this, [this] { m_tabs->moveNext(); });
    connect(c.add(QStringLiteral("CSPrev"), QStringLiteral("Следующий")), &QAction::triggered, this,
            [this] { m_tabs->selectPrevious(); });
    connect(c.add(QStringLiteral("CSNext"), QStringLiteral("Предыдущий")), &QAction::triggered,
            this, [this] { m_tabs->selectNext(); });
    for (int n = 1; n <= 9; ++n) {
        connect(c.add(QStringLiteral("CS") + QString::number(n),
                      QStringLiteral("Файл ") + QString::number(n)),
                &QAction::triggered, this, [this, n] { m_tabs->selectFileNumber(n); });
    }
    connect(c.add(QStringLiteral("CStatusBarToClipboard"),
                  QStringLiteral("Взять в буфер строку статуса"),
                  QKeySequence(QStringLiteral("Ctrl+B"))),
            &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(m_panels[3]->text()); });

    // Настройка
    auto option = [this](const QString &id, const QString &caption, bool AppSettings::*field) {
        QAction *a = m_commands->add(id, caption);
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, field](bool on) { m_settings.*field = on; });
    };
    option(QStringLiteral("OUndoAfterSave"), QStringLiteral("Отмена после записи"),
           &AppSettings::undoAfterSave);
    option(QStringLiteral("OSaveRefresh"), QStringLiteral("Запись страницы обновляет броузер"),
           &AppSettings::oSaveRefresh);
    option(QStringLiteral("OMenoLastFile"), QStringLiteral("Помнить последний открытый файл"),
           &AppSettings::oMenoLastFile);

    // ?
    connect(c.add(QStringLiteral("HAbout"), QStringLiteral("О программе Scrivlet...")),
            &QAction::triggered, this, [this] {
                AboutBox box(this);
                m_prompter->execDialog(box);
            });

    // Buttons of their own.
    connect(c.add(QStringLiteral("ToolButton16"), QStringLiteral("Информация о файле"), {}, false),
            &QAction::triggered, this, &MainWindow::showFileInfo);
    QAction *quick = c.add(QStringLiteral("ToolButton20"),
                           QStringLiteral("Включить быстрый просмотр файлов"), {}, false);
    quick->setCheckable(true);
    connect(c.add(QStringLiteral("QVCopy"), QStringLiteral("Копировать"), {}, false),
            &QAction::triggered, this, [this] { m_quickView->copy(); });
    // The quick view's copy only acts while that pane has the focus.
    c.action(QStringLiteral("QVCopy"))->setShortcutContext(Qt::WidgetShortcut);

    for (QAction *a : c.actions())
        addAction(a);
}

void MainWindow::createMenus()
{
    CommandRegistry &c = *m_commands;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    auto menu = [bar](const QString &id, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(id);
        m->menuAction()->setObjectName(id);
        return m;
    };
    auto sub = [](QMenu *parent, const QString &id, const QString &caption) {
        QMenu *m = parent->addMenu(caption);
        m->setObjectName(id);
        m->menuAction()->setObjectName(id);
        return m;
    };

    QMenu *file = menu(QStringLiteral("MFile"), QStringLiteral("Файл"));
    file->addAction(c.action(QStringLiteral("FNew")));
    file->addSeparator();
    for (const char *id : {"FOpen", "FOpenWeb", "FOpenText"})
        file->addAction(c.action(QLatin1String(id)));
    m_recentMenu = sub(file, QStringLiteral("FReOpen"), QStringLiteral("Последние файлы"));
    file->addSeparator();
    file->addAction(c.action(QStringLiteral("FClose")));
    file->addAction(c.action(QStringLiteral("FCloseAll")));
    file->addSeparator();
    for (const char *id : {"FSaveTrue", "FSave", "FSaveAs", "FSaveScript", "FSaveAll", "FSaveWeb"})
        file->addAction(c.action(QLatin1String(id)));
    file->addSeparator();
    file->addAction(c.action(QStringLiteral("FReLoad")));
    file->addSeparator();
    sub(file, QStringLiteral("FPreviewinBrowser"), QStringLiteral("Просмотр в броузере"));
    file->addSeparator();
    file->addAction(c.action(QStringLiteral("FConvertTextHTML")));
    file->addAction(c.action(QStringLiteral("FConvertTextRTF")));
    file->addSeparator();
    sub(file, QStringLiteral("FPrint"), QStringLiteral("Печать"));
    file->addSeparator();
    file->addAction(c.action(QStringLiteral("FExit")));
    connect(file, &QMenu::aboutToShow, this, [this] {
        updateActions();
        rebuildRecentMenu();
    });

    QMenu *edit = menu(QStringLiteral("MEdit"), QStringLiteral("Правка"));
    edit->addAction(c.action(QStringLiteral("EUndo")));
    edit->addAction(c.action(QStringLiteral("EReDo")));
    edit->addSeparator();
    for (const char *id : {"ECut", "ECopy", "EPaste", "ESelectAll"})
        edit->addAction(c.action(QLatin1String(id)));
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::updateActions);

    menu(QStringLiteral("MSearch"), QStringLiteral("Поиск"));

    QMenu *view = menu(QStringLiteral("MView"), QStringLiteral("Вид"));
    for (const char *id : {"VStatusbar", "VToolBarAdress", "VToolBarEditor", "VSniperPanel",
                           "VGroupTag", "VQuickView"})
        view->addAction(c.action(QLatin1String(id)));

    menu(QStringLiteral("MInsert"), QStringLiteral("Вставка"));

    QMenu *actions = menu(QStringLiteral("MShortCut"), QStringLiteral("Действия"));
    QMenu *move = sub(actions, QStringLiteral("CMoveFile"), QStringLiteral("Переключение файлов"));
    move->addAction(c.action(QStringLiteral("CMFilePrev")));
    move->addAction(c.action(QStringLiteral("CMFileNext")));
    QMenu *setTab = sub(actions, QStringLiteral("CSetTab"), QStringLiteral("Стать на файле"));
    setTab->addAction(c.action(QStringLiteral("CSPrev")));
    setTab->addAction(c.action(QStringLiteral("CSNext")));
    setTab->addSeparator();
    for (int n = 1; n <= 9; ++n)
        setTab->addAction(c.action(QStringLiteral("CS") + QString::number(n)));
    actions->addSeparator();
    actions->addAction(c.action(QStringLiteral("CStatusBarToClipboard")));
    connect(actions, &QMenu::aboutToShow, this, &MainWindow::updateActions);
    connect(setTab, &QMenu::aboutToShow, this, &MainWindow::updateActions);

    menu(QStringLiteral("MCodePage"), QStringLiteral("Кодировка"));
    menu(QStringLiteral("MUtilites"), QStringLiteral("Утилиты"));

    QMenu *options = menu(QStringLiteral("MOptions"), QStringLiteral("Настройка"));
    options->addAction(c.action(QStringLiteral("OUndoAfterSave")));
    options->addSeparator();
    options->addAction(c.action(QStringLiteral("OSaveRefresh")));
    options->addSeparator();
    options->addAction(c.action(QStringLiteral("OMenoLastFile")));

    QMenu *help = menu(QStringLiteral("MHelp"), QStringLiteral("?"));
    help->addAction(c.action(QStringLiteral("HAbout")));

    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("TabPopupMenu"));
    for (const char *id : {"FOpen", "FOpenText", "FClose", "FCloseAll"})
        m_tabMenu->addAction(c.action(QLatin1String(id)));
    connect(m_fileTabs, &FileTabBar::contextMenuAt, this,
            [this](const QPoint &pos) { m_tabMenu->popup(pos); });

    m_editorMenu = new QMenu(this);
    m_editorMenu->setObjectName(QStringLiteral("EditorPopupMenu"));
    for (const char *id : {"ECut", "ECopy", "EPaste", "ESelectAll"})
        m_editorMenu->addAction(c.action(QLatin1String(id)));

    auto *quickMenu = new QMenu(this);
    quickMenu->setObjectName(QStringLiteral("QuickViewPopupMenu"));
    quickMenu->addAction(c.action(QStringLiteral("QVCopy")));
    m_quickView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_quickView, &QWidget::customContextMenuRequested, this,
            [this, quickMenu](const QPoint &p) {
                m_commands->action(QStringLiteral("QVCopy"))
                    ->setEnabled(m_quickView->hasSelectedText());
                quickMenu->popup(m_quickView->mapToGlobal(p));
            });
}

void MainWindow::createLayout()
{
    CommandRegistry &c = *m_commands;
    m_splitter1 = new QSplitter(Qt::Vertical, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setHandleWidth(3);
    m_splitter1->setChildrenCollapsible(false);

    // The preview area; the web view takes the placeholder's place when a page is shown.
    m_scrollBox = new QWidget(m_splitter1);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    auto *previewLayout = new QVBoxLayout(m_scrollBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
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
    previewLayout->addWidget(browserPanel);

    m_htmlPanel = new QWidget(m_splitter1);
    m_htmlPanel->setObjectName(QStringLiteral("HTMLPanel"));
    auto *html = new QVBoxLayout(m_htmlPanel);
    html->setContentsMargins(0, 0, 0, 0);
    html->setSpacing(0);

    auto *header = new QWidget(m_htmlPanel);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_fileTabs = new FileTabBar(header);
    headerLayout->addWidget(m_fileTabs, 1);
    m_htmlToolBar = new QToolBar(header);
    m_htmlToolBar->setObjectName(QStringLiteral("HTMLToolBar"));
    m_htmlToolBar->setIconSize(QSize(16, 16));
    auto headerButton = [this](const QString &id, const QString &hint,
                               QStyle::StandardPixmap icon) {
        QAction *a = m_commands->add(id, hint, {}, false);
        a->setIcon(style()->standardIcon(icon));
        m_htmlToolBar->addAction(a);
        return a;
    };
    headerButton(QStringLiteral("toExtBrowserToolButton"),
                 QStringLiteral("Отобразить во броузере Tavolo"),
                 QStyle::SP_FileDialogContentsView);
    headerButton(QStringLiteral("toBrowserToolButton"), QStringLiteral("Загрузить в броузер"),
                 QStyle::SP_ArrowUp);
    headerButton(QStringLiteral("toEditorToolButton"), QStringLiteral("Загрузить в редактор"),
                 QStyle::SP_ArrowDown)
        ->setEnabled(false);
    headerButton(QStringLiteral("toEditorOnLineToolButton"),
                 QStringLiteral("Загрузить On-Line страницу в редактор"), QStyle::SP_DriveNetIcon)
        ->setEnabled(false);
    headerButton(QStringLiteral("MinToolButton"), QStringLiteral("Свернуть"),
                 QStyle::SP_TitleBarMinButton);
    headerButton(QStringLiteral("MaxToolButton"), QStringLiteral("Развернуть"),
                 QStyle::SP_TitleBarMaxButton);
    connect(headerButton(QStringLiteral("CloseToolButton"), QStringLiteral("Закрыть"),
                         QStyle::SP_TitleBarCloseButton),
            &QAction::triggered, this, [this] { m_documents->closeDocument(); });
    headerLayout->addWidget(m_htmlToolBar);
    html->addWidget(header);

    m_toolBar3 = new QToolBar(m_htmlPanel);
    m_toolBar3->setObjectName(QStringLiteral("ToolBar3"));
    m_toolBar3->setIconSize(QSize(16, 16));
    auto button = [this](QAction *a, QStyle::StandardPixmap icon) {
        if (a->icon().isNull())
            a->setIcon(style()->standardIcon(icon));
        m_toolBar3->addAction(a);
        return a;
    };
    button(c.action(QStringLiteral("FNew")), QStyle::SP_FileIcon);
    button(c.action(QStringLiteral("FOpen")), QStyle::SP_DialogOpenButton);
    QAction *save = c.add(QStringLiteral("ToolButton26"), QStringLiteral("Сохранить"), {}, false);
    connect(save, &QAction::triggered, this, [this] { m_documents->saveDocument(); });
    button(save, QStyle::SP_DialogSaveButton);
    m_toolBar3->addSeparator();
    button(c.action(QStringLiteral("ECut")), QStyle::SP_DialogDiscardButton);
    button(c.action(QStringLiteral("ECopy")), QStyle::SP_FileDialogDetailedView);
    button(c.action(QStringLiteral("EPaste")), QStyle::SP_DialogApplyButton);
    button(c.action(QStringLiteral("EUndo")), QStyle::SP_ArrowBack);
    button(c.action(QStringLiteral("EReDo")), QStyle::SP_ArrowForward);
    m_toolBar3->addSeparator();
    auto check = [this, &c](const QString &id, const QString &hint, const QString &command,
                            QStyle::StandardPixmap icon) {
        QAction *a = c.add(id, hint, {}, false);
        a->setCheckable(true);
        a->setChecked(true);
        a->setIcon(style()->standardIcon(icon));
        connect(a, &QAction::triggered, this, [this, command](bool on) {
            m_commands->action(command)->setChecked(on);
            setPanelVisible(command, on);
        });
        m_toolBar3->addAction(a);
    };
    check(QStringLiteral("ToolButton19"), QStringLiteral("Панель инструментов"),
          QStringLiteral("VSniperPanel"), QStyle::SP_FileDialogListView);
    check(QStringLiteral("ToolButton22"), QStringLiteral("Панель тегов"),
          QStringLiteral("VGroupTag"), QStyle::SP_ToolBarVerticalExtensionButton);
    check(QStringLiteral("ToolButton25"), QStringLiteral("Панель быстрого просмотра файлов"),
          QStringLiteral("VQuickView"), QStyle::SP_FileDialogInfoView);
    html->addWidget(m_toolBar3);

    auto *editorPanel = new QWidget(m_htmlPanel);
    editorPanel->setObjectName(QStringLiteral("EditorPanel"));
    auto *editorLayout = new QHBoxLayout(editorPanel);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    auto *splitter2 = new QSplitter(Qt::Horizontal, editorPanel);
    splitter2->setObjectName(QStringLiteral("Splitter2"));
    splitter2->setHandleWidth(3);

    m_panelSniper = new QWidget(splitter2);
    m_panelSniper->setObjectName(QStringLiteral("PanelSniper"));
    auto *sniperLayout = new QVBoxLayout(m_panelSniper);
    sniperLayout->setContentsMargins(0, 0, 0, 0);
    m_pageControlSniper = new QTabWidget(m_panelSniper);
    m_pageControlSniper->setObjectName(QStringLiteral("PageControlSniper"));
    m_pageControlSniper->setDocumentMode(true);
    m_pageControlSniper->setUsesScrollButtons(true);
    m_filePane = new FilePane(m_pageControlSniper);
    m_pageControlSniper->addTab(m_filePane, QStringLiteral("Файлы"));
    for (const char *page :
         {"Буфер обмена", "Слоты", "Инспектор", "Палитры", "Символы", "Скрипты", "Статистика"})
        m_pageControlSniper->addTab(new QWidget(m_pageControlSniper), QString::fromUtf8(page));
    sniperLayout->addWidget(m_pageControlSniper);
    m_panelSniper->resize(273, m_panelSniper->height());

    auto *right = new QWidget(splitter2);
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_toolTag = new QToolBar(right);
    m_toolTag->setObjectName(QStringLiteral("ToolTag"));
    m_toolTag->setOrientation(Qt::Vertical);
    m_toolTag->setIconSize(QSize(16, 16));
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
    auto *toolBar1 = new QToolBar(m_panelQuickView);
    toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolBar1->setIconSize(QSize(16, 16));
    QAction *quickOn = c.action(QStringLiteral("ToolButton20"));
    quickOn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    toolBar1->addAction(quickOn);
    QAction *info = c.action(QStringLiteral("ToolButton16"));
    info->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    toolBar1->addAction(info);
    quickLayout->addWidget(toolBar1);
    m_quickView = new EditorControl(m_panelQuickView);
    m_quickView->setObjectName(QStringLiteral("SyntaxMemoQuickView"));
    m_quickView->setReadOnly(true);
    quickLayout->addWidget(m_quickView, 1);
    splitter3->addWidget(m_editors);
    splitter3->addWidget(m_panelQuickView);
    splitter3->setStretchFactor(0, 4);
    splitter3->setStretchFactor(1, 1);
    splitter3->setSizes({400, 100});
    rightLayout->addWidget(splitter3, 1);

    splitter2->addWidget(m_panelSniper);
    splitter2->addWidget(right);
    splitter2->setStretchFactor(1, 1);
    splitter2->setSizes({273, 800});
    editorLayout->addWidget(splitter2);
    html->addWidget(editorPanel, 1);

    m_splitter1->addWidget(m_scrollBox);
    m_splitter1->addWidget(m_htmlPanel);
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({300, 500});
    setCentralWidget(m_splitter1);

    connect(m_filePane, &FilePane::fileActivated, this, [this](const QString &path) {
        m_documents->openDocumentAndPreview(QFileInfo(path).absoluteFilePath());
    });
    connect(m_filePane, &FilePane::fileClicked, this, [this](const QString &path) {
        if (m_commands->action(QStringLiteral("ToolButton20"))->isChecked())
            quickViewFile(path);
    });
}

void MainWindow::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const int widths[4] = {70, 55, 55, 50};
    // The longest text each panel shows: our fonts are wider than the ones those widths were
    // made for, and a panel must never cut its text.
    const QString longest[3] = {QStringLiteral("9999:9999 "), QStringLiteral(" Изменен"),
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
            const int text = m_panels[i]->fontMetrics().horizontalAdvance(longest[i]) + 10;
            m_panels[i]->setFixedWidth(qMax(widths[i], text));
        }
        bar->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
}

void MainWindow::applyViewSettings()
{
    CommandRegistry &c = *m_commands;
    const std::pair<const char *, bool> views[] = {
        {"VStatusbar", m_settings.vStatusBar},     {"VToolBarEditor", m_settings.vToolBarEditor},
        {"VSniperPanel", m_settings.vSniperPanel}, {"VGroupTag", m_settings.vGroupTag},
        {"VQuickView", m_settings.vQuickView},     {"VToolBarAdress", m_settings.vToolBarAdress},
    };
    for (const auto &[id, on] : views) {
        c.action(QLatin1String(id))->setChecked(on);
        setPanelVisible(QLatin1String(id), on);
    }
    c.action(QStringLiteral("OUndoAfterSave"))->setChecked(m_settings.undoAfterSave);
    c.action(QStringLiteral("OSaveRefresh"))->setChecked(m_settings.oSaveRefresh);
    c.action(QStringLiteral("OMenoLastFile"))->setChecked(m_settings.oMenoLastFile);
}

void MainWindow::setPanelVisible(const QString &command, bool on)
{
    if (command == QLatin1String("VStatusbar")) {
        m_settings.vStatusBar = on;
        statusBar()->setVisible(on);
    } else if (command == QLatin1String("VToolBarEditor")) {
        m_settings.vToolBarEditor = on;
        m_toolBar3->setVisible(on);
    } else if (command == QLatin1String("VSniperPanel")) {
        m_settings.vSniperPanel = on;
        m_panelSniper->setVisible(on);
        m_commands->action(QStringLiteral("ToolButton19"))->setChecked(on);
    } else if (command == QLatin1String("VGroupTag")) {
        m_settings.vGroupTag = on;
        m_toolTag->setVisible(on);
        m_commands->action(QStringLiteral("ToolButton22"))->setChecked(on);
    } else if (command == QLatin1String("VQuickView")) {
        m_settings.vQuickView = on;
        m_panelQuickView->setVisible(on);
        m_commands->action(QStringLiteral("ToolButton25"))->setChecked(on);
    } else if (command == QLatin1String("VToolBarAdress")) {
        // The address panel arrives with the preview; the setting is kept meanwhile.
        m_settings.vToolBarAdress = on;
    }
}

EditorEntry *MainWindow::currentEntry() const
{
    return m_tabs ? m_tabs->current() : nullptr;
}

QString MainWindow::statusPanelText(int panel) const
{
    return (panel >= 0 && panel < 4) ? m_panels[panel]->text() : QString();
}

void MainWindow::updateStatus()
{
    if (!m_tabs)
        return;
    EditorEntry *e = currentEntry();
    if (!e) {
        for (int i = 0; i < 3; ++i)
            m_panels[i]->clear();
        updateActions();
        return;
    }
    EditorControl *m = e->memo;
    m_panels[2]->setText(m->isOverwriteMode() ? QStringLiteral("Замена")
                                              : QStringLiteral("Вставка"));
    m_panels[0]->setText(QString::asprintf("%4d:%4d ", m->caretLine(), m->caretColumn()));
    m_panels[1]->setText(m->isModified() ? QStringLiteral(" Изменен") : QString());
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
    const QString title = ComposeTitle(m_settings, state, shortVersion());
    setWindowTitle(title);
}

void MainWindow::updateDocumentCommands()
{
    const bool d = currentEntry() != nullptr;
    for (const char *id : {"MEdit", "MSearch", "MInsert", "MCodePage"}) {
        if (QMenu *m = menuBar()->findChild<QMenu *>(QLatin1String(id)))
            m->menuAction()->setEnabled(d);
    }
    for (const char *id :
         {"ToolButton26", "toBrowserToolButton", "toExtBrowserToolButton", "CloseToolButton"})
        m_commands->action(QLatin1String(id))->setEnabled(d);
    if (!d)
        updateStatus();
    updateActions();
}

void MainWindow::updateActions()
{
    if (!m_tabs)
        return;
    CommandRegistry &c = *m_commands;
    EditorEntry *e = currentEntry();
    const bool d = e != nullptr;
    const bool modified = d && e->memo->isModified();
    const bool selection = d && e->memo->hasSelectedText();
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const bool clipText = clip && clip->hasText();
    const bool twoTabs = d && m_tabs->count() >= 2;

    for (const char *id : {"FReLoad", "FSaveTrue", "FSaveAs", "FSaveScript", "FClose", "FCloseAll",
                           "FConvertTextHTML", "FConvertTextRTF", "ESelectAll"})
        c.action(QLatin1String(id))->setEnabled(d);
    c.action(QStringLiteral("FSave"))->setEnabled(modified);
    c.action(QStringLiteral("FSaveAll"))->setEnabled(d && m_documents->anyModified());
    m_recentMenu->menuAction()->setEnabled(!m_documents->recentFiles().isEmpty());
    if (QMenu *print = menuBar()->findChild<QMenu *>(QStringLiteral("FPrint")))
        print->menuAction()->setEnabled(d);
    if (QMenu *pv = menuBar()->findChild<QMenu *>(QStringLiteral("FPreviewinBrowser")))
        pv->menuAction()->setEnabled(d);

    c.action(QStringLiteral("EUndo"))->setEnabled(d && e->memo->isUndoAvailable());
    c.action(QStringLiteral("EReDo"))->setEnabled(d && e->memo->isRedoAvailable());
    c.action(QStringLiteral("ECut"))->setEnabled(selection);
    c.action(QStringLiteral("ECopy"))->setEnabled(selection);
    c.action(QStringLiteral("EPaste"))->setEnabled(d && clipText);

    for (const char *id : {"CMoveFile", "CSetTab"}) {
        if (QMenu *m = menuBar()->findChild<QMenu *>(QLatin1String(id)))
            m->menuAction()->setEnabled(twoTabs);
    }
    for (const char *id : {"CMFilePrev", "CMFileNext", "CSPrev", "CSNext"})
        c.action(QLatin1String(id))->setEnabled(twoTabs);
    for (int n = 1; n <= 9; ++n)
        c.action(QStringLiteral("CS") + QString::number(n))
            ->setEnabled(twoTabs && m_tabs->count() >= n);
}

void MainWindow::rebuildRecentMenu()
{
    m_recentMenu->clear();
    const QStringList &names = m_documents->recentFiles().names();
    for (int i = 0; i < names.size(); ++i) {
        QString shown = names[i];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *a = m_recentMenu->addAction(RecentFiles::caption(i, shown));
        const QString name = names[i];
        connect(a, &QAction::triggered, this, [this, name] {
            m_documents->openDocumentAndPreview(name);
            if (EditorEntry *cur = currentEntry())
                pointFilePaneAt(QFileInfo(cur->fileName).absolutePath());
        });
    }
}

void MainWindow::focusEditor()
{
    if (EditorEntry *e = currentEntry()) {
        if (e->memo->isVisible() && e->memo->isEnabled())
            e->memo->setFocus();
    }
}

void MainWindow::focusPreview()
{
    // The web view takes the focus here once it exists.
}

void MainWindow::setBrowserStatusText(const QString &text)
{
    m_panels[3]->setText(text);
}

void MainWindow::pointFilePaneAt(const QString &folder)
{
    m_filePane->setFolder(folder);
}

void MainWindow::setUpEditor(EditorControl *editor)
{
    editor->unbindKeys(m_commands->usedKeys());
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint &p) {
        updateActions();
        m_editorMenu->popup(editor->mapToGlobal(p));
    });
}

void MainWindow::showInPreview(const QString &) {}

void MainWindow::scrollPreviewHome() {}

void MainWindow::stopRefreshTimer() {}

void MainWindow::quickViewFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_prompter->message(Prompter::Icon::Error, messageTitle(true),
                            QStringLiteral("Файл \"") + path +
                                QStringLiteral("\" не может быть открыт."));
        return;
    }
    m_quickView->setDocumentUtf8(TextCodec::decodeToUtf8(file.readAll()).utf8);
}

void MainWindow::showFileInfo()
{
    QString path;
    if (m_commands->action(QStringLiteral("ToolButton20"))->isChecked())
        path = m_filePane->selectedFile();
    else if (EditorEntry *e = currentEntry())
        path = e->fileName;
    if (path.isEmpty())
        return;
    m_prompter->message(Prompter::Icon::Information, QStringLiteral("Информация о файле"),
                        FilePropertiesText(path));
}

void MainWindow::startUp()
{
    for (const QString &name : std::as_const(m_wrongSettings)) {
        m_prompter->message(Prompter::Icon::Warning, messageTitle(false),
                            QStringLiteral("Значение \"") + name +
                                QStringLiteral("\" в настройках имеет неверный тип; "
                                               "взято значение по умолчанию."));
    }
    m_wrongSettings.clear();

    // The editor area keeps the pixel height it had at the last exit; a first start splits
    // the window evenly.
    if (m_store.contains(QStringLiteral("SplitterPercent")) && m_settings.splitterPercent > 0) {
        const int total = m_splitter1->height();
        const int editor = qBound(50, m_settings.splitterPercent, qMax(50, total - 50));
        m_splitter1->setSizes({total - editor, editor});
    }

    QString name;
    std::optional<FileData> last;
    if (!m_arguments.isEmpty()) {
        name = CommandLineFileName(m_arguments);
    } else if ((last = AppSettings::readLastFileData(m_store)) && m_settings.oMenoLastFile) {
        name = last->fileName;
    } else {
        last.reset();
        name = ProgramFolder() + QStringLiteral("default.html");
    }
    if (m_documents->openDocument(name) && currentEntry() && last) {
        EditorControl *m = currentEntry()->memo;
        m->setWordWrapOn(last->wordWrap);
        m->setTopLine(last->topLine);
        m->setCaretLine(last->curY);
        m->setCaretColumn(last->curX);
        m->setTopLine(last->topLine);
        updateStatus();
    }
    focusEditor();
    if (!m_settings.doNotBrNav)
        showInPreview(name);
}

void MainWindow::acceptHandOver(const QString &fileName)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (fileName.isEmpty())
        return;
    if (m_settings.doNotBrNav)
        m_documents->openDocument(fileName);
    else
        m_documents->openDocumentAndPreview(fileName);
}

void MainWindow::saveSettings()
{
    m_settings.recentFiles = m_documents->recentFiles().names();
    m_settings.splitterPercent = m_splitter1->sizes().value(1, m_settings.splitterPercent);
    m_settings.save(m_store);
    m_store.sync();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (EditorEntry *e = currentEntry()) {
        FileData d;
        d.fileName = e->fileName;
        d.wordWrap = e->memo->wordWrapOn();
        d.topLine = e->memo->topLine();
        d.curX = e->memo->caretColumn();
        d.curY = e->memo->caretLine();
        AppSettings::writeLastFileData(m_store, d);
        m_store.sync();
    }
    if (!m_documents->closeAllDocuments()) {
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

} // namespace scrivlet
