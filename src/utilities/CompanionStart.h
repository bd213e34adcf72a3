#pragma once

#include "desktop/DesktopIcons.h"
#include "desktop/StartOptions.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace scrivlet {

// What every companion does in main: answer --help and --version without a display, start Qt
// with Qt's own options only, show the window. SCRIVLET_COMPANION_QUIT_MS closes the window
// after that many milliseconds, so a smoke test starts the real program and sees it end.
template <typename Window>
int RunCompanion(int argc, char **argv, const QString &program, const QString &title,
                 const QString &summary)
{
    const StartOptions options = ParseStartOptions(ArgumentsOf(argc, argv));
    const int answered = AnswerStartOptions(
        options, program, program + QStringLiteral(" " SCRIVLET_VERSION),
        QStringLiteral("Использование: %1 [ПАРАМЕТР]...\n%2\n\n").arg(program, summary) +
            CommonOptionsHelp(false));
    if (answered >= 0)
        return answered;

    QtArguments qt(options);
    QApplication app(qt.argc(), qt.argv());
    QApplication::setApplicationName(title);
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QApplication::setApplicationVersion(QStringLiteral(SCRIVLET_VERSION));
    InstallIconTheme();
    QApplication::setWindowIcon(ProgramIcon());
    auto window = std::make_unique<Window>();
    window->show();

    bool ok = false;
    const int quitMs = qEnvironmentVariableIntValue("SCRIVLET_COMPANION_QUIT_MS", &ok);
    if (ok)
        QTimer::singleShot(quitMs, window.get(), [&window] { window->close(); });
    return app.exec();
}

} // namespace scrivlet
