// Nothing but the preview's page view showing one page, started the way Scrivlet starts its
// engine (same switches, drawn in software, no GL driver loaded): what the web engine costs
// at start by itself. bench_startup times it beside the editor; it is not a benchmark alone.
//   engine_only PAGE
#include "platform/WebView.h"
#include "shell/EngineSwitches.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: engine_only PAGE\n");
        return 2;
    }
    const QString page = QString::fromLocal8Bit(argv[1]);
    scrivlet::UsePreviewEngineSwitches();
    scrivlet::PrepareWebEngine();
    scrivlet::GlDriverLeftOut noGl;
    QApplication app(argc, argv);
    noGl.end();
    scrivlet::WebView view;
    view.setWindowTitle(QStringLiteral("engine only"));
    view.resize(1280, 1000);
    view.show();
    // Like the editor: the page is asked for once the window is up.
    QTimer::singleShot(0, &view, [&view, page] { view.navigate(page); });
    return app.exec();
}
