/*
 * A popup for choosing a code template: a filter line above a two-column tree of names and
 * descriptions. Each row keeps the index of its item. narrow() hides the rows that do not match
 * the filter and picks the current row, and choose() turns the current visible row into the
 * chosen(index) signal. Key presses in the filter line are intercepted, so the arrow keys move
 * through the list while typing stays in the line.
 */
#include "editor/TemplatePicker.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace scrivlet {

TemplatePicker::TemplatePicker(const QList<Item> &items, const QString &typed, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_items(items)
{
    setObjectName(QStringLiteral("TemplatePicker"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_filter = new QLineEdit(typed, this);
    m_filter->setObjectName(QStringLiteral("TemplateFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Шаблон"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("TemplateList"));
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        auto *row = new QTreeWidgetItem(m_list, {m_items[i].name, m_items[i].description});
        // The item's index is kept with the row, so chosen() reports an index into the given items
        // whatever rows are hidden.
        row->setData(0, Qt::UserRole, int(i));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    resize(420, 260);

    // The filter keeps the focus, so its keys are watched here for list navigation, Enter and
    // Escape.
    m_filter->installEventFilter(this);
    connect(m_filter, &QLineEdit::textChanged, this, [this] { narrow(); });
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { choose(); });
    // Applies the text typed so far at once, so the list opens already narrowed.
    narrow();
}

void TemplatePicker::popup(const QPoint &at)
{
    move(at);
    show();
    m_filter->setFocus();
    // Puts the cursor at the end without selecting, so further typing extends what was given.
    m_filter->end(false);
}

QString TemplatePicker::filterText() const
{
    return m_filter->text();
}

QStringList TemplatePicker::shownNames() const
{
    QStringList out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (!m_list->topLevelItem(i)->isHidden())
            out << m_list->topLevelItem(i)->text(0);
    }
    return out;
}

void TemplatePicker::narrow()
{
    const QString typed = m_filter->text().trimmed();
    QTreeWidgetItem *first = nullptr;
    QTreeWidgetItem *exact = nullptr;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_list->topLevelItem(i);
        // E.g. typed "fo" shows a row named "for" and any row whose description holds "fo"; the
        // first shown row becomes current unless some name equals "fo" exactly.
        const bool shown = typed.isEmpty() || row->text(0).startsWith(typed, Qt::CaseInsensitive) ||
                           row->text(1).contains(typed, Qt::CaseInsensitive);
        row->setHidden(!shown);
        if (!shown)
            continue;
        if (!first)
            first = row;
        // A name typed in full is the one chosen.
        if (!exact && row->text(0).compare(typed, Qt::CaseInsensitive) == 0)
            exact = row;
    }
    // With no row shown this leaves no current item, and choose() then does nothing.
    m_list->setCurrentItem(exact ? exact : first);
}

void TemplatePicker::choose()
{
    QTreeWidgetItem *row = m_list->currentItem();
    if (!row || row->isHidden())
        return;
    // The index is read before close(); with WA_DeleteOnClose the close only schedules deletion,
    // and the signal goes out once the popup is hidden.
    const int index = row->data(0, Qt::UserRole).toInt();
    close();
    emit chosen(index);
}

bool TemplatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The tree moves its current item, and the event is then consumed so the line edit
            // does not also handle it.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace scrivlet
