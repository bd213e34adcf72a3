/*
 * A stay-on-top tool window of tag buttons on four tabs, plus a line edit and an options menu,
 * that puts HTML into the workbench's current editor. A button press turns its number, the panel's
 * state and the editor's selection into a TagInsertion, which replaces the selection. The four
 * option flags live in m_options; showMarks mirrors them into the menu's checkable items. They are
 * loaded from the store when the program shows the panel, and written when a visible panel closes
 * or the program exits. The commands "VBarTag" and "ToolButton38" show the panel and are enabled
 * only while the workbench has a current entry.
 */
#include "FloatingTagPanel.h"

#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// What each numbered button shows: the tag it puts in, so the buttons read without pictures.
// The hints say the rest.
const char *const kButtonLabels[PanelButtonCount] = {
    "color", "size",        "B",        "I",        "U",      "center",      "left",
    "right", "justify",     "p",        "br",       "pre",    "<!-- -->",    "sub",
    "sup",   "img",         "a href",   "a name",   "mailto", "table tr td", "table",
    "tr",    "td",          "ol",       "ul",       "li",     "hr",          "form",
    "text",  "password",    "textarea", "checkbox", "radio",  "hidden",      "submit",
    "reset", "select size", "select",   "option",   "file",   "image",
};

// The form page has fourteen buttons: two rows of seven keep the window narrow.
constexpr int kFormRow = 7;

// Stands where a tab's layout lists 0 instead of a button number.
QFrame *separatorLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

FloatingTagPanel::FloatingTagPanel(Workbench &bench, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_bench(bench)
{
    setObjectName(QStringLiteral("TFormInsertTag"));
    setWindowTitle(QStringLiteral("Плавающая панель вставки тегов"));

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControlTag"));
    const struct
    {
        PanelTab tab;
        const char *caption;
    } tabs[] = {{PanelTab::Text, "Текст"},
                {PanelTab::GraphicsAndLinks, "Графика и ссылки"},
                {PanelTab::TablesAndLists, "Таблица и списки"},
                {PanelTab::Form, "Форма"}};
    // Counts pages in the order of tabs, so they are named TabSheetTag1 to TabSheetTag4.
    int n = 0;
    for (const auto &t : tabs) {
        QWidget *page = buildTab(t.tab);
        page->setObjectName(QStringLiteral("TabSheetTag") + QString::number(++n));
        pages->addTab(page, QString::fromUtf8(t.caption));
    }

    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("EditInsertTag"));
    // Enter in the line and the "Вставить" button both run insertLine.
    connect(m_line, &QLineEdit::returnPressed, this, &FloatingTagPanel::insertLine);
    auto *insertLineButton = new QToolButton(this);
    insertLineButton->setObjectName(QStringLiteral("SpeedButtonInsertEdit"));
    insertLineButton->setText(QStringLiteral("Вставить"));
    insertLineButton->setToolTip(QStringLiteral("Вставить содержимое строки"));
    connect(insertLineButton, &QToolButton::clicked, this, &FloatingTagPanel::insertLine);
    auto *optionButton = new QToolButton(this);
    optionButton->setObjectName(QStringLiteral("SpeedButtonOption"));
    optionButton->setText(QStringLiteral("Настройка"));
    optionButton->setToolTip(QStringLiteral("Настройка вставки тегов"));
    connect(optionButton, &QToolButton::clicked, this, &FloatingTagPanel::popUpOptions);

    m_optionsMenu = new QMenu(this);
    m_optionsMenu->setObjectName(QStringLiteral("PopupMenuOptions"));
    // Index i is option number i + 1 for optionClicked and the name POpt1 to POpt4; showMarks
    // reads its flags in this same order.
    const char *const captions[4] = {
        "Закрывающий тег  </p>", "Одиночный тег заменяет выделенный блок",
        "Теги выравнивания через <div>", "Теги выравнивания через <p>"};
    // The alignment pair reads as radio items, yet a click may leave both clear.
    auto *alignment = new QActionGroup(this);
    alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i = 0; i < 4; ++i) {
        // The separator parts the two independent flags from the alignment pair.
        if (i == 2)
            m_optionsMenu->addSeparator();
        QAction *a = m_optionsMenu->addAction(QString::fromUtf8(captions[i]));
        a->setObjectName(QStringLiteral("POpt") + QString::number(i + 1));
        a->setCheckable(true);
        // Only the third and fourth items join the group.
        if (i >= 2)
            alignment->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { optionClicked(i + 1); });
        m_marks[i] = a;
    }
    // Shows the default flags until a show loads the stored ones.
    showMarks();

    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(m_line, 1);
    lineRow->addWidget(insertLineButton);
    lineRow->addWidget(optionButton);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->addWidget(pages);
    top->addLayout(lineRow);
    // A tool window of fixed size: as wide as its widest page.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Both command ids open the same panel.
    m_bench.commands().on(QStringLiteral("VBarTag"), this, [this] { showPanel(); });
    m_bench.commands().on(QStringLiteral("ToolButton38"), this, [this] { showPanel(); });
}

// PanelTabLayout gives 1-based button numbers, with 0 for a separator; each number indexes
// kButtonLabels and PanelButtons() at number - 1, so it must lie in 1 to PanelButtonCount.
QWidget *FloatingTagPanel::buildTab(PanelTab tab)
{
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(2);
    QHBoxLayout *row = nullptr;
    // Closes the current row with a stretch so its buttons stay left-aligned, then opens the next
    // row.
    const auto newRow = [&] {
        if (row)
            row->addStretch(1);
        row = new QHBoxLayout;
        row->setSpacing(2);
        rows->addLayout(row);
    };
    newRow();
    for (const int number : PanelTabLayout(tab)) {
        if (number == 0) {
            row->addWidget(separatorLine(page));
            continue;
        }
        auto *b = new QToolButton(page);
        b->setObjectName(QStringLiteral("SpeedButton") + QString::number(number));
        b->setText(QString::fromUtf8(kButtonLabels[number - 1]));
        b->setToolTip(PanelButtons()[number - 1].hint);
        QFont font = b->font();
        // Buttons 3, 4 and 5 (B, I, U) show the styling they insert.
        font.setBold(number == 3);
        font.setItalic(number == 4);
        font.setUnderline(number == 5);
        b->setFont(font);
        connect(b, &QToolButton::clicked, this, [this, number] { pressButton(number); });
        row->addWidget(b);
        // state() reads m_http and m_target, so some tab's layout must hold button 17 before any
        // press.
        if (number == 17) {
            // The link's own settings stand beside its button.
            m_http = new QCheckBox(QStringLiteral("http://"), page);
            m_http->setObjectName(QStringLiteral("CheckBoxHttp"));
            m_http->setToolTip(QStringLiteral("Образец <a href=\"http://\"></a>"));
            row->addWidget(m_http);
            m_target = new QComboBox(page);
            m_target->setObjectName(QStringLiteral("ComboBoxTarget"));
            m_target->setEditable(true);
            m_target->addItems(PanelLinkTargets());
            // No item is chosen, so currentText() stays empty until the user picks or types a
            // target.
            m_target->setCurrentIndex(-1);
            m_target->setMinimumContentsLength(16);
            m_target->setToolTip(QStringLiteral("Образец <a href=\"\" target=\"_blank\"></a>"));
            row->addWidget(m_target);
        }
        // The row breaks after button 27 + kFormRow = 34; with form buttons 28 to 41 this gives
        // rows 28–34 and 35–41.
        if (tab == PanelTab::Form && number - 27 == kFormRow)
            newRow();
    }
    // The last row gets its stretch here, since newRow adds one only when another row follows; the
    // column stretch keeps rows at the top.
    row->addStretch(1);
    rows->addStretch(1);
    return page;
}

// action() must know both ids, as the constructor connected them.
void FloatingTagPanel::updateActions()
{
    const bool d = m_bench.currentEntry() != nullptr;
    for (const char *id : {"VBarTag", "ToolButton38"})
        m_bench.commands().action(QLatin1String(id))->setEnabled(d);
}

// raise and activateWindow bring a panel that is already shown to the front with focus.
void FloatingTagPanel::showPanel()
{
    show();
    raise();
    activateWindow();
}

PanelOptions FloatingTagPanel::options() const
{
    return m_options;
}

// Built at each press, so changes to the http box or the target take effect on the next insertion.
PanelState FloatingTagPanel::state() const
{
    PanelState s;
    s.options = m_options;
    s.linkWithHttp = m_http->isChecked();
    s.linkTarget = m_target->currentText();
    return s;
}

void FloatingTagPanel::pressButton(int number)
{
    // Without a current editor a press does nothing.
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    insert(PanelButtonInsertion(number, state(), memo->selectionText()));
}

// Only the singleTagReplaces flag of the options reaches InsTager here.
void FloatingTagPanel::insTager(const QString &text)
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    insert(InsTager(text, memo->selectionText(), m_options.singleTagReplaces));
}

// Callers check for a current editor first; this call dereferences it without a check.
void FloatingTagPanel::insert(const TagInsertion &insertion)
{
    // Every insertion here leaves the caret right after its text, which is where replacing
    // the selection puts it. The panel keeps the keyboard: the user may go on clicking.
    m_bench.currentEditor()->replaceSelection(insertion.text);
}

void FloatingTagPanel::insertLine()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // An empty result inserts nothing; the line's text is kept either way.
    if (const auto insertion = PanelLineInsertion(m_line->text(), m_options, memo->selectionText()))
        insert(*insertion);
}

void FloatingTagPanel::popUpOptions()
{
    // Opens at the mouse pointer rather than under the button.
    m_optionsMenu->popup(QCursor::pos());
}

// A click has already flipped the item's own mark; showMarks then sets all four marks from
// m_options, so any other flag that toggle changed shows too.
void FloatingTagPanel::optionClicked(int option)
{
    m_options.toggle(option);
    showMarks();
}

void FloatingTagPanel::showMarks()
{
    // Same order as the menu's items and m_marks.
    const bool marks[4] = {m_options.closingParagraph, m_options.singleTagReplaces,
                           m_options.alignWithDiv, m_options.alignWithP};
    // Clear before set: inside the exclusive group a mark set first would be taken away.
    for (int i = 0; i < 4; ++i) {
        if (!marks[i])
            m_marks[i]->setChecked(false);
    }
    // Each mark set here lands after every mark meant to be clear is off, so the group cannot
    // unset it again.
    for (int i = 0; i < 4; ++i) {
        if (marks[i])
            m_marks[i]->setChecked(true);
    }
}

void FloatingTagPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown by the program, not restored from the task bar: the stored options come back.
    if (!event->spontaneous()) {
        // Each show by the program replaces flags changed since the last load with the stored
        // ones.
        LoadPanelOptions(m_bench.store(), m_options);
        showMarks();
    }
}

// Only a visible panel writes; a failure's reason is added to errors, and is dropped when errors
// is null.
void FloatingTagPanel::saveAtExit(QStringList *errors)
{
    if (!isVisible())
        return;
    QString why;
    if (!SavePanelOptions(m_bench.store(), m_options, &why) && errors)
        *errors << why;
}

void FloatingTagPanel::closeEvent(QCloseEvent *event)
{
    // A hidden panel holds no options of the user's: only a real close writes them.
    if (isVisible()) {
        QString why;
        // Unlike saveAtExit, a failure here is shown to the user at once.
        if (!SavePanelOptions(m_bench.store(), m_options, &why))
            m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), why);
    }
    event->accept(); // hidden, kept for the next show
}

} // namespace scrivlet
