// Two real processes: the first instance here, later starts of the real program beside it.
#include "support/WindowFixture.h"

#include "platform/SingleInstance.h"

#include <QProcess>
#include <QtTest>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsItsFileOver();
    void staleSocketIsReplaced();
    void withoutTheRuleTwoWindowsRun();
};

namespace {

QProcess *startProgram(const QStringList &arguments, QObject *parent)
{
    auto *p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(SCRIVLET_BIN_DIR "/scrivlet"), arguments);
    return p;
}

} // namespace

void SingleInstanceTest::secondStartHandsItsFileOver()
{
    WindowFixture f;
    scrivlet::SingleInstance first("Scrivlet");
    QVERIFY(first.listen());
    connect(&first, &scrivlet::SingleInstance::fileHandedOver, &f.w(),
            &scrivlet::MainWindow::acceptHandOver);
    const QString page = f.env.writeDoc("with blank.html", "<p>");

    QProcess *second = startProgram({page}, this);
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 20000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QTRY_VERIFY(f.current());
    QCOMPARE(f.current()->fileName, page);
    // The second start wrote no settings of its own.
    QVERIFY(!QFile::exists(f.store->fileName()));

    // Without a file the first instance only comes to the front.
    QProcess *third = startProgram({}, this);
    QTRY_COMPARE_WITH_TIMEOUT(third->state(), QProcess::NotRunning, 20000);
    QCOMPARE(third->exitCode(), 0);
    QCOMPARE(f.tabs().count(), 1);
}

void SingleInstanceTest::staleSocketIsReplaced()
{
    TestEnvironment env;
    scrivlet::SingleInstance probe("Scrivlet");
    // A file where the socket should be, as a crash would leave it.
    TestEnvironment::write(probe.socketPath(), "");
    scrivlet::SingleInstance first("Scrivlet");
    QVERIFY(first.listen());
    QString got;
    connect(&first, &scrivlet::SingleInstance::fileHandedOver, this,
            [&got](const QString &n) { got = n; });
    QProcess *second = startProgram({"/nonexistent/x.html"}, this);
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 20000);
    QCOMPARE(got, QString("/nonexistent/x.html"));
}

void SingleInstanceTest::withoutTheRuleTwoWindowsRun()
{
    TestEnvironment env;
    {
        QSettings s = env.rawSettings();
        s.setValue("Allow1copy", 0);
        s.setValue("ShowLogo", 0);
    }
    QProcess *one = startProgram({}, this);
    QProcess *two = startProgram({}, this);
    QVERIFY(one->waitForStarted());
    QVERIFY(two->waitForStarted());
    QTest::qWait(3000);
    QCOMPARE(one->state(), QProcess::Running);
    QCOMPARE(two->state(), QProcess::Running);
    one->kill();
    two->kill();
    one->waitForFinished();
    two->waitForFinished();
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
