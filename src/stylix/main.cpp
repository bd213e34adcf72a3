#include "StylixWindow.h"
#include "platform/WebView.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    scrivlet::PrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stylix"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    scrivlet::StylixWindow window;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
