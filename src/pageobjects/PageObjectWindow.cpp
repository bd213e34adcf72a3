/*
 * A separate window that shows a document's page in a web view, with a side panel that lists the
 * page's objects and previews pictures, and a design mode whose edited page can be written back
 * into the editor. Loading runs navigate, then documentComplete, then navigateComplete, which
 * reads the page's file from disk into m_source and m_pageFolder. The object list, the preview and
 * the find and open buttons all work from those two. m_document may become null through
 * forgetDocument, and every use checks it. buildObjectPanel must run before buildMenus, which
 * connects the panel switch to m_panel.
 */
#include "PageObjectWindow.h"

#include "documents/DocumentController.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "platform/EditorControl.h"
#include "platform/FileRead.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/ShellRun.h"
#include "platform/TextCodec.h"
#include "platform/WebView.h"
#include "search/FindDialog.h"
#include "search/SearchController.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace scrivlet {

namespace {

// Data role on column 0 that holds the row's PageObjectKind as an int; selectedKind reads it back.
constexpr int KindRole = Qt::UserRole;

// Status text shown whenever an action needs the document and m_document is null.
const char NoDocumentText[] = "В редакторе не загружен ни один файл";

// The document as the web view holds it, in-place edits included: its doctype and its root
// element.
const char PageTextScript[] = R"((function () {
    var t = document.doctype, s = '';
    if (t) {
        s = '<!DOCTYPE ' + t.name;
        if (t.publicId)
            s += ' PUBLIC "' + t.publicId + '"';
        if (t.systemId)
            s += (t.publicId ? '' : ' SYSTEM') + ' "' + t.systemId + '"';
        s += '>\n';
    }
    var root = document.documentElement;
    return root ? s + root.outerHTML : null;
})())";

// The small picture of each kind of row: a coloured square with the kind's letter.
QIcon KindIcon(PageObjectKind kind)
{
    // Static table indexed by the kind's number, so its entries follow the order of
    // PageObjectKind.
    static const struct
    {
        QColor colour;
        QChar letter;
    } looks[] = {{QColor(0x2e, 0x7d, 0x32), u'К'},
                 {QColor(0x15, 0x65, 0xc0), u'Г'},
                 {QColor(0x6a, 0x1b, 0x9a), u'П'},
                 {QColor(0xef, 0x6c, 0x00), u'Я'},
                 {QColor(0x45, 0x5a, 0x64), u'С'}};
    const auto &look = looks[int(kind)];
    // Each call draws a 16×16 transparent pixmap with a rounded square in the kind's colour and
    // the letter centred in white.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(look.colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(look.letter));
    return QIcon(pixmap);
}

QAction *Switch(QObject *parent, const char *name, const QString &caption, bool on)
{
    auto *a = new QAction(caption, parent);
    // The object name lets the action be looked up by name, like the window's other components.
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    a->setChecked(on);
    return a;
}

// A tool bar button for an action, named as the window's component.
QToolButton *Button(QToolBar *bar, QAction *action, const char *name, const QString &hint)
{
    bar->addAction(action);
    // widgetForAction returns the button that addAction has just made, so it must follow
    // addAction; the name and hint go on that button.
    auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

} // namespace

PageObjectWindow::PageObjectWindow(Workbench &bench, SearchController &search,
                                   EditorEntry *document, ProcessRunner &runner)
    : m_bench(bench), m_search(search), m_runner(runner), m_document(document)
{
    setObjectName(QStringLiteral("TEmbededFormBrowser"));
    setWindowTitle(QStringLiteral("Tavolo v 1.5"));
    // A window of its own with its own task bar entry, which must not keep the program running
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(bench.dialogParent()->windowIcon());

    // The splitter's first pane is the web view, and buildObjectPanel adds the object panel as the
    // second; the stretch factors below give extra width to the view only.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SplitterProcess"));
    m_view = new WebView(m_splitter);
    m_view->setObjectName(QStringLiteral("EmbeddedWB1"));
    m_splitter->addWidget(m_view);
    // Must come before buildMenus, which connects the panel switch to m_panel.
    buildObjectPanel();
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    setCentralWidget(m_splitter);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusPanel"));
    // Stretch 1 lets the label take the whole width of the status bar.
    statusBar()->addWidget(m_status, 1);

    buildMenus();
    // The switches exist only after buildMenus; the view gets their states before the first page
    // loads.
    applyDownloadOptions();
    // Connected before the first navigate, so the first page's completion also fills the source
    // and the inventory.
    connect(m_view, &WebView::documentComplete, this, &PageObjectWindow::navigateComplete);

    // FormCreate: the document's page.
    if (m_document)
        m_view->navigate(m_document->fileName);
    else
        setStatus(QString::fromUtf8(NoDocumentText));
}

PageObjectWindow::~PageObjectWindow() = default;

void PageObjectWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    QAction *close = file->addAction(QStringLiteral("Закрыть"));
    close->setObjectName(QStringLiteral("MMFClose"));
    // Close only hides the window; the object stays, with its document, list and switch states.
    connect(close, &QAction::triggered, this, &QWidget::hide);

    // Each switch is one action, shared by its menu item and its button, so the check mark
    // and the button follow each other.
    m_image = Switch(this, "MMAImage", QStringLiteral("Загружать графику"), true);
    m_sound = Switch(this, "MMASound", QStringLiteral("Загружать звук"), true);
    m_script = Switch(this, "MMAScript", QStringLiteral("Выполнять скрипты"), true);
    m_frame = Switch(this, "MMAFrame", QStringLiteral("Раскладка фреймов"), false);
    QMenu *actions = bar->addMenu(QStringLiteral("Действия"));
    for (QAction *a : {m_image, m_sound, m_script, m_frame}) {
        actions->addAction(a);
        // Any switch change reapplies all four options and reloads the page, so the new settings
        // take effect.
        connect(a, &QAction::triggered, this, [this] {
            applyDownloadOptions();
            m_view->refresh();
        });
    }

    QMenu *process = bar->addMenu(QStringLiteral("Обработка"));
    m_panelAction = Switch(this, "MMPViewPanel", QStringLiteral("Панель обработчика"), false);
    process->addAction(m_panelAction);
    // The panel starts hidden and the switch unchecked, so the two agree from the start.
    connect(m_panelAction, &QAction::toggled, m_panel, &QWidget::setVisible);

    QMenu *info = bar->addMenu(QStringLiteral("Информация"));
    // Help pages open in this window's own view, from the Help folder inside the program's folder.
    const auto help = [this](const QString &page) {
        m_view->navigate(ProgramFolder() + QStringLiteral("Help/") + page);
    };
    QAction *users = info->addAction(QStringLiteral("Пользователи редактора"));
    users->setObjectName(QStringLiteral("MMIUser"));
    connect(users, &QAction::triggered, this, [help] { help(QStringLiteral("user.html")); });
    QAction *author = info->addAction(QStringLiteral("Помощь автору редактора!"));
    author->setObjectName(QStringLiteral("MMIHelpAuthor"));
    connect(author, &QAction::triggered, this, [help] { help(QStringLiteral("helpaut.html")); });
    QMenu *about = bar->addMenu(QStringLiteral("?"));
    QAction *topic = about->addAction(QStringLiteral("Справка..."));
    topic->setObjectName(QStringLiteral("MMHHelp"));
    topic->setShortcut(QKeySequence(Qt::Key_F1));
    connect(topic, &QAction::triggered, this,
            [help] { help(QStringLiteral("index.html#topic67")); });

    QToolBar *tools = addToolBar(QStringLiteral("Tavolo"));
    tools->setObjectName(QStringLiteral("ToolBarBrowser"));
    tools->setMovable(false);
    m_design = Switch(this, "MMDesign", QStringLiteral("Конструктор"), false);
    m_design->setIcon(QIcon::fromTheme(QStringLiteral("document-print-preview")));
    Button(tools, m_design, "ToolButtonOpenEBrow",
           QStringLiteral("Режим конструктора/просмотрщика"));
    connect(m_design, &QAction::triggered, this, &PageObjectWindow::toolButtonOpenEBrowClick);
    m_saveConstr = new QAction(QIcon::fromTheme(QStringLiteral("document-save")),
                               QStringLiteral("В редактор"), this);
    m_saveConstr->setObjectName(QStringLiteral("MMSaveConstr"));
    // Writing to the editor is offered only while design mode is on; toolButtonOpenEBrowClick
    // keeps the two in step.
    m_saveConstr->setEnabled(false);
    Button(tools, m_saveConstr, "ToolButtonSaveConstr",
           QStringLiteral("Измения конструктора в редактор"));
    connect(m_saveConstr, &QAction::triggered, this, &PageObjectWindow::toolButtonSaveConstrClick);
    tools->addSeparator();
    // Icons set on the shared actions appear both on the menu items and on the buttons.
    m_image->setIcon(QIcon::fromTheme(QStringLiteral("image-x-generic")));
    m_sound->setIcon(QIcon::fromTheme(QStringLiteral("audio-volume-high")));
    m_script->setIcon(QIcon::fromTheme(QStringLiteral("text-x-script")));
    Button(tools, m_image, "ToolButtonImage", QStringLiteral("Отображение графики"));
    Button(tools, m_sound, "ToolButtonSound", QStringLiteral("Отображение звука"));
    Button(tools, m_script, "ToolButtonScript", QStringLiteral("Выполнение скриптов"));
}

void PageObjectWindow::buildObjectPanel()
{
    m_panel = new QTabWidget(m_splitter);
    m_panel->setObjectName(QStringLiteral("PanelProcess"));
    auto *objects = new QWidget;
    // The cast reaches addTab on the tab widget made just above.
    static_cast<QTabWidget *>(m_panel)->addTab(objects, QStringLiteral("Объекты"));
    auto *layout = new QVBoxLayout(objects);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *bar = new QToolBar(objects);
    m_select = new QComboBox(bar);
    m_select->setObjectName(QStringLiteral("ComboBoxSelectObj"));
    m_select->setToolTip(QStringLiteral("Выбрать тип объекта"));
    // The item's position is the number that comboBoxSelectObjChange turns into a
    // PageObjectChoice.
    m_select->addItems({QStringLiteral("Все объекты"), QStringLiteral("Картинки"),
                        QStringLiteral("Гиперссылки"), QStringLiteral("Скрипты")});
    // No item is chosen at first, so the list stays empty until the user picks a kind.
    m_select->setCurrentIndex(-1);
    m_select->setMinimumContentsLength(12);
    bar->addWidget(m_select);
    // activated also fires when the same item is picked again, which refills the list after a new
    // page has loaded.
    connect(m_select, &QComboBox::activated, this, &PageObjectWindow::comboBoxSelectObjChange);
    QAction *find = bar->addAction(QIcon::fromTheme(QStringLiteral("edit-find")),
                                   QStringLiteral("Найти объект в редакторе "));
    bar->widgetForAction(find)->setObjectName(QStringLiteral("ToolButtonFindObj"));
    connect(find, &QAction::triggered, this, &PageObjectWindow::toolButtonFindObjClick);
    QAction *open = bar->addAction(QIcon::fromTheme(QStringLiteral("document-open")),
                                   QStringLiteral("Открыть html файл в редакторе"));
    bar->widgetForAction(open)->setObjectName(QStringLiteral("ToolButton2"));
    connect(open, &QAction::triggered, this, &PageObjectWindow::toolButton2Click);
    layout->addWidget(bar);

    auto *split = new QSplitter(Qt::Vertical, objects);
    split->setObjectName(QStringLiteral("SplitterObjects"));
    auto *top = new QWidget(split);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QTreeWidget(top);
    m_list->setObjectName(QStringLiteral("agListViewObj"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels(
        {QStringLiteral("Объект"), QStringLiteral("Тип"), QStringLiteral("Тег")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAllColumnsShowFocus(true);
    m_list->setUniformRowHeights(true);
    // Grid lines; a style sheet for the items takes the selection's colours along, so they
    // are named again.
    m_list->setStyleSheet(
        QStringLiteral("QTreeView::item { border: 1px solid #d8d8d8; }"
                       "QTreeView::item:selected { background: palette(highlight);"
                       " color: palette(highlighted-text); }"));
    m_list->setColumnWidth(0, 200);
    m_list->setColumnWidth(1, 80);
    m_list->setColumnWidth(2, 250);
    // Sorted by object name; comboBoxSelectObjChange turns sorting off while it adds rows.
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            &PageObjectWindow::agListViewObjClick);
    topLayout->addWidget(m_list);
    m_inventory = new QLabel(top);
    m_inventory->setObjectName(QStringLiteral("LabelInventory"));
    topLayout->addWidget(m_inventory);

    m_pictureTabs = new QTabWidget(split);
    auto *page = new QWidget;
    m_pictureTabs->addTab(page, QStringLiteral("Картинка"));
    auto *pictureLayout = new QVBoxLayout(page);
    pictureLayout->setContentsMargins(2, 2, 2, 2);
    m_pictureArea = new QScrollArea(page);
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("ImagePreView"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_pictureArea->setWidget(m_picture);
    m_pictureArea->setAlignment(Qt::AlignCenter);
    pictureLayout->addWidget(m_pictureArea, 1);
    auto *row = new QHBoxLayout;
    m_viewExt = new QToolButton(page);
    m_viewExt->setObjectName(QStringLiteral("SBViewImgExt"));
    m_viewExt->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    m_viewExt->setToolTip(QStringLiteral("Открыть рисунок во внешнем редакторе"));
    connect(m_viewExt, &QToolButton::clicked, this, &PageObjectWindow::sbViewImgExtClick);
    m_stretch = new QToolButton(page);
    m_stretch->setObjectName(QStringLiteral("SBStretchImg"));
    m_stretch->setText(QStringLiteral("Сжать картинку"));
    m_stretch->setCheckable(true);
    connect(m_stretch, &QToolButton::toggled, this, &PageObjectWindow::applyStretch);
    m_size = new QLabel(page);
    m_size->setObjectName(QStringLiteral("LabelImdSize"));
    row->addWidget(m_viewExt);
    row->addWidget(m_stretch);
    row->addWidget(m_size, 1);
    pictureLayout->addLayout(row);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    // The preview starts empty, with its buttons off until a picture row is chosen.
    clearPicture(QString());

    m_splitter->addWidget(m_panel);
    // Hidden until m_panelAction is checked.
    m_panel->hide();
}

QString PageObjectWindow::statusText() const
{
    return m_status->text();
}

void PageObjectWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

void PageObjectWindow::forgetDocument(EditorEntry *entry)
{
    // Called when an editor entry goes away; the window keeps working, but its document actions
    // then report that no file is loaded.
    if (entry == m_document)
        m_document = nullptr;
}

void PageObjectWindow::applyDownloadOptions()
{
    WebDownloadOptions options;
    options.pictures = m_image->isChecked();
    // The engine has no background-sound switch: the page's audio is muted instead.
    options.sounds = m_sound->isChecked();
    options.scripts = m_script->isChecked();
    // Checked, the item keeps frames from loading.
    options.frames = !m_frame->isChecked();
    m_view->setDownloadOptions(options);
}

void PageObjectWindow::navigateComplete(bool ok)
{
    // The status shows the location whether or not loading succeeded.
    Q_UNUSED(ok);
    const QString location = m_view->locationUrl();
    setStatus(DisplayedLocation(location));
    // Empty for a location that is not a local page file; the source and the list then stay as
    // they were.
    const QString file = PageFileOfLocation(location);
    if (file.isEmpty())
        return;
    QByteArray bytes;
    // An on-line page or a missing file leaves the source and the list as they were.
    if (ReadRegularFile(file, &bytes).status != ReadStatus::Ok)
        return;
    // The decoded source and the page's folder are what the object list, the missing-file checks
    // and the preview read later.
    m_source = TextCodec::decode(bytes).text;
    m_pageFolder = PageFolderOfLocation(location);
    // The old rows and preview belong to the previous page; the list fills again only when a kind
    // is chosen in the combo box.
    m_list->clear();
    clearPicture(QString());
    // The existence test is passed in, so the inventory checks the page's files against the disk.
    const PageInventory inventory = TakeInventory(
        m_source, m_pageFolder, [](const QString &path) { return QFileInfo::exists(path); });
    m_inventory->setText(InventoryLine(inventory));
}

void PageObjectWindow::toolButtonOpenEBrowClick()
{
    const bool on = m_design->isChecked();
    m_design->setIcon(QIcon::fromTheme(on ? QStringLiteral("applications-accessories")
                                          : QStringLiteral("document-print-preview")));
    // The write button follows the check state of the design switch.
    m_saveConstr->setEnabled(on);
    if (!m_document) {
        setStatus(QString::fromUtf8(NoDocumentText));
        return;
    }
    // Design mode is set before the reload, so the document's file opens in the chosen mode.
    m_view->setDesignMode(on);
    m_view->navigate(m_document->fileName);
    setStatus(m_document->fileName);
}

void PageObjectWindow::toolButtonSaveConstrClick()
{
    EditorEntry *entry = m_document;
    if (!entry) {
        setStatus(QString::fromUtf8(NoDocumentText));
        return;
    }
    // Replacing the text would discard unsaved editor changes, so the user must confirm; No is the
    // default, and any answer but Yes stops here.
    if (entry->memo->isModified()) {
        const Prompter::Button answer = m_bench.prompter().ask(
            Prompter::Icon::Question, m_bench.messageTitle(false),
            QStringLiteral("В редакторе есть несохраненные изменения документа\n%1\n"
                           "Заменить его текст страницей из конструктора?")
                .arg(entry->fileName),
            Prompter::Yes | Prompter::No | Prompter::DefaultNo);
        if (answer != Prompter::Yes)
            return;
    }
    // The page is read asynchronously; the callback gets null when the page has no root element,
    // and then reports failure without touching the editor.
    m_view->runJavaScript(QString::fromLatin1(PageTextScript), [this](const QVariant &result) {
        if (result.isNull() || !result.canConvert<QString>()) {
            emit writtenToEditor(false);
            return;
        }
        writePageText(result.toString());
    });
}

void PageObjectWindow::writePageText(const QString &text)
{
    // The tab may have closed while the page was read.
    EditorEntry *entry = m_document;
    if (!entry) {
        setStatus(QString::fromUtf8(NoDocumentText));
        emit writtenToEditor(false);
        return;
    }
    // One undo step in the editor; the document layer then writes it in the document's
    // encoding and line breaks, and the bak copy still holds what a close without saving
    // puts back.
    entry->memo->replaceWholeTextUtf8(text.toUtf8());
    // writeEntryToFile fills why on failure; with an empty reason nothing is shown to the user,
    // but the failure is still emitted.
    QString why;
    const bool ok = m_bench.documents().writeEntryToFile(entry, &why);
    // The tab markers and the status are refreshed whether or not the write succeeded, since the
    // editor text changed in either case.
    m_bench.tabs().refreshModifiedMarkers();
    m_bench.updateStatus();
    if (!ok && !why.isEmpty())
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Файл ") + entry->fileName +
                                       QStringLiteral(" не может быть сохранен.\n") + why);
    emit writtenToEditor(ok);
}

void PageObjectWindow::comboBoxSelectObjChange()
{
    // -1 while nothing has been chosen.
    const int choice = m_select->currentIndex();
    if (choice < 0)
        return;
    m_list->clear();
    // Objects come from the source read at the last load from disk, not from the live page, so
    // edits made in design mode do not show here.
    const PageObjectList list = ListPageObjects(m_source, PageObjectChoice(choice));
    const auto exists = [](const QString &path) { return QFileInfo::exists(path); };
    // Sorting is off while the rows go in and on again afterwards, so the batch is sorted once by
    // the current sort column.
    m_list->setSortingEnabled(false);
    QList<QTreeWidgetItem *> items;
    items.reserve(list.rows.size());
    for (const PageObject &object : list.rows) {
        auto *item = new QTreeWidgetItem;
        // Files are looked up relative to the page's folder.
        const ObjectCheck check = CheckPageObject(object, m_pageFolder, exists);
        item->setText(0, object.caption);
        item->setText(1, check.missingFile ? QStringLiteral("нет файла")
                                           : PageObjectTypeText(object.kind));
        item->setText(2, object.tag);
        item->setIcon(0, KindIcon(object.kind));
        item->setData(0, KindRole, int(object.kind));
        // A missing file marks the whole row red; the missing-alt mark appears only on rows whose
        // file exists.
        if (check.missingFile) {
            for (int c = 0; c < 3; ++c)
                item->setForeground(c, QColor(Qt::red));
        } else if (check.withoutAlt) {
            item->setForeground(1, QColor(0xb0, 0x60, 0x00));
            QFont font = item->font(1);
            font.setItalic(true);
            item->setFont(1, font);
            item->setToolTip(1, QStringLiteral("У картинки нет атрибута alt"));
        }
        items << item;
    }
    m_list->addTopLevelItems(items);
    m_list->setSortingEnabled(true);
    // On a read error the rows that were returned stay listed, and the status reports the error.
    if (list.error)
        setStatus(QStringLiteral("Ошибка чтения объектов"));
}

int PageObjectWindow::selectedKind() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // A current item can remain after the selection is cleared, so only a selected one counts; -1
    // means no usable row.
    if (!item || !item->isSelected())
        return -1;
    return item->data(0, KindRole).toInt();
}

QString PageObjectWindow::selectedPictureFile() const
{
    if (selectedKind() != int(PageObjectKind::Picture))
        return {};
    // The name column is resolved against the page's folder.
    return ObjectFileName(m_pageFolder, m_list->currentItem()->text(0));
}

void PageObjectWindow::clearPicture(const QString &label)
{
    m_picture->clear();
    m_picture->hide();
    m_viewExt->setEnabled(false);
    m_stretch->setEnabled(false);
    m_size->setText(label);
}

void PageObjectWindow::showPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    // Before any page has been read from disk the folder is empty, nothing is read, and the
    // missing-picture text is shown.
    const QImage image = m_pageFolder.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        clearPicture(QStringLiteral("Отсутствует картинка на диске"));
        return;
    }
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_picture->show();
    m_viewExt->setEnabled(true);
    m_stretch->setEnabled(true);
    m_size->setText(
        QStringLiteral("Ширина: %1, Высота: %2").arg(image.width()).arg(image.height()));
    // The current stretch setting is applied to the new picture.
    applyStretch();
}

void PageObjectWindow::applyStretch()
{
    // Down: the picture fills the preview area; up: at its own size.
    const bool stretch = m_stretch->isChecked();
    m_picture->setScaledContents(stretch);
    // A resizable area sizes the label to its viewport, so scaled contents fill it; otherwise
    // adjustSize returns the label to the picture's own size and the area scrolls.
    m_pictureArea->setWidgetResizable(stretch);
    if (!stretch)
        m_picture->adjustSize();
}

void PageObjectWindow::agListViewObjClick()
{
    const int kind = selectedKind();
    // A cleared selection leaves the preview as it was.
    if (kind < 0)
        return;
    if (kind != int(PageObjectKind::Picture)) {
        clearPicture(QString());
        return;
    }
    // The preview tab is brought to the front before the picture loads.
    m_pictureTabs->setCurrentIndex(0);
    showPicture(selectedPictureFile());
}

void PageObjectWindow::sbViewImgExtClick()
{
    // Empty unless a picture row is selected.
    const QString file = selectedPictureFile();
    if (file.isEmpty())
        return;
    // Failures are not reported: the picture is there, the desktop may just lack a handler.
    ShellRun(m_runner, file, QString(), QFileInfo(file).absolutePath());
}

void PageObjectWindow::toolButtonFindObjClick()
{
    // The search runs in the workbench's current editor, which need not hold this window's
    // document.
    EditorControl *editor = m_bench.currentEditor();
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!editor || !item || !item->isSelected())
        return;
    QString tag = item->text(2);
    // The find dialog takes one line.
    if (tag.contains(u'\r') || tag.contains(u'\n'))
        tag.clear();
    // The tag goes to the find dialog; cancelling leaves the editor untouched, otherwise the next
    // match is searched for in the current editor.
    if (m_search.findDialog().execute(m_bench.prompter(), tag) == SearchDialog::Cancel)
        return;
    m_search.findNext(*editor);
}

void PageObjectWindow::toolButton2Click()
{
    // Only link rows open a file: the link text is resolved against the page's folder and opened
    // with its preview.
    if (selectedKind() != int(PageObjectKind::Link))
        return;
    m_bench.documents().openDocumentAndPreview(
        ObjectFileName(m_pageFolder, m_list->currentItem()->text(0)));
}

} // namespace scrivlet
