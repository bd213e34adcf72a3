// Opens a large page in the real main window and reports how long it took until the editor
// showed it, and the process's peak memory.
//   bench_open [--make FILE] [--size MB] [FILE]
#include "BenchWindow.h"
#include "PageGenerator.h"
#include "SilentPrompter.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>


int main(int argc, char **argv)
{
    QElapsedTimer process;
    process.start();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int sizeMb = 20;
    if (const qsizetype at = args.indexOf(QStringLiteral("--size"));
        at >= 0 && at + 1 < args.size()) {
        sizeMb = args[at + 1].toInt();
        args.remove(at, 2);
    }
    if (args.size() == 2 && args[0] == QLatin1String("--make")) {
        QFile out(args[1]);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(GenerateBenchPage(qsizetype(sizeMb) * 1024 * 1024));
        return 0;
    }

    QTemporaryDir home;
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "SCRIVLET_HOME"})
        qputenv(var, QFile::encodeName(home.path() + QLatin1Char('/') + QLatin1String(var)));
    QString file = args.value(0);
    if (file.isEmpty()) {
        file = home.path() + QStringLiteral("/page.html");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(GenerateBenchPage(qsizetype(sizeMb) * 1024 * 1024));
    }

    QApplication app(argc, argv);
    const qint64 appReady = process.elapsed();
    SilentPrompter prompter;
    BenchWindow shown(prompter);
    scrivlet::MainWindow &window = *shown.window;
    const qint64 windowReady = process.elapsed();

    QElapsedTimer open;
    open.start();
    if (!window.documents().openDocument(file))
        return 1;
    window.focusEditor();
    scrivlet::EditorControl *editor = window.currentEntry()->memo;
    editor->repaint();
    app.processEvents();
    const qint64 openMs = open.elapsed();

    // One keystroke at the top of the page, through to the screen.
    QElapsedTimer key;
    key.start();
    editor->replaceSelection(QStringLiteral("x"));
    editor->repaint();
    const qint64 keyUs = key.nsecsElapsed() / 1000;

    std::printf("input: %s, %lld bytes\n", qPrintable(file), QFile(file).size());
    std::printf("application ready: %lld ms\n", appReady);
    std::printf("window shown: %lld ms\n", windowReady);
    std::printf("open until the editor shows it: %lld ms\n", openMs);
    std::printf("one keystroke to the screen: %lld us\n", keyUs);
    std::printf("total since process start: %lld ms\n", process.elapsed());
    std::printf("peak memory: %ld KB\n", PeakMemoryKb());
    // Leave without the close question: the edit above is not to be kept.
    editor->setSavePoint();
    std::fflush(stdout);
    return 0;
}
