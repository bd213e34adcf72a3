#include "DesktopIcons.h"

#include <QStringList>

// The resource lives in a static library: without a reference the linker would drop it.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace scrivlet {

void InstallIconTheme()
{
    initIconResources();
    QStringList paths = QIcon::themeSearchPaths();
    const QString ours = QStringLiteral(":/icons");
    if (!paths.contains(ours)) {
        paths << ours;
        QIcon::setThemeSearchPaths(paths);
    }
    QIcon::setFallbackThemeName(QLatin1String(kFallbackIconTheme));
    // Qt looks nowhere, not even in the fallback theme, while the theme name is empty (a
    // desktop that names none): then the bundled set is the theme.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QLatin1String(kFallbackIconTheme));
}

QIcon ProgramIcon()
{
    initIconResources();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/scrivlet/icon/scrivlet-%1.png").arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace scrivlet
