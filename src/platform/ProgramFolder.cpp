/*
 * Works out the data folder once and caches it. compute tries the environment override, then the
 * executable's folder, then a per-user folder seeded from the installed data. seedUserFolder walks
 * the installed tree, hidden entries included, and copies only the files the user folder lacks.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace scrivlet {

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Copies the installed data folder into the user's folder without overwriting anything.
void seedUserFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + rel;
        if (it.fileInfo().isDir()) {
            QDir().mkpath(dst);
        } else if (!QFileInfo::exists(dst)) {
            QDir().mkpath(QFileInfo(dst).absolutePath());
            QFile::copy(src, dst);
        }
    }
}

QString &cached()
{
    // compute always returns a path ending in '/', so it is never empty, and an empty cache means
    // nothing has been computed yet.
    static QString folder;
    return folder;
}

QString compute()
{
    const QString home = qEnvironmentVariable("SCRIVLET_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return withSlash(QDir(home).absolutePath());
    }
    const QString exeDir = withSlash(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(exeDir + QStringLiteral("default.html")))
        return exeDir;

    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    const QString user = withSlash(dataHome) + QStringLiteral("scrivlet/");
    // Example: an executable in /usr/bin/ gives /usr/share/scrivlet.
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("../share/scrivlet"));
    if (QFileInfo(installed).isDir())
        seedUserFolder(installed, user);
    QDir().mkpath(user);
    return user;
}

} // namespace

QString ProgramFolder()
{
    if (cached().isEmpty())
        cached() = compute();
    return cached();
}

void ResetProgramFolder()
{
    cached().clear();
}

} // namespace scrivlet
