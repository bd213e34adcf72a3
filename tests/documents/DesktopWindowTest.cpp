// What a desktop user expects of the document tabs and the window: the tab keys, a middle
// click closing a tab, files dropped from a file manager, the file pane's path box.
#include "support/WindowFixture.h"

#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "documents/FilePane.h"
#include "platform/EditorControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

using namespace scrivlet;

// Each of the five slots builds its own WindowFixture, so no window, tab or prompter state carries
// from one test into the next.
class DesktopWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void tabKeysSwitchTabs();
    void middleClickClosesATab();
    void droppedFilesOpen();
    void filePaneShowsTheDocumentsFolder();
    void caretPanelFitsSixDigitLines();
};

namespace {

// Leaves three tabs, a.html, b.html and c.html, each holding "<p>", for the tests that need
// several documents.
void openThree(WindowFixture &f)
{
    for (const char *n : {"a.html", "b.html", "c.html"})
        QVERIFY(f.docs().openDocument(f.env.writeDoc(QLatin1String(n), "<p>")));
}

// Only the last path component, so comparisons do not depend on the test's temporary folder.
QString currentName(WindowFixture &f)
{
    return QFileInfo(f.current()->fileName).fileName();
}

} // namespace

void DesktopWindowTest::tabKeysSwitchTabs()
{
    WindowFixture f;
    openThree(f);
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const QStringList order = f.captions();
    QCOMPARE(order.size(), 3);
    // The start index is read rather than assumed, because which tab is current after three opens
    // is left to the window; every later check is relative to it.
    const int start = f.tabs().selectedIndex();
    // Each press first gives the current editor the focus, because the keys go to the editor
    // widget and must be taken as tab commands there instead of being typed.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods) {
        f.current()->memo->setFocus();
        QTest::keyClick(f.current()->memo, k, mods);
    };
    const QString text = f.current()->memo->documentText();
    key(Qt::Key_Tab, Qt::ControlModifier);
    // With three tabs the modulo wraps the index. Starting at 2, Ctrl+Tab gives (2+1)%3 = 0,
    // Ctrl+PageDown gives 1, Ctrl+PageUp goes back to 0, and Ctrl+Shift+Backtab returns to 2.
    QCOMPARE(f.tabs().selectedIndex(), (start + 1) % 3);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(f.tabs().selectedIndex(), (start + 2) % 3);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(f.tabs().selectedIndex(), (start + 1) % 3);
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.tabs().selectedIndex(), start);
    // The keys typed nothing, and the editor of the tab shown has the focus.
    QCOMPARE(f.current()->memo->documentText(), text);
    // Polled, since focus can reach the newly shown editor only after pending events are
    // processed.
    QTRY_VERIFY(f.current()->memo->hasFocus());
}

void DesktopWindowTest::middleClickClosesATab()
{
    WindowFixture f;
    openThree(f);
    FileTabBar *bar = f.tabs().tabBar();
    // The tab is found by its caption, so the click hits b.html whatever order the tabs are in.
    const int index = f.captions().indexOf(QStringLiteral("b.html"));
    QVERIFY(index >= 0);
    const QPoint at = bar->tabRect(index).center();
    QTest::mouseClick(bar, Qt::MiddleButton, Qt::NoModifier, at);
    QCOMPARE(f.captions().size(), 2);
    QVERIFY(!f.captions().contains(QStringLiteral("b.html")));

    // A modified document still gets its question; Cancel keeps it.
    f.type(QStringLiteral("x"));
    const QString name = currentName(f);
    // One Cancel is queued. A single recorded question shows the middle click asked before
    // closing, and two remaining tabs show that Cancel kept the document.
    f.prompter.answers << Prompter::Cancel;
    QTest::mouseClick(bar, Qt::MiddleButton, Qt::NoModifier,
                      bar->tabRect(f.tabs().selectedIndex()).center());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.captions().size(), 2);
    QCOMPARE(currentName(f), name);
}

void DesktopWindowTest::droppedFilesOpen()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), "<p>a</p>")));
    const QString one = f.env.writeDoc(QStringLiteral("дроп/один.html"), "<p>1</p>");
    const QString two = f.env.writeDoc(QStringLiteral("дроп/два.css"), "p {}");
    const QString before = f.current()->memo->documentText();

    // The drag carries the two files both as URLs and as their paths in plain text; the unchanged
    // text of the target page at the end shows the text part was never inserted.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(one), QUrl::fromLocalFile(two)});
    data.setText(one + QLatin1Char('\n') + two);
    EditorControl *target = f.current()->memo;
    QWidget *viewport = target->viewport();
    const QPoint at = viewport->rect().center();
    // The enter event is sent and checked before the drop, in the order a real drag delivers them.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());

    // One page opened beforehand plus the two dropped files gives three tabs, and the first
    // dropped file ends up current.
    QCOMPARE(f.captions().size(), 3);
    QVERIFY(f.captions().contains(QStringLiteral("один.html")));
    QVERIFY(f.captions().contains(QStringLiteral("два.css")));
    // Not a byte of the file names went into the page the drop landed on.
    QCOMPARE(target->documentText(), before);
    QCOMPARE(currentName(f), QStringLiteral("один.html"));

    // Text dragged from elsewhere is no file: the window leaves it to the editor.
    QMimeData text;
    text.setText(QStringLiteral("слово"));
    QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // This drag goes to the tab bar, not the editor: the window must refuse it there, and no tab
    // is added.
    QApplication::sendEvent(f.tabs().tabBar(), &textEnter);
    QVERIFY(!textEnter.isAccepted());
    QCOMPARE(f.captions().size(), 3);
}

void DesktopWindowTest::filePaneShowsTheDocumentsFolder()
{
    WindowFixture f;
    // The page sits two folders deep, so the pane's folder differs from the documents folder. The
    // window is closed and opened again with the page passed in, and QTRY_VERIFY waits until it
    // has become current.
    const QString page = f.env.writeDoc(QStringLiteral("сайт/раздел/index.html"), "<p>");
    f.close();
    f.open(true, {page});
    QTRY_VERIFY(f.current());
    FilePane *pane = f.w().filePane();
    // The path box is looked up by its object name.
    auto *box = pane->findChild<QComboBox *>(QStringLiteral("DriveComboBox1"));
    QVERIFY(box);
    const QString folder = QFileInfo(page).absolutePath();
    QCOMPARE(pane->folder(), folder);
    QCOMPARE(box->currentText(), folder);

    // It follows the pane, and a folder typed into it takes the pane there.
    pane->setFolder(f.env.docs());
    // The box shows the absolute form of the folder, so it is compared with QDir's absolute path.
    QCOMPARE(box->currentText(), QDir(f.env.docs()).absolutePath());
    box->setEditText(folder);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(pane->folder(), folder);
    // Something that is no folder leaves the pane where it is.
    box->setEditText(page);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(pane->folder(), folder);
    QCOMPARE(box->currentText(), folder);
}

void DesktopWindowTest::caretPanelFitsSixDigitLines()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), "<p>")));
    auto *panel = f.w().findChild<QLabel *>(QStringLiteral("StatusPanel0"));
    QVERIFY(panel);
    // "%4d" pads to at least four digits, and 123456 is wider than that, so the text is
    // "123456:1234 ". The caret panel must be at least that wide in its own font.
    const QString text = QString::asprintf("%4d:%4d ", 123456, 1234);
    QVERIFY(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(text));
}

QTEST_MAIN(DesktopWindowTest)
#include "DesktopWindowTest.moc"
