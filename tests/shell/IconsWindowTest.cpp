// Tool bar icons by their desktop names: the desktop's theme wins where it has a name, the
// bundled set fills in, so no button is ever blank whatever the theme.
#include "support/WindowFixture.h"

#include "desktop/DesktopIcons.h"
#include "shell/AboutBox.h"

#include <QImage>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// A picture with something drawn, not a null or empty square.
bool hasInk(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
        }
    }
    return false;
}

} // namespace

class IconsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyToolButtonHasAnIcon_data();
    void everyToolButtonHasAnIcon();
    void desktopThemeWinsOverTheBundledSet();
    void programIconInWindowsAndAboutBox();

private:
    QStringList m_searchPaths;
};

void IconsWindowTest::initTestCase()
{
    m_searchPaths = QIcon::themeSearchPaths();
}

void IconsWindowTest::everyToolButtonHasAnIcon_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("a desktop that names no theme") << QString();
    QTest::newRow("a theme that does not exist") << QStringLiteral("no-such-theme");
    QTest::newRow("a theme without the names") << QStringLiteral("hicolor");
}

void IconsWindowTest::everyToolButtonHasAnIcon()
{
    QFETCH(QString, theme);
    // The desktop's choice, then the program's start.
    QIcon::setThemeSearchPaths(m_searchPaths);
    QIcon::setThemeName(theme);
    scrivlet::InstallIconTheme();
    WindowFixture f;
    const QList<QToolButton *> buttons = f.w().findChildren<QToolButton *>();
    QVERIFY(buttons.size() > 40);
    int checked = 0;
    for (QToolButton *b : buttons) {
        QAction *a = b->defaultAction();
        // Tool bar extension arrows, and the tag bar's buttons, which show numbers by design.
        if (!a || b->toolButtonStyle() == Qt::ToolButtonTextOnly)
            continue;
        ++checked;
        QVERIFY2(hasInk(b->icon().pixmap(16)), qPrintable(a->objectName() + " " + a->toolTip()));
    }
    QVERIFY(checked > 40);
}

// A theme of the desktop's that has "document-new" gives that picture; "edit-cut", which it
// lacks, still comes from the bundled set.
void IconsWindowTest::desktopThemeWinsOverTheBundledSet()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString theme = dir.path() + QStringLiteral("/desk");
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
    TestEnvironment::write(theme + QStringLiteral("/index.theme"),
                           "[Icon Theme]\nName=desk\nDirectories=16x16/actions\n\n"
                           "[16x16/actions]\nSize=16\nType=Fixed\n");
    QImage magenta(16, 16, QImage::Format_ARGB32);
    magenta.fill(Qt::magenta);
    QVERIFY(magenta.save(theme + QStringLiteral("/16x16/actions/document-new.png")));

    QIcon::setThemeSearchPaths(QStringList{dir.path()} + m_searchPaths);
    QIcon::setThemeName(QStringLiteral("desk"));
    scrivlet::InstallIconTheme();
    WindowFixture f;
    QAction *fileNew = f.command("FNew");
    QCOMPARE(fileNew->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::magenta));
    const QPixmap cut = f.command("ToolButton7")->icon().pixmap(16);
    QVERIFY(hasInk(cut));
    QVERIFY(cut.toImage().pixelColor(8, 8) != QColor(Qt::magenta));
}

void IconsWindowTest::programIconInWindowsAndAboutBox()
{
    const QIcon icon = scrivlet::ProgramIcon();
    for (int size : {16, 32, 48, 256})
        QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    scrivlet::AboutBox about;
    auto *picture = about.findChild<QLabel *>(QStringLiteral("ProgramIcon"));
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().size(), QSize(96, 96));
}

QTEST_MAIN(IconsWindowTest)
#include "IconsWindowTest.moc"
