/*
 * Answers help and version requests from the command line before any window exists, then builds
 * the Qt application with its names, translations and icons. It opens one Stylix window with
 * default options, sized to the primary screen's free area and maximized, and runs the event loop
 * until the window closes.
 */
#include "StylixWindow.h"
#include "desktop/DesktopIcons.h"
#include "desktop/StartOptions.h"
#include "platform/WebView.h"

#include <QApplication>
#include <QScreen>

#include <vector>

int main(int argc, char **argv)
{
    const QList<QByteArray> arguments = scrivlet::ArgumentsOf(argc, argv);
    // Answered before QApplication exists: no display is needed to ask for help.
    const scrivlet::StartOptions options = scrivlet::ParseStartOptions(arguments);
    const int answered = scrivlet::AnswerStartOptions(
        options, QStringLiteral("stylix"), QStringLiteral("Stylix " SCRIVLET_VERSION),
        QStringLiteral("Использование: stylix [ПАРАМЕТР]...\n"
                       "Stylix — редактор таблиц стилей CSS с просмотром образца страницы.\n"
                       "\n") +
            scrivlet::CommonOptionsHelp(false));
    // A non-negative value means the options were already answered, and it is the exit code; a
    // negative one means the program goes on.
    if (answered >= 0)
        return answered;

    // Declared before the QApplication so the argc and argv it hands over outlive the application,
    // as QApplication requires.
    scrivlet::QtArguments qt(options);

    scrivlet::PrepareWebEngine();
    QApplication app(qt.argc(), qt.argv());
    QApplication::setApplicationName(QStringLiteral("Stylix"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QApplication::setApplicationVersion(QStringLiteral(SCRIVLET_VERSION));
    scrivlet::InstallQtTranslations();
    scrivlet::InstallIconTheme();
    QApplication::setWindowIcon(scrivlet::ProgramIcon());
    // Empty options leave prompter and runner null, so the window falls back to the real dialogs
    // and a real runner.
    scrivlet::StylixWindow window{scrivlet::StylixWindow::Options{}};
    // With no screen, primaryScreen() is null and the default geometry stays.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
