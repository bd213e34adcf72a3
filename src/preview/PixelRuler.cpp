/*
 * Draws a pixel scale whose ticks shift with a horizontal origin. setOrigin repaints only when the
 * value actually changes.
 */
#include "PixelRuler.h"

#include <QPainter>

namespace scrivlet {

PixelRuler::PixelRuler(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(26);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xff, 0xfb, 0xe8));
    setPalette(p);
}

void PixelRuler::setOrigin(int pixels)
{
    if (m_origin != pixels) {
        m_origin = pixels;
        update();
    }
}

void PixelRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(0x40, 0x40, 0x40));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    const int h = height();
    p.drawLine(0, h - 1, width(), h - 1);
    // Ticks start at the last multiple of 10 at or left of the origin. For example, origin 137
    // gives first 130, drawn at x = -7 and partly off the strip.
    const int first = (m_origin / 10) * 10;
    for (int px = first; px - m_origin <= width(); px += 10) {
        const int x = px - m_origin;
        // A tick is h - 4 long at each multiple of 100, half the height at the other multiples of
        // 50, and a quarter otherwise; 0 gets a tick but no number.
        const int tick = px % 100 == 0 ? h - 4 : (px % 50 == 0 ? h / 2 : h / 4);
        p.drawLine(x, h - 1, x, h - 1 - tick);
        if (px % 100 == 0 && px > 0)
            p.drawText(x + 2, 10, QString::number(px));
    }
}

} // namespace scrivlet
