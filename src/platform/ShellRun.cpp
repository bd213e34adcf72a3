#include "ShellRun.h"

#include "FileOps.h"
#include "NativePath.h"
#include "ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

bool isAddress(const QString &name)
{
    static const QRegularExpression scheme(QStringLiteral("^(https?|ftp|mailto|file):"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(name).hasMatch();
}

QString absoluteIn(const QString &name, const QString &folder)
{
    if (QDir::isAbsolutePath(name) || folder.isEmpty())
        return QFileInfo(name).absoluteFilePath();
    return QDir(folder).absoluteFilePath(name);
}

} // namespace

ShellRunOutcome ShellRun(ProcessRunner &runner, const QString &name, const QString &parameters,
                         const QString &folder)
{
    if (!folder.isEmpty() && !IsDirectory(folder))
        return {3};
    const QStringList arguments = parameters.isEmpty() ? QStringList() : QStringList{parameters};
    // The desktop's handler; when it cannot be started there is no application for the item.
    const QString handler = QStringLiteral("xdg-open");
    if (isAddress(name))
        return runner.startDetached(handler, {name}, folder) ? ShellRunOutcome{}
                                                             : ShellRunOutcome{31};
    const QString path = absoluteIn(name, folder);
    struct stat st;
    if (name.isEmpty() || ::stat(NativePath(path).constData(), &st) != 0)
        return {errno == ENOTDIR || !IsDirectory(QFileInfo(path).absolutePath()) ? 3 : 2};
    if (S_ISREG(st.st_mode) && ::access(NativePath(path).constData(), X_OK) == 0) {
        QString why;
        return runner.startDetached(path, arguments, folder, &why) ? ShellRunOutcome{}
                                                                   : ShellRunOutcome{5};
    }
    return runner.startDetached(handler, {path}, folder) ? ShellRunOutcome{} : ShellRunOutcome{31};
}

QString ShellRunMessage(const QString &name, const QString &folder, int code)
{
    struct Description
    {
        int code;
        const char *text;
    };
    static const Description descriptions[] = {
        {0, "The operating system is out of memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied access to the specified file. "},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred."},
        {27, "The filename association is incomplete or invalid."},
        {28, "The DDE transaction could not be completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not be completed because other DDE transactions were "
             "being processed."},
        {31, "There is no application associated with the given filename extension."},
    };
    QString description;
    for (const Description &d : descriptions) {
        if (d.code == code)
            description = QString::fromLatin1(d.text);
    }
    return QStringLiteral("FileName: '") + name + QStringLiteral("'\rPath: '") + folder +
           QStringLiteral("'\r\rError code: ") + QString::number(code) + QStringLiteral(" (") +
           description + QLatin1Char(')');
}

} // namespace scrivlet
