// The built programs answer --help, --version and a mistyped option on the standard streams,
// without a window and without a display; a name after "--" reaches the program as a file.
#include "support/TestEnvironment.h"

#include "platform/SingleInstance.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// Each test slot runs once for every row its _data slot adds, and reads that row's columns with
// QFETCH under the same names.
class ProgramOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void nameAfterDoubleDashIsAFile_data();
    void nameAfterDoubleDashIsAFile();
};

namespace {

// What one run left behind. exitCode stays -1 when the run timed out or crashed, and on a timeout
// out and err stay empty too.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The programs' environment with no way to reach a display.
QProcessEnvironment headless()
{
    // Starting from the caller's own environment keeps every other setting. Dropping
    // QT_QPA_PLATFORM as well means no platform chosen by the test runner, such as offscreen, can
    // stand in for the missing display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

// Starts the program from the build's binary folder and waits up to 60 s. A run that does not
// finish is killed and returns the default Run, so it fails any row that expects exit code 0 or 2.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SCRIVLET_BIN_DIR "/") + program, arguments);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        // The second wait collects the killed process before p goes out of scope.
        p.waitForFinished();
        return r;
    }
    // A crash maps to -1 so that it can never pass for an expected exit code of 0 or 2.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Both streams are read only after the process has ended, so each holds everything the program
    // wrote.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

void ProgramOptionsTest::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // a line the standard output must hold
    QTest::addColumn<QString>("err"); // the whole standard error

    // The tail of every unknown-option message, with %1 replaced by the program name. For scrivlet
    // -x, the whole of err is "scrivlet: неизвестный параметр «-x»\nСписок параметров: scrivlet
    // --help\n".
    const QString hint = QStringLiteral("»\nСписок параметров: %1 --help\n");
    for (const QString &program : {QStringLiteral("scrivlet"), QStringLiteral("stylix")}) {
        const QString name = program == QLatin1String("scrivlet") ? QStringLiteral("Scrivlet")
                                                                  : QStringLiteral("Stylix");
        // addRow formats a printf-style row name, so the program name is passed as Latin-1 bytes.
        const QByteArray tag = program.toLatin1();
        const QString usage = QStringLiteral("Использование: ") + program;
        QTest::addRow("%s --help", tag.constData())
            << program << QStringList{"--help"} << 0 << usage << QString();
        // -h after a file name still wins: help goes to standard output and the exit code is 0.
        QTest::addRow("%s -h with a file", tag.constData())
            << program << QStringList{"a.html", "-h"} << 0 << usage << QString();
        QTest::addRow("%s --version", tag.constData())
            << program << QStringList{"--version"} << 0
            << name + QStringLiteral(" " SCRIVLET_VERSION "\n") << QString();
        // An unknown option gives exit code 2 and nothing on standard output. The err column holds
        // the entire expected standard error.
        QTest::addRow("%s -x", tag.constData())
            << program << QStringList{"-x"} << 2 << QString()
            << program + QStringLiteral(": неизвестный параметр «-x") + hint.arg(program);
        // The file after --foo does not hide the error, and the same message and exit code follow.
        QTest::addRow("%s --foo before a file", tag.constData())
            << program << QStringList{"--foo", "a.html"} << 2 << QString()
            << program + QStringLiteral(": неизвестный параметр «--foo") + hint.arg(program);
    }
}

void ProgramOptionsTest::answersWithoutADisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TestEnvironment env;
    const Run r = run(program, arguments, headless());
    QCOMPARE(r.exitCode, exitCode);
    // err is compared whole, so an empty expected value means nothing at all may reach standard
    // error.
    QCOMPARE(r.err, err);
    // An empty out requires empty standard output. Otherwise out only has to appear somewhere in
    // it, and the full output is shown on failure.
    if (out.isEmpty())
        QCOMPARE(r.out, QString());
    else
        QVERIFY2(r.out.contains(out), qPrintable(r.out));
    // Only the --help rows check the option list; the -h row checks the usage line alone.
    if (arguments.contains(QLatin1String("--help"))) {
        for (const char *option : {"--help", "--version"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
        // Only Scrivlet opens the files it is given.
        QCOMPARE(r.out.contains(QLatin1String("\n  --  ")), program == QLatin1String("scrivlet"));
    }
}

// Each row names a file that looks like an option: an unknown dash name, a Qt option, or one of
// the program's own. After "--" it must still arrive as a file name.
void ProgramOptionsTest::nameAfterDoubleDashIsAFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    // Qt's own option before "--" goes to Qt: the start works with no display set.
    QTest::newRow("dash name") << QStringList{"-platform", "offscreen", "--", "-page.html"}
                               << QStringLiteral("-page.html");
    QTest::newRow("Qt option's name")
        << QStringList{"-platform", "offscreen", "--", "-reverse"} << QStringLiteral("-reverse");
    QTest::newRow("our option's name")
        << QStringList{"-platform", "offscreen", "--", "--help"} << QStringLiteral("--help");
}

// The first instance is this test: the later start hands over what it would open.
void ProgramOptionsTest::nameAfterDoubleDashIsAFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    TestEnvironment env;
    // The document goes into the documents folder, so the relative name given after "--" resolves
    // against the working directory set below.
    const QString path = env.writeDoc(file, "<p>x</p>");
    // This test process takes the first-instance role under the name the program uses. The started
    // scrivlet then finds it and hands its file over.
    scrivlet::SingleInstance first(QStringLiteral("Scrivlet"));
    QVERIFY(first.listen());
    // Accepting every hand-over lets the started program finish its side instead of keeping a
    // window.
    first.setAccepting([] { return true; });
    QSignalSpy handed(&first, &scrivlet::SingleInstance::fileHandedOver);

    QProcess p;
    p.setProcessEnvironment(headless());
    p.setWorkingDirectory(env.docs());
    // The child's standard error appears in the test log; its standard output is left unread.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(SCRIVLET_BIN_DIR "/scrivlet"), arguments);
    // QTRY keeps the event loop turning so the listener can take the connection. Exactly one
    // hand-over must arrive within 60 s.
    QTRY_COMPARE_WITH_TIMEOUT(handed.size(), 1, 60000);
    // The handed name is absolute: the relative name resolved against env.docs(), the child's
    // working directory.
    QCOMPARE(handed.at(0).at(0).toString(), QDir(env.docs()).filePath(file));
    QVERIFY(QFileInfo(path).isFile());
    // The later start waits for this side's answer: keep the event loop turning.
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), QProcess::NotRunning, 30000);
    // A normal exit with code 0 shows the later start ended after the hand-over and did not fail
    // on the dash-like name.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

// QTEST_MAIN supplies main, creates the application object and runs every slot with its data rows.
QTEST_MAIN(ProgramOptionsTest)
#include "ProgramOptionsTest.moc"
