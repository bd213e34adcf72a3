#include "StylixWindow.h"
#include "desktop/DesktopIcons.h"
#include "desktop/StartOptions.h"
#include "platform/WebView.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include <vector>

namespace {

// Qt's own buttons and dialogs (the file dialogs, the colour dialog) speak Russian too.
void loadTranslations(QApplication &app)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_ru", "qscintilla_ru"}) {
        auto *t = new QTranslator(&app);
        if (t->load(QLatin1String(name), dir) ||
            t->load(QLatin1String(name), QStringLiteral("/usr/share/qt6/translations")))
            app.installTranslator(t);
        else
            delete t;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    // Answered before QApplication exists: no display is needed to ask for help.
    const scrivlet::StartOptions options = scrivlet::ParseStartOptions(arguments);
    const int answered = scrivlet::AnswerStartOptions(
        options, QStringLiteral("stylix"), QStringLiteral("Stylix " SCRIVLET_VERSION),
        QStringLiteral("Использование: stylix [ПАРАМЕТР]...\n"
                       "Stylix — редактор таблиц стилей CSS с просмотром образца страницы.\n"
                       "\n") +
            scrivlet::CommonOptionsHelp(false));
    if (answered >= 0)
        return answered;

    QList<QByteArray> qtArguments = options.qtArguments;
    std::vector<char *> qtArgv;
    for (QByteArray &a : qtArguments)
        qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArguments.size());

    scrivlet::PrepareWebEngine();
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("Stylix"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QApplication::setApplicationVersion(QStringLiteral(SCRIVLET_VERSION));
    loadTranslations(app);
    scrivlet::InstallIconTheme();
    QApplication::setWindowIcon(scrivlet::ProgramIcon());
    scrivlet::StylixWindow window{scrivlet::StylixWindow::Options{}};
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
