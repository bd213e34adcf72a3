#pragma once

#include <QString>

namespace scrivlet {

// The image dialog's attribute fields; the defaults are the dialog's start values.
struct ImageTagSpec
{
    // The picture's name (or its whole path, see useFolder) as "Имя файла" shows it.
    QString name;
    // The site folder goes before the name; off while the name is a full or relative path.
    bool useFolder = true;
    QString folder;
    bool percentSize = false;
    QString width = QStringLiteral("0");
    QString height = QStringLiteral("0");
    QString widthPercent = QStringLiteral("100");
    QString heightPercent = QStringLiteral("100");
    QString align;
    QString border;
    QString hspace;
    QString vspace;
    QString alt;
    bool newLine = false;
};

// How the picture is named in the tag.
enum class ImageNaming {
    FileName,           // the file's name, behind the site folder
    FullPath,           // the absolute path as it is
    RelativeToDocument, // the path from the document's folder ("../img/a.png")
};

// What "Имя файла" shows for the picture. RelativeToDocument without a document file falls
// back to the file's name. Letter case is kept: file names here are case-sensitive.
QString ImageName(const QString &picturePath, ImageNaming naming,
                  const QString &documentPath = QString());

// The naming actually in force: a relative path needs a document that has a file.
ImageNaming EffectiveNaming(bool fullPath, bool relative, const QString &documentPath);

// "<img src=...>" with width, height, border, align, hspace, vspace and alt in this order,
// followed by CR LF when the tag goes on a line of its own.
QString ImageTag(const ImageTagSpec &spec);

} // namespace scrivlet
