// What reaches the screen costs no more than it must: a keystroke in a document does not
// derive the commands' states again while nothing they depend on changes, and nothing asks for
// the whole text, even with the page in the preview and the automatic refresh on; the first
// preview does not make the window anew.
#include "support/WindowFixture.h"

#include "platform/WebView.h"
#include "preview/PreviewController.h"
#include "shell/AppSettings.h"

#include <QApplication>
#include <QtTest>

using namespace scrivlet;

class ScreenWorkTest : public QObject
{
    Q_OBJECT
private slots:
    void typingDoesNoWholeWork();
    void firstPreviewKeepsTheWindow();
};

void ScreenWorkTest::typingDoesNoWholeWork()
{
    WindowFixture f;
    QByteArray text = "<!DOCTYPE html><html><head><title>t</title></head><body>\n";
    for (int i = 0; i < 2000; ++i)
        text += "<p>Строка " + QByteArray::number(i) + "</p>\n";
    const QString doc = f.env.writeDoc(QStringLiteral("a.html"), text + "</body></html>\n");
    QVERIFY(f.docs().openDocumentAndPreview(doc));
    WebView *v = f.w().preview().existingView();
    QVERIFY(QTest::qWaitFor([v] { return v->readyState() == WebView::Complete; }, 30000));
    f.command("OAutoRefresh")->trigger();
    f.w().settings().set(setting::ARDelay, 60000);

    EditorControl *memo = f.current()->memo;
    memo->setFocus();
    memo->setCursorPosition(0, 0);
    QTest::keyClick(memo, Qt::Key_A);
    // The first keys change what the commands show: undo and its caption, save, the
    // modified marks.
    QTest::keyClick(memo, Qt::Key_B);
    QVERIFY(f.command("EUndo")->isEnabled());
    QVERIFY(f.command("FSave")->isEnabled());
    QCOMPARE(f.captions(), QStringList{QStringLiteral("a.html*")});
    QVERIFY(f.w().preview().refreshTimer().isActive());

    const int updates = f.w().actionUpdates();
    const int reads = EditorControl::wholeTextReads();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_Space})
        QTest::keyClick(memo, key);
    QCoreApplication::processEvents();
    QCOMPARE(memo->lineText(1).left(6), QStringLiteral("abcde "));
    QCOMPARE(f.w().actionUpdates(), updates);
    QCOMPARE(EditorControl::wholeTextReads(), reads);
    // The status panels still follow every key.
    QCOMPARE(f.w().statusPanelText(0),
             QString::asprintf("%4d:%4d ", memo->caretLine(), memo->caretColumn()));
    QCOMPARE(memo->caretColumn(), 7);
    QVERIFY(f.w().preview().refreshTimer().isActive());

    // What the commands do depend on still reaches them at once: a selection enables Cut,
    // undoing everything clears the modified marks.
    QVERIFY(!f.command("ECut")->isEnabled());
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(f.command("ECut")->isEnabled());
    QVERIFY(f.w().actionUpdates() > updates);
    QTest::keyClick(memo, Qt::Key_Right);
    QVERIFY(!f.command("ECut")->isEnabled());
    while (memo->isUndoAvailable())
        f.command("EUndo")->trigger();
    QVERIFY(!f.command("FSave")->isEnabled());
    QCOMPARE(f.captions(), QStringList{QStringLiteral("a.html")});
}

// A window made anew shows as a second window to the desktop (and its first frame is lost).
// The offscreen platform never draws the page into a texture, so there this holds either way;
// on an X display it fails when the view makes the window a GL surface.
void ScreenWorkTest::firstPreviewKeepsTheWindow()
{
    WindowFixture f;
    const WId before = f.w().winId();
    const QString doc = f.env.writeDoc(QStringLiteral("a.html"), "<p>a</p>");
    QVERIFY(f.docs().openDocumentAndPreview(doc));
    WebView *v = f.w().preview().existingView();
    QVERIFY(QTest::qWaitFor([v] { return v->readyState() == WebView::Complete; }, 30000));
    QTest::qWait(200);
    QCOMPARE(f.w().winId(), before);
}

int main(int argc, char **argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    ScreenWorkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenWorkTest.moc"
