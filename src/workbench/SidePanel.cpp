/*
 * Wraps the side panel widget and its tab widget so pages are found and created by object name and
 * brought to the front on request. One changed signal covers both a switch of the current tab and
 * the panel itself being shown or hidden.
 */
#include "SidePanel.h"

#include <QEvent>
#include <QTabWidget>

namespace scrivlet {

SidePanel::SidePanel(QWidget *panel, QTabWidget *pages, QObject *parent)
    : QObject(parent), m_panel(panel), m_pages(pages)
{
    connect(m_pages, &QTabWidget::currentChanged, this, &SidePanel::changed);
    m_panel->installEventFilter(this);
}

QWidget *SidePanel::page(const QString &id) const
{
    // A linear search by objectName: the first page with a matching name wins, so a later page
    // with the same id is never returned.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->objectName() == id)
            return m_pages->widget(i);
    }
    return nullptr;
}

QWidget *SidePanel::addPage(const QString &id, const QString &caption)
{
    auto *w = new QWidget;
    w->setObjectName(id);
    m_pages->addTab(w, caption);
    return w;
}

void SidePanel::show(const QString &id)
{
    // The panel is shown only through the callback given to setShowPanel; without one, show()
    // still switches the page but leaves a hidden panel hidden.
    if (!m_panel->isVisible() && m_showPanel)
        m_showPanel();
    if (QWidget *w = page(id))
        m_pages->setCurrentWidget(w);
}

bool SidePanel::isShown(const QString &id) const
{
    QWidget *w = page(id);
    return w && m_panel->isVisible() && m_pages->currentWidget() == w;
}

bool SidePanel::eventFilter(QObject *watched, QEvent *event)
{
    // The pages hear of a hidden or shown panel after the panel's own state changed.
    if (watched == m_panel && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        emit changed();
    return QObject::eventFilter(watched, event);
}

} // namespace scrivlet
