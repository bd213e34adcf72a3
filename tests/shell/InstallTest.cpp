// `cmake --install` into a fresh prefix: the programs, the program folder's data, the desktop
// entry, the icons and the metainfo land where the desktop looks for them, pass the
// desktop's validators, and the installed program finds its data.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// initTestCase installs once into m_prefix, and every other slot inspects that same installed
// tree.
class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsTheLayout_data();
    void installsTheLayout();
    void desktopEntry();
    void desktopEntryPassesTheValidator();
    void metainfoPassesTheValidator();
    void installedProgramFindsItsData();

private:
    // Builds the absolute name of a file inside the install prefix.
    QString path(const QString &relative) const { return m_prefix.path() + '/' + relative; }

    // The prefix folder lasts as long as the test object, and QTemporaryDir removes it when the
    // object is destroyed.
    QTemporaryDir m_prefix;
};

namespace {

// The one id behind the desktop entry's file name, the metainfo's file name, and the metainfo's
// <id> and launchable.
const QString kDesktopId = QStringLiteral("org.korvane.Scrivlet");

struct Finished
{
    // Stays -1 when the process times out or does not exit normally.
    int exitCode = -1;
    QByteArray output;
};

Finished runToEnd(const QString &program, const QStringList &arguments,
                  const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    // Merged channels put the tool's error text into output, so failure messages can show it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Finished f;
    // Waits at most two minutes. On a timeout the process is killed and the result keeps exitCode
    // -1 with empty output.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return f;
    }
    // A crash reports -1 rather than whatever exit code QProcess holds.
    f.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    f.output = p.readAll();
    return f;
}

QByteArray read(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so comparisons fail instead of the test
    // stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void InstallTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    // The cmake binary and the build folder come from compile definitions. The install goes into
    // the fresh prefix.
    const Finished f =
        runToEnd(QStringLiteral(SCRIVLET_CMAKE_COMMAND),
                 {"--install", QStringLiteral(SCRIVLET_BUILD_DIR), "--prefix", m_prefix.path()});
    // On failure the message carries cmake's own output.
    QVERIFY2(f.exitCode == 0, f.output.constData());
}

void InstallTest::installsTheLayout_data()
{
    QTest::addColumn<QString>("file");
    // One data row per fixed file, named by its path so a failure names the missing file.
    for (const char *file :
         {"bin/scrivlet", "bin/stylix", "bin/scrivlet-tools", "share/scrivlet/default.html",
          "share/scrivlet/HTMLParser.tpl", "share/applications/org.korvane.Scrivlet.desktop",
          "share/metainfo/org.korvane.Scrivlet.metainfo.xml",
          "share/icons/hicolor/scalable/apps/scrivlet.svg"})
        QTest::newRow(file) << QString::fromLatin1(file);
    // One row per hicolor bitmap size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file =
            QStringLiteral("share/icons/hicolor/%1x%1/apps/scrivlet.png").arg(size);
        QTest::newRow(qPrintable(file)) << file;
    }
}

void InstallTest::installsTheLayout()
{
    QFETCH(QString, file);
    const QFileInfo info(path(file));
    QVERIFY2(info.isFile(), qPrintable(file));
    // Only files under bin/ must also be executable.
    if (file.startsWith(QLatin1String("bin/")))
        QVERIFY(info.isExecutable());
    if (file.endsWith(QLatin1String(".png"))) {
        // The size comes from the path. In "share/icons/hicolor/48x48/apps/scrivlet.png", section
        // 3 is "48x48", and the part before 'x' is 48.
        const int size = file.section('/', 3, 3).section('x', 0, 0).toInt();
        // The image must be square at exactly that size.
        QCOMPARE(QImage(info.filePath()).size(), QSize(size, size));
    }
}

void InstallTest::desktopEntry()
{
    const QByteArray entry = read(path("share/applications/" + kDesktopId + ".desktop"));
    // The newlines around each line make it match a whole line. The Categories line has no closing
    // newline, so more categories may follow. The [ru] keys are checked only for being present.
    for (const char *line : {"\nName=Scrivlet\n", "\nExec=scrivlet %F\n", "\nIcon=scrivlet\n",
                             "\nMimeType=text/html;application/xhtml+xml;text/css;text/plain;\n",
                             "\nCategories=Development;WebDevelopment;TextEditor;",
                             "\nGenericName[ru]=", "\nComment[ru]="})
        QVERIFY2(entry.contains(line), line);
    const QByteArray metainfo = read(path("share/metainfo/" + kDesktopId + ".metainfo.xml"));
    // The metainfo must name the same id as the desktop entry's file.
    QVERIFY(metainfo.contains("<id>" + kDesktopId.toLatin1() + "</id>"));
    QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" + kDesktopId.toLatin1() +
                              ".desktop</launchable>"));
    QVERIFY(metainfo.contains("<binary>scrivlet</binary>"));
}

void InstallTest::desktopEntryPassesTheValidator()
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    // The check is skipped rather than failed when the validator tool is not on PATH.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
    const Finished f = runToEnd(validator, {path("share/applications/" + kDesktopId + ".desktop")});
    QVERIFY2(f.exitCode == 0, f.output.constData());
    // A zero exit code alone is not enough: any "error:" in the output fails the check too.
    QVERIFY2(!f.output.contains("error:"), f.output.constData());
}

void InstallTest::metainfoPassesTheValidator()
{
    const QString validator = QStandardPaths::findExecutable("appstreamcli");
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (package appstream)");
    const Finished f =
        runToEnd(validator,
                 {"validate", "--no-net", path("share/metainfo/" + kDesktopId + ".metainfo.xml")});
    QVERIFY2(f.exitCode == 0, f.output.constData());
}

// The installed program names its version, and at its first start fills the user's program
// folder from the installed data, the place ProgramFolder looks when nothing else is set.
void InstallTest::installedProgramFindsItsData()
{
    const QString program = path("bin/scrivlet");
    const Finished version = runToEnd(program, {"--version"});
    QCOMPARE(version.exitCode, 0);
    // The output must be exactly this line, with SCRIVLET_VERSION joined in at compile time.
    QCOMPARE(version.output, QByteArray("Scrivlet " SCRIVLET_VERSION "\n"));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed so the program does not use a folder set by the caller's environment.
    env.remove("SCRIVLET_HOME");
    // Each base folder points into the temporary home, so the program reads and writes nothing of
    // the real user's.
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"}) {
        const QString dir = home.path() + '/' + QLatin1String(var);
        QVERIFY(QDir().mkpath(dir));
        env.insert(QLatin1String(var), dir);
    }
    const QString runtime = home.path() + QStringLiteral("/run");
    QVERIFY(QDir().mkpath(runtime));
    // Owner-only permissions (0700) on the runtime folder, as Qt expects of XDG_RUNTIME_DIR.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", runtime);
    // The offscreen platform lets the program start without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess p;
    p.setProcessEnvironment(env);
    // The program's error output goes to the test's own stderr, so any start-up complaints are
    // visible.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, {});
    const QString seeded = home.path() + QStringLiteral("/XDG_DATA_HOME/scrivlet/default.html");
    // Polls for up to a minute until the data file appears in the user's data folder.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(seeded), 60000);
    // The copy may still be mid-write when it first appears, so its contents are polled separately
    // until they match the installed file.
    QTRY_COMPARE_WITH_TIMEOUT(read(seeded), read(path("share/scrivlet/default.html")), 10000);
    // The signal may come before the program listens for it; either way it ends.
    p.terminate();
    // If terminate does not end the program within 30 seconds, it is killed.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
}

// No GUI application is needed to install and inspect files.
QTEST_GUILESS_MAIN(InstallTest)
#include "InstallTest.moc"
