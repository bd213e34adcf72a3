// Typing into a large page in the real main window: the time of each keystroke through to
// the screen (median and 99th percentile), and the time of one grouped undo of a run of
// 10,000 typed characters.
//   bench_undo [--size MB] [--keys N]
#include "BenchWindow.h"
#include "PageGenerator.h"
#include "SilentPrompter.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Both events go through sendEvent, so the edit is done before it returns and the caller's timer
// covers the whole keystroke. The key code is the upper-cased character, which for letters is Qt's
// key code (for 'a' it is Qt::Key_A, 0x41); other characters such as ' ' keep their own code. The
// typed character travels in the event's text.
void typeKey(QWidget *editor, char c)
{
    const QString text{QLatin1Char(c)};
    QKeyEvent press(QEvent::KeyPress, QChar(c).toUpper().unicode(), Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, QChar(c).toUpper().unicode(), Qt::NoModifier, text);
    QApplication::sendEvent(editor, &release);
}

// Takes its vector by value and sorts the copy, so the caller's samples keep their order. The
// index is p times the size, clamped to the last element: with 2000 samples, 0.99 picks index 1980
// and 1.0 picks 2000, clamped to 1999, the maximum. It returns microseconds, and callers divide by
// 1000 again to print milliseconds.
double percentile(std::vector<qint64> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return static_cast<double>(v[i]) / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int sizeMb = 20;
    int timedKeys = 2000;
    // A flag with no value after it keeps the default.
    if (const qsizetype at = args.indexOf(QStringLiteral("--size")); at >= 0 && at + 1 < args.size())
        sizeMb = args[at + 1].toInt();
    if (const qsizetype at = args.indexOf(QStringLiteral("--keys")); at >= 0 && at + 1 < args.size())
        timedKeys = args[at + 1].toInt();
    constexpr int kRun = 10000;
    // The timed keys are the first ones of the run, so they can't outnumber it: --keys 50000
    // becomes 10000. The lower bound keeps both timing vectors non-empty for percentile.
    timedKeys = std::clamp(timedKeys, 1, kRun);

    QTemporaryDir home;
    // Each variable points to its own subdirectory of the temporary directory. They are set before
    // the application object exists, so no settings or data are read from or written to the user's
    // real home.
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "SCRIVLET_HOME"})
        qputenv(var, QFile::encodeName(home.path() + QLatin1Char('/') + QLatin1String(var)));
    const QString file = home.path() + QStringLiteral("/page.html");
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        // The size is computed in qsizetype, so a large MB count can't overflow int; the default
        // of 20 gives 20,971,520 bytes. The file closes at the end of the block, before the window
        // opens it.
        out.write(GenerateBenchPage(qsizetype(sizeMb) * 1024 * 1024));
    }

    QApplication app(argc, argv);
    SilentPrompter prompter;
    BenchWindow shown(prompter);
    scrivlet::MainWindow &window = *shown.window;
    if (!window.documents().openDocument(file))
        return 1;
    window.focusEditor();
    scrivlet::EditorControl *editor = window.currentEntry()->memo;
    // Typing starts at column 1 of the middle line. The repaint and the event pass let the first
    // timed keystroke start without layout or painting still pending.
    editor->setCaretLine(editor->lineCount() / 2);
    editor->setCaretColumn(1);
    editor->repaint();
    app.processEvents();
    // A copy of the text before typing, for checking undo and for loading the bare editor.
    const QByteArray before = editor->documentUtf8().toByteArray();

    // A run of typing in the middle of the page; the first keystrokes timed through to the
    // screen, the rest of the run typed as fast as it goes.
    const char *const sample = "lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit ";
    const size_t sampleLength = std::strlen(sample);
    std::vector<qint64> keyNs;
    keyNs.reserve(static_cast<size_t>(timedKeys));
    QElapsedTimer t;
    for (int i = 0; i < kRun; ++i) {
        const char c = sample[static_cast<size_t>(i) % sampleLength];
        if (i < timedKeys) {
            t.start();
            typeKey(editor, c);
            // The repaint is inside the timing, so each sample runs to the screen. Untimed keys
            // skip it.
            editor->repaint();
            keyNs.push_back(t.nsecsElapsed());
        } else {
            typeKey(editor, c);
        }
    }
    app.processEvents();
    // The record count shows how the 10,000 keystrokes were grouped in the history.
    const int records = editor->history().undoCount();

    // The action is looked up by its command name, so undo runs the same path as the menu.
    QAction *undo = window.commands().action(QStringLiteral("EUndo"));
    t.start();
    undo->trigger();
    editor->repaint();
    const qint64 undoNs = t.nsecsElapsed();
    // Decides the exit code: 1 when undo didn't bring back the exact bytes.
    const bool restored = editor->documentUtf8() == QByteArrayView(before);

    QAction *redo = window.commands().action(QStringLiteral("EReDo"));
    t.start();
    redo->trigger();
    editor->repaint();
    const qint64 redoNs = t.nsecsElapsed();

    // The same typing into a bare editor (no highlighting, no window around it, not
    // painted): what the editor and its undo history cost by themselves.
    scrivlet::EditorControl bare;
    bare.setDocumentUtf8(before);
    // The caret is set to the middle line as in the window, but its column is left as it is.
    bare.setCaretLine(bare.lineCount() / 2);
    std::vector<qint64> bareNs;
    bareNs.reserve(static_cast<size_t>(timedKeys));
    for (int i = 0; i < timedKeys; ++i) {
        t.start();
        typeKey(&bare, sample[static_cast<size_t>(i) % sampleLength]);
        bareNs.push_back(t.nsecsElapsed());
    }

    std::printf("input: generated page, %lld bytes, %d lines\n",
                static_cast<long long>(before.size()), editor->lineCount());
    std::printf("keystrokes timed: %d (of a run of %d typed in the middle of the page)\n",
                timedKeys, kRun);
    std::printf("keystroke to the screen: median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n",
                percentile(keyNs, 0.5) / 1000.0, percentile(keyNs, 0.99) / 1000.0,
                percentile(keyNs, 1.0) / 1000.0);
    std::printf("keystroke into a bare editor, not painted: median %.3f ms, 99th percentile %.3f ms\n",
                percentile(bareNs, 0.5) / 1000.0, percentile(bareNs, 0.99) / 1000.0);
    std::printf("undo records of the run: %d\n", records);
    std::printf("one grouped undo of the %d-character run, to the screen: %.3f ms (%s)\n", kRun,
                static_cast<double>(undoNs) / 1e6, restored ? "text restored" : "TEXT DIFFERS");
    std::printf("its redo, to the screen: %.3f ms\n", static_cast<double>(redoNs) / 1e6);
    std::printf("peak memory: %ld KB\n", PeakMemoryKb());
    // Leave without the close question.
    editor->setSavePoint();
    std::fflush(stdout);
    return restored ? 0 : 1;
}
