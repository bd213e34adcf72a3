// Unsaved text survives the program's death: a child process types into a real window and is
// killed; the next start offers the text and puts it back exactly.
#include "support/TypeKeys.h"
#include "support/WindowFixture.h"

#include "documents/RecoveryController.h"
#include "platform/TerminationSignals.h"
#include "platform/WebView.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>

using scrivlet::Prompter;

namespace {

const QString kTyped = QString::fromUtf8("Набрано, но не сохранено: <b>жирный</b> \t✓\n");

QString sessionFolders(const TestEnvironment &env)
{
    return QDir(env.root() + "/XDG_STATE_HOME/scrivlet/recovery")
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .join(',');
}

// The child: opens the page, types with real keys, waits until the text is kept, says
// "ready" and lives on until it is killed or terminated.
int runChild(const QString &page)
{
    ScriptedPrompter prompter;
    scrivlet::SettingsStore store;
    scrivlet::MainWindow::Options options;
    options.prompter = &prompter;
    options.postStartUp = false;
    scrivlet::MainWindow window(store, options);
    window.show();
    scrivlet::TerminationSignals termination;
    QObject::connect(&termination, &scrivlet::TerminationSignals::requested, &window,
                     &scrivlet::MainWindow::endInOrder);
    if (!window.documents().openDocument(page))
        return 2;
    scrivlet::EditorControl *memo = window.currentEntry()->memo;
    memo->setFocus();
    typeText(*memo, kTyped);
    // The pause after typing is what writes the text; wait for it as a user would.
    QElapsedTimer t;
    t.start();
    while (window.recovery().pending() || !window.recovery().store().isOpen()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (t.elapsed() > 20000)
            return 3;
    }
    std::printf("ready %s\n", memo->documentUtf8().toByteArray().toHex().constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

class RecoveryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void killedRunsTextIsOfferedAndRestoredExactly();
    void terminationEndsInOrder();
    void savedAndClosedTextsAreForgotten();
    void interruptedSaveIsOfferedBack();

private:
    QProcess *startChild(const QString &page, QByteArray *typedUtf8);
};

QProcess *RecoveryWindowTest::startChild(const QString &page, QByteArray *typedUtf8)
{
    auto *child = new QProcess(this);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {"--child", page});
    if (!child->waitForStarted(10000))
        return nullptr;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains('\n') && t.elapsed() < 60000) {
        child->waitForReadyRead(1000);
        out += child->readAllStandardOutput();
        if (child->state() == QProcess::NotRunning)
            break;
    }
    if (!out.startsWith("ready "))
        return nullptr;
    *typedUtf8 = QByteArray::fromHex(out.mid(6).trimmed());
    return child;
}

void RecoveryWindowTest::killedRunsTextIsOfferedAndRestoredExactly()
{
    WindowFixture f;
    QVERIFY(f.close()); // this process's window comes back as the next start
    const TestEnvironment &env = f.env;
    const QString page = env.writeDoc("site/index.html", "<p>on disk</p>\n");
    QByteArray typed;
    QProcess *child = startChild(page, &typed);
    QVERIFY(child);
    QVERIFY(typed.startsWith(kTyped.toUtf8()));
    child->kill(); // SIGKILL: nothing of the child's own runs any more
    QVERIFY(child->waitForFinished(10000));
    QCOMPARE(TestEnvironment::read(page), QByteArray("<p>on disk</p>\n"));

    f.open();
    f.prompter.answers << Prompter::Yes;
    f.w().startUp();
    QVERIFY(f.prompter.texts().contains("Восстановить несохранённый текст «" + page + "»?"));
    scrivlet::EditorEntry *e = f.tabs().entryFor(page);
    QVERIFY(e);
    QCOMPARE(e->memo->documentUtf8().toByteArray(), typed);
    QVERIFY(e->memo->isModified());
    // The file is untouched until the user saves; one undo shows it again.
    QCOMPARE(TestEnvironment::read(page), QByteArray("<p>on disk</p>\n"));
    e->memo->undo();
    QCOMPARE(e->memo->documentUtf8().toByteArray(), QByteArray("<p>on disk</p>\n"));
    e->memo->redo();
    QVERIFY(f.docs().saveDocument());
    QCOMPARE(TestEnvironment::read(page), typed);

    // Offered once: the next start asks nothing.
    QVERIFY(f.close());
    f.prompter.clear();
    f.open();
    f.w().startUp();
    QVERIFY(!f.prompter.texts().join('\n').contains("Восстановить"));
}

void RecoveryWindowTest::terminationEndsInOrder()
{
    WindowFixture f;
    QVERIFY(f.close());
    const TestEnvironment &env = f.env;
    const QString page = env.writeDoc("page.html", "original\n");
    QByteArray typed;
    QProcess *child = startChild(page, &typed);
    QVERIFY(child);
    child->terminate(); // SIGTERM
    QVERIFY(child->waitForFinished(20000));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
    // Settings written, the bak copy and the unsaved text kept, the document untouched.
    QSettings settings = env.rawSettings();
    QCOMPARE(settings.value("LastActiveFileName").toString(), page);
    QVERIFY(settings.contains("HTMLDefaultExt"));
    QVERIFY(QFile::exists(env.docs() + "/page.~html"));
    QCOMPARE(TestEnvironment::read(page), QByteArray("original\n"));
    QVERIFY(!sessionFolders(env).isEmpty());

    f.open();
    f.prompter.answers << Prompter::No; // declined: forgotten, the file stays as it was
    f.w().startUp();
    QVERIFY(f.prompter.texts().contains("Восстановить несохранённый текст «" + page + "»?"));
    QCOMPARE(TestEnvironment::read(page), QByteArray("original\n"));
    QVERIFY(sessionFolders(env).isEmpty());
}

void RecoveryWindowTest::savedAndClosedTextsAreForgotten()
{
    WindowFixture f;
    const QString a = f.env.writeDoc("a.html", "a");
    const QString b = f.env.writeDoc("b.html", "b");
    QVERIFY(f.docs().openDocument(a));
    QVERIFY(f.docs().openDocument(b));
    scrivlet::RecoveryStore &store = f.w().recovery().store();
    f.type("edit b ");
    QVERIFY(f.tabs().selectEntry(f.tabs().entryFor(a)));
    f.type("edit a ");
    // Typing arms the pause; when it ends both texts are kept, never in the documents.
    QVERIFY(f.w().recovery().pending());
    QTRY_VERIFY_WITH_TIMEOUT(!f.w().recovery().pending(), 10000);
    const quint64 keyA = f.tabs().entryFor(a)->recoveryKey;
    const quint64 keyB = f.tabs().entryFor(b)->recoveryKey;
    QVERIFY(store.contains(keyA));
    QVERIFY(store.contains(keyB));
    QCOMPARE(TestEnvironment::read(a), QByteArray("a"));

    QVERIFY(f.docs().saveDocument()); // a is saved: its copy goes at the next pause
    f.w().recovery().writeNow();
    QVERIFY(!store.contains(keyA));
    QVERIFY(store.contains(keyB));

    QVERIFY(f.tabs().selectEntry(f.tabs().entryFor(b)));
    f.prompter.answers << Prompter::No; // close b without saving: its text is not wanted
    QVERIFY(f.docs().closeDocument());
    QVERIFY(!store.contains(keyB));

    // A clean exit leaves no session behind.
    QVERIFY(f.close());
    QVERIFY(sessionFolders(f.env).isEmpty());
}

void RecoveryWindowTest::interruptedSaveIsOfferedBack()
{
    WindowFixture f;
    QVERIFY(f.close());
    // What a save killed half way leaves (the safe-write tests make real ones): the file
    // with old and new bytes mixed, a complete copy of the old ones, and the record.
    const QString page = f.env.writeDoc("page.html", "NEW BYTES old bytes tail");
    const QString copy = f.env.writeDoc(".page.html.x1.old", "old bytes, all of them");
    const QString state = f.env.root() + "/XDG_STATE_HOME/scrivlet";
    QDir().mkpath(state);
    TestEnvironment::write(state + "/x1.pending", "scrivlet unfinished save 1\n" +
                                                      QFile::encodeName(page) + '\0' +
                                                      QFile::encodeName(copy) + '\0');
    f.open();
    f.prompter.answers << Prompter::Cancel; // not now
    f.w().startUp();
    QVERIFY(f.prompter.texts().first().startsWith("Запись файла «" + page + "» была прервана"));
    QCOMPARE(TestEnvironment::read(page), QByteArray("NEW BYTES old bytes tail"));

    QVERIFY(f.close());
    f.prompter.clear();
    f.open();
    f.prompter.answers << Prompter::Yes;
    f.w().startUp();
    QVERIFY(f.prompter.texts().first().startsWith("Запись файла «" + page + "» была прервана"));
    QCOMPARE(TestEnvironment::read(page), QByteArray("old bytes, all of them"));
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!QFile::exists(state + "/x1.pending"));
}

int main(int argc, char **argv)
{
    scrivlet::PrepareWebEngine();
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]));
    RecoveryWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryWindowTest.moc"
