// The companions' windows on the offscreen platform, driven through keys and clicks.
#include "utilities/ScreenPixels.h"
#include "utilities/calculator/CalculatorWindow.h"
#include "utilities/colorpicker/ColorPickerWindow.h"
#include "utilities/colorpicker/FrozenScreen.h"
#include "utilities/gradient/GradientWindow.h"
#include "utilities/gradient/TextGradient.h"
#include "utilities/magnifier/MagnifierWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace scrivlet;

// Each slot builds its own window, so no typing, memory or picked colour carries over from one
// slot to another.
class CompanionWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void calculatorTakesTheKeyboard();
    void calculatorKeepsWhatWasTypedOnError();
    void calculatorMemory();
    void magnifierShowsThePixelAndTheZoom();
    void gradientBuildsAndCopies();
    void colorPickerPicksAndCancels();
    void colorPickerSaysWhenTheScreenIsUnreadable();
};

// The line has focus when the window shows. Return replaces the typed text with the result, shows
// "text = value", and gives the hex form: 20 is 14.
void CompanionWindowsTest::calculatorTakesTheKeyboard()
{
    CalculatorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *display = w.findChild<QLineEdit *>(QStringLiteral("Display"));
    QVERIFY(display);
    QCOMPARE(QApplication::focusWidget(), display);
    QTest::keyClicks(display, QStringLiteral("(2+3)*4"));
    QTest::keyClick(display, Qt::Key_Return);
    QCOMPARE(w.expression(), QStringLiteral("20"));
    QCOMPARE(w.resultText(), QStringLiteral("(2+3)*4 = 20"));
    QCOMPARE(w.hexText(), QStringLiteral("Шестнадцатеричное: 14"));
    // The result carries on: the next operator works on it.
    QTest::keyClicks(display, QStringLiteral("/8"));
    QTest::keyClick(display, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.expression(), QStringLiteral("2.5"));
    QCOMPARE(w.hexText(), QStringLiteral("Шестнадцатеричное: — (не целое число)"));
    // The result is plain text on the line, so Backspace removes its last character.
    QTest::keyClick(display, Qt::Key_Backspace);
    QCOMPARE(w.expression(), QStringLiteral("2."));
    // Escape clears both the line and the result text.
    QTest::keyClick(display, Qt::Key_Escape);
    QCOMPARE(w.expression(), QString());
    QCOMPARE(w.resultText(), QString());
    // A button pressed with the mouse leaves the keyboard with the line.
    const auto buttons = w.findChildren<QPushButton *>();
    // After the button "7" is clicked, keys still reach the line, so "+1" and Return give 8.
    for (QPushButton *b : buttons) {
        if (b->text() == QLatin1String("7"))
            QTest::mouseClick(b, Qt::LeftButton);
    }
    QTest::keyClicks(display, QStringLiteral("+1"));
    QTest::keyClick(display, Qt::Key_Return);
    QCOMPARE(w.expression(), QStringLiteral("8"));
}

// On an error, the typed text stays for correcting and the error is shown; the next keystroke
// clears the error.
void CompanionWindowsTest::calculatorKeepsWhatWasTypedOnError()
{
    CalculatorWindow w;
    w.show();
    auto *display = w.findChild<QLineEdit *>(QStringLiteral("Display"));
    QTest::keyClicks(display, QStringLiteral("12/(3-3)"));
    QTest::keyClick(display, Qt::Key_Return);
    QCOMPARE(w.errorText(), QStringLiteral("Деление на ноль"));
    QCOMPARE(w.expression(), QStringLiteral("12/(3-3)"));
    QTest::keyClicks(display, QStringLiteral("+"));
    QCOMPARE(w.errorText(), QString());
}

// No show is needed, since memory works through the line's text. M+ of 2*5 adds 10 and M- of 3
// takes 3, leaving 7; recall appends 7 to "1+".
void CompanionWindowsTest::calculatorMemory()
{
    CalculatorWindow w;
    auto *display = w.findChild<QLineEdit *>(QStringLiteral("Display"));
    display->setText(QStringLiteral("2*5"));
    w.memoryAdd();
    display->setText(QStringLiteral("3"));
    w.memorySubtract();
    QVERIFY(w.hasMemory());
    QCOMPARE(w.memory(), 7.0);
    display->setText(QStringLiteral("1+"));
    w.memoryRecall();
    QCOMPARE(w.expression(), QStringLiteral("1+7"));
    // M+ of a line without a value changes nothing and says why.
    display->setText(QStringLiteral("1/0"));
    w.memoryAdd();
    QCOMPARE(w.memory(), 7.0);
    QCOMPARE(w.errorText(), QStringLiteral("Деление на ноль"));
    w.memoryClear();
    QVERIFY(!w.hasMemory());
    display->clear();
    // With memory cleared, recall leaves the empty line as it was.
    w.memoryRecall();
    QCOMPARE(w.expression(), QString());
}

// In a 5x5 area the centre pixel (2,2) is the one reported, in lowercase hex; a null image gives
// the unreadable-screen message and no colour.
void CompanionWindowsTest::magnifierShowsThePixelAndTheZoom()
{
    MagnifierWindow w;
    w.show();
    QImage area(5, 5, QImage::Format_RGB32);
    area.fill(Qt::white);
    area.setPixel(2, 2, qRgb(0x12, 0xab, 0xef));
    w.showArea(area);
    QCOMPARE(w.colorText(), QStringLiteral("#12abef"));
    QCOMPARE(w.messageText(), QString());
    w.showArea(QImage());
    QCOMPARE(w.messageText(), ScreenUnreadableMessage());
    QCOMPARE(w.colorText(), QString());

    w.setZoom(7);
    // A delta of 120 is one wheel notch. From 7 one notch gives 8, another stays at the maximum 8,
    // and one back gives 7.
    auto wheel = [&w](int delta) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    };
    wheel(120);
    QCOMPARE(w.zoom(), 8);
    wheel(120);
    QCOMPARE(w.zoom(), 8);
    wheel(-120);
    QCOMPARE(w.zoom(), 7);
}

// The window's HTML must equal GradientHtml for the same text and stops. The CopyHtml button puts
// that HTML on the clipboard, and a two-stop list replaces the three.
void CompanionWindowsTest::gradientBuildsAndCopies()
{
    GradientWindow w;
    w.show();
    const QList<Rgb> stops{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    w.setColors(stops);
    w.setText(QStringLiteral("a <b> я"));
    QCOMPARE(w.colors(), stops);
    QCOMPARE(w.html(), GradientHtml(QStringLiteral("a <b> я"), stops));
    QVERIFY(w.html().contains(QStringLiteral("&lt;")));
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("CopyHtml")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), w.html());
    w.setColors({stops[0], stops[2]});
    QCOMPARE(w.colors().size(), 2);
}

// pickFrom shows the screen image frozen over the given rectangle. A click at (150,40) picks that
// pixel: c0ffee is 192, 255 and 238. The frozen screen goes away later, so QTRY waits for it,
// while the window stays visible.
void CompanionWindowsTest::colorPickerPicksAndCancels()
{
    ColorPickerWindow w;
    w.show();
    QImage shot(200, 100, QImage::Format_RGB32);
    shot.fill(qRgb(1, 2, 3));
    shot.setPixel(150, 40, qRgb(0xc0, 0xff, 0xee));
    w.pickFrom(shot, QRect(0, 0, 200, 100));
    FrozenScreen *frozen = w.frozenScreen();
    QVERIFY(frozen);
    QVERIFY(QTest::qWaitForWindowExposed(frozen));
    QTest::mouseClick(frozen, Qt::LeftButton, {}, QPoint(150, 40));
    QCOMPARE(w.hexText(), QStringLiteral("#c0ffee"));
    QCOMPARE(w.rgbText(), QStringLiteral("rgb(192, 255, 238)"));
    QVERIFY(w.isVisible());
    QTRY_VERIFY(!w.frozenScreen());

    // Each copy button puts its own form of the colour on the clipboard.
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("CopyRgb")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("rgb(192, 255, 238)"));
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("CopyHex")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#c0ffee"));

    // Esc leaves the colour as it was.
    w.pickFrom(shot, QRect(0, 0, 200, 100));
    QVERIFY(w.frozenScreen());
    QTest::keyClick(w.frozenScreen(), Qt::Key_Escape);
    QTRY_VERIFY(!w.frozenScreen());
    QCOMPARE(w.hexText(), QStringLiteral("#c0ffee"));
    QVERIFY(w.isVisible());
}

// A null image opens no frozen screen, shows the unreadable-screen message, and keeps the starting
// colour #ffffff.
void CompanionWindowsTest::colorPickerSaysWhenTheScreenIsUnreadable()
{
    ColorPickerWindow w;
    w.show();
    w.pickFrom(QImage(), QRect(0, 0, 200, 100));
    QVERIFY(!w.frozenScreen());
    QCOMPARE(w.messageText(), ScreenUnreadableMessage());
    QVERIFY(w.isVisible());
    QCOMPARE(w.hexText(), QStringLiteral("#ffffff"));
}

// Creates the application object and runs each private slot; the moc include is needed for the
// Q_OBJECT class in this file.
QTEST_MAIN(CompanionWindowsTest)
#include "CompanionWindowsTest.moc"
