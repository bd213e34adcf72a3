/*
 * Builds the "Слоты" side page and runs its commands. The constructor lays out the tool bar, the
 * date menu, the two editable history boxes and the slot 3 editor with its loop controls. It also
 * wires the registry's insert and add commands to insertSlot and addSelectionToSlot. Text rules
 * come from Slots.h; this file reads widget state and pushes results into the current editor or
 * the boxes. The date menu reads the clock each time it opens, and chooseDate uses the captions
 * stored then.
 */
#include "SlotsPage.h"

#include "Slots.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "workbench/SidePanel.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

const QString PageId = QStringLiteral("TabSheetSlots");

// Command ids for slot n, 1..3; the constructor and updateActions must build the same strings to
// reach the same actions.
QString InsertId(int n)
{
    return QStringLiteral("SpeedButtonInsSlot") + QString::number(n);
}

QString AddId(int n)
{
    return QStringLiteral("PAddSlot") + QString::number(n);
}

QComboBox *NewSlotBox(const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // The history is ours to keep: Enter in the box adds nothing.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

} // namespace

SlotsPage::SlotsPage(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench)
{
    // A page already on the side panel under this id is reused; a new one is added only when there
    // is none.
    QWidget *page = bench.sidePanel().page(PageId);
    if (!page)
        page = bench.sidePanel().addPage(PageId, QStringLiteral("Слоты"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);

    // A tool bar of this name already on the page is reused, otherwise one is created; either way
    // it goes to the top of the new layout.
    auto *bar = page->findChild<QToolBar *>(QStringLiteral("ToolBarSlots"));
    if (!bar) {
        bar = new QToolBar(page);
        bar->setObjectName(QStringLiteral("ToolBarSlots"));
    }
    bar->setIconSize(QSize(16, 16));
    layout->addWidget(bar);
    // The insert buttons look alike: the slot's number beside the picture tells them apart.
    for (int n = 1; n <= 3; ++n) {
        QAction *a = bench.commands().action(InsertId(n));
        a->setIconText(QString::number(n));
        // widgetForAction gives a button only when the action already sits on this tool bar;
        // otherwise the style stays as it was.
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // n is captured by value, so each of the three commands reaches its own slot.
        bench.commands().on(InsertId(n), this, [this, n] { insertSlot(n); });
        bench.commands().on(AddId(n), this, [this, n] { addSelectionToSlot(n); });
    }
    bar->addSeparator();
    QAction *clear = bar->addAction(QIcon::fromTheme(QStringLiteral("edit-clear")),
                                    QStringLiteral("Очистить все слоты"));
    bar->widgetForAction(clear)->setObjectName(QStringLiteral("SpeedButtonClearAllSlot"));
    connect(clear, &QAction::triggered, this, &SlotsPage::clearAllSlots);

    m_dateMenu = new QMenu(page);
    m_dateMenu->setObjectName(QStringLiteral("SlotPopupMenu"));
    m_inComment = m_dateMenu->addAction(QStringLiteral("Вставить в комментарий"));
    m_inComment->setObjectName(QStringLiteral("SInsRem"));
    m_inComment->setCheckable(true);
    // Seven items, one per caption of SlotDateCaptions and in the same order, so the index i given
    // to chooseDate matches the caption list.
    for (int i = 0; i < 7; ++i) {
        // Separators after the comment switch, after the full date and after the dates.
        if (i == 0 || i == 1 || i == 4)
            m_dateMenu->addSeparator();
        QAction *a = m_dateMenu->addAction(QString());
        a->setObjectName(QStringLiteral("SDate") + QString::number(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { chooseDate(i); });
        m_dates << a;
    }
    // Captions are refreshed on each opening; the direct call fills them once so the items do not
    // start blank.
    connect(m_dateMenu, &QMenu::aboutToShow, this, &SlotsPage::fillDateCaptions);
    fillDateCaptions();
    auto *dateButton = new QToolButton(bar);
    dateButton->setObjectName(QStringLiteral("RxSpeedButtonInsSlot1"));
    dateButton->setText(QStringLiteral("Дата"));
    dateButton->setToolTip(QStringLiteral("Дата и время в первый слот"));
    dateButton->setMenu(m_dateMenu);
    dateButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(dateButton);

    auto caption = [page, layout](const QString &text) {
        auto *label = new QLabel(text, page);
        layout->addWidget(label);
        return label;
    };
    caption(QStringLiteral("Слот 1:"));
    m_slot1 = NewSlotBox("ComboBoxSlot1", page);
    layout->addWidget(m_slot1);
    caption(QStringLiteral("Слот 2:"));
    m_slot2 = NewSlotBox("ComboBoxSlot2", page);
    layout->addWidget(m_slot2);

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(new QLabel(QStringLiteral("Слот 3:"), page));
    row->addStretch(1);
    auto *bar3 = new QToolBar(page);
    bar3->setObjectName(QStringLiteral("ToolBarSlot3"));
    bar3->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_wordWrap = toggle(bar3, "SpeedButtonWWSlot3",
                        QStringLiteral("Вкл\\Выкл перенос строк в третьем слоте"), "Перенос");
    m_loop = toggle(bar3, "SpeedButtonLoopSlot3",
                    QStringLiteral("Включение множественной вставки слота 3"), "Повтор");
    m_loopStyle = toggle(bar3, "SpeedButtonLoopStyleSlot3",
                         QStringLiteral("Вставка с новой строки или в строке"), "¶");
    m_loopCount = new QLineEdit(QStringLiteral("1"), bar3);
    m_loopCount->setObjectName(QStringLiteral("EditLoopCountSlot3"));
    m_loopCount->setToolTip(LoopCountFieldName());
    m_loopCount->setMaximumWidth(
        m_loopCount->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6 + 12);
    bar3->addWidget(m_loopCount);
    row->addWidget(bar3);
    layout->addLayout(row);
    connect(m_wordWrap, &QToolButton::toggled, this, &SlotsPage::setWordWrap);
    connect(m_loop, &QToolButton::toggled, this, &SlotsPage::setLoop);

    m_slot3 = new QPlainTextEdit(page);
    m_slot3->setObjectName(QStringLiteral("MemoBoxSlot3"));
    layout->addWidget(m_slot3, 1);
    // Called directly because toggled fires only on a change; this puts the editor and the loop
    // fields into the state of the unchecked buttons.
    setWordWrap(false);
    setLoop(false);
}

QToolButton *SlotsPage::toggle(QToolBar *bar, const char *name, const QString &hint,
                               const char *text)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(hint);
    b->setCheckable(true);
    bar->addWidget(b);
    return b;
}

void SlotsPage::updateActions()
{
    CommandRegistry &c = m_bench.commands();
    const EditorControl *e = m_bench.currentEditor();
    for (int n = 1; n <= 3; ++n)
        c.action(InsertId(n))->setEnabled(e != nullptr);
    // The add items are checked by whether their slot holds text, independent of whether an editor
    // is open.
    c.action(QStringLiteral("PSlots"))->setEnabled(e && e->hasSelectedText());
    c.action(AddId(1))->setChecked(!m_slot1->currentText().isEmpty());
    c.action(AddId(2))->setChecked(!m_slot2->currentText().isEmpty());
    c.action(AddId(3))->setChecked(!m_slot3->document()->isEmpty());
}

void SlotsPage::remember(QComboBox *box, const QString &text)
{
    // The box's items are copied so RememberSlotText's rule decides; an unchanged size means the
    // text was already there in some letter case.
    QStringList history;
    for (int i = 0; i < box->count(); ++i)
        history << box->itemText(i);
    const qsizetype before = history.size();
    RememberSlotText(history, text);
    if (history.size() == before)
        return;
    // The box shows its own text, not whichever entry the insertion made current.
    const QString shown = box->currentText();
    // RememberSlotText only prepends, so the new entry is history.first() and goes to index 0 of
    // the box too.
    box->insertItem(0, history.first());
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

void SlotsPage::insertSlot(int n)
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // Slot 3 keeps no history. On a bad count or a too long repetition, the message is shown and
    // the document stays as it was.
    if (n == 3) {
        const SlotInsertion insertion =
            Slot3Insertion(m_slot3->toPlainText(), m_loop->isChecked(), m_loopCount->text(),
                           m_loopStyle->isChecked());
        if (!insertion.ok) {
            m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                       insertion.error);
            return;
        }
        memo->replaceSelection(insertion.text);
        return;
    }
    QComboBox *box = slotBox(n);
    // The text goes in first and then into the history, so an empty text is remembered as well.
    const QString text = box->currentText();
    memo->replaceSelection(text);
    remember(box, text);
}

void SlotsPage::addSelectionToSlot(int n)
{
    EditorControl *memo = m_bench.currentEditor();
    if (memo) {
        const QString selected = memo->selectionText();
        m_bench.sidePanel().show(PageId);
        if (n == 3) {
            m_slot3->setPlainText(selected);
        } else {
            QComboBox *box = slotBox(n);
            // For slots 1 and 2, the old text goes into the history before the selection replaces
            // it, so it can be picked again from the list.
            remember(box, box->currentText());
            box->setEditText(selected);
        }
    }
    // The item is a check item: its mark tells whether the slot holds something, not the click.
    updateActions();
}

void SlotsPage::clearAllSlots()
{
    // Clearing also drops both histories and sets the count back to its start value 1; the toggle
    // buttons keep their state.
    m_slot1->clear();
    m_slot1->setEditText(QString());
    m_slot2->clear();
    m_slot2->setEditText(QString());
    m_slot3->clear();
    m_loopCount->setText(QStringLiteral("1"));
}

void SlotsPage::setWordWrap(bool on)
{
    m_slot3->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_slot3->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The check is set only when it differs, so a call that came from the button's own toggled
    // signal does not set it again.
    if (m_wordWrap->isChecked() != on)
        m_wordWrap->setChecked(on);
}

void SlotsPage::setLoop(bool on)
{
    m_loopStyle->setEnabled(on);
    m_loopCount->setEnabled(on);
}

void SlotsPage::fillDateCaptions()
{
    m_dateCaptions = SlotDateCaptions(QDateTime::currentDateTime());
    for (int i = 0; i < m_dates.size(); ++i)
        m_dates[i]->setText(m_dateCaptions.value(i));
}

void SlotsPage::chooseDate(int index)
{
    // The caption as shown, i.e. the time the menu opened at, not the time of the click.
    m_slot1->setEditText(SlotDateText(m_dateCaptions.value(index), m_inComment->isChecked()));
}

} // namespace scrivlet
