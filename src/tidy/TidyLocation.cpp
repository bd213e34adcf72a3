/*
 * Returns the absolute path of an executable regular file named tidy directly inside
 * programFolder, otherwise whatever PATH search finds; programFolder must end with a separator.
 */
#include "TidyLocation.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace scrivlet {

QString FindTidy(const QString &programFolder)
{
    const QFileInfo own(programFolder + QStringLiteral("tidy"));
    if (own.isFile() && own.isExecutable())
        return own.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("tidy"));
}

} // namespace scrivlet
