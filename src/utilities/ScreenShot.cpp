/*
 * Copies the primary screen into an image and stores an image as a JPEG file. Writing goes through
 * QSaveFile, so nothing replaces the file at the path until commit succeeds; each failure comes
 * back as a null image, or as false with a reason.
 */
#include "ScreenShot.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>

namespace scrivlet {

QImage GrabPrimaryScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0).toImage();
}

bool WriteJpeg(const QImage &image, const QString &path, int quality, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        // Drops the partly written data, so the following commit can never put a broken JPEG in
        // place.
        file.cancelWriting();
        if (error)
            *error = writer.errorString();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace scrivlet
