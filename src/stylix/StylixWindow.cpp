/*
 * Main window of the style sheet editor: on the left, tabs hold a CSS editor and a preview page,
 * which is a web view above an HTML editor; on the right sit the rule builder and the options.
 * Every command is an action registered by id in a CommandRegistry, and menus, toolbars and
 * context menus fetch them through command(), so buildCommands must run before anything that looks
 * one up. Each text edit marks the file modified and restarts a 500 ms single-shot timer, whose
 * timeout pushes the editor's text into the loaded page through LiveCssScript. Options are read
 * from the settings store in the constructor and written back only when a close is accepted.
 */
#include "StylixWindow.h"

#include "RuleBuilderPanel.h"

#include "desktop/DesktopIcons.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/FileRead.h"
#include "platform/HighlightSchemes.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeWrite.h"
#include "platform/SettingsStore.h"
#include "platform/WebView.h"

#include <Qsci/qscilexercss.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Serves both as the plain window caption and as the settings store name used on read and on
// write.
const QString kTitle = QStringLiteral("Stylix");
const QString kTitlePrefix = QStringLiteral("Stylix :: ");
const QString kCssCaption = QStringLiteral("Css");
// One filter shared by the save dialog, the open dialog (which adds "all files") and the CSS
// sample's browse button.
const QStringList kCssFilter = {QStringLiteral("Файлы Css (*.css)")};
// Delay after the last text change before the live sheet is pushed; each change restarts the
// count.
constexpr int kLiveDelayMs = 500;

// Wraps a name in guillemets for messages: a.css becomes «a.css».
QString quoted(const QString &name)
{
    return QStringLiteral("«") + name + QStringLiteral("»");
}

// Texts the program builds use CR LF; the editor holds LF and the file gets its own breaks.
QString editorBreaks(QString text)
{
    // Only CR LF pairs are converted; a lone CR passes through unchanged.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QFont editorFont()
{
    // 13 pixels at the usual 96 dots per inch; the editor sizes its styles in points.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // 13 × 72 / 96 gives 9.75 points.
    font.setPointSizeF(13 * 72.0 / 96.0);
    return font;
}

bool clipboardHasText()
{
    // mimeData can be null, so it is checked before hasText.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

StylixWindow::StylixWindow(const Options &options, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kTitle);
    // An injected prompter or runner is used as given and not owned. Otherwise the window makes
    // its own and holds it in a unique_ptr, so the raw pointer stays valid for the window's
    // lifetime.
    if (options.prompter) {
        m_prompter = options.prompter;
    } else {
        m_ownPrompter = std::make_unique<DialogPrompter>(this);
        m_prompter = m_ownPrompter.get();
    }
    if (options.runner) {
        m_runner = options.runner;
    } else {
        m_ownRunner = std::make_unique<ProcessRunner>();
        m_runner = m_ownRunner.get();
    }
    // Must exist before buildCommands and the context menus, which register and fetch actions in
    // it.
    m_commands = new CommandRegistry(this);

    // The editors and the preview are created before buildCommands, whose context menus attach to
    // them, and before the panels that place them.
    m_styleEditor = new EditorControl;
    m_styleEditor->setObjectName(QStringLiteral("MainSyntaxMemo"));
    m_styleEditor->setFont(editorFont());
    m_cssLexer = new QsciLexerCSS(this);
    m_cssLexer->setDefaultFont(editorFont());
    m_cssLexer->setFont(editorFont());
    m_styleEditor->setLexer(m_cssLexer);
    m_styleEditor->setCaretLineBackgroundColor(QColor(0xE8, 0xF0, 0xFF));

    m_htmlEditor = new EditorControl;
    m_htmlEditor->setObjectName(QStringLiteral("EditorSyntaxMemo"));
    HighlightSchemes().scheme(1).applyTo(m_htmlEditor);

    m_preview = new WebView;
    m_preview->setObjectName(QStringLiteral("WebBrowser"));

    // buildCommands comes first because buildMenus and both panel builders look actions up by id
    // through command().
    buildCommands();
    buildMenus();

    auto *split = new QSplitter(Qt::Horizontal);
    // buildOptionPanel creates m_ruleBuilder and the option check boxes, which the connect below
    // and applyOptions rely on.
    split->addWidget(buildCssPanel());
    split->addWidget(buildOptionPanel());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    // The settings column as wide as its captions need, about 272 pixels.
    split->setSizes({800, split->widget(1)->sizeHint().width()});
    setCentralWidget(split);

    // Runs after buildCommands, so usedKeys covers every shortcut registered there.
    m_styleEditor->unbindKeys(m_commands->usedKeys());
    connect(m_styleEditor, &EditorControl::undoRequested, this, [this] { undo(); });
    connect(m_styleEditor, &EditorControl::redoRequested, this, [this] { redo(); });
    // Only a text change marks the file modified and restarts the live timer. Because each change
    // restarts it, the sheet is pushed 500 ms after the last edit rather than once per keystroke.
    // Every changed signal, text or not, schedules an update of the enabled states.
    connect(m_styleEditor, &EditorControl::changed, this, [this](bool, bool textChanged) {
        if (textChanged) {
            setModifiedMarker(true);
            m_liveTimer.start();
        }
        updateActionsWhenIdle();
    });
    connect(m_htmlEditor, &EditorControl::changed, this, [this] { updateActionsWhenIdle(); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { updateActionsWhenIdle(); });
    // A zero-interval single-shot timer: restarting it before it fires leaves one pending timeout,
    // so many changes in one pass of the event loop lead to a single updateActions run.
    m_idleUpdate.setSingleShot(true);
    m_idleUpdate.setInterval(0);
    connect(&m_idleUpdate, &QTimer::timeout, this, &StylixWindow::updateActions);
    connect(m_ruleBuilder, &RuleBuilderPanel::insertText, this, &StylixWindow::insertText);

    m_liveTimer.setSingleShot(true);
    m_liveTimer.setInterval(kLiveDelayMs);
    // The timer can fire while no page is loaded; then nothing is sent, and the documentComplete
    // handler below pushes the text once a page arrives.
    connect(&m_liveTimer, &QTimer::timeout, this, [this] {
        if (m_preview->hasDocument())
            applyLiveCss();
    });
    // A page that finished loading gets the current editor text at once, so navigating to it or
    // refreshing it shows unsaved edits. A failed load is left alone.
    connect(m_preview, &WebView::documentComplete, this, [this](bool ok) {
        if (ok)
            applyLiveCss();
    });

    // A failure to read leaves the design values, without a message.
    applyOptions(ReadStylixOptions(SettingsStore(kTitle)));
    // Called directly, not through the idle timer, so the window first appears with correct
    // enabled states and captions.
    updateActions();
}

StylixWindow::~StylixWindow()
{
    // The lexer, a child of the window, goes before the editor that uses it.
    m_styleEditor->setLexer(nullptr);
}

// Looks up an action by its registry id; only ids added in buildCommands can be found.
QAction *StylixWindow::command(const char *id) const
{
    return m_commands->action(QLatin1String(id));
}

void StylixWindow::buildCommands()
{
    CommandRegistry &c = *m_commands;
    // Each action is also added to the window itself, so its shortcut works while the window is
    // active, even for commands that sit in no menu. The slot is a pointer to a void member
    // function; commands whose handler returns a value or is not a window slot pass nullptr and
    // connect a lambda through c.on instead.
    const auto add = [&](const char *id, const QString &caption, const QKeySequence &key,
                         const char *icon, void (StylixWindow::*slot)()) {
        QAction *a = c.add(QLatin1String(id), caption, key);
        if (icon)
            a->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        if (slot)
            c.on(QLatin1String(id), this, [this, slot] { (this->*slot)(); });
        addAction(a);
        return a;
    };
    add("NewAction", QStringLiteral("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N), "document-new",
        &StylixWindow::newCss);
    // The toolbar's open command has no key of its own. Ctrl+O belongs to MMFOpen, which runs the
    // same slot, and the tooltip shows that key; two actions with the same shortcut in one window
    // would be ambiguous.
    QAction *open = add("OpenAction", QStringLiteral("Открыть Css..."), {}, "document-open",
                        &StylixWindow::openCss);
    open->setToolTip(QStringLiteral("Открыть Css... (Ctrl+O)"));
    add("MMFOpen", QStringLiteral("Открыть..."), QKeySequence(Qt::CTRL | Qt::Key_O), nullptr,
        &StylixWindow::openCss);
    add("SaveAction", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S),
        "document-save", nullptr);
    // saveCss, saveCssAs and close return bool, which add's void member pointer cannot hold, hence
    // the lambdas.
    c.on(QStringLiteral("SaveAction"), this, [this] { saveCss(); });
    add("SaveAsAction", QStringLiteral("Сохранить как..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "document-save-as", nullptr);
    c.on(QStringLiteral("SaveAsAction"), this, [this] { saveCssAs(); });
    add("CloseAction", QStringLiteral("Закрыть"), QKeySequence(Qt::ALT | Qt::Key_X), "window-close",
        nullptr);
    c.on(QStringLiteral("CloseAction"), this, [this] { close(); });
    add("UndoAction", QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_Z), "edit-undo",
        &StylixWindow::undo);
    add("RedoAction", QStringLiteral("Повторить"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        "edit-redo", &StylixWindow::redo);
    add("CutAction", QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), "edit-cut",
        nullptr);
    c.on(QStringLiteral("CutAction"), this, [this] { m_styleEditor->cut(); });
    add("CopyAction", QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), "edit-copy",
        nullptr);
    c.on(QStringLiteral("CopyAction"), this, [this] { m_styleEditor->copy(); });
    add("PasteAction", QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), "edit-paste",
        nullptr);
    c.on(QStringLiteral("PasteAction"), this, [this] { m_styleEditor->paste(); });
    add("SelectAllAction", QStringLiteral("Выделить все"), QKeySequence(Qt::CTRL | Qt::Key_A),
        "edit-select-all", nullptr);
    c.on(QStringLiteral("SelectAllAction"), this, [this] { m_styleEditor->selectAll(); });
    add("ClearAction", QStringLiteral("Очистить"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
        "edit-clear", &StylixWindow::clearText);
    add("ShiftLeftAction", QStringLiteral("Сдвинуть влево"), {}, "format-indent-less", nullptr);
    c.on(QStringLiteral("ShiftLeftAction"), this, [this] { m_styleEditor->unindentLines(); });
    add("ShiftRightAction", QStringLiteral("Сдвинуть вправо"), {}, "format-indent-more", nullptr);
    c.on(QStringLiteral("ShiftRightAction"), this, [this] { m_styleEditor->indentLines(); });
    QAction *style = add("StyleAction", QStringLiteral("Вставить тег стиля"), {}, "text-html",
                         &StylixWindow::insertStyleBlock);
    style->setToolTip(QStringLiteral("Вставить тег <style>"));
    // The style button's drop-down entries each insert a single tag at the selection.
    add("PPSOpenStyle", QStringLiteral("Открыть <style>"), {}, nullptr, nullptr);
    c.on(QStringLiteral("PPSOpenStyle"), this, [this] { insertText(QStringLiteral("<style>")); });
    add("PPSCloseStyle", QStringLiteral("Закрыть </style>"), {}, nullptr, nullptr);
    c.on(QStringLiteral("PPSCloseStyle"), this, [this] { insertText(QStringLiteral("</style>")); });
    // This command and MMAAllTextStyle run the same slot: this one sits in the style button's
    // drop-down, the other in the Actions menu.
    add("PPSAllTextStyle", QStringLiteral("Заключить текст в тег"), {}, nullptr,
        &StylixWindow::wrapInStyleTag);
    add("MMAAllTextStyle", QStringLiteral("Заключить текст в тег стиля"), {}, nullptr,
        &StylixWindow::wrapInStyleTag);
    add("ColorToolButton", QStringLiteral("Вставить цвет"), {}, "color-picker",
        &StylixWindow::insertColor);
    add("MMHHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1), "help-browser",
        &StylixWindow::showHelp);

    // The HTML editor's own commands; its keys are its own while it has the focus.
    add("EditorSaveToolButton", QStringLiteral("Сохранить html"), {}, "document-save",
        &StylixWindow::saveHtml);
    add("EditorCutAction", QStringLiteral("Вырезать"), {}, "edit-cut", nullptr);
    c.on(QStringLiteral("EditorCutAction"), this, [this] { m_htmlEditor->cut(); });
    add("EditorCopyAction", QStringLiteral("Копировать"), {}, "edit-copy", nullptr);
    c.on(QStringLiteral("EditorCopyAction"), this, [this] { m_htmlEditor->copy(); });
    add("EditorPasteAction", QStringLiteral("Вставить"), {}, "edit-paste", nullptr);
    c.on(QStringLiteral("EditorPasteAction"), this, [this] { m_htmlEditor->paste(); });
    add("EditorSelectAllAction", QStringLiteral("Выделить все"), {}, "edit-select-all", nullptr);
    c.on(QStringLiteral("EditorSelectAllAction"), this, [this] { m_htmlEditor->selectAll(); });

    // Each menu is a child of the editor it serves. The enabled states are refreshed just before
    // the popup rather than left to the idle timer, so Copy, Cut and Paste match the selection and
    // the clipboard at that moment.
    const auto contextMenu = [this](EditorControl *editor,
                                    std::initializer_list<const char *> ids) {
        auto *menu = new QMenu(editor);
        for (const char *id : ids)
            menu->addAction(command(id));
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this,
                [this, editor, menu](const QPoint &at) {
                    updateActions();
                    menu->popup(editor->mapToGlobal(at));
                });
    };
    contextMenu(m_styleEditor,
                {"CutAction", "CopyAction", "PasteAction", "SelectAllAction", "ClearAction"});
    contextMenu(m_htmlEditor, {"EditorCutAction", "EditorCopyAction", "EditorPasteAction",
                               "EditorSelectAllAction"});
}

void StylixWindow::buildMenus()
{
    // A nullptr in the id list stands for a separator.
    const auto menu = [this](const char *name, const QString &title,
                             std::initializer_list<const char *> ids) {
        QMenu *m = menuBar()->addMenu(title);
        m->setObjectName(QLatin1String(name));
        for (const char *id : ids) {
            if (!id) {
                m->addSeparator();
                continue;
            }
            m->addAction(command(id));
            m_commands->appendToMenuOrder(command(id));
        }
    };
    menu("MMFile", QStringLiteral("&Файл"),
         {"NewAction", "MMFOpen", "SaveAction", "SaveAsAction", nullptr, "CloseAction"});
    menu("MMEdit", QStringLiteral("&Правка"),
         {"UndoAction", "RedoAction", nullptr, "CutAction", "CopyAction", "PasteAction",
          "SelectAllAction", nullptr, "ShiftLeftAction", "ShiftRightAction"});
    menu("MMActions", QStringLiteral("&Действия"), {"ColorToolButton", "MMAAllTextStyle"});
    menu("MMHelp", QStringLiteral("&?"), {"MMHHelp"});
}

QWidget *StylixWindow::buildCssPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("CssPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QToolBar;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setIconSize(QSize(16, 16));
    CommandRegistry &c = *m_commands;
    c.addButton(bar, QStringLiteral("NewToolButton"), QStringLiteral("NewAction"));
    c.addButton(bar, QStringLiteral("OpenToolButton"), QStringLiteral("OpenAction"));
    c.addButton(bar, QStringLiteral("SaveToolButton"), QStringLiteral("SaveAction"));
    bar->addSeparator();
    c.addButton(bar, QStringLiteral("UndoToolButton"), QStringLiteral("UndoAction"));
    c.addButton(bar, QStringLiteral("RedoToolButton"), QStringLiteral("RedoAction"));
    bar->addSeparator();
    c.addButton(bar, QStringLiteral("CutToolButton"), QStringLiteral("CutAction"));
    c.addButton(bar, QStringLiteral("CopyToolButton"), QStringLiteral("CopyAction"));
    c.addButton(bar, QStringLiteral("PasteToolButton"), QStringLiteral("PasteAction"));
    c.addButton(bar, QStringLiteral("SelectAllToolButton"), QStringLiteral("SelectAllAction"));
    c.addButton(bar, QStringLiteral("ClearToolButton"), QStringLiteral("ClearAction"));
    bar->addSeparator();
    c.addButton(bar, QStringLiteral("ShiftLeftToolButton"), QStringLiteral("ShiftLeftAction"));
    c.addButton(bar, QStringLiteral("ShiftRightToolButton"), QStringLiteral("ShiftRightAction"));
    bar->addSeparator();
    // With MenuButtonPopup, a click on the button runs StyleAction and its arrow opens the
    // drop-down with the other tag commands.
    QToolButton *style =
        c.addButton(bar, QStringLiteral("StyleToolButton"), QStringLiteral("StyleAction"));
    auto *styleMenu = new QMenu(style);
    styleMenu->setObjectName(QStringLiteral("PopupStyleMenu"));
    for (const char *id : {"StyleAction", "PPSOpenStyle", "PPSCloseStyle", "PPSAllTextStyle"})
        styleMenu->addAction(command(id));
    style->setMenu(styleMenu);
    style->setPopupMode(QToolButton::MenuButtonPopup);
    c.addButton(bar, QStringLiteral("ColorToolButton"), QStringLiteral("ColorToolButton"));
    // Buttons without a picture in the desktop's theme show their caption.
    for (QAction *a : bar->actions()) {
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)); b && a->icon().isNull())
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    layout->addWidget(bar);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("WorkPageControl"));
    m_pages->addTab(m_styleEditor, kCssCaption);
    m_pages->addTab(buildPreviewPage(), QStringLiteral("Просмотр"));
    // Tab 1 is the preview page; each switch to it navigates to the sample page again and may
    // reload the HTML editor.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            showPreview();
    });
    layout->addWidget(m_pages, 1);
    return panel;
}

QWidget *StylixWindow::buildPreviewPage()
{
    m_previewSplitter = new QSplitter(Qt::Vertical);
    m_previewSplitter->setObjectName(QStringLiteral("WorkTabSheet2"));
    m_previewSplitter->addWidget(m_preview);

    m_htmlPanel = new QWidget;
    m_htmlPanel->setObjectName(QStringLiteral("HtmlEditorPanel"));
    auto *layout = new QVBoxLayout(m_htmlPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar;
    bar->setObjectName(QStringLiteral("EditorToolBar"));
    bar->setIconSize(QSize(16, 16));
    QToolButton *save = m_commands->addButton(bar, QStringLiteral("EditorSaveToolButton"),
                                              QStringLiteral("EditorSaveToolButton"));
    save->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_commands->addButton(bar, QStringLiteral("EditorCutToolButton"),
                          QStringLiteral("EditorCutAction"));
    m_commands->addButton(bar, QStringLiteral("EditorCopyToolButton"),
                          QStringLiteral("EditorCopyAction"));
    m_commands->addButton(bar, QStringLiteral("EditorPasteToolButton"),
                          QStringLiteral("EditorPasteAction"));
    layout->addWidget(bar);
    layout->addWidget(m_htmlEditor, 1);
    m_previewSplitter->addWidget(m_htmlPanel);
    m_previewSplitter->setStretchFactor(0, 1);
    m_previewSplitter->setStretchFactor(1, 0);
    // The page pane can never be dragged shut.
    m_previewSplitter->setCollapsible(0, false);
    // Dragged to nothing, the panel would come back at no height when shown again.
    m_previewSplitter->setCollapsible(1, false);
    // Catches the splitter's resize events; see eventFilter.
    m_previewSplitter->installEventFilter(this);
    // The height is stored only while the panel is visible, because a hidden panel reports a size
    // of 0 and would overwrite the kept height.
    connect(m_previewSplitter, &QSplitter::splitterMoved, this, [this] {
        if (m_htmlPanel->isVisibleTo(m_previewSplitter))
            m_panelHeight = m_previewSplitter->sizes().value(1);
    });
    return m_previewSplitter;
}

QWidget *StylixWindow::fileNameBox(QLineEdit *edit, const QString &label, const QString &title,
                                   const QStringList &filters)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *caption = new QLabel(label);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    auto *browse = new QToolButton;
    browse->setObjectName(edit->objectName() + QStringLiteral("Browse"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Выбрать файл"));
    // The dialog opens in the folder of the name already typed, with that name preselected. The
    // first name chosen replaces the text, and a cancel leaves it as it was.
    connect(browse, &QToolButton::clicked, this, [this, edit, title, filters] {
        const QStringList chosen = m_prompter->openFileNames(
            title, QFileInfo(edit->text()).absolutePath(), edit->text(), filters, false);
        if (!chosen.isEmpty())
            edit->setText(chosen.constFirst());
    });
    row->addWidget(browse);
    layout->addLayout(row);
    return box;
}

QWidget *StylixWindow::buildOptionsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("Настройка"));
    auto *g = new QVBoxLayout(group);
    // `box` is a reference to the member pointer, so each call fills m_lightCode, m_lineSel and
    // the others.
    const auto check = [&](QCheckBox *&box, const char *name, const QString &caption, bool on) {
        box = new QCheckBox(caption);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        g->addWidget(box);
    };
    // The boxes start at the StylixOptions defaults, so fields that ReadStylixOptions leaves at
    // their start values already match the boxes.
    const StylixOptions design;
    check(m_lightCode, "LightCodeCheckBox", QStringLiteral("Подсветка кода"), design.lightCode);
    check(m_lineSel, "LineCheckBox", QStringLiteral("Выделять строку"), design.lineSel);
    m_cssSample = new QLineEdit;
    m_cssSample->setObjectName(QStringLiteral("CssFilenameEdit"));
    g->addWidget(fileNameBox(m_cssSample, QStringLiteral("Путь и имя файла Css для предпросмотра"),
                             QStringLiteral("Файл Css"), kCssFilter));
    m_htmSample = new QLineEdit;
    m_htmSample->setObjectName(QStringLiteral("HtmFilenameEdit"));
    g->addWidget(
        fileNameBox(m_htmSample, QStringLiteral("Путь и имя файла *.htm для предпросмотра"),
                    QStringLiteral("Файл html"),
                    {QStringLiteral("Файлы html (*.*htm*)"), QStringLiteral("Все файлы (*)")}));
    check(m_editorState, "EditorCheckBox", QStringLiteral("Показывать html редактор"),
          design.editorState);
    check(m_groupUndo, "GroupedUndoCheckBox", QStringLiteral("Групповая отмена в редакторе Css"),
          design.groupUndo);
    check(m_saveUndo, "SaveUndoCheckBox", QStringLiteral("Отмена после записи Css"),
          design.saveUndo);
    // Connected after the boxes got their first state, so the setChecked calls above run no
    // handler; from here on both clicks and applyOptions run them.
    connect(m_lightCode, &QCheckBox::toggled, this, &StylixWindow::setLightCode);
    connect(m_lineSel, &QCheckBox::toggled, this, &StylixWindow::setCaretLineMarked);
    connect(m_editorState, &QCheckBox::toggled, this, &StylixWindow::setHtmlPanelShown);
    layout->addWidget(group);

    auto *about = new QWidget;
    about->setObjectName(QStringLiteral("AboutPanel"));
    auto *a = new QGridLayout(about);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("ProgramImage"));
    picture->setPixmap(ProgramIcon().pixmap(48, 48));
    a->addWidget(picture, 0, 0);
    auto *platform = new QLabel(QStringLiteral("Stylix for Linux"));
    platform->setObjectName(QStringLiteral("PlatformLabel"));
    QFont bold = platform->font();
    bold.setBold(true);
    platform->setFont(bold);
    a->addWidget(platform, 0, 1);
    a->setColumnStretch(1, 1);
    auto *text = new QLabel(QStringLiteral("Программа Stylix предназначена для упрощения \n"
                                           "создания файлов стилей и входит в состав \n"
                                           "программы Scrivlet начиная с версии 1.7"));
    text->setObjectName(QStringLiteral("AboutLabel"));
    a->addWidget(text, 1, 0, 1, 2);
    layout->addWidget(about);
    layout->addStretch(1);
    return page;
}

QWidget *StylixWindow::buildOptionPanel()
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("OptionPanel"));
    m_ruleBuilder = new RuleBuilderPanel(*m_prompter);
    m_ruleBuilder->setObjectName(QStringLiteral("SelectTabSheet"));
    tabs->addTab(m_ruleBuilder, QStringLiteral("Селектор"));
    tabs->addTab(buildOptionsPage(), QStringLiteral("О программе"));
    return tabs;
}

void StylixWindow::applyOptions(const StylixOptions &o)
{
    // Setting a box runs what a click on it would.
    m_editorState->setChecked(o.editorState);
    m_lightCode->setChecked(o.lightCode);
    m_lineSel->setChecked(o.lineSel);
    m_groupUndo->setChecked(o.groupUndo);
    m_saveUndo->setChecked(o.saveUndo);
    m_cssSample->setText(o.cssSample);
    m_htmSample->setText(o.htmSample);
    // A box already in its target state emits no toggled, so when the panel is shown its height is
    // set here directly; a negative stored height becomes 0. When editorState is false, the stored
    // height is not applied.
    if (m_editorState->isChecked()) {
        m_panelHeight = qMax(0, o.editorHeight);
        applyPanelHeight();
    }
    // Called directly, because a box whose state did not change sent no toggled and so did not
    // bring the editor into line.
    setLightCode(m_lightCode->isChecked());
    setCaretLineMarked(m_lineSel->isChecked());
}

StylixOptions StylixWindow::currentOptions() const
{
    StylixOptions o;
    o.editorState = m_editorState->isChecked();
    o.lightCode = m_lightCode->isChecked();
    o.lineSel = m_lineSel->isChecked();
    o.groupUndo = m_groupUndo->isChecked();
    o.saveUndo = m_saveUndo->isChecked();
    o.cssSample = m_cssSample->text();
    o.htmSample = m_htmSample->text();
    // Through htmlPanelHeight, a hidden panel is saved with height 0.
    o.editorHeight = htmlPanelHeight();
    return o;
}

void StylixWindow::writeSettings()
{
    SettingsStore store(kTitle);
    WriteStylixOptions(store, currentOptions());
    QString why;
    // A failed sync is reported, and closeEvent still accepts the close afterwards.
    if (!store.sync(&why))
        message(why);
}

int StylixWindow::htmlPanelHeight() const
{
    return m_editorState->isChecked() ? m_panelHeight : 0;
}

void StylixWindow::setHtmlPanelShown(bool shown)
{
    // Hiding copies the current height into m_rememberedHeight and showing copies it back, so the
    // height survives a hide and show while m_panelHeight follows drags.
    if (shown) {
        m_panelHeight = m_rememberedHeight;
        m_htmlPanel->show();
        applyPanelHeight();
    } else {
        m_rememberedHeight = m_panelHeight;
        m_htmlPanel->hide();
    }
}

void StylixWindow::applyPanelHeight()
{
    // With a total of 400, a handle of 5 and a stored 145, the splitter gets {250, 145}; a stored
    // 1000 is cut to 395, which leaves the page pane at 0. Before the splitter has a height, or
    // while the panel is hidden, nothing happens and m_panelLaidOut stays as it was, so
    // eventFilter tries again on a later resize.
    const int total = m_previewSplitter->height();
    if (total <= 0 || !m_htmlPanel->isVisibleTo(m_previewSplitter))
        return;
    const int handle = m_previewSplitter->handleWidth();
    const int panel = qMin(m_panelHeight, qMax(0, total - handle));
    m_previewSplitter->setSizes({total - handle - panel, panel});
    // Once this is set, later resizes no longer reapply the stored height, and the user's drags
    // take over.
    m_panelLaidOut = true;
}

bool StylixWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The page's splitter gets its size only when the tab is first shown.
    if (watched == m_previewSplitter && event->type() == QEvent::Resize && !m_panelLaidOut)
        applyPanelHeight();
    return QMainWindow::eventFilter(watched, event);
}

void StylixWindow::setLightCode(bool on)
{
    // An attached lexer means highlighting is on, so a call that matches the current state returns
    // early.
    if (on == (m_styleEditor->lexer() != nullptr))
        return;
    m_styleEditor->setLexer(on ? m_cssLexer : nullptr);
    // The fixed-width font is set again once the lexer, which carried the same font, is removed.
    if (!on)
        m_styleEditor->setFont(editorFont());
}

void StylixWindow::setCaretLineMarked(bool on)
{
    m_styleEditor->setCaretLineVisible(on);
}

void StylixWindow::setFileName(const QString &name)
{
    m_fileName = name;
    // An empty name gives the plain title "Stylix"; otherwise the title is "Stylix :: " followed
    // by the full path.
    setWindowTitle(name.isEmpty() ? kTitle : kTitlePrefix + name);
}

void StylixWindow::setModifiedMarker(bool modified)
{
    // Returns early when nothing changes, so the tab caption and the action states are redone only
    // on a switch, not on every keystroke.
    if (m_modified == modified)
        return;
    m_modified = modified;
    // A modified text shows "*Css" on its tab.
    m_pages->setTabText(0, modified ? QLatin1Char('*') + kCssCaption : kCssCaption);
    updateActions();
}

void StylixWindow::message(const QString &text)
{
    m_prompter->message(Prompter::Icon::Error, kTitle, text);
}

bool StylixWindow::confirmSave()
{
    // An unmodified text never prompts.
    if (!m_modified)
        return true;
    const Prompter::Button answer =
        m_prompter->ask(Prompter::Icon::Question, QStringLiteral("Подтверждение"),
                        QStringLiteral("Текущий файл был изменен. Сохранить измения?"),
                        Prompter::Yes | Prompter::No | Prompter::Cancel);
    if (answer == Prompter::Cancel)
        return false;
    if (answer == Prompter::No)
        return true;
    // A save that did not happen keeps the text: the command that asked stops here.
    return m_fileName.isEmpty() ? saveCssAs() : saveCss();
}

bool StylixWindow::writeCss(const QString &path)
{
    bool encodable = true;
    // The text is encoded back with the encoding, BOM and line breaks kept from openFile or
    // newCss; encodable reports whether every character fits that encoding.
    QByteArray bytes = TextCodec::encodeFromUtf8(m_styleEditor->documentUtf8(), m_encoding, m_bom,
                                                 m_lineBreaks, &encodable);
    TextEncoding encoding = m_encoding;
    if (!encodable) {
        // A style sheet has no character references: the characters stay only in UTF-8.
        const Prompter::Button answer = m_prompter->ask(
            Prompter::Icon::Question, kTitle,
            QStringLiteral("В тексте есть символы, которых нет в кодировке Windows-1251.\n"
                           "Записать файл ") +
                quoted(path) + QStringLiteral(" в кодировке UTF-8?"),
            Prompter::Yes | Prompter::Cancel);
        // Cancel or a dismissed dialog stops the save and leaves the file on disk untouched.
        if (answer != Prompter::Yes)
            return false;
        encoding = TextEncoding::Utf8;
        bytes =
            TextCodec::encodeFromUtf8(m_styleEditor->documentUtf8(), encoding, m_bom, m_lineBreaks);
    }
    QString why;
    if (!WriteFileSafely(path, bytes, &why)) {
        message(QStringLiteral("Не удалось записать файл ") + quoted(path) + QStringLiteral(".\n") +
                why);
        return false;
    }
    // The new encoding is kept only after the write succeeded, so after a failed write the next
    // save starts from the old encoding again.
    m_encoding = encoding;
    m_styleEditor->documentSaved(m_saveUndo->isChecked());
    setModifiedMarker(false);
    return true;
}

bool StylixWindow::saveCss()
{
    if (m_fileName.isEmpty())
        return saveCssAs();
    return writeCss(m_fileName);
}

bool StylixWindow::saveCssAs()
{
    // The dialog starts in the current file's folder; for a text never saved, the folder is left
    // empty.
    const QString folder = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    QString name = m_prompter->saveFileName(QStringLiteral("Сохранение файла Css"), folder,
                                            m_fileName, kCssFilter);
    if (name.isEmpty())
        return false;
    // A name without a suffix gets ".css": "styles" becomes "styles.css", while "notes.txt" stays
    // as typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".css");
    // Saving over the current file asks nothing; any other existing file asks first, with No as
    // the default button. The check also covers a name that gained ".css" after the dialog closed.
    if (name != m_fileName && QFileInfo::exists(name)) {
        const Prompter::Button answer = m_prompter->ask(
            Prompter::Icon::Question, kTitle,
            QStringLiteral("Файл ") + quoted(name) + QStringLiteral(" уже существует.\n") +
                QStringLiteral("Заменить его?"),
            Prompter::Yes | Prompter::No | Prompter::DefaultNo);
        if (answer != Prompter::Yes)
            return false;
    }
    if (!writeCss(name))
        return false;
    // The window takes the new name only after the write worked.
    setFileName(name);
    return true;
}

void StylixWindow::newCss()
{
    if (!confirmSave())
        return;
    setFileName(QString());
    // A new text is UTF-8 without a BOM and with LF breaks, which writeCss uses on the first save.
    m_styleEditor->setDocumentText(QString());
    m_encoding = TextEncoding::Utf8;
    m_bom = false;
    m_lineBreaks = LineBreaks::Lf;
    // Cleared after the text is replaced, so the new empty text starts unmodified.
    setModifiedMarker(false);
    // The sample page is pointed at Sample.htm in the program folder; the CSS sample box keeps its
    // text.
    m_htmSample->setText(ProgramFolder() + QStringLiteral("Sample.htm"));
    updateActions();
}

void StylixWindow::openCss()
{
    if (!confirmSave())
        return;
    const QString folder = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    // Multiple selection is off, and only the first name returned is opened.
    const QStringList chosen = m_prompter->openFileNames(
        QStringLiteral("Открытие файлов Css"), folder, QString(),
        {kCssFilter.constFirst(), QStringLiteral("Все файлы (*)")}, false);
    if (!chosen.isEmpty())
        openFile(chosen.constFirst());
}

bool StylixWindow::openFile(const QString &path)
{
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(path, &bytes);
    // On a read failure the message names the reason, and the editor, file name and encoding stay
    // as they were.
    if (read.status != ReadStatus::Ok) {
        message(ReadFailureText(path, read));
        return false;
    }
    // decodeToUtf8 detects the encoding, BOM and line breaks, which are stored so that writeCss
    // writes the file back the same way.
    const DecodedUtf8 decoded = TextCodec::decodeToUtf8(bytes);
    m_styleEditor->setDocumentUtf8(decoded.utf8);
    m_encoding = decoded.encoding;
    m_bom = decoded.bom;
    m_lineBreaks = decoded.lineBreaks;
    setFileName(QFileInfo(path).absoluteFilePath());
    setModifiedMarker(false);
    // The opened file also becomes the CSS sample name on the options page.
    m_cssSample->setText(m_fileName);
    updateActions();
    // A page already loaded gets the new text at once, matched against the newly opened file's
    // address.
    if (m_preview->hasDocument())
        applyLiveCss();
    return true;
}

void StylixWindow::insertText(const QString &text)
{
    // Texts built with CR LF are turned into the editor's LF before they replace the selection;
    // the focus then returns to the editor.
    m_styleEditor->replaceSelection(editorBreaks(text));
    m_styleEditor->setFocus();
}

void StylixWindow::insertStyleBlock()
{
    // Read before the insert, which moves the caret. The block starts at the old selection start,
    // and "<style>\n" is 8 ASCII characters, so its length is the same in bytes and characters: a
    // selection at 20 puts the caret at 28, on the empty line between the tags.
    const int start = m_styleEditor->selectionStart();
    insertText(StyleTagBlock());
    const int caret = start + int(QStringLiteral("<style>\n").size());
    m_styleEditor->setSelectionRange(caret, caret);
}

void StylixWindow::wrapInStyleTag()
{
    // The whole text is read, wrapped with CR LF breaks and converted back to LF before it
    // replaces the document.
    const QString wrapped = editorBreaks(WrapInStyleTag(m_styleEditor->documentText()));
    m_styleEditor->replaceWholeTextUtf8(wrapped.toUtf8());
}

void StylixWindow::clearText()
{
    // The editor refuses a null text, even an empty one.
    static const char nothing[] = "";
    m_styleEditor->replaceWholeTextUtf8(QByteArrayView(nothing, 0));
}

void StylixWindow::insertColor()
{
    // The dialog starts at white. A cancelled dialog gives an invalid colour and inserts nothing,
    // while choosing orange inserts "#FF8000".
    const QColor color = ChooseColor(*m_prompter, this, Qt::white);
    if (color.isValid())
        insertText(QLatin1Char('#') + ColorToHex(color));
}

void StylixWindow::undo()
{
    // A negative target means there is nothing to undo; the grouping flag comes from the
    // "Групповая отмена" box.
    const int target = UndoCommandTarget(m_styleEditor->history(), m_groupUndo->isChecked());
    if (target >= 0)
        m_styleEditor->undoTo(target);
    updateActions();
}

void StylixWindow::redo()
{
    // Mirrors undo: a negative target skips the step, and the actions are refreshed either way.
    const int target = RedoCommandTarget(m_styleEditor->history(), m_groupUndo->isChecked());
    if (target >= 0)
        m_styleEditor->redoTo(target);
    updateActions();
}

void StylixWindow::updateActions()
{
    CommandRegistry &c = *m_commands;
    QAction *undo = c.action(QStringLiteral("UndoAction"));
    undo->setText(UndoCaption(false, m_styleEditor->undoKind()));
    undo->setEnabled(m_styleEditor->isUndoAvailable());
    QAction *redo = c.action(QStringLiteral("RedoAction"));
    redo->setText(UndoCaption(true, m_styleEditor->redoKind()));
    redo->setEnabled(m_styleEditor->isRedoAvailable());
    // Copy, cut and both shifts need a selection in the CSS editor, paste in either editor needs
    // text on the clipboard, and save needs a modified text.
    const bool selection = m_styleEditor->hasSelectedText();
    for (const char *id : {"CopyAction", "CutAction", "ShiftLeftAction", "ShiftRightAction"})
        command(id)->setEnabled(selection);
    const bool text = clipboardHasText();
    command("PasteAction")->setEnabled(text);
    command("EditorPasteAction")->setEnabled(text);
    const bool htmlSelection = m_htmlEditor->hasSelectedText();
    command("EditorCopyAction")->setEnabled(htmlSelection);
    command("EditorCutAction")->setEnabled(htmlSelection);
    command("SaveAction")->setEnabled(m_modified);
}

void StylixWindow::showPreview()
{
    // An empty sample name does nothing, not even a navigation.
    const QString page = m_htmSample->text().trimmed();
    if (page.isEmpty())
        return;
    // The view navigates before the file is read, so the page still shows even if loading it into
    // the HTML editor fails below.
    m_preview->navigate(page);
    // Made absolute so that the comparison with m_htmlFile does not depend on how the name was
    // typed.
    const QString path = QFileInfo(page).absoluteFilePath();
    // Edits of this page not yet saved stay; the view shows the file as saved.
    if (path == m_htmlFile && m_htmlEditor->isModified())
        return;
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(path, &bytes);
    if (read.status != ReadStatus::Ok) {
        message(ReadFailureText(path, read));
        return;
    }
    // Stored so that saveHtml writes the page back in the same encoding, BOM and line breaks.
    const DecodedUtf8 decoded = TextCodec::decodeToUtf8(bytes);
    m_htmlEditor->setDocumentUtf8(decoded.utf8);
    m_htmlEncoding = decoded.encoding;
    m_htmlBom = decoded.bom;
    m_htmlLineBreaks = decoded.lineBreaks;
    m_htmlFile = path;
}

void StylixWindow::saveHtml()
{
    const QString page = m_htmSample->text().trimmed();
    if (page.isEmpty())
        return;
    const QString path = QFileInfo(page).absoluteFilePath();
    bool encodable = true;
    // Encoded in the form the page was read in; unlike writeCss, nothing is asked when characters
    // do not fit.
    QByteArray bytes = TextCodec::encodeFromUtf8(m_htmlEditor->documentUtf8(), m_htmlEncoding,
                                                 m_htmlBom, m_htmlLineBreaks, &encodable);
    // A page holds what its code page lacks as character references.
    if (!encodable)
        bytes = TextCodec::encodeFromUtf8(
            TextCodec::withCp1251References(m_htmlEditor->documentText()).toUtf8(), m_htmlEncoding,
            m_htmlBom, m_htmlLineBreaks);
    QString why;
    if (!WriteFileSafely(path, bytes, &why)) {
        message(QStringLiteral("Не удалось записать файл ") + quoted(path) + QStringLiteral(".\n") +
                why);
        return;
    }
    // Marked saved, so the next showPreview rereads the file from disk instead of keeping the
    // editor's text.
    m_htmlFile = path;
    m_htmlEditor->documentSaved(true);
    // A page already loaded is refreshed; otherwise the saved file is opened in the view.
    if (m_preview->hasDocument())
        m_preview->refresh();
    else
        m_preview->navigate(path);
}

void StylixWindow::applyLiveCss()
{
    // Stopped so that a pending timeout does not send the same text again right after a direct
    // call.
    m_liveTimer.stop();
    // A text never saved has no address to match a link against, so nothing is sent.
    if (m_fileName.isEmpty())
        return;
    // The address is percent-encoded, and the script decodes it and each link's href before
    // comparing them.
    const QString sheet = QUrl::fromLocalFile(m_fileName).toString(QUrl::FullyEncoded);
    m_preview->runJavaScript(LiveCssScript(sheet, m_styleEditor->documentText()));
}

void StylixWindow::showHelp()
{
    const QString folder = ProgramFolder();
    // xdg-open gets the file: URL with its topic fragment; a failure to start it is reported with
    // its reason.
    if (QFileInfo::exists(folder + QLatin1String(kStylixHelpIndex))) {
        QString why;
        if (!m_runner->startDetached(QStringLiteral("xdg-open"), {StylixHelpAddress(folder)},
                                     QString(), &why))
            message(QStringLiteral("Не удалось открыть справку.\n") + why);
        return;
    }
    // Without a help index in the program folder, only a notice is shown.
    m_prompter->message(Prompter::Icon::Information, kTitle,
                        QStringLiteral("Внимание!\n\n"
                                       "Программа Stylix входит в состав утилит программы "
                                       "Scrivlet\nи описание программы входит также в состав "
                                       "пакета."));
}

void StylixWindow::closeEvent(QCloseEvent *event)
{
    // Cancel, or a save that did not happen, keeps the window open and skips writing the settings.
    if (!confirmSave()) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
}

} // namespace scrivlet
