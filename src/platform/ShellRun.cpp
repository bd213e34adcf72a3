/*
 * Opens a program, document, folder or address given by name, resolving it against a folder and
 * PATH, and maps each failure to a number that ShellRunMessage turns into text. ShellRun first
 * checks the folder. It then sends scheme-prefixed names to xdg-open, checking only that a file:
 * address points at something that exists. Other names become absolute paths, and a missing one
 * falls back to a PATH lookup when it has no slash. IsProgramFile then decides between starting
 * the file itself through the ProcessRunner and handing it to xdg-open.
 */
#include "ShellRun.h"

#include "FileOps.h"
#include "NativePath.h"
#include "ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    // An empty folder leaves a relative name to QFileInfo, which resolves it against the current
    // directory; otherwise "a.txt" with folder "/srv/docs" becomes "/srv/docs/a.txt".
    if (QDir::isAbsolutePath(name) || folder.isEmpty())
        return QFileInfo(name).absoluteFilePath();
    return QDir(folder).absoluteFilePath(name);
}

// 2 when the folder is there and the file is not, 3 when the folder is missing too.
int missingCode(const QString &path, int error)
{
    // For a missing "/home/u/a.txt" the result is 2 while /home/u exists; it is 3 when /home/u is
    // absent, or when stat gave ENOTDIR because some component is a file.
    return error == ENOTDIR || !IsDirectory(QFileInfo(path).absolutePath()) ? 3 : 2;
}

} // namespace

bool IsProgramFile(const QString &path)
{
    const QByteArray native = NativePath(path);
    struct stat st;
    // Only an existing regular file this process may execute reaches the header check; folders,
    // devices and non-executable files are never programs.
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(native.constData(), X_OK) != 0)
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[4] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    // A file shorter than four bytes fails the ELF test but can still pass as a two-byte "#!"
    // script.
    return (got == 4 && std::memcmp(head,
                                    "\x7f"
                                    "ELF",
                                    4) == 0) ||
           (got >= 2 && head[0] == '#' && head[1] == '!');
}

ShellRunOutcome ShellRun(ProcessRunner &runner, const QString &name, const QString &parameters,
                         const QString &folder)
{
    // A folder that is given but missing fails at once with 3, before any lookup.
    if (!folder.isEmpty() && !IsDirectory(folder))
        return {3};
    // The parameters stay unsplit: "-a b" reaches the program as one argument, not two.
    const QStringList arguments = parameters.isEmpty() ? QStringList() : QStringList{parameters};
    // The desktop's handler; when it cannot be started there is no application for the item.
    const QString handler = QStringLiteral("xdg-open");
    const auto openWithHandler = [&](const QString &item) {
        // When xdg-open itself cannot be started, the result is 31, whatever the item.
        return runner.startDetached(handler, {item}, folder) ? ShellRunOutcome{}
                                                             : ShellRunOutcome{31};
    };
    if (isAddress(name)) {
        // A file: address must name an existing local path before the handler sees it; a URL that
        // yields no local file counts as file not found.
        if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QString path = QUrl(name).toLocalFile();
            struct stat st;
            if (path.isEmpty())
                return {2};
            if (::stat(NativePath(path).constData(), &st) != 0)
                return {missingCode(path, errno)};
        }
        return openWithHandler(name);
    }
    if (name.isEmpty())
        return {2};
    QString path = absoluteIn(name, folder);
    struct stat st;
    if (::stat(NativePath(path).constData(), &st) != 0) {
        // Kept before the PATH lookup so that, if the lookup also fails, the code is decided by
        // why the path itself was missing.
        const int error = errno;
        // "firefox" names a program on PATH, as a bare name does for the shell.
        const QString onPath =
            name.contains(QLatin1Char('/')) ? QString() : QStandardPaths::findExecutable(name);
        if (onPath.isEmpty())
            return {missingCode(path, error)};
        path = onPath;
    }
    // A found file that is not a program (no execute bit, or neither ELF nor "#!") is opened as a
    // document; a program that fails to start gives 5.
    if (IsProgramFile(path)) {
        QString why;
        return runner.startDetached(path, arguments, folder, &why) ? ShellRunOutcome{}
                                                                   : ShellRunOutcome{5};
    }
    return openWithHandler(path);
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
    // A code missing from the table leaves the parentheses empty: code 4 ends the message with
    // "Error code: 4 ()".
    return QStringLiteral("FileName: '") + name + QStringLiteral("'\nPath: '") + folder +
           QStringLiteral("'\n\nError code: ") + QString::number(code) + QStringLiteral(" (") +
           description + QLatin1Char(')');
}

} // namespace scrivlet
