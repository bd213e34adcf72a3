/*
 * Runs the whole process in a fixed order. The engine switches and web-engine preparation come
 * before the QApplication exists; then come the application identity and icons, the
 * single-instance hand-over, an optional splash, the maximised main window and the event loop. Two
 * settings (Allow1copy, ShowLogo) are read straight from the store, before the window's own
 * settings model loads. A termination signal ends the program through MainWindow::endInOrder.
 */
#include "Application.h"

#include "CommandLine.h"
#include "EngineSwitches.h"
#include "MainWindow.h"
#include "SplashScreen.h"
#include "desktop/DesktopIcons.h"
#include "desktop/StartOptions.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/WebView.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>

namespace scrivlet {

int RunScrivlet(int argc, char **argv, const QStringList &files)
{
    // Both calls run before the QApplication is constructed, because the engine takes its switches
    // from the environment when it starts.
    UsePreviewEngineSwitches();
    PrepareWebEngine();
    GlDriverLeftOut noGl;
    QApplication app(argc, argv);
    noGl.end();
    QApplication::setApplicationName(QStringLiteral("Scrivlet"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    // The desktop matches the window to its entry (and the entry's icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvane.Scrivlet"));
    InstallIconTheme();
    QApplication::setWindowIcon(ProgramIcon());
    InstallQtTranslations();

    const QStringList &arguments = files;
    SettingsStore store;

    bool allowOneCopy = true;
    store.readBool(QStringLiteral("Allow1copy"), allowOneCopy);
    SingleInstance instance(QStringLiteral("Scrivlet"));
    // When only one copy is allowed, a running instance is handed the file as an absolute path,
    // because its working folder may differ, and this process then exits with 0. An empty name is
    // handed over too, and the running window only comes forward. If no instance takes the file,
    // this process becomes the one that listens.
    if (allowOneCopy) {
        QString name = CommandLineFileName(arguments);
        if (!name.isEmpty())
            name = QFileInfo(name).absoluteFilePath();
        if (instance.handOver(name))
            return 0;
        instance.listen();
    }

    std::unique_ptr<SplashScreen> splash;
    bool showLogo = true;
    store.readBool(QStringLiteral("ShowLogo"), showLogo);
    if (showLogo) {
        splash = std::make_unique<SplashScreen>();
        splash->show();
        // Lets the splash paint before the window's long construction blocks the event loop.
        app.processEvents();
    }

    MainWindow::Options options;
    options.arguments = arguments;
    MainWindow window(store, options);
    QObject::connect(&instance, &SingleInstance::fileHandedOver, &window,
                     &MainWindow::acceptHandOver);
    // A running copy accepts hand-overs only while the window reports that it accepts them.
    instance.setAccepting([&window] { return window.acceptsHandOvers(); });
    // Without a window manager a maximise request is never granted; take the screen anyway.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // The splash is destroyed only once the window has been shown.
    splash.reset();
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::requested, &window,
                     &MainWindow::endInOrder);
    return app.exec();
}

} // namespace scrivlet
