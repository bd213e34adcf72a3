// The side panel's "Слоты" tab in the real main window: the insert buttons, slot 3's loop, the
// histories of slots 1 and 2, the date menu and "Добавить в слот" from the editor's pop-up.
#include "support/WindowFixture.h"

#include "tags/Slots.h"
#include "workbench/SidePanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace scrivlet;

// Every test method except the data one builds its own WindowFixture, so nothing in the side panel
// carries over from one test to the next.
class SlotsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Feeds slot3Loop; the count goes in as typed text, so " 3 " shows that blanks around a number
    // are accepted, and the 0 and negative rows insert nothing and raise no prompt.
    void slot3Loop_data();
    void slot3Loop();
    void badCountInsertsNothing();
    void slot3KeepsTheFilesLineBreaks();
    void historiesIgnoreCaseAndClearAll();
    void dateCaptionsTakenAsTheMenuOpens();
    void addToSlotFromThePopup();
};

namespace {

// Looks the widget up by object name anywhere under the main window; qFatal ends the whole run
// instead of returning null, so callers use the pointer without checking it.
template <typename T> T *find(WindowFixture &f, const char *name)
{
    T *w = f.w().findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// Any n other than 1 gives slot 2's box; slot 3 is a plain text edit and is reached through find
// instead.
QComboBox *slotBox(WindowFixture &f, int n)
{
    return find<QComboBox>(f, n == 1 ? "ComboBoxSlot1" : "ComboBoxSlot2");
}

// Lists the drop-down entries from index 0 on; the text shown in the edit field is not part of
// this list unless it is also an item.
QStringList history(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A document holding `text`, the caret at its end.
EditorControl *openDoc(WindowFixture &f, const QByteArray &text)
{
    // Writes the bytes to a file through the fixture's environment and opens it; the caret goes to
    // the end so insertions land after the existing text.
    if (!f.docs().openDocument(f.env.writeDoc(QStringLiteral("slots.html"), text)))
        qFatal("document not opened");
    EditorControl *m = f.current()->memo;
    m->setSelectionRange(m->documentLength(), m->documentLength());
    return m;
}

// Each toggle is clicked only when it differs from the wanted state, because a click flips it;
// clicking rather than setting the state lets the window's own handlers run, such as enabling the
// loop's controls.
void setUpLoop(WindowFixture &f, const QString &slot3, bool loop, const QString &count,
               bool newLines)
{
    find<QPlainTextEdit>(f, "MemoBoxSlot3")->setPlainText(slot3);
    if (find<QToolButton>(f, "SpeedButtonLoopSlot3")->isChecked() != loop)
        find<QToolButton>(f, "SpeedButtonLoopSlot3")->click();
    auto *style = find<QToolButton>(f, "SpeedButtonLoopStyleSlot3");
    if (style->isChecked() != newLines)
        style->click();
    find<QLineEdit>(f, "EditLoopCountSlot3")->setText(count);
}

} // namespace

void SlotsWindowTest::slot3Loop_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("newLines");
    QTest::addColumn<QString>("expected");
    // Turns the UTF-8 literals into QString for the rows.
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // With new lines, each copy ends with a break, the last one too, so three copies give three
    // breaks.
    QTest::newRow("loop, each on a new line")
        << true << s("3") << true << s("x<li></li>\n<li></li>\n<li></li>\n");
    QTest::newRow("loop, in the line")
        << true << s(" 3 ") << false << s("x<li></li><li></li><li></li>");
    // With the loop off, both the count and the new-line style are ignored: newLines is true, yet
    // no break goes in.
    QTest::newRow("loop off: once, whatever the count")
        << false << s("3") << true << s("x<li></li>");
    // Zero and negative counts insert nothing and ask nothing, unlike the non-integer counts in
    // badCountInsertsNothing.
    QTest::newRow("count 0") << true << s("0") << true << s("x");
    QTest::newRow("negative count") << true << s("-2") << false << s("x");
}

void SlotsWindowTest::slot3Loop()
{
    QFETCH(bool, loop);
    QFETCH(QString, count);
    QFETCH(bool, newLines);
    QFETCH(QString, expected);
    WindowFixture f;
    // The document starts as "x" with the caret at 1, so every expected text begins with x.
    EditorControl *m = openDoc(f, "x");
    setUpLoop(f, QStringLiteral("<li></li>"), loop, count, newLines);
    find<QToolButton>(f, "SpeedButtonInsSlot3")->click();
    QCOMPARE(m->documentText(), expected);
    // The caret stands after what went in.
    QCOMPARE(m->selectionStart(), int(expected.size()));
    QVERIFY(f.prompter.asked.isEmpty());
    // One insertion, one undo step.
    if (expected != QStringLiteral("x")) {
        f.command("EUndo")->trigger();
        QCOMPARE(m->documentText(), QStringLiteral("x"));
    }
}

void SlotsWindowTest::badCountInsertsNothing()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "x");
    auto *style = find<QToolButton>(f, "SpeedButtonLoopStyleSlot3");
    auto *count = find<QLineEdit>(f, "EditLoopCountSlot3");
    // The loop's own controls wait for the loop.
    QVERIFY(!style->isEnabled());
    QVERIFY(!count->isEnabled());
    QCOMPARE(count->text(), QStringLiteral("1"));
    // Trailing letters, an empty field and a decimal are each rejected; the prompter is cleared
    // first so the size check counts only this round's message.
    for (const QString &bad : {QStringLiteral("3x"), QStringLiteral(""), QStringLiteral("2.5")}) {
        f.prompter.asked.clear();
        setUpLoop(f, QStringLiteral("<li></li>"), true, bad, true);
        QVERIFY(style->isEnabled());
        QVERIFY(count->isEnabled());
        find<QToolButton>(f, "SpeedButtonInsSlot3")->click();
        QCOMPARE(m->documentText(), QStringLiteral("x"));
        // Exactly one message, naming slot 3's count and quoting the rejected text, while the
        // document stays "x".
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY2(f.prompter.asked[0].text.contains(QStringLiteral("Количество вставок слота 3")),
                 qPrintable(f.prompter.asked[0].text));
        QVERIFY(f.prompter.asked[0].text.contains(bad));
    }
    // The loop switched off: its controls go grey and keep what they hold.
    find<QToolButton>(f, "SpeedButtonLoopSlot3")->click();
    QVERIFY(!style->isEnabled());
    QVERIFY(style->isChecked());
    QCOMPARE(count->text(), QStringLiteral("2.5"));
}

void SlotsWindowTest::slot3KeepsTheFilesLineBreaks()
{
    WindowFixture f;
    // The file uses CR LF breaks; the expected bytes put the insertion between the first line's
    // break and "</ul>", so offset 5 is the start of the second line.
    const QString path = f.env.writeDoc(QStringLiteral("crlf.html"), "<ul>\r\n</ul>\r\n");
    QVERIFY(f.docs().openDocument(path));
    EditorControl *m = f.current()->memo;
    m->setSelectionRange(5, 5);
    // The slot text uses a bare "\n" and two copies go in, each on a new line.
    setUpLoop(f, QStringLiteral("<li>\n</li>"), true, QStringLiteral("2"), true);
    // Run through the command action rather than the button, then saved; every break that went in
    // is written as CR LF, like the file's own breaks.
    f.command("SpeedButtonInsSlot3")->trigger();
    f.command("FSaveTrue")->trigger();
    QCOMPARE(TestEnvironment::read(path),
             QByteArray("<ul>\r\n<li>\r\n</li>\r\n<li>\r\n</li>\r\n</ul>\r\n"));
}

void SlotsWindowTest::historiesIgnoreCaseAndClearAll()
{
    WindowFixture f;
    // The bar with the insert buttons is part of the page.
    QWidget *page = f.w().sidePanel().page(QStringLiteral("TabSheetSlots"));
    QVERIFY(page);
    QVERIFY(page->isAncestorOf(find<QToolButton>(f, "SpeedButtonInsSlot1")));
    QVERIFY(page->isAncestorOf(slotBox(f, 1)));
    // With no document open, all three insert commands are disabled; openDoc below enables them.
    for (int n = 1; n <= 3; ++n)
        QVERIFY(
            !f.command(("SpeedButtonInsSlot" + QByteArray::number(n)).constData())->isEnabled());

    EditorControl *m = openDoc(f, "");
    for (int n = 1; n <= 3; ++n)
        QVERIFY(f.command(("SpeedButtonInsSlot" + QByteArray::number(n)).constData())->isEnabled());
    QComboBox *one = slotBox(f, 1);
    QComboBox *two = slotBox(f, 2);
    // "Abc" goes in twice, then "aBC": the history keeps one entry for all three because the
    // comparison ignores case, and the first spelling stays.
    one->setEditText(QStringLiteral("Abc"));
    f.command("SpeedButtonInsSlot1")->trigger();
    f.command("SpeedButtonInsSlot1")->trigger();
    one->setEditText(QStringLiteral("aBC"));
    f.command("SpeedButtonInsSlot1")->trigger();
    // The case folding holds for Cyrillic too, and the newest distinct entry goes to the top of
    // the list.
    one->setEditText(QStringLiteral("Ёж"));
    f.command("SpeedButtonInsSlot1")->trigger();
    one->setEditText(QStringLiteral("ёЖ"));
    f.command("SpeedButtonInsSlot1")->trigger();
    // The document always gets exactly what was typed, whichever spelling the history kept.
    QCOMPARE(m->documentText(), QStringLiteral("AbcAbcaBCЁжёЖ"));
    QCOMPARE(history(one), QStringList({"Ёж", "Abc"}));
    // The box keeps showing its text, not the entry the history put first.
    QCOMPARE(one->currentText(), QStringLiteral("ёЖ"));
    QCOMPARE(history(two), QStringList());

    two->setEditText(QStringLiteral("<br>"));
    find<QToolButton>(f, "SpeedButtonInsSlot2")->click();
    two->setEditText(QStringLiteral("<BR>"));
    find<QToolButton>(f, "SpeedButtonInsSlot2")->click();
    // Slot 2 keeps its own history; slot 1's list stays as it was.
    QCOMPARE(history(two), QStringList({"<br>"}));
    QCOMPARE(history(one), QStringList({"Ёж", "Abc"}));
    QVERIFY(m->documentText().endsWith(QStringLiteral("<br><BR>")));

    // Clear all: slots and lists empty, the count back at 1, the toggles as they were.
    find<QPlainTextEdit>(f, "MemoBoxSlot3")->setPlainText(QStringLiteral("three"));
    setUpLoop(f, QStringLiteral("three"), true, QStringLiteral("7"), true);
    find<QToolButton>(f, "SpeedButtonWWSlot3")->click();
    find<QToolButton>(f, "SpeedButtonClearAllSlot")->click();
    QCOMPARE(one->currentText(), QString());
    QCOMPARE(one->count(), 0);
    QCOMPARE(two->currentText(), QString());
    QCOMPARE(two->count(), 0);
    QCOMPARE(find<QPlainTextEdit>(f, "MemoBoxSlot3")->toPlainText(), QString());
    auto *count = find<QLineEdit>(f, "EditLoopCountSlot3");
    QCOMPARE(count->text(), QStringLiteral("1"));
    QVERIFY(count->isEnabled());
    QVERIFY(find<QToolButton>(f, "SpeedButtonLoopSlot3")->isChecked());
    QVERIFY(find<QToolButton>(f, "SpeedButtonLoopStyleSlot3")->isChecked());
    QVERIFY(find<QToolButton>(f, "SpeedButtonWWSlot3")->isChecked());
    QCOMPARE(find<QPlainTextEdit>(f, "MemoBoxSlot3")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Clear all asks for no confirmation, and nothing before it raised a prompt.
    QVERIFY(f.prompter.asked.isEmpty());
}

void SlotsWindowTest::dateCaptionsTakenAsTheMenuOpens()
{
    WindowFixture f;
    // The same menu serves as the drop-down of slot 1's button.
    auto *menu = find<QMenu>(f, "SlotPopupMenu");
    QCOMPARE(find<QToolButton>(f, "RxSpeedButtonInsSlot1")->menu(), menu);
    QStringList order;
    // Separators are written as "-", so the comparison pins both the order and the grouping.
    for (QAction *a : menu->actions())
        order << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(order.join(QLatin1Char(' ')),
             QStringLiteral("SInsRem - SDate1 - SDate2 SDate3 SDate4 - SDate5 SDate6 SDate7"));

    auto captions = [&] {
        QStringList out;
        for (int i = 1; i <= 7; ++i)
            out << find<QAction>(f, ("SDate" + QByteArray::number(i)).constData())->text();
        return out;
    };
    // The captions of the start are stale by the time the menu opens.
    for (int i = 1; i <= 7; ++i)
        find<QAction>(f, ("SDate" + QByteArray::number(i)).constData())->setText(QString());
    // The clock may pass to a new minute between the two readings, so the captions must match one
    // of the two moments.
    const QDateTime before = QDateTime::currentDateTime();
    emit menu->aboutToShow();
    const QDateTime after = QDateTime::currentDateTime();
    const QStringList shown = captions();
    QVERIFY2(shown == SlotDateCaptions(before) || shown == SlotDateCaptions(after),
             qPrintable(shown.join(QLatin1Char('|'))));

    QComboBox *one = slotBox(f, 1);
    // A date action sets slot 1's text to its caption; SDate3 gives the third caption.
    find<QAction>(f, "SDate3")->trigger();
    QCOMPARE(one->currentText(), shown[2]);
    auto *inComment = find<QAction>(f, "SInsRem");
    QVERIFY(!inComment->isChecked());
    // SInsRem is a checkable toggle; once on, the date is wrapped as "<!-- " + caption + "-->",
    // with no blank before the closing marker.
    inComment->trigger();
    QVERIFY(inComment->isChecked());
    find<QAction>(f, "SDate1")->trigger();
    QCOMPARE(one->currentText(), QStringLiteral("<!-- ") + shown[0] + QStringLiteral("-->"));
    // The date replaces the slot's text; the history stays as it was.
    QCOMPARE(one->count(), 0);
}

void SlotsWindowTest::addToSlotFromThePopup()
{
    WindowFixture f;
    // The text "one two" has "one" at 0..3 and "two" at 4..7.
    EditorControl *m = openDoc(f, "one two");
    auto *popup = find<QMenu>(f, "EditorPopupMenu");
    QAction *slotMenu = f.command("PSlots");
    QAction *add[4] = {nullptr, f.command("PAddSlot1"), f.command("PAddSlot2"),
                       f.command("PAddSlot3")};
    // Each time it opens, the pop-up recomputes which items are enabled and checked; with no
    // selection the slots submenu is disabled.
    emit popup->aboutToShow();
    QVERIFY(!slotMenu->isEnabled());

    // The panel hidden: adding shows it, with the slots in front.
    f.command("SpeedButtonHideSniper")->trigger();
    QVERIFY(!f.command("VSniperPanel")->isChecked());
    m->setSelectionRange(0, 3);
    emit popup->aboutToShow();
    QVERIFY(slotMenu->isEnabled());
    for (int n = 1; n <= 3; ++n)
        QVERIFY(!add[n]->isChecked());
    // The selection 0..3 puts "one" in slot 1, and the panel comes back with the slots tab shown.
    add[1]->trigger();
    QVERIFY(f.command("VSniperPanel")->isChecked());
    QVERIFY(f.w().sidePanel().isShown(QStringLiteral("TabSheetSlots")));
    QComboBox *one = slotBox(f, 1);
    QCOMPARE(one->currentText(), QStringLiteral("one"));
    // The empty slot's text went into the history first.
    QCOMPARE(history(one), QStringList({QString()}));
    // A mark shows which slots hold text: after filling slot 1, only its item is checked.
    emit popup->aboutToShow();
    QVERIFY(add[1]->isChecked());
    QVERIFY(!add[2]->isChecked());
    QVERIFY(!add[3]->isChecked());

    // "one" moves to the front of slot 1's history ahead of the earlier empty entry, so both are
    // kept.
    m->setSelectionRange(4, 7);
    add[1]->trigger();
    QCOMPARE(one->currentText(), QStringLiteral("two"));
    QCOMPARE(history(one), QStringList({QStringLiteral("one"), QString()}));
    // Slot 2 starts its own history with its empty text, like slot 1 did.
    add[2]->trigger();
    QCOMPARE(slotBox(f, 2)->currentText(), QStringLiteral("two"));
    QCOMPARE(history(slotBox(f, 2)), QStringList({QString()}));
    m->setSelectionRange(0, 7);
    // Slot 3 takes the whole selection as plain text and has no history.
    add[3]->trigger();
    QCOMPARE(find<QPlainTextEdit>(f, "MemoBoxSlot3")->toPlainText(), QStringLiteral("one two"));
    emit popup->aboutToShow();
    for (int n = 1; n <= 3; ++n)
        QVERIFY(add[n]->isChecked());
    // Nothing of the document changed.
    QCOMPARE(m->documentText(), QStringLiteral("one two"));

    // Slots emptied: the marks go with them.
    find<QToolButton>(f, "SpeedButtonClearAllSlot")->click();
    emit popup->aboutToShow();
    for (int n = 1; n <= 3; ++n)
        QVERIFY(!add[n]->isChecked());
}

QTEST_MAIN(SlotsWindowTest)
#include "SlotsWindowTest.moc"
