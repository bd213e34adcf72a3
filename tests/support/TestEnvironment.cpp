/*
 * Builds a per-test home inside a temporary folder. The constructor points the XDG variables, HOME
 * and SCRIVLET_HOME at subfolders of it, redirects QSettings there, and copies the shipped data
 * files from the binary folder into the program folder. The static read, write and shiftAge
 * helpers work on any path, while writeDoc places files under docs(). ScopedFilePermissions saves
 * the thread's capability sets, clears three file-permission capabilities from the effective set,
 * and puts the saved sets back on destruction, but only if clearing them succeeded.
 */
#include "TestEnvironment.h"

#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

TestEnvironment::TestEnvironment()
{
    const QString base = m_dir.path();
    // Each variable gets a folder named after itself, for example HOME becomes <root>/HOME. The
    // folder is created before it is exported, so the program never meets a missing one.
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"}) {
        const QString dir = base + QLatin1Char('/') + QString::fromLatin1(var);
        QDir().mkpath(dir);
        qputenv(var, QFile::encodeName(dir));
    }
    QDir().mkpath(base + QStringLiteral("/run"));
    // The runtime folder gets owner-only access, the mode Qt expects of XDG_RUNTIME_DIR; Qt warns
    // about any other mode.
    QFile::setPermissions(base + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base + QStringLiteral("/run")));
    qputenv("SCRIVLET_HOME", QFile::encodeName(programFolder()));
    QDir().mkpath(programFolder());
    QDir().mkpath(docs());
    // QSettings remembers its folders for the life of the process; point it here.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       base + QStringLiteral("/XDG_CONFIG_HOME"));
    scrivlet::ResetProgramFolder();
    // QFile::copy neither overwrites nor reports a missing source here, since its result is
    // ignored. A file absent from the binary folder is therefore simply absent from the program
    // folder.
    QFile::copy(QStringLiteral(SCRIVLET_BIN_DIR "/default.html"),
                programFolder() + QStringLiteral("default.html"));
    // The tag group and favourites files every program folder has.
    QDir().mkpath(programFolder() + QStringLiteral("Tags"));
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("Tags/TagGroup%1.dat").arg(n);
        QFile::copy(QStringLiteral(SCRIVLET_BIN_DIR "/") + name, programFolder() + name);
    }
    QFile::copy(QStringLiteral(SCRIVLET_BIN_DIR "/Favorites.dat"),
                programFolder() + QStringLiteral("Favorites.dat"));
    // The scripts and the inspector's tree (not its many descriptions); a program folder
    // without a shipped tree gets a one-node one, so the window starts without an error.
    const QString scripts = QStringLiteral(SCRIVLET_BIN_DIR "/Scripts/");
    QDir().mkpath(programFolder() + QStringLiteral("Scripts"));
    for (const QString &name : QDir(scripts).entryList(QDir::Files))
        QFile::copy(scripts + name, programFolder() + QStringLiteral("Scripts/") + name);
    QDir().mkpath(programFolder() + QStringLiteral("Inspector"));
    QFile::copy(QStringLiteral(SCRIVLET_BIN_DIR "/Inspector/htmlins.dat"),
                programFolder() + QStringLiteral("Inspector/htmlins.dat"));
    if (!QFile::exists(programFolder() + QStringLiteral("Inspector/htmlins.dat")))
        write(programFolder() + QStringLiteral("Inspector/htmlins.dat"), "html\n");
}

QString TestEnvironment::writeDoc(const QString &relative, const QByteArray &bytes) const
{
    const QString path = docs() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    write(path, bytes);
    return path;
}

QByteArray TestEnvironment::read(const QString &path)
{
    QFile f(path);
    // An unopenable file reads as a marker text rather than as empty bytes, so a comparison
    // against expected contents fails visibly instead of matching an empty expectation.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

void TestEnvironment::write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failure to open is silent; the caller finds out only by reading the file back.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void TestEnvironment::shiftAge(const QString &path, int seconds)
{
    QFile f(path);
    // setFileTime needs an open file, so the file is opened read-write but nothing is read or
    // written. For example, seconds = -3600 makes the file one hour older.
    if (f.open(QIODevice::ReadWrite)) {
        const QDateTime t = QFileInfo(path).lastModified();
        f.setFileTime(t.addSecs(seconds), QFileDevice::FileModificationTime);
    }
}

QSettings TestEnvironment::rawSettings() const
{
    // An INI-format QSettings for fixed organization and application names, resolved under the
    // user-scope path that the constructor set.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                     QStringLiteral("Scrivlet"));
}

namespace {

long capget_(cap_user_header_t h, cap_user_data_t d)
{
    // Thin wrappers that issue the raw capget and capset system calls.
    return syscall(SYS_capget, h, d);
}

long capset_(cap_user_header_t h, cap_user_data_t d)
{
    return syscall(SYS_capset, h, d);
}

} // namespace

ScopedFilePermissions::ScopedFilePermissions()
{
    // Version 3 uses two data words of 32 bits, so capabilities 0–31 are in data[0] and 32–63 in
    // data[1]. A pid of 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    // If the sets cannot be read, nothing changes and m_changed stays false, so the destructor
    // does nothing.
    if (capget_(&header, data) != 0)
        return;
    for (int i = 0; i < 2; ++i) {
        // m_saved holds three words per data block, in the order effective, permitted,
        // inheritable. For example, data[1].permitted goes to m_saved[4].
        m_saved[i * 3] = data[i].effective;
        m_saved[i * 3 + 1] = data[i].permitted;
        m_saved[i * 3 + 2] = data[i].inheritable;
    }
    // All three capabilities are numbered below 32, so a single mask on data[0] covers them.
    const unsigned int drop =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    // Only the effective set loses them. The permitted set still holds them, which is what lets
    // the destructor raise them again.
    data[0].effective &= ~drop;
    m_changed = capset_(&header, data) == 0;
}

ScopedFilePermissions::~ScopedFilePermissions()
{
    if (!m_changed)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    for (int i = 0; i < 2; ++i) {
        data[i].effective = m_saved[i * 3];
        data[i].permitted = m_saved[i * 3 + 1];
        data[i].inheritable = m_saved[i * 3 + 2];
    }
    // The result is not checked; the sets are written back exactly as they were read.
    capset_(&header, data);
}
