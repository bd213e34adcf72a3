#pragma once

#include <QImage>
#include <QString>

namespace scrivlet {

// The whole primary screen from its top left corner; a null image when the platform cannot
// copy it.
QImage GrabPrimaryScreen();

// Writes the picture as a JPEG file of the given quality (1-100). The file is complete or not
// there at all; false with the reason in *error.
bool WriteJpeg(const QImage &image, const QString &path, int quality, QString *error);

} // namespace scrivlet
