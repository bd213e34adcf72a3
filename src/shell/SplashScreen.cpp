/*
 * Draws the program's logo with QPainter and shows it, above the program name, in a fixed-size
 * frameless splash window centred on the primary screen. ScrivletLogo scales every coordinate from
 * a 100-unit square, so it can be drawn at any pixel size; the splash draws it at 150.
 */
#include "SplashScreen.h"

#include "Logo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace scrivlet {

QPixmap ScrivletLogo(int size)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are in hundredths of size: at size 150, s is 1.5, so the point (84, 94)
    // lands at (126, 141).
    const qreal s = size / 100.0;
    // A sheet with a folded corner ...
    QPainterPath sheet;
    sheet.moveTo(18 * s, 6 * s);
    sheet.lineTo(66 * s, 6 * s);
    sheet.lineTo(84 * s, 24 * s);
    sheet.lineTo(84 * s, 94 * s);
    sheet.lineTo(18 * s, 94 * s);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(40, 60, 110), 2.5 * s));
    p.setBrush(QColor(250, 250, 245));
    p.drawPath(sheet);
    p.setBrush(QColor(200, 210, 230));
    // The fold triangle is drawn over the sheet with the same pen and shares the cut corner's two
    // points, so it hides that corner.
    p.drawPolygon(
        QPolygonF({QPointF(66 * s, 6 * s), QPointF(66 * s, 24 * s), QPointF(84 * s, 24 * s)}));
    // ... with a tag on it, and a pen stroke under the tag.
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(int(22 * s));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(180, 40, 40));
    p.drawText(QRectF(18 * s, 30 * s, 66 * s, 30 * s), Qt::AlignCenter, QStringLiteral("</>"));
    p.setPen(QPen(QColor(40, 60, 110), 4 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30 * s, 72 * s), QPointF(72 * s, 72 * s));
    p.drawLine(QPointF(30 * s, 82 * s), QPointF(58 * s, 82 * s));
    return pix;
}

SplashScreen::SplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Scrivlet v1.7"));
    setFixedSize(218, 207);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(ScrivletLogo(150));
    auto *name = new QLabel(QStringLiteral("Scrivlet v1.7"), this);
    name->setAlignment(Qt::AlignCenter);
    QFont f = name->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    name->setFont(f);
    layout->addWidget(picture, 1);
    layout->addWidget(name);
    // The offset comes from the window's own rect, so with the fixed 218 by 207 size the top-left
    // goes to the screen centre minus (108, 103). With no primary screen the window stays where Qt
    // places it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace scrivlet
