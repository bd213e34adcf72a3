#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

namespace scrivlet {

// Shown where Qt cannot read the screen: a Wayland session keeps other programs' pixels to
// itself, and the grab comes back empty.
inline QString ScreenUnreadableMessage()
{
    return QStringLiteral("Не удаётся прочитать изображение экрана: этот сеанс (например, "
                          "Wayland) не даёт программам снимок экрана. Запустите программу в "
                          "сеансе X11.");
}

// The screen inside the area, in global coordinates; a null image when it cannot be read.
// The area is clipped to the screen that holds its centre; the part outside reads as nothing.
inline QImage GrabScreenArea(const QRect &area)
{
    QScreen *screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect local = area.translated(-screen->geometry().topLeft());
    const QPixmap shot = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height());
    if (shot.isNull() || shot.width() <= 0 || shot.height() <= 0)
        return {};
    return shot.toImage();
}

} // namespace scrivlet
