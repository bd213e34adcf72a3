// The automatic refresh as the user sees it: from the refresh timer firing (after typing) to
// the page in the preview having finished loading, in the real main window with the real
// browser engine. Every modified document is written first, as the command does.
//   bench_preview [RUNS]
#include "BenchWindow.h"
#include "PageGenerator.h"
#include "SilentPrompter.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/EditorControl.h"
#include "platform/SettingsStore.h"
#include "platform/WebView.h"
#include "preview/PreviewController.h"
#include "shell/AppSettings.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace scrivlet;

namespace {

bool waitComplete(WebView *v, int ms)
{
    QElapsedTimer t;
    t.start();
    while (v->readyState() != WebView::Complete && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return v->readyState() == WebView::Complete;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("SCRIVLET_HOME", home.filePath(QStringLiteral("program")).toUtf8());

    SilentPrompter prompter;
    BenchWindow shown(prompter);
    MainWindow &window = *shown.window;
    // Timed here is the reload itself, of big pages too: no size limit for the automatic one.
    window.settings().set(setting::PreviewMaxKB, 0);

    std::printf("%-10s %8s %10s %10s %10s\n", "page", "runs", "median ms", "min ms", "max ms");
    for (const qsizetype size : {qsizetype(100) * 1024, qsizetype(5) * 1024 * 1024}) {
        const QString path = home.filePath(QStringLiteral("page%1.html").arg(size));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(GenerateBenchPage(size)) < 0)
            return 1;
        f.close();
        if (!window.documents().openDocumentAndPreview(path))
            return 1;
        WebView *v = window.preview().existingView();
        if (!waitComplete(v, 60000))
            return 1;
        std::vector<double> times;
        for (int i = 0; i < runs + 1; ++i) {
            EditorControl *memo = window.currentEntry()->memo;
            memo->setCursorPosition(0, 0);
            memo->insert(QStringLiteral(" "));
            QElapsedTimer t;
            t.start();
            // The timer fires at the next turn of the event loop.
            window.preview().refreshTimer().start(0);
            QCoreApplication::processEvents();
            if (!waitComplete(v, 60000))
                return 1;
            if (i > 0) // the first run warms the engine's caches
                times.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%-10s %8d %10.1f %10.1f %10.1f\n",
                    size < 1024 * 1024 ? "100 KB" : "5 MB", runs, median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
        window.documents().saveAllDocuments();
        window.documents().closeAllDocuments();
    }
    return 0;
}
