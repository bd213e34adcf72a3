// The editor control on its own, driven by real key events: which keys type and which only
// command, and the line number margin.
#include "platform/EditorControl.h"
#include "support/TypeKeys.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QMainWindow>
#include <QtTest>

using scrivlet::EditorControl;
using Base = QsciScintillaBase;

class EditorControlTest : public QObject
{
    Q_OBJECT

private slots:
    void keysWithCtrlOrAltNeverType_data();
    void keysWithCtrlOrAltNeverType();
    void keysWithCtrlOrAltStillCommand();
    void lineNumberMarginFitsTheLineCount_data();
    void lineNumberMarginFitsTheLineCount();
};

namespace {

long NumberWidth(EditorControl &e, const char *digits)
{
    return e.SendScintilla(Base::SCI_TEXTWIDTH, static_cast<unsigned long>(Base::STYLE_LINENUMBER),
                           digits);
}

} // namespace

void EditorControlTest::keysWithCtrlOrAltNeverType_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed"); // what the document holds afterwards

    const int alt = Qt::AltModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // Letters of a Cyrillic layout come with their capital as the key.
    QTest::newRow("Alt+ф") << 0x0424 << alt << "ф" << "";
    QTest::newRow("Alt+g") << int(Qt::Key_G) << alt << "g" << "";
    QTest::newRow("Alt+р") << 0x0420 << alt << "р" << "";
    QTest::newRow("Alt+Shift+g") << int(Qt::Key_G) << (alt | shift) << "G" << "";
    QTest::newRow("Ctrl+ф") << 0x0424 << ctrl << "ф" << "";
    QTest::newRow("Ctrl+Shift+й") << 0x0419 << (ctrl | shift) << "Й" << "";
    QTest::newRow("Ctrl+Shift+q") << int(Qt::Key_Q) << (ctrl | shift) << "Q" << "";
    QTest::newRow("Ctrl+Alt+ф") << 0x0424 << (ctrl | alt) << "ф" << "";
    QTest::newRow("Meta+x") << int(Qt::Key_X) << int(Qt::MetaModifier) << "x" << "";
    QTest::newRow("Alt+unknown key") << 0 << alt << "ж" << "";

    QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << "a";
    QTest::newRow("Shift+a") << int(Qt::Key_A) << shift << "A" << "A";
    QTest::newRow("ф") << 0x0424 << 0 << "ф" << "ф";
    QTest::newRow("Shift+ф") << 0x0424 << shift << "Ф" << "Ф";
    // AltGr arrives as level three: no Ctrl or Alt, perhaps the group switch.
    QTest::newRow("AltGr+e") << 0x20AC << 0 << "€" << "€";
    QTest::newRow("AltGr+e, group switch")
        << 0x20AC << int(Qt::GroupSwitchModifier) << "€" << "€";
    QTest::newRow("AltGr+Shift+a, group switch")
        << 0x0104 << int(Qt::GroupSwitchModifier | Qt::ShiftModifier) << "Ą" << "Ą";
}

void EditorControlTest::keysWithCtrlOrAltNeverType()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);

    EditorControl e;
    e.show();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // Only keys the editor holds no command for are of interest here.
    const int combined = key | int(mods & (Qt::ShiftModifier | Qt::ControlModifier |
                                           Qt::AltModifier | Qt::MetaModifier));
    QVERIFY(key == 0 || !e.standardCommands()->boundTo(combined));
    pressKey(e, key, mods, text);
    QCOMPARE(e.documentText(), typed);
    QCOMPARE(e.isUndoAvailable(), !typed.isEmpty());
}

void EditorControlTest::keysWithCtrlOrAltStillCommand()
{
    // A window with a menu command on Alt+G around the editor.
    QMainWindow window;
    auto *e = new EditorControl(&window);
    window.setCentralWidget(e);
    auto *action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::AltModifier | Qt::Key_G));
    window.addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    e->setFocus();
    e->setDocumentText(QStringLiteral("abc\ndef"));

    QTest::keyClick(e, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(e->documentText(), QStringLiteral("abc\ndef"));

    // The editor's own commands on Ctrl and Alt keys go on working.
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(e->caretLine(), 2);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(e->selectionText(), QStringLiteral("abc\ndef"));
    QTest::keyClick(e, Qt::Key_X);
    QCOMPARE(e->documentText(), QStringLiteral("x"));
}

void EditorControlTest::lineNumberMarginFitsTheLineCount_data()
{
    QTest::addColumn<int>("lineLength");
    QTest::newRow("page") << 0;
    // Above a megabyte the editor hears of a change a turn of the event loop later.
    QTest::newRow("large text") << 12;
}

void EditorControlTest::lineNumberMarginFitsTheLineCount()
{
    QFETCH(int, lineLength);
    EditorControl e;
    e.show();
    const QByteArray line = QByteArray(lineLength, 'x') + '\n';
    e.setDocumentUtf8(line.repeated(5));
    QCOMPARE(e.marginWidth(0), 0); // off unless asked for

    e.setLineNumbersShown(true);
    const int small = e.marginWidth(0);
    QVERIFY(small >= NumberWidth(e, "1234"));

    // 99 999 lines, then one more: the margin grows by a digit, and shrinks back.
    e.setDocumentUtf8(line.repeated(99998));
    QCOMPARE(e.lineCount(), 99999);
    const int fiveDigits = e.marginWidth(0);
    QVERIFY(fiveDigits > small);
    QVERIFY(fiveDigits >= NumberWidth(e, "99999"));
    e.SendScintilla(Base::SCI_DOCUMENTEND);
    pressKey(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::processEvents();
    QCOMPARE(e.lineCount(), 100000);
    QVERIFY(e.marginWidth(0) > fiveDigits);
    QVERIFY(e.marginWidth(0) >= NumberWidth(e, "100000"));
    pressKey(e, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    QCOMPARE(e.marginWidth(0), fiveDigits);

    e.setDocumentUtf8(line.repeated(123455));
    QVERIFY(e.marginWidth(0) >= NumberWidth(e, "123456"));
    // Larger numbers when zoomed in.
    const int unzoomed = e.marginWidth(0);
    e.zoomIn(6);
    QVERIFY(e.marginWidth(0) > unzoomed);
    QVERIFY(e.marginWidth(0) >= NumberWidth(e, "123456"));
    e.zoomTo(0);
    QCOMPARE(e.marginWidth(0), unzoomed);

    e.setLineNumbersShown(false);
    QCOMPARE(e.marginWidth(0), 0);
}

QTEST_MAIN(EditorControlTest)
#include "EditorControlTest.moc"
