/*
 * Turns the image dialog's choices into the picture's name and its img tag, without any widgets.
 * EffectiveNaming picks the naming in force from the two checkboxes and the document path,
 * ImageName turns the picture path into the shown name, and ImageTag assembles the tag from a
 * filled ImageTagSpec.
 */
#include "ImageTagBuilder.h"

#include <QDir>
#include <QFileInfo>

namespace scrivlet {

namespace {

// Each attribute carries its own leading space, so attributes can be appended one straight after
// another.
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}

} // namespace

ImageNaming EffectiveNaming(bool fullPath, bool relative, const QString &documentPath)
{
    // A full path takes precedence when both boxes are checked.
    if (fullPath)
        return ImageNaming::FullPath;
    if (relative && !documentPath.isEmpty())
        return ImageNaming::RelativeToDocument;
    return ImageNaming::FileName;
}

QString ImageName(const QString &picturePath, ImageNaming naming, const QString &documentPath)
{
    // No picture yet gives an empty name, whatever the naming.
    if (picturePath.isEmpty())
        return {};
    switch (naming) {
    case ImageNaming::FullPath:
        return picturePath;
    case ImageNaming::RelativeToDocument:
        if (!documentPath.isEmpty()) {
            const QDir folder = QFileInfo(documentPath).absoluteDir();
            // Example: document /w/doc/index.html and picture /w/doc/pics/x.png give pics/x.png.
            return folder.relativeFilePath(QFileInfo(picturePath).absoluteFilePath());
        }
        break;
    case ImageNaming::FileName:
        break;
    }
    return QFileInfo(picturePath).fileName();
}

QString ImageTag(const ImageTagSpec &s)
{
    QString source = s.name;
    if (s.useFolder) {
        QString folder = s.folder;
        // Folder img and name a.gif give img/a.gif; an empty folder leaves the name on its own.
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        source = folder + s.name;
    }
    QString tag = QStringLiteral("<img src=\"") + source + QLatin1Char('"');
    const QString percent = QStringLiteral("%");
    // Width and height always appear; in percent mode a percent sign is added, so 50 becomes
    // width="50%".
    tag += attribute("width", s.percentSize ? s.widthPercent + percent : s.width);
    tag += attribute("height", s.percentSize ? s.heightPercent + percent : s.height);
    const std::pair<const char *, const QString *> optional[] = {
        {"border", &s.border}, {"align", &s.align}, {"hspace", &s.hspace},
        {"vspace", &s.vspace}, {"alt", &s.alt},
    };
    // Empty optional values are left out of the tag entirely.
    for (const auto &[name, value] : optional) {
        if (!value->isEmpty())
            tag += attribute(name, *value);
    }
    tag += QLatin1Char('>');
    if (s.newLine)
        tag += QStringLiteral("\r\n");
    return tag;
}

} // namespace scrivlet
