// Two real processes: the first instance here, later starts of the real program beside it.
#include "support/WindowFixture.h"

#include "platform/NativePath.h"
#include "platform/SingleInstance.h"

#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsItsFileOver();
    void staleSocketIsReplaced();
    void withoutTheRuleTwoWindowsRun();
    void privateFolderWithoutRuntimeFolder();
    void foldersOthersCouldReachAreNotUsed();
    void handsOverOnlyToItsOwnUser();
    void acceptsOnlyItsOwnUser();
    void handOverMessageIsOneLineOfRawBytes();
    void windowThatIsClosingSendsTheFileToANewWindow();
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

// Sets an environment variable for one scope.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name))
    {
        m_had = qEnvironmentVariableIsSet(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had = false;
};

// The other user, whom neither side of the hand-over may trust.
constexpr uid_t kNobody = 65534;

// Async-signal-safe only: the child of a process with threads.
bool becomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

sockaddr_un socketAddress(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                qMin<size_t>(native.size(), sizeof address.sun_path - 1));
    return address;
}

QByteArray readToEnd(int fd)
{
    QByteArray out;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

// The folder a fallback socket lives in, made like a shared temporary folder.
QString sharedTemp(const TestEnvironment &env)
{
    const QString tmp = env.root() + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    ::chmod(QFile::encodeName(tmp).constData(), 01777);
    return tmp;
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

// Without $XDG_RUNTIME_DIR (or with one that others may enter) the socket goes into a folder of
// the user's own in the temporary folder, never straight into the shared one.
void SingleInstanceTest::privateFolderWithoutRuntimeFolder()
{
    TestEnvironment env;
    const QString tmp = sharedTemp(env);
    ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp));
    const QString open = env.root() + QStringLiteral("/open-run");
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    for (const QByteArray &runtime : {QByteArray(), QFile::encodeName(open)}) {
        ScopedEnv xdg("XDG_RUNTIME_DIR", runtime);
        scrivlet::SingleInstance first("Scrivlet");
        const QString path = first.socketPath();
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY2(folder.startsWith(tmp + QLatin1Char('/')), qPrintable(path));
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 0777, mode_t(0700));

        QVERIFY(first.listen());
        QStringList got;
        connect(&first, &scrivlet::SingleInstance::fileHandedOver, this,
                [&got](const QString &n) { got << n; });
        // A name that is not UTF-8 arrives byte for byte.
        const QString page = scrivlet::PathFromNative("/docs/\xff page.html");
        bool handedOver = false;
        std::thread second([&handedOver, page] {
            handedOver = scrivlet::SingleInstance("Scrivlet").handOver(page);
        });
        QTRY_COMPARE(got, QStringList({page}));
        second.join();
        QVERIFY(handedOver);
    }
}

// A folder by the fallback name that another user made, or that others may enter, is not used:
// the program then runs without the hand-over.
void SingleInstanceTest::foldersOthersCouldReachAreNotUsed()
{
    struct Case
    {
        const char *name;
        uid_t owner;
        mode_t mode;
    };
    const Case cases[] = {
        {"another user's folder", kNobody, 0700},
        {"a folder others may enter", ::geteuid(), 0755},
        {"a folder others may write", ::geteuid(), 0777},
    };
    for (const Case &c : cases) {
        if (c.owner != ::geteuid() && ::geteuid() != 0)
            continue; // only root can make a folder of another user's
        TestEnvironment env;
        const QString tmp = sharedTemp(env);
        ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp));
        ScopedEnv xdg("XDG_RUNTIME_DIR", QByteArray());
        const QString planted = tmp + QStringLiteral("/scrivlet-") + QString::number(::geteuid());
        QVERIFY(QDir().mkpath(planted));
        if (c.owner != ::geteuid())
            QCOMPARE(::chown(QFile::encodeName(planted).constData(), c.owner, kNobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(planted).constData(), c.mode), 0);
        scrivlet::SingleInstance first("Scrivlet");
        QVERIFY2(!first.socketPath().startsWith(planted), c.name);
        QVERIFY2(!first.listen(), c.name);
        QVERIFY2(!scrivlet::SingleInstance("Scrivlet").handOver("/docs/page.html", 500), c.name);
        QVERIFY2(QDir(planted).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot),
                 c.name);
    }
}

// A server of another user at our socket (however it got there) never sees the file name, and
// its answer does not end this start.
void SingleInstanceTest::handsOverOnlyToItsOwnUser()
{
    if (::geteuid() != 0)
        QSKIP("needs root to listen as another user");
    TestEnvironment env;
    const QString path = scrivlet::SingleInstance("Scrivlet").socketPath();
    QVERIFY(!path.isEmpty());
    const sockaddr_un address = socketAddress(path);
    int ready[2], report[2];
    QCOMPARE(::pipe(ready), 0);
    QCOMPARE(::pipe(report), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Bound while still root (the folder is ours), listening as the other user: the
        // listener's user is what the peer check sees.
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
            !becomeNobody() || ::listen(server, 4) != 0)
            ::_exit(2);
        ::write(ready[1], "r", 1);
        ::close(ready[1]);
        pollfd wait = {server, POLLIN, 0};
        if (::poll(&wait, 1, 10000) <= 0)
            ::_exit(0);
        const int client = ::accept(server, nullptr, nullptr);
        pollfd incoming = {client, POLLIN, 0};
        char buffer[256];
        if (::poll(&incoming, 1, 3000) > 0) {
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n > 0)
                ::write(report[1], buffer, n);
        }
        ::send(client, "1\n", 2, MSG_NOSIGNAL);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(report[1]);
    char readyByte = 0;
    QCOMPARE(::read(ready[0], &readyByte, 1), ssize_t(1));
    ::close(ready[0]);

    QVERIFY(!scrivlet::SingleInstance("Scrivlet").handOver("/home/user/secret.html", 2000));
    int status = 0;
    ::waitpid(pid, &status, 0);
    QCOMPARE(readToEnd(report[0]), QByteArray());
}

// A client of another user that reaches the socket (a folder opened up by mistake) is dropped
// unheard.
void SingleInstanceTest::acceptsOnlyItsOwnUser()
{
    if (::geteuid() != 0)
        QSKIP("needs root to connect as another user");
    TestEnvironment env;
    scrivlet::SingleInstance first("Scrivlet");
    QVERIFY(first.listen());
    QStringList got;
    connect(&first, &scrivlet::SingleInstance::fileHandedOver, this,
            [&got](const QString &n) { got << n; });
    const QString path = first.socketPath();
    // What normally keeps other users away, undone to reach the check behind it.
    ::chmod(QFile::encodeName(env.root()).constData(), 0711);
    ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0711);
    ::chmod(QFile::encodeName(path).constData(), 0777);
    const sockaddr_un address = socketAddress(path);
    int report[2];
    QCOMPARE(::pipe(report), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (!becomeNobody() ||
            ::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::write(report[1], "no connection", 13);
            ::_exit(0);
        }
        ::write(report[1], "answer:", 7);
        ::send(client, "/tmp/planted.html\n", 18, MSG_NOSIGNAL);
        pollfd incoming = {client, POLLIN, 0};
        char buffer[64];
        if (::poll(&incoming, 1, 3000) > 0) {
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n > 0)
                ::write(report[1], buffer, n);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    bool ended = false;
    const auto childEnded = [&] {
        int status = 0;
        ended = ended || ::waitpid(pid, &status, WNOHANG) == pid;
        return ended;
    };
    QTRY_VERIFY_WITH_TIMEOUT(childEnded(), 10000);
    QCOMPARE(readToEnd(report[0]), QByteArray("answer:"));
    QCoreApplication::processEvents();
    QVERIFY(got.isEmpty());
}

// The reader of the one line a second start sends, fed what any process of the user could send.
void SingleInstanceTest::handOverMessageIsOneLineOfRawBytes()
{
    using scrivlet::HandOverMessage;
    using scrivlet::kHandOverMaxBytes;
    using scrivlet::ParseHandOverMessage;
    const QByteArray longest = QByteArray(kHandOverMaxBytes - 1, 'a') + '\n';
    const struct
    {
        QByteArray bytes;
        std::optional<QString> name;
    } cases[] = {
        {"/docs/a b.html\n", QStringLiteral("/docs/a b.html")},
        {"\n", QString()}, // no file: only come to the front
        {"/docs/\xff.html\n", scrivlet::PathFromNative("/docs/\xff.html")},
        {longest, QString(kHandOverMaxBytes - 1, QLatin1Char('a'))},
        {QByteArray(kHandOverMaxBytes, 'a') + '\n', std::nullopt},
        {"/docs/a.html", std::nullopt},
        {"/a\n/b\n", std::nullopt},
        {QByteArray("/a\0b\n", 5), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const auto &c : cases) {
        QCOMPARE(ParseHandOverMessage(c.bytes), c.name);
        if (c.name)
            QCOMPARE(HandOverMessage(*c.name), std::optional<QByteArray>(c.bytes));
    }
    QCOMPARE(HandOverMessage("/a\nb"), std::nullopt);
    QCOMPARE(HandOverMessage(QString(kHandOverMaxBytes, QLatin1Char('a'))), std::nullopt);

    // Random bytes: a name comes out exactly for one line within the limit, and is sent as
    // the very same bytes.
    std::mt19937 random(11);
    const char alphabet[] = {'a', '/', '\n', '\0', '\xff', '\xc3', '\xa9', ' '};
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int length =
            round % 100 == 0 ? kHandOverMaxBytes - 2 + int(random() % 4) : int(random() % 24);
        for (int i = 0; i < length; ++i)
            bytes += alphabet[random() % (round % 100 == 0 ? 1 : sizeof alphabet)];
        if (random() % 2)
            bytes += '\n';
        const bool oneLine = bytes.endsWith('\n') && bytes.count('\n') == 1 &&
                             !bytes.contains('\0') && bytes.size() <= kHandOverMaxBytes;
        const std::optional<QString> name = ParseHandOverMessage(bytes);
        QVERIFY2(name.has_value() == oneLine, bytes.toHex().left(80).constData());
        if (name)
            QCOMPARE(HandOverMessage(*name), std::optional<QByteArray>(bytes));
    }
}

void SingleInstanceTest::windowThatIsClosingSendsTheFileToANewWindow()
{
    WindowFixture f;
    scrivlet::SingleInstance first("Scrivlet");
    QVERIFY(first.listen());
    connect(&first, &scrivlet::SingleInstance::fileHandedOver, &f.w(),
            &scrivlet::MainWindow::acceptHandOver);
    first.setAccepting([&f] { return f.w().acceptsHandOvers(); });
    const QString a = f.env.writeDoc("a.html", "a");
    const QString b = f.env.writeDoc("b.html", "b");
    QVERIFY(f.docs().openDocument(a));
    f.type("typed ");

    // A later start with b.html while the exit question about a.html is open: it is told
    // the window is going and keeps running with a window of its own.
    QProcess *second = nullptr;
    int tabsMeanwhile = 0;
    f.prompter.onAsk = [&](const ScriptedPrompter::Asked &) {
        second = startProgram({b}, this);
        QTest::qWait(4000);
        tabsMeanwhile = f.tabs().count();
    };
    f.prompter.answers << scrivlet::Prompter::Yes;
    QVERIFY(f.close());
    QVERIFY(second);
    QCOMPARE(second->state(), QProcess::Running);
    QCOMPARE(tabsMeanwhile, 1);
    QCOMPARE(TestEnvironment::read(a), QByteArray("typed a"));
    second->kill();
    second->waitForFinished(5000);
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
