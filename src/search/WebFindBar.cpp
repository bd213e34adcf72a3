/*
 * A floating bar that searches a WebView's page through findText and shows "active of total" from
 * the view's findFinished signal. setView swaps the view together with its single findFinished
 * connection. The line edit, the buttons and the case box all end in find, and closing clears the
 * page's highlight with an empty findText. The bar is hidden until open is called.
 */
#include "WebFindBar.h"

#include "platform/WebView.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace scrivlet {

WebFindBar::WebFindBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("WebFindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("WebFindEdit"));
    m_edit->setMinimumWidth(160);
    m_edit->setClearButtonEnabled(true);
    m_next = new QPushButton(QStringLiteral("Далее"), this);
    m_next->setObjectName(QStringLiteral("WebFindNext"));
    m_previous = new QPushButton(QStringLiteral("Назад"), this);
    m_previous->setObjectName(QStringLiteral("WebFindPrevious"));
    m_case = new QCheckBox(QStringLiteral("Учитывать регистр"), this);
    m_case->setObjectName(QStringLiteral("WebFindCase"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("WebFindStatus"));
    m_status->setMinimumWidth(60);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("WebFindClose"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setToolTip(QStringLiteral("Закрыть"));
    m_close->setAutoRaise(true);
    for (QWidget *w : {static_cast<QWidget *>(m_edit), static_cast<QWidget *>(m_next),
                       static_cast<QWidget *>(m_previous), static_cast<QWidget *>(m_case),
                       static_cast<QWidget *>(m_status), static_cast<QWidget *>(m_close)})
        row->addWidget(w);

    // Typing searches forward at every edit; Enter searches backwards while Shift is held.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { find(false); });
    connect(m_edit, &QLineEdit::returnPressed, this,
            [this] { find(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(m_next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(m_previous, &QPushButton::clicked, this, [this] { findPrevious(); });
    connect(m_case, &QCheckBox::toggled, this, [this] {
        // The engine takes the same text again as "next", keeping the old case rule; a new
        // search starts from a cleared one.
        if (m_view)
            m_view->findText(QString());
        find(false);
    });
    connect(m_close, &QToolButton::clicked, this, [this] { closeBar(); });
    hide();
}

void WebFindBar::setView(WebView *view)
{
    // For the same view the connection and the status are kept as they are.
    if (m_view == view)
        return;
    // Only one findFinished connection exists at a time, so counts from a previous view never
    // reach the status.
    disconnect(m_found);
    m_view = view;
    m_status->clear();
    if (view)
        m_found = connect(view, &WebView::findFinished, this, &WebFindBar::showCount);
}

void WebFindBar::open()
{
    show();
    raise();
    m_edit->setFocus();
    m_edit->selectAll();
}

void WebFindBar::findNext()
{
    find(false);
}

void WebFindBar::findPrevious()
{
    find(true);
}

// The empty search clears the page's highlight before the bar hides, and the focus then returns to
// the page.
void WebFindBar::closeBar()
{
    if (m_view)
        m_view->findText(QString());
    m_status->clear();
    hide();
    if (m_view)
        m_view->setFocus();
}

QString WebFindBar::statusText() const
{
    return m_status->text();
}

void WebFindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeBar();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Without a view nothing happens. An empty text is still passed to findText, so the highlight
// clears, and the status is cleared at once.
void WebFindBar::find(bool backward)
{
    if (!m_view)
        return;
    WebView::FindFlags flags;
    if (backward)
        flags |= WebView::FindBackward;
    if (m_case->isChecked())
        flags |= WebView::FindCaseSensitively;
    m_view->findText(m_edit->text(), flags);
    if (m_edit->text().isEmpty())
        m_status->clear();
}

// An empty text clears the status even when a count arrives for it; otherwise 2 of 5 matches shows
// "2 из 5".
void WebFindBar::showCount(int matches, int active)
{
    if (m_edit->text().isEmpty())
        m_status->clear();
    else if (matches <= 0)
        m_status->setText(QStringLiteral("не найден"));
    else
        m_status->setText(QStringLiteral("%1 из %2").arg(active).arg(matches));
}

} // namespace scrivlet
