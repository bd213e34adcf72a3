// Cold start as the user sees it: from starting the program until its window is up, the first
// page is shown in the preview and the whole process tree has gone quiet (at most 30 ms of
// processor time in the following second). Every start gets an empty home of its own, as on a
// first start. Timed beside it, in the same rounds:
//  - "engine only": a program that is nothing but the preview's page view showing the same
//    page with the same engine switches (engine_only): what the web engine costs by
//    itself, the part no work on the editor can take away;
//  - a peer editor when one is on PATH (featherpad --standalone), for the ratio.
// Needs a display (scripts/bench gives it a private Xvfb).
//   bench_startup [ROUNDS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

struct Program
{
    QString name;
    QString path;
    QStringList arguments;
};

struct TreeSample
{
    qint64 ms = 0;
    qint64 ticks = 0; // user + system time of the tree, in clock ticks
    int processes = 0;
};

// Processor time from /proc/PID/stat: user + system, in clock ticks; -1 when gone. Plain
// reads: this runs every 10 ms beside the program timed and must cost next to nothing.
qint64 TicksOf(qint64 pid, qint64 *parent = nullptr)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/stat", static_cast<long long>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char buf[1024];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    buf[n] = 0;
    const char *p = std::strrchr(buf, ')');
    if (!p)
        return -1;
    // After ") ": state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt,
    // cmajflt, utime, stime.
    char state = 0;
    long long ppid = 0, utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%c %lld %*s %*s %*s %*s %*s %*s %*s %*s %*s %lld %lld", &state, &ppid,
                    &utime, &stime) != 4)
        return -1;
    if (parent)
        *parent = ppid;
    return utime + stime;
}

// Root and every process below it: a walk over all of /proc, so done now and then only.
QList<qint64> TreeOf(qint64 root)
{
    QHash<qint64, qint64> parentOf;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        qint64 parent = 0;
        if (isPid && TicksOf(pid, &parent) >= 0)
            parentOf.insert(pid, parent);
    }
    QList<qint64> tree;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        qint64 p = it.key();
        for (int depth = 0; depth < 64 && p > 1 && p != root; ++depth)
            p = parentOf.value(p, 0);
        if (p == root)
            tree.append(it.key());
    }
    return tree;
}

// The tree's processor time; a process that has ended keeps what it used.
struct TreeClock
{
    qint64 root = 0;
    QHash<qint64, qint64> lastTicks;

    void rescan()
    {
        for (qint64 pid : TreeOf(root))
            lastTicks.insert(pid, lastTicks.value(pid, 0));
    }
    TreeSample sample()
    {
        TreeSample s;
        for (auto it = lastTicks.begin(); it != lastTicks.end(); ++it) {
            const qint64 t = TicksOf(it.key());
            if (t >= 0) {
                it.value() = t;
                ++s.processes;
            }
            s.ticks += it.value();
        }
        return s;
    }
};

struct Run
{
    std::optional<double> settledMs;
    double cpuSeconds = 0;
    int processes = 0;
};

Run StartOnce(const Program &program, int timeoutMs)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString h = home.path();
    env.insert(QStringLiteral("HOME"), h);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), h + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), h + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), h + QStringLiteral("/run"));
    QDir().mkpath(h + QStringLiteral("/run"));
    QFile::setPermissions(h + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program.path);
    process.setArguments(program.arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    Run run;
    if (!process.waitForStarted(5000))
        return run;
    const qint64 root = process.processId();
    const long tick = sysconf(_SC_CLK_TCK);
    const qint64 quietWindow = 1000;
    const qint64 quietTicks = 3 * tick / 100; // 30 ms
    std::vector<TreeSample> samples;
    std::optional<std::size_t> candidate;
    TreeClock tree{root, {{root, 0}}};
    qint64 lastScan = -1000;
    while (clock.elapsed() < timeoutMs) {
        if (clock.elapsed() - lastScan >= 200) {
            tree.rescan();
            lastScan = clock.elapsed();
        }
        TreeSample s = tree.sample();
        s.ms = clock.elapsed();
        samples.push_back(s);
        run.processes = std::max(run.processes, s.processes);
        // The earliest sample followed by a quiet second.
        for (std::size_t i = candidate.value_or(0); i < samples.size(); ++i) {
            if (samples.back().ms - samples[i].ms < quietWindow)
                break;
            // The first sample a second or more after i.
            auto after = std::find_if(
                samples.begin() + qsizetype(i), samples.end(),
                [&](const TreeSample &x) { return x.ms - samples[i].ms >= quietWindow; });
            if (after->ticks - samples[i].ticks <= quietTicks) {
                run.settledMs = double(samples[i].ms);
                run.cpuSeconds = double(samples[i].ticks) / double(tick);
                break;
            }
            candidate = i + 1;
        }
        if (run.settledMs)
            break;
        QThread::msleep(10);
    }
    const QList<qint64> members = TreeOf(root);
    for (qint64 pid : members)
        ::kill(pid_t(pid), SIGKILL);
    process.waitForFinished(5000);
    return run;
}

QString Median(std::vector<double> v, const char *format)
{
    if (v.empty())
        return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    return QString::asprintf(format, v[v.size() / 2]);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" ||
        (qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))) {
        std::printf("startup: skipped, no display (start-up is only seen on one)\n");
        return 0;
    }
    const QString benchDir = QCoreApplication::applicationDirPath();
    const QString binDir = QDir(benchDir + QStringLiteral("/../bin")).absolutePath();
    const QString page = binDir + QStringLiteral("/default.html");
    std::vector<Program> programs = {
        {QStringLiteral("scrivlet"), binDir + QStringLiteral("/scrivlet"), {}},
        {QStringLiteral("engine only"), benchDir + QStringLiteral("/engine_only"), {page}},
    };
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("featherpad"));
    if (!peer.isEmpty())
        programs.push_back({QStringLiteral("featherpad"), peer, {QStringLiteral("--standalone")}});
    for (const Program &p : programs) {
        if (!QFileInfo(p.path).isExecutable()) {
            std::printf("startup: %s missing (%s)\n", qPrintable(p.name), qPrintable(p.path));
            return 1;
        }
    }
    // One start each first, so the library files are in memory for every round alike.
    for (const Program &p : programs)
        StartOnce(p, 20000);
    std::vector<std::vector<double>> settled(programs.size()), cpu(programs.size());
    std::vector<int> processes(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Run run = StartOnce(programs[i], 20000);
            if (run.settledMs)
                settled[i].push_back(*run.settledMs);
            cpu[i].push_back(run.cpuSeconds);
            processes[i] = std::max(processes[i], run.processes);
        }
    }
    std::printf("cold start to settled (first page shown, tree quiet), empty home, median of %d:\n",
                rounds);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("  %-12s %8s ms   %s s processor   %d processes   (%zu of %d settled)\n",
                    qPrintable(programs[i].name), qPrintable(Median(settled[i], "%.0f")),
                    qPrintable(Median(cpu[i], "%.2f")), processes[i], settled[i].size(), rounds);
    }
    return 0;
}
