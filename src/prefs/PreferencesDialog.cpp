/*
 * A tabbed settings dialog that loads the current settings and desktop registrations into its
 * widgets, lets the user edit them, and writes them back only when the dialog is accepted. open()
 * calls fill(), runs the dialog through the prompter and calls apply() on acceptance; apply() also
 * reuses the desktop places that fill() looked up, so fill() must run first. The four integer
 * fields keep their last parsed value in pending members, which the event filter and okClicked
 * update, so apply() stores only numbers that parsed. Shortcut changes are made to the local
 * m_commands list and reach the command registry only in apply(). Each integration box is compared
 * with the state recorded at fill(), and only boxes that changed add or remove desktop files.
 */
#include "PreferencesDialog.h"

#include "platform/CommandRegistry.h"
#include "platform/Prompter.h"
#include "platform/SettingsModel.h"
#include "platform/SettingsStore.h"
#include "platform/ShortcutCode.h"
#include "prefs/DesktopIntegration.h"
#include "prefs/PrefsRules.h"
#include "shell/AppSettings.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace scrivlet {

namespace {

// This key is read and written through the settings store directly, not through the settings model
// that holds the other options.
const QString OneCopyKey = QStringLiteral("Allow1copy");

// Every cell of the key column is built with this text, and applyKey compares these texts to find
// a key that is already used, so any key shown must go through here.
QString keyText(const QKeySequence &key)
{
    return key.toString(QKeySequence::NativeText);
}

// Only keys the settings file can keep: anything else would be lost at the next start.
QKeySequence storableKey(QKeyCombination combination)
{
    // A combination that ShortcutCodeFromKey maps to 0 counts as unstorable and becomes an empty
    // sequence, which means no key.
    if (combination.key() == Qt::Key_unknown || ShortcutCodeFromKey(combination) == 0)
        return {};
    return QKeySequence(combination);
}

// Tries the native text form first, then the portable one. Only the first combination is kept, so
// "Ctrl+S, Ctrl+D" gives Ctrl+S. Text that fails both forms, or a key that cannot be stored, gives
// an empty sequence.
QKeySequence keyFromText(const QString &text)
{
    QKeySequence key = QKeySequence::fromString(text.trimmed(), QKeySequence::NativeText);
    if (key.isEmpty())
        key = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    return key.isEmpty() ? QKeySequence() : storableKey(key[0]);
}

using Reg = DesktopIntegration::Registration;

} // namespace

// fill() and apply() walk this table. The ViewSource and Programs boxes are not in it, so their
// m_shown entries stay false and nothing on the desktop ever changes for them.
const std::pair<PreferencesDialog::Box, Reg> PreferencesDialog::BoxRegistrations[6] = {
    {ContextMenu, Reg::ApplicationEntry},
    {EditWith, Reg::OpenWith},
    {DefaultEditor, Reg::DefaultEditor},
    {StartMenu, Reg::StartMenu},
    {Desktop, Reg::Desktop},
    {SendTo, Reg::SendTo},
};

// The running program's path is captured once and passed to every DesktopIntegration, so desktop
// entries launch this same file.
PreferencesDialog::PreferencesDialog(Workbench &bench, std::function<void()> pageSizeChanged,
                                     QWidget *parent)
    : QDialog(parent), m_bench(bench), m_pageSizeChanged(std::move(pageSizeChanged)),
      m_programFile(QCoreApplication::applicationFilePath())
{
    setObjectName(QStringLiteral("TOptForm"));
    setWindowTitle(QStringLiteral("Настройки"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("OptPageControl"));
    m_pages->addTab(buildGeneralPage(), QStringLiteral("Общие"));
    m_pages->addTab(buildTitlePage(), QStringLiteral("Заголовок"));
    m_pages->addTab(buildShortcutPage(), QStringLiteral("Горячие клавиши"));
    m_pages->addTab(buildBrowserPage(), QStringLiteral("Броузера"));
    m_pages->addTab(buildIntegrationPage(), QStringLiteral("Интеграция"));
    // The tab index is compared with the Shortcuts constant, so the order of the addTab calls
    // above has to match the page numbering. Changing to the shortcut tab loads the selected row's
    // key into the key editor.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == Shortcuts)
            showRowKey();
    });

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // OK goes through okClicked rather than straight to accept(), so the field that has the focus
    // is parsed first.
    connect(ok, &QPushButton::clicked, this, &PreferencesDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    // SetFixedSize fixes the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *PreferencesDialog::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *scroll = new QGroupBox(QStringLiteral("Прокрутка"), page);
    auto *sl = new QGridLayout(scroll);
    // Each integer field is given this dialog as its event filter, and eventFilter() parses the
    // field when it loses the focus.
    const auto intEdit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->installEventFilter(this);
        return e;
    };
    m_width = intEdit("ScrollBoxWidthEdit");
    m_height = intEdit("ScrollBoxHeightEdit");
    m_delay = intEdit("ARDelayEdit");
    m_maxKb = intEdit("PreviewMaxKBEdit");
    auto *wl = new QLabel(QStringLiteral("Ширина:"), scroll);
    wl->setBuddy(m_width);
    auto *hl = new QLabel(QStringLiteral("Высота:"), scroll);
    hl->setBuddy(m_height);
    sl->addWidget(wl, 0, 0);
    sl->addWidget(m_width, 0, 1);
    sl->addWidget(hl, 1, 0);
    sl->addWidget(m_height, 1, 1);
    const struct
    {
        const char *name;
        const char *caption;
        int w, h;
    } sizes[] = {{"ScrollBox640x480Button", "&640x480", 640, 480},
                 {"ScrollBox800x600Button", "&800x600", 800, 600},
                 {"ScrollBox1024x768Button", "&1024x768", 1024, 768}};
    int column = 2;
    for (const auto &s : sizes) {
        auto *b = new QPushButton(QString::fromUtf8(s.caption), scroll);
        b->setObjectName(QLatin1String(s.name));
        b->setAutoDefault(false);
        const int w = s.w, h = s.h;
        // Sets the pending values as well as the text, so the preset counts even if no focus-out
        // check of the field follows.
        connect(b, &QPushButton::clicked, this, [this, w, h] { // ScrollBoxSizeButtonClick
            m_pendingWidth = w;
            m_pendingHeight = h;
            m_width->setText(QString::number(w));
            m_height->setText(QString::number(h));
        });
        // The three preset buttons go into columns 2, 3 and 4, and each spans both rows beside the
        // width and height fields.
        sl->addWidget(b, 0, column++, 2, 1);
    }
    layout->addWidget(scroll);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Задержка авто обновления:"), m_delay);
    // Pages above it are not laid out by themselves: the pane offers to show them.
    m_maxKb->setToolTip(QStringLiteral("0 — без предела"));
    form->addRow(QStringLiteral("Предел автоматического просмотра, КБ:"), m_maxKb);
    m_extension = new QLineEdit(page);
    m_extension->setObjectName(QStringLiteral("HTMLDefaultExtEdit"));
    form->addRow(QStringLiteral("Расширение HTML по умолчанию:"), m_extension);
    layout->addLayout(form);

    auto *parser = new QGroupBox(QStringLiteral(" Подсветка как"), page);
    parser->setObjectName(QStringLiteral("DefParserRadioGroup"));
    auto *pl = new QHBoxLayout(parser);
    m_parserWeb = new QRadioButton(QStringLiteral("Web документа"), parser);
    m_parserText = new QRadioButton(QStringLiteral("Текста"), parser);
    pl->addWidget(m_parserWeb);
    pl->addWidget(m_parserText);
    layout->addWidget(parser);

    // Each box is added to the page layout as it is made, so the check boxes stack in the order of
    // the calls below.
    const auto box = [page, layout](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, page);
        c->setObjectName(QLatin1String(name));
        layout->addWidget(c);
        return c;
    };
    m_delBak = box("DelBakFilesCheckBox", QStringLiteral("Удалять bak файлы"));
    m_showLogo = box("ShowLogoCheckBox", QStringLiteral("Показывать заставку"));
    m_simpleImg =
        box("SimpleImgToBrCheckBox", QStringLiteral("\"Картинка в броузере\" без свойств"));
    m_doNotNav = box("DoNotBrNavCheckBox", QStringLiteral("Не отображать броузер при загрузке"));
    m_oneCopy = box("Allow1copyCheckBox", QStringLiteral("Одна копия Scrivlet"));
    layout->addStretch();
    return page;
}

QWidget *PreferencesDialog::buildTitlePage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    const auto check = [](QWidget *parent, const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto radio = [](QWidget *parent, const QString &name, const QString &caption) {
        auto *r = new QRadioButton(caption, parent);
        r->setObjectName(name);
        return r;
    };

    auto *pn = new QGroupBox(QStringLiteral("Имя программы"), page);
    auto *pnl = new QVBoxLayout(pn);
    m_pnVisible = check(pn, "TPNVisibleCheckBox", QStringLiteral("Вкл"));
    m_pnVersion = check(pn, "TPNVersionCheckBox", QStringLiteral("Версия"));
    m_pnFirst = radio(pn, QStringLiteral("TPNFirstRadioButton"), QStringLiteral("В начале"));
    m_pnLast = radio(pn, QStringLiteral("TPNLastRadioButton"), QStringLiteral("В конце"));
    for (QWidget *w : {static_cast<QWidget *>(m_pnVisible), static_cast<QWidget *>(m_pnVersion),
                       static_cast<QWidget *>(m_pnFirst), static_cast<QWidget *>(m_pnLast)})
        pnl->addWidget(w);
    pnl->addStretch();

    // Builds one group of a visibility box and one radio button per type. A button's id is its
    // index in `types`, and that index is the value stored as BFType or EFType. For example,
    // "Name" in the editor group gets id 2 and the name "TEFTypeRadio2". The `visible` and `group`
    // references set the caller's members.
    const auto filePart = [&](const QString &title, const char *visibleName, const char *prefix,
                              const QStringList &types, QCheckBox *&visible, QButtonGroup *&group) {
        auto *g = new QGroupBox(title, page);
        auto *gl = new QVBoxLayout(g);
        visible = check(g, visibleName, QStringLiteral("Вкл"));
        gl->addWidget(visible);
        group = new QButtonGroup(g);
        for (int i = 0; i < types.size(); ++i) {
            auto *r = radio(g, QLatin1String(prefix) + QString::number(i), types[i]);
            group->addButton(r, i);
            gl->addWidget(r);
        }
        gl->addStretch();
        return g;
    };
    auto *bf =
        filePart(QStringLiteral("Файл в броузере"), "TBFVisibleCheckBox", "TBFTypeRadio",
                 {QStringLiteral("Title"), QStringLiteral("Location"), QStringLiteral("Full path"),
                  QStringLiteral("Relative"), QStringLiteral("Name")},
                 m_bfVisible, m_bfType);
    auto *ef =
        filePart(QStringLiteral("Файл в редакторе"), "TEFVisibleCheckBox", "TEFTypeRadio",
                 {QStringLiteral("Full path"), QStringLiteral("Relative"), QStringLiteral("Name")},
                 m_efVisible, m_efType);

    m_firstFile = new QGroupBox(QStringLiteral("Первый файл"), page);
    auto *ffl = new QVBoxLayout(m_firstFile);
    m_ffBrowser =
        radio(m_firstFile, QStringLiteral("TFFBrowserRadioButton"), QStringLiteral("Броузер"));
    m_ffEditor =
        radio(m_firstFile, QStringLiteral("TFFEditorRadioButton"), QStringLiteral("Редактор"));
    ffl->addWidget(m_ffBrowser);
    ffl->addWidget(m_ffEditor);
    ffl->addStretch();

    layout->addWidget(pn, 0, 0);
    layout->addWidget(m_firstFile, 1, 0);
    layout->addWidget(bf, 0, 1, 2, 1);
    layout->addWidget(ef, 0, 2, 2, 1);
    // Any change to a visibility box runs the enabling rules again, and these rules can also force
    // the program-name box on.
    for (QCheckBox *c : {m_pnVisible, m_bfVisible, m_efVisible})
        connect(c, &QCheckBox::toggled, this, &PreferencesDialog::updateTitleEnabling);
    return page;
}

QWidget *PreferencesDialog::buildShortcutPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Starts with no rows; fillShortcutList sets the rows. Edit triggers are off, so a key cell
    // changes only through applyKey.
    m_grid = new QTableWidget(0, 2, page);
    m_grid->setObjectName(QStringLiteral("SStringGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Команды"), QStringLiteral("Ключи")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setMinimumSize(460, 280);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { showRowKey(); });
    layout->addWidget(m_grid);

    auto *row = new QHBoxLayout;
    m_keyLabel = new QLabel(QStringLiteral("Ключ:"), page);
    m_hotKey = new QKeySequenceEdit(page);
    m_hotKey->setObjectName(QStringLiteral("SHotKey"));
    // One key combination, as a menu command holds.
    connect(m_hotKey, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence &key) {
        // Keeps only the first chord when a second one is typed. Setting the shortened sequence
        // emits the signal again with a single key, so this branch runs only once per extra chord.
        if (key.count() > 1)
            m_hotKey->setKeySequence(QKeySequence(key[0]));
    });
    m_hotKeyText = new QLineEdit(page);
    m_hotKeyText->setObjectName(QStringLiteral("SHotKeyEdit"));
    m_auto = new QCheckBox(QStringLiteral("Авто"), page);
    m_auto->setObjectName(QStringLiteral("SAutoCheckBox"));
    auto *applyButton = new QPushButton(QStringLiteral("Применить"), page);
    applyButton->setObjectName(QStringLiteral("SApplyButton"));
    applyButton->setAutoDefault(false);
    connect(applyButton, &QPushButton::clicked, this, &PreferencesDialog::applyKey);
    connect(m_auto, &QCheckBox::toggled, this, &PreferencesDialog::setAuto);
    row->addWidget(m_keyLabel);
    row->addWidget(m_hotKey, 1);
    row->addWidget(m_hotKeyText, 1);
    row->addWidget(m_auto);
    row->addWidget(applyButton);
    layout->addLayout(row);
    // The page starts in capture mode, with the key editor shown and the text field hidden.
    m_auto->setChecked(true);
    setAuto(true);
    return page;
}

QWidget *PreferencesDialog::buildBrowserPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    m_autoSearch = new QPushButton(QStringLiteral("АвтоПоиск"), page);
    m_autoSearch->setObjectName(QStringLiteral("BAutoSearchButton"));
    m_autoSearch->setAutoDefault(false);
    connect(m_autoSearch, &QPushButton::clicked, this, &PreferencesDialog::autoSearch);
    layout->addWidget(m_autoSearch, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Броузер"), page), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Путь к броузеру"), page), 1, 2);
    // There are four browser rows. Grid rows 0 and 1 hold the search button and the headings, so
    // browser i sits in row i+2, and row 6 takes up the spare height. The "&1" to "&4" labels give
    // mnemonics that move the focus to the name fields.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto *label = new QLabel(QStringLiteral("&") + n, page);
        m_names[i] = new QLineEdit(page);
        m_names[i]->setObjectName(QStringLiteral("B%1BrNameEdit").arg(n));
        m_paths[i] = new QLineEdit(page);
        m_paths[i]->setObjectName(QStringLiteral("B%1PathToBrEdit").arg(n));
        m_paths[i]->setMinimumWidth(260);
        label->setBuddy(m_names[i]);
        auto *open = new QPushButton(QStringLiteral("..."), page);
        open->setObjectName(QStringLiteral("B%1OpenButton").arg(n));
        open->setAutoDefault(false);
        open->setFixedWidth(32);
        connect(open, &QPushButton::clicked, this, [this, i] { chooseBrowser(i); });
        // Any change to a name decides again whether an empty slot is left for the auto search.
        connect(m_names[i], &QLineEdit::textChanged, this, &PreferencesDialog::updateAutoSearch);
        layout->addWidget(label, i + 2, 0);
        layout->addWidget(m_names[i], i + 2, 1);
        layout->addWidget(m_paths[i], i + 2, 2);
        layout->addWidget(open, i + 2, 3);
    }
    layout->setRowStretch(6, 1);
    return page;
}

QWidget *PreferencesDialog::buildIntegrationPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Stores each box in m_boxes under its Box value, so fill() and apply() can reach it through
    // the BoxRegistrations table.
    const auto box = [this](QWidget *parent, Box b, const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, parent);
        c->setObjectName(QLatin1String(name));
        m_boxes[b] = c;
        return c;
    };
    auto *ie = new QGroupBox(QStringLiteral("Внедрение в  Internet Explorer (IE) 5+"), page);
    auto *iel = new QVBoxLayout(ie);
    iel->addWidget(
        box(ie, EditWith, "EditWithCheckBox", QStringLiteral("Добавить \"Edit with...\"")));
    auto *viewSource =
        box(ie, ViewSource, "ViewSourceCheckBox", QStringLiteral("Использовать в View Source"));
    iel->addWidget(viewSource);
    auto *hint = new QLabel(QStringLiteral("Броузеры этой системы не берут внешний редактор "
                                           "для просмотра кода страницы."),
                            ie);
    hint->setObjectName(QStringLiteral("ViewSourceHint"));
    hint->setWordWrap(true);
    hint->setEnabled(false);
    iel->addWidget(hint);
    viewSource->setToolTip(hint->text());
    // The box is disabled, and the hint, also used as its tooltip, says why. It has no
    // registration, so it is never applied.
    viewSource->setEnabled(false);
    layout->addWidget(ie);
    layout->addWidget(box(page, ContextMenu, "ContextMenuCheckBox",
                          QStringLiteral("Добавить в контекстное меню для HTML файлов")));
    layout->addWidget(box(page, DefaultEditor, "DefaultEditorCheckBox",
                          QStringLiteral("Делать Scrivlet редактором html по умолчанию")));
    auto *programs = box(page, Programs, "ProgramsCheckBox", QStringLiteral("Добавить  Программы"));
    // Shown but disabled. It has no entry in BoxRegistrations either, so it never changes
    // anything.
    programs->setEnabled(false);
    layout->addWidget(programs);
    layout->addWidget(
        box(page, Desktop, "DesktopCheckBox", QStringLiteral("Ярлык на Рабочий стол")));
    layout->addWidget(
        box(page, StartMenu, "StartMenuCheckBox", QStringLiteral("Добавить в Старт-меню")));
    layout->addWidget(
        box(page, SendTo, "SendToCheckBox", QStringLiteral("Добавить в меню Послать")));
    layout->addStretch();
    return page;
}

void PreferencesDialog::open(int page)
{
    // A negative page keeps whichever tab was current last time.
    if (page >= 0)
        m_pages->setCurrentIndex(page);
    // fill() runs at every opening, so the dialog shows settings that changed elsewhere since the
    // last time. When the dialog is rejected, apply() is skipped, and the edits are overwritten at
    // the next opening.
    fill();
    if (m_bench.prompter().execDialog(*this) == QDialog::Accepted)
        apply();
}

void PreferencesDialog::fill() // FormShow
{
    const SettingsModel &s = m_bench.settings();
    m_pendingWidth = s.value(setting::ScrollBoxWidth);
    m_pendingHeight = s.value(setting::ScrollBoxHeight);
    m_pendingDelay = s.value(setting::ARDelay);
    m_width->setText(QString::number(m_pendingWidth));
    m_height->setText(QString::number(m_pendingHeight));
    m_delay->setText(QString::number(m_pendingDelay));
    m_pendingMaxKb = s.value(setting::PreviewMaxKB);
    m_maxKb->setText(QString::number(m_pendingMaxKb));
    m_extension->setText(s.value(setting::HTMLDefaultExt));
    (s.value(setting::DefParser) == 2 ? m_parserText : m_parserWeb)->setChecked(true);
    m_delBak->setChecked(s.value(setting::DelBakFiles));
    m_showLogo->setChecked(s.value(setting::ShowLogo));
    m_simpleImg->setChecked(s.value(setting::SimpleImgToBr));
    m_doNotNav->setChecked(s.value(setting::DoNotBrNav));
    // Starts at true and is handed to readBool; the box shows whatever value comes back.
    bool oneCopy = true;
    m_bench.store().readBool(OneCopyKey, oneCopy);
    m_oneCopy->setChecked(oneCopy);

    m_pnVisible->setChecked(s.value(setting::PNVisible));
    m_pnVersion->setChecked(s.value(setting::PNIncludeVersion));
    (s.value(setting::PNFirst) ? m_pnFirst : m_pnLast)->setChecked(true);
    m_bfVisible->setChecked(s.value(setting::BFVisible));
    // button() returns null for an id that no button has, so a stored type out of range leaves the
    // group unchanged.
    if (QAbstractButton *b = m_bfType->button(s.value(setting::BFType)))
        b->setChecked(true);
    m_efVisible->setChecked(s.value(setting::EFVisible));
    if (QAbstractButton *b = m_efType->button(s.value(setting::EFType)))
        b->setChecked(true);
    (s.value(setting::FFBrowser) ? m_ffBrowser : m_ffEditor)->setChecked(true);
    // Runs after all three visibility boxes are set, because the rules depend on all of them
    // together.
    updateTitleEnabling();

    fillShortcutList();

    for (int i = 0; i < 4; ++i) {
        m_names[i]->setText(s.value(*setting::BrowserNames[i]));
        m_paths[i]->setText(s.value(*setting::BrowserPaths[i]));
    }
    updateAutoSearch();

    // Finding the desktop folder runs a program: once a show, for OK too.
    m_places = DesktopPlaces::current();
    DesktopIntegration desktop(m_places, m_programFile, m_bench.store());
    // m_shown records the desktop state at show time. apply() compares each box with it, so a box
    // the user did not touch causes no file to be written.
    m_shown.fill(false);
    for (const auto &[b, r] : BoxRegistrations)
        m_shown[b] = desktop.isRegistered(r);
    for (int b = 0; b < BoxCount; ++b)
        m_boxes[b]->setChecked(m_shown[b]);
}

void PreferencesDialog::okClicked() // OkButtonClick, step 1 and 10
{
    // A field that still has the focus, as when Enter presses the default OK button, has had no
    // focus-out check, so it is parsed here. A bad number keeps the dialog open.
    auto *edit = qobject_cast<QLineEdit *>(focusWidget());
    if (edit && pendingOf(edit) && !leaveIntegerField(edit))
        return;
    accept();
}

// Writes each page in turn, and each refresh follows its own settings. The page-size callback runs
// after the scroll and preview values, updateTitle after the title options, applyShortcuts after
// all keys are assigned, and updateActions after the browser names. The desktop files are handled
// last.
void PreferencesDialog::apply()
{
    SettingsModel &s = m_bench.settings();
    s.set(setting::ScrollBoxWidth, m_pendingWidth);
    s.set(setting::ScrollBoxHeight, m_pendingHeight);
    s.set(setting::ARDelay, m_pendingDelay);
    s.set(setting::PreviewMaxKB, m_pendingMaxKb);
    s.set(setting::HTMLDefaultExt, m_extension->text());
    // Stores 2 for text and 1 for web, which is the encoding fill() reads.
    s.set(setting::DefParser, m_parserText->isChecked() ? 2 : 1);
    s.set(setting::DelBakFiles, m_delBak->isChecked());
    s.set(setting::ShowLogo, m_showLogo->isChecked());
    s.set(setting::SimpleImgToBr, m_simpleImg->isChecked());
    s.set(setting::DoNotBrNav, m_doNotNav->isChecked());
    // Read by the next start before any window exists, so it cannot wait for the exit.
    m_bench.store().writeBool(OneCopyKey, m_oneCopy->isChecked());
    m_bench.store().sync();
    if (m_pageSizeChanged)
        m_pageSizeChanged();

    s.set(setting::PNVisible, m_pnVisible->isChecked());
    s.set(setting::BFVisible, m_bfVisible->isChecked());
    s.set(setting::EFVisible, m_efVisible->isChecked());
    // checkedId() is -1 when no button in the group is checked; std::max stores 0 in that case.
    s.set(setting::BFType, std::max(0, m_bfType->checkedId()));
    s.set(setting::EFType, std::max(0, m_efType->checkedId()));
    s.set(setting::PNIncludeVersion, m_pnVersion->isChecked());
    s.set(setting::PNFirst, m_pnFirst->isChecked());
    s.set(setting::FFBrowser, m_ffBrowser->isChecked());
    m_bench.updateTitle();

    CommandRegistry &registry = m_bench.commands();
    // Every listed command gets its key assigned again, changed or not, and the shortcuts are then
    // applied in one call.
    for (const Command &c : std::as_const(m_commands))
        registry.setAssignedShortcut(c.id, c.key);
    registry.applyShortcuts();

    for (int i = 0; i < 4; ++i) {
        s.set(*setting::BrowserNames[i], m_names[i]->text());
        s.set(*setting::BrowserPaths[i], m_paths[i]->text());
    }
    m_bench.updateActions();

    DesktopIntegration desktop(m_places, m_programFile, m_bench.store());
    QStringList errors;
    for (const auto &[b, r] : BoxRegistrations) {
        const bool on = m_boxes[b]->isChecked();
        if (on == m_shown[b])
            continue;
        QString error;
        // Adds or removes each changed registration. A failure does not stop the others; every
        // error is collected and all of them are reported in one message, one per line.
        if (!(on ? desktop.add(r, &error) : desktop.remove(r, &error)))
            errors << error;
    }
    if (!errors.isEmpty()) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Интеграция с рабочим столом не удалась:\n") +
                                       errors.join(QLatin1Char('\n')));
    }
}

// Maps one of the four integer fields to its pending value. Any other line edit, such as the
// extension or browser fields, gives null, and eventFilter() and okClicked() use that null to skip
// them.
int *PreferencesDialog::pendingOf(QLineEdit *edit)
{
    if (edit == m_width)
        return &m_pendingWidth;
    if (edit == m_height)
        return &m_pendingHeight;
    if (edit == m_delay)
        return &m_pendingDelay;
    if (edit == m_maxKb)
        return &m_pendingMaxKb;
    return nullptr;
}

// On success, stores the parsed number and lets the focus move. On failure, m_checking is set
// while the message box shows and the focus returns, so the focus-outs these cause are not checked
// again. The faulty character is then selected; when badIndex is at the end of the text (for
// example 3 in a three-character text), nothing is selected and the caret is placed at the end.
bool PreferencesDialog::leaveIntegerField(QLineEdit *edit)
{
    const IntegerField field = ParseIntegerField(edit->text());
    if (field.value) {
        *pendingOf(edit) = *field.value;
        return true;
    }
    m_checking = true;
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                               QStringLiteral("Ошибка ввода целого числа."));
    edit->setFocus(Qt::OtherFocusReason);
    edit->setSelection(field.badIndex, field.badIndex < edit->text().size() ? 1 : 0);
    m_checking = false;
    return false;
}

bool PreferencesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Focus changes while the dialog is hidden are not checked.
    if (event->type() == QEvent::FocusOut && !m_checking && isVisible()) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only when the user moves on inside the dialog; a message box or another window
        // taking the focus is no leaving. A press of "Отмена" leaves nothing to check.
        if (edit && pendingOf(edit) && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            // The widget that takes the focus. When it is the Cancel button, no check is made, so
            // Cancel can close the dialog past a bad number.
            auto *next = QApplication::focusWidget();
            // When the field took the focus back with its faulty character selected, its own
            // focus-out handling would drop that selection: the event ends here.
            if ((!next || next->objectName() != QStringLiteral("CancelButton")) &&
                !leaveIntegerField(edit))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PreferencesDialog::updateTitleEnabling()
{
    // TitleRules works out the enabled states from the three visibility boxes.
    const TitleEnabling t =
        TitleRules(m_pnVisible->isChecked(), m_bfVisible->isChecked(), m_efVisible->isChecked());
    // When the rules require the program name, its box is checked with signals blocked, so its
    // toggled connection does not run this method again from inside itself.
    if (t.programNameOn && !m_pnVisible->isChecked()) {
        const QSignalBlocker block(m_pnVisible);
        m_pnVisible->setChecked(true);
    }
    m_pnVisible->setEnabled(t.programNameEnabled);
    m_pnVersion->setEnabled(t.versionEnabled);
    m_pnFirst->setEnabled(t.placeEnabled);
    m_pnLast->setEnabled(t.placeEnabled);
    for (QAbstractButton *b : m_bfType->buttons())
        b->setEnabled(t.browserTypesEnabled);
    for (QAbstractButton *b : m_efType->buttons())
        b->setEnabled(t.editorTypesEnabled);
    m_firstFile->setEnabled(t.firstFileEnabled);
}

void PreferencesDialog::fillShortcutList()
{
    // The outside browsers' items carry their present names first.
    m_bench.updateActions();
    // Builds the list in menu order. It skips actions with no object name, ids already seen (one
    // command in several menus) and commands the registry marks as not reassignable.
    CommandRegistry &registry = m_bench.commands();
    m_commands.clear();
    QSet<QString> seen;
    for (QAction *a : registry.menuOrder()) {
        const QString id = a->objectName();
        if (id.isEmpty() || seen.contains(id) || !registry.isReassignable(id))
            continue;
        seen.insert(id);
        m_commands.append({id, CaptionWithoutMark(a->text()), registry.assignedShortcut(id)});
    }
    // A stable, case-sensitive sort by caption, so commands with equal captions keep their menu
    // order.
    std::stable_sort(m_commands.begin(), m_commands.end(), [](const Command &a, const Command &b) {
        return QString::compare(a.caption, b.caption, Qt::CaseSensitive) < 0;
    });
    // The selected row is kept across refills and clamped to the new length. For example, row 40
    // with 30 commands becomes 29, and no selection (-1) becomes row 0.
    const int current = std::max(0, m_grid->currentRow());
    m_grid->setRowCount(int(m_commands.size()));
    for (int i = 0; i < m_commands.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(m_commands[i].caption));
        m_grid->setItem(i, 1, new QTableWidgetItem(keyText(m_commands[i].key)));
    }
    if (!m_commands.isEmpty())
        m_grid->setCurrentCell(std::min(current, int(m_commands.size()) - 1), 0);
}

void PreferencesDialog::showRowKey() // SStringGridSelectCell
{
    // Nothing to show when no row is selected.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_commands.size())
        return;
    // Only the editor that is visible gets the key; setAuto copies it to the other editor when the
    // mode changes.
    if (m_auto->isChecked())
        m_hotKey->setKeySequence(m_commands[row].key);
    else
        m_hotKeyText->setText(keyText(m_commands[row].key));
}

void PreferencesDialog::setAuto(bool on) // SAutoCheckBoxClick
{
    // Switching modes carries the key across to the other editor. Text that does not parse becomes
    // an empty sequence. The label's buddy follows the editor that is visible.
    if (on)
        m_hotKey->setKeySequence(keyFromText(m_hotKeyText->text()));
    else
        m_hotKeyText->setText(keyText(m_hotKey->keySequence()));
    m_hotKey->setVisible(on);
    m_hotKey->setEnabled(on);
    m_hotKeyText->setVisible(!on);
    m_hotKeyText->setEnabled(!on);
    m_keyLabel->setBuddy(on ? static_cast<QWidget *>(m_hotKey) : m_hotKeyText);
}

void PreferencesDialog::applyKey() // SApplyButtonClick
{
    // Takes the key from whichever editor is active. An empty key clears the row's assignment.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_commands.size())
        return;
    QKeySequence key;
    if (m_auto->isChecked()) {
        const QKeySequence captured = m_hotKey->keySequence();
        if (!captured.isEmpty())
            key = storableKey(captured[0]);
    } else {
        key = keyFromText(m_hotKeyText->text());
    }
    const QString text = keyText(key);
    if (!key.isEmpty()) {
        for (int i = 0; i < m_commands.size(); ++i) {
            // Looks for the key's text in the key column, ignoring case, and only the first match
            // counts. A match on the row itself needs no question. A match on another row asks the
            // user, and answering No leaves both rows unchanged.
            if (m_grid->item(i, 1)->text().compare(text, Qt::CaseInsensitive) != 0)
                continue;
            if (i == row)
                break;
            const QString question = QStringLiteral("Ключ \"") + text +
                                     QStringLiteral("\" уже существует.\n") +
                                     QStringLiteral("(Команда \"") + m_commands[i].caption +
                                     QStringLiteral("\")\n\n") + QStringLiteral("Установить ключ?");
            if (m_bench.prompter().ask(Prompter::Icon::Warning, m_bench.messageTitle(false),
                                       question, Prompter::Yes | Prompter::No) != Prompter::Yes)
                return;
            break;
        }
    }
    m_commands[row].key = key;
    m_grid->item(row, 1)->setText(text);
}

void PreferencesDialog::updateAutoSearch() // BBrNameEditChange
{
    // Enabled while at least one browser name is empty.
    bool free = false;
    for (QLineEdit *e : m_names)
        free = free || e->text().isEmpty();
    m_autoSearch->setEnabled(free);
}

void PreferencesDialog::autoSearch() // BAutoSearchButtonClick
{
    // Each browser found goes into the first empty name slot. Filling a name fires
    // updateAutoSearch, which disables the button once all four names are set, and the loop stops
    // at that point.
    for (const FoundBrowser &b : FindBrowsers(qEnvironmentVariable("PATH"))) {
        if (!m_autoSearch->isEnabled())
            break;
        for (int i = 0; i < 4; ++i) {
            if (m_names[i]->text().isEmpty()) {
                m_paths[i]->setText(b.path);
                m_names[i]->setText(b.name);
                break;
            }
        }
    }
}

void PreferencesDialog::chooseBrowser(int row) // BOpenButtonClick
{
    const QFileInfo current(m_paths[row]->text());
    // The file dialog opens at the folder and file name of the current path. Only the first file
    // chosen is used, and cancelling leaves the field as it was.
    const QStringList chosen = m_bench.prompter().openFileNames(
        QStringLiteral("Открыть"), current.path(), current.fileName(),
        {QStringLiteral("Все файлы (*)")}, false);
    if (!chosen.isEmpty())
        m_paths[row]->setText(chosen.first());
}

} // namespace scrivlet
