/*
 * Shows the captured image stretched over its screen, frameless and on top, with a hint box. A
 * left click emits picked with the matching shot pixel. Any other button, Esc, or a click that
 * maps outside the shot emits cancelled. Each of these then closes, and so deletes, the window.
 */
#include "utilities/colorpicker/FrozenScreen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace scrivlet {

FrozenScreen::FrozenScreen(const QImage &shot, const QRect &screenGeometry)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_shot(shot)
{
    setObjectName(QStringLiteral("FrozenScreen"));
    // Deleting on close lets the picker's QPointer fall back to null after each pick.
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::CrossCursor);
    setGeometry(screenGeometry);
}

void FrozenScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(rect(), m_shot);
    const QString hint = QStringLiteral("Щёлкните по точке, цвет которой нужен; Esc — отмена");
    const QRect box = p.fontMetrics().boundingRect(hint).adjusted(-10, -6, 10, 6);
    const QRect placed(QPoint((width() - box.width()) / 2, 12), box.size());
    p.fillRect(placed, QColor(0, 0, 0, 180));
    p.setPen(Qt::white);
    p.drawText(placed, Qt::AlignCenter, hint);
}

void FrozenScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        emit cancelled();
        close();
        return;
    }
    // The shot is in device pixels; the click is in the window's own units.
    const QPointF scale(double(m_shot.width()) / std::max(1, width()),
                        double(m_shot.height()) / std::max(1, height()));
    const QPoint pixel(int(event->position().x() * scale.x()),
                       int(event->position().y() * scale.y()));
    if (!m_shot.rect().contains(pixel)) {
        emit cancelled();
    } else {
        emit picked(m_shot.pixel(pixel));
    }
    close();
}

void FrozenScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        close();
        return;
    }
    // Keys other than Esc go on to the default handling.
    QWidget::keyPressEvent(event);
}

} // namespace scrivlet
