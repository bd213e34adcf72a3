// Keystroke to screen: from a key given to the editor to the window's pixels on the display
// changed, in the real main window at 1280x1024 with a page in the preview. The pixels are
// read back from the display server (QScreen::grabWindow), so the figures include painting
// and presenting the window, what offscreen timings miss. scripts/bench runs this under Xvfb
// when it is installed; on the offscreen platform the pixels are the window's own buffer.
//   bench_keys [KEYS]
#include "BenchWindow.h"
#include "PageGenerator.h"
#include "SilentPrompter.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/EditorControl.h"
#include "platform/WebView.h"
#include "preview/PreviewController.h"
#include "shell/EngineSwitches.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace scrivlet;

namespace {

void idle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Stats
{
    double median = 0;
    double p90 = 0;
    double max = 0;
};

Stats stats(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 9 / 10)], v.back()};
}

// The first text line right of the caret at the start of the document: typing there moves it.
QRect firstLineStrip(const MainWindow &window, EditorControl *memo)
{
    const QPoint at = memo->viewport()->mapTo(&window, QPoint(0, 0));
    const int line = memo->fontMetrics().height();
    return {at.x() + 4, at.y() + 1, 160, std::max(4, line - 2)};
}

QImage grab(const MainWindow &window, const QRect &r)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.winId(), r.x(), r.y(), r.width(), r.height())
        .toImage();
}

// One key: ms from giving it to the editor to the strip on the display changed; -1 when it
// did not change within 5 s.
double keyToScreen(const MainWindow &window, const QRect &strip, int key,
                   Qt::KeyboardModifiers modifiers)
{
    const QImage before = grab(window, strip);
    QElapsedTimer t;
    t.start();
    // Through the window system's entry, as a key from the keyboard: shortcuts included.
    QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
    double ms = -1;
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents();
        if (grab(window, strip) != before) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    idle(60);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    UsePreviewEngineSwitches();
    PrepareWebEngine();
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("SCRIVLET_HOME", home.filePath(QStringLiteral("program")).toUtf8());

    SilentPrompter prompter;
    BenchWindow shown(prompter);
    MainWindow &window = *shown.window;
    window.setGeometry(0, 0, 1280, 1024);
    // The commands' keys (Ctrl+Z) work in the active window only.
    window.activateWindow();
    idle(300);

    std::printf("platform %s, window %dx%d; key -> pixels changed on the display, %d keys each\n",
                qPrintable(QGuiApplication::platformName()), window.width(), window.height(), keys);
    std::printf("%-8s %-28s %9s %9s %9s %9s %9s %9s\n", "page", "preview", "type med", "type p90",
                "type max", "undo med", "undo p90", "undo max");
    for (const qsizetype size : {qsizetype(20) * 1024, qsizetype(20) * 1024 * 1024}) {
        const QString path = home.filePath(QStringLiteral("page%1.html").arg(size));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(GenerateBenchPage(size)) < 0)
            return 1;
        f.close();
        // As the user opens it: a page above the size limit gets the notice.
        if (!window.documents().openDocumentAndPreview(path))
            return 1;
        QString preview = QStringLiteral("size notice");
        if (WebView *v = window.preview().existingView(); v && !window.preview().noticeShown()) {
            QElapsedTimer t;
            t.start();
            while (v->readyState() != WebView::Complete && t.elapsed() < 120000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            preview = QStringLiteral("page shown");
        }
        idle(1500);
        EditorControl *memo = window.currentEntry()->memo;
        memo->setFocus();
        memo->setCursorPosition(0, 0);
        idle(200);
        const QRect strip = firstLineStrip(window, memo);
        std::vector<double> typed;
        std::vector<double> undone;
        int lost = 0;
        for (int i = 0; i < keys; ++i) {
            const double a = keyToScreen(window, strip, Qt::Key_X, Qt::NoModifier);
            const double b = keyToScreen(window, strip, Qt::Key_Z, Qt::ControlModifier);
            if (a >= 0)
                typed.push_back(a);
            if (b >= 0)
                undone.push_back(b);
            lost += (a < 0) + (b < 0);
        }
        const Stats t = stats(typed);
        const Stats u = stats(undone);
        std::printf(
            "%-8s %-28s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f%s\n",
            size < 1024 * 1024 ? "20 KB" : "20 MB", qPrintable(preview), t.median, t.p90, t.max,
            u.median, u.p90, u.max,
            lost ? qPrintable(QStringLiteral("  (%1 keys never reached the screen)").arg(lost))
                 : "");
        window.documents().saveAllDocuments();
        window.documents().closeAllDocuments();
    }
    return 0;
}
