/*
 * Tests desktop registrations by adding and removing each one inside a throwaway home folder, then
 * comparing every file there byte for byte with how it was before. Home builds the places under a
 * QTemporaryDir, along with an empty program file marked executable, and hands both with its
 * SettingsStore to each DesktopIntegration it makes. Snapshot takes the before-and-after pictures
 * of the tree. ParseExec and execLine read an Exec value back as a desktop would. ExpectValid runs
 * the validation tool when it is installed. The last test sets HOME and the XDG variables for the
 * whole process and does not restore them.
 */
#include "prefs/DesktopIntegration.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scrivlet;
using Reg = DesktopIntegration::Registration;

namespace {

// Reads an Exec value back the way a desktop reads it: first the string escapes of the file
// ("\\", "\s", "\n", "\t", "\r"), then the arguments: blanks part them outside double quotes;
// inside, a backslash takes the next '"', '`', '$' or '\' literally; "%%" is one "%", and a
// field code such as %F is left out.
QStringList ParseExec(const QString &raw)
{
    // First pass: file escapes. "\s" becomes a space and any other escaped character stands for
    // itself; a lone backslash at the very end is kept, as the index check leaves it to the else
    // branch.
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar c = raw[++i];
            value += c == QLatin1Char('s')   ? QChar(' ')
                     : c == QLatin1Char('n') ? QChar('\n')
                     : c == QLatin1Char('t') ? QChar('\t')
                     : c == QLatin1Char('r') ? QChar('\r')
                                             : c;
        } else {
            value += raw[i];
        }
    }
    QStringList args;
    QString arg;
    bool inArg = false, quoted = false;
    // Second pass: splits the unescaped text into arguments, following quotes.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            // Inside quotes a backslash escapes only these four characters; before any other
            // character it is kept as it stands.
            if (c == QLatin1Char('\\') && i + 1 < value.size() &&
                QStringLiteral("\"`$\\").contains(value[i + 1])) {
                arg += value[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('%') && i + 1 < value.size() &&
                       value[i + 1] == QLatin1Char('%')) {
                arg += c;
                ++i;
            } else {
                arg += c;
            }
            continue;
        }
        // Runs of spaces outside quotes yield no empty arguments, since inArg is already false
        // after the first one.
        if (c == QLatin1Char(' ')) {
            if (inArg)
                args << arg;
            arg.clear();
            inArg = false;
            continue;
        }
        inArg = true;
        // An opening quote marks an argument, so "" yields an empty argument.
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('%') && i + 1 < value.size()) {
            const QChar code = value[++i];
            if (code == QLatin1Char('%'))
                arg += code;
            else if (arg.isEmpty())
                inArg = false; // a field code standing alone
        } else {
            arg += c;
        }
    }
    if (inArg)
        args << arg;
    return args;
}

// The value of the first line beginning with "Exec=", whatever its group; empty when the file
// cannot be opened or has no such line.
QString execLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Exec=")))
            return line.mid(5);
    }
    return {};
}

// Every file under the folder with its bytes (links by their target).
QMap<QString, QByteArray> Snapshot(const QString &root)
{
    QMap<QString, QByteArray> out;
    // Hidden and System take in dot files and links as well.
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // A link is recorded by its target, so a link to the program compares by where it points,
        // and a dangling link still appears.
        if (info.isSymLink()) {
            out.insert(path, "-> " + info.symLinkTarget().toUtf8());
            continue;
        }
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out.insert(path, f.readAll());
    }
    return out;
}

// A home folder inside a temporary directory, with every place under it and its own settings
// store.
struct Home
{
    QTemporaryDir dir;
    DesktopPlaces places;
    QString exe;
    SettingsStore store;

    // exeName is relative to the temporary folder; an empty file marked executable is enough to
    // stand as the program.
    explicit Home(const QString &exeName = QStringLiteral("bin/scrivlet"))
    {
        places.applications = dir.path() + QStringLiteral("/data/applications");
        places.mimeApps = dir.path() + QStringLiteral("/config/mimeapps.list");
        // The desktop folder's name holds non-ASCII letters and a space.
        places.desktop = dir.path() + QStringLiteral("/Рабочий стол");
        places.serviceMenus = dir.path() + QStringLiteral("/data/kio/servicemenus");
        places.nautilusScripts = dir.path() + QStringLiteral("/data/nautilus/scripts");
        exe = dir.path() + QLatin1Char('/') + exeName;
        QDir().mkpath(QFileInfo(exe).absolutePath());
        QFile f(exe);
        f.open(QIODevice::WriteOnly);
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    // A new object on every call, all of them sharing the same places, program and store.
    DesktopIntegration integration() { return DesktopIntegration(places, exe, store); }
};

// Six registrations, added in this order and later removed in reverse.
const Reg AllRegistrations[] = {Reg::ApplicationEntry, Reg::OpenWith, Reg::DefaultEditor,
                                Reg::StartMenu,        Reg::Desktop,  Reg::SendTo};

QStringList DesktopFiles(const QString &root)
{
    QStringList out;
    QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

void ExpectValid(const QStringList &files)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Without the tool, a note is printed and nothing is checked.
    if (tool.isEmpty()) {
        std::printf("desktop-file-validate is not installed: the files are not validated\n");
        return;
    }
    for (const QString &file : files) {
        QProcess p;
        p.start(tool, {file});
        // An ASSERT failure here leaves ExpectValid only; the calling test carries on.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString said =
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << file.toStdString() << "\n" << said.toStdString();
        // A non-zero exit code or any "error:" line in the output fails the check.
        EXPECT_FALSE(said.contains(QStringLiteral("error:"))) << said.toStdString();
    }
}

} // namespace

TEST(DesktopIntegration, EachRegistrationComesAndGoesLeavingTheFilesAsTheyWere)
{
    Home home;
    // The user's own associations and launchers are there before and must stay.
    QDir().mkpath(home.places.applications);
    QDir().mkpath(home.places.desktop);
    QDir().mkpath(QFileInfo(home.places.mimeApps).absolutePath());
    {
        QFile f(home.places.mimeApps);
        f.open(QIODevice::WriteOnly);
        f.write("# mine\n[Default Applications]\nimage/png=gimp.desktop;\n\n"
                "[Added Associations]\ntext/html=firefox.desktop;\n");
    }
    QFile(home.places.desktop + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    const auto before = Snapshot(home.dir.path());
    DesktopIntegration d = home.integration();
    for (const Reg r : AllRegistrations) {
        // The registration's number tags every failure inside this loop.
        SCOPED_TRACE(int(r));
        EXPECT_FALSE(d.isRegistered(r));
        QString error;
        ASSERT_TRUE(d.add(r, &error)) << error.toStdString();
        EXPECT_TRUE(d.isRegistered(r));
        // Each registration stands alone: adding one makes no other report as registered.
        for (const Reg other : AllRegistrations) {
            if (other != r) {
                EXPECT_FALSE(d.isRegistered(other)) << int(other);
            }
        }
        ExpectValid(DesktopFiles(home.dir.path()));
        ASSERT_TRUE(d.remove(r, &error)) << error.toStdString();
        EXPECT_FALSE(d.isRegistered(r));
        // After removal the tree matches the snapshot byte for byte, including the user's
        // association lines and the text file.
        EXPECT_EQ(Snapshot(home.dir.path()), before);
    }

    // All at once, then all removed in the other order.
    for (const Reg r : AllRegistrations)
        ASSERT_TRUE(d.add(r));
    for (const Reg r : AllRegistrations)
        EXPECT_TRUE(d.isRegistered(r)) << int(r);
    ExpectValid(DesktopFiles(home.dir.path()));
    // The desktop launcher must be executable, and the script entry must be a link to the program.
    EXPECT_TRUE(QFileInfo(d.desktopPath()).isExecutable());
    EXPECT_EQ(QFileInfo(d.nautilusScriptPath()).symLinkTarget(), home.exe);
    for (int i = int(std::size(AllRegistrations)) - 1; i >= 0; --i)
        ASSERT_TRUE(d.remove(AllRegistrations[i]));
    EXPECT_EQ(Snapshot(home.dir.path()), before);
}

TEST(DesktopIntegration, TheEntryStaysWhileAnAssociationNeedsIt)
{
    Home home;
    DesktopIntegration d = home.integration();
    ASSERT_TRUE(d.add(Reg::ApplicationEntry));
    ASSERT_TRUE(d.add(Reg::OpenWith));
    // The context menu goes; the open-with list still names the entry.
    ASSERT_TRUE(d.remove(Reg::ApplicationEntry));
    EXPECT_FALSE(d.isRegistered(Reg::ApplicationEntry));
    // The file stays because OpenWith still names it.
    EXPECT_TRUE(QFileInfo::exists(d.applicationEntryPath()));
    EXPECT_TRUE(d.isRegistered(Reg::OpenWith));
    ASSERT_TRUE(d.remove(Reg::OpenWith));
    // With its last user gone, the entry file goes too.
    EXPECT_FALSE(QFileInfo::exists(d.applicationEntryPath()));

    // Written by the user's choice, the entry outlives the association.
    ASSERT_TRUE(d.add(Reg::DefaultEditor));
    ASSERT_TRUE(d.add(Reg::ApplicationEntry));
    ASSERT_TRUE(d.remove(Reg::DefaultEditor));
    EXPECT_TRUE(d.isRegistered(Reg::ApplicationEntry));
}

TEST(DesktopIntegration, GivingBackTheDefaultRestoresTheEarlierOne)
{
    Home home;
    QDir().mkpath(QFileInfo(home.places.mimeApps).absolutePath());
    // Two handlers for text/html, one for text/css.
    const QByteArray mine = "[Default Applications]\ntext/html=bluefish.desktop;kate.desktop;\n"
                            "text/css=kate.desktop;\n";
    {
        QFile f(home.places.mimeApps);
        f.open(QIODevice::WriteOnly);
        f.write(mine);
    }
    {
        DesktopIntegration d = home.integration();
        ASSERT_TRUE(d.add(Reg::DefaultEditor));
        ASSERT_TRUE(d.isRegistered(Reg::DefaultEditor));
        // The text/css line is left as it was after the default is claimed.
        EXPECT_EQ(MimeAppsList(home.places.mimeApps)
                      .values(QStringLiteral("Default Applications"), QStringLiteral("text/css")),
                  QStringList{QStringLiteral("kate.desktop")});
    }
    // The earlier default is kept in the settings, so a later start gives it back.
    home.store.sync();
    SettingsStore later;
    DesktopIntegration d(home.places, home.exe, later);
    ASSERT_TRUE(d.remove(Reg::DefaultEditor));
    QFile f(home.places.mimeApps);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is back byte for byte, including the order of the entries.
    EXPECT_EQ(f.readAll(), mine);

    // No default before: none after.
    QFile::remove(home.places.mimeApps);
    ASSERT_TRUE(d.add(Reg::DefaultEditor));
    ASSERT_TRUE(d.remove(Reg::DefaultEditor));
    // Removing the default deletes the file it had to create.
    EXPECT_FALSE(QFileInfo::exists(home.places.mimeApps));
}

TEST(DesktopIntegration, ExecKeepsAProgramPathWhole)
{
    // Names with spaces, "%", quotes, shell characters and text that looks like field codes.
    const QString odd[] = {
        QStringLiteral("bin/scrivlet"),
        QStringLiteral("my apps/100% \"best\"/scrivlet"),
        QStringLiteral("a$b`c\\d 'e'/x;y&z#(1)/scrivlet"),
        QStringLiteral("%f %u/scrivlet"),
    };
    for (const QString &name : odd) {
        Home home(name);
        DesktopIntegration d = home.integration();
        ASSERT_TRUE(d.add(Reg::StartMenu));
        ASSERT_TRUE(d.add(Reg::SendTo));
        // In both files, Exec must parse back to exactly one argument: the full program path.
        for (const QString &file : {d.startMenuPath(), d.serviceMenuPath()}) {
            EXPECT_EQ(ParseExec(execLine(file)), QStringList{home.exe})
                << execLine(file).toStdString();
        }
        ExpectValid(DesktopFiles(home.dir.path()));
    }
}

TEST(DesktopIntegration, PlacesFollowTheEnvironment)
{
    QTemporaryDir dir;
    // The variables apply to the whole process and are not restored afterwards.
    qputenv("HOME", QFile::encodeName(dir.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
    const DesktopPlaces p = DesktopPlaces::current();
    EXPECT_EQ(p.applications, dir.path() + QStringLiteral("/data/applications"));
    EXPECT_EQ(p.mimeApps, dir.path() + QStringLiteral("/config/mimeapps.list"));
    // With no user-dirs file, the desktop is HOME/Desktop.
    EXPECT_EQ(p.desktop, dir.path() + QStringLiteral("/Desktop"));

    // The folder the user named for the desktop.
    QDir().mkpath(dir.path() + QStringLiteral("/config"));
    QFile dirs(dir.path() + QStringLiteral("/config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Стол\"\n");
    dirs.close();
    // Checked only when xdg-user-dir is installed, as the folder the user named is found through
    // it.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-user-dir")).isEmpty()) {
        EXPECT_EQ(DesktopPlaces::current().desktop, dir.path() + QStringLiteral("/Стол"));
    }
}
