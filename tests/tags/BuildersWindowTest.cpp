// "Вставка таблицы..." and "Вставка картинки..." in the real main window: the dialogs played
// by a script, their text going into the document, pictures of every kind loaded from disk.
#include "support/WindowFixture.h"

#include "platform/WebView.h"
#include "tags/ImageDialog.h"
#include "tags/TableDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace scrivlet;

namespace {

// Finds a named descendant of the dialog. A missing widget aborts the whole run with qFatal,
// naming the widget and the dialog, rather than failing later on a null pointer.
template <typename T> T *child(QWidget &d, const char *name)
{
    T *w = d.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s in %s", name, qPrintable(d.objectName()));
    return w;
}

QLineEdit *field(QWidget &d, const char *name)
{
    return child<QLineEdit>(d, name);
}

// Clicks a button as the user would; false when it is disabled.
bool press(QWidget &d, const char *name)
{
    // Looking the widget up as QAbstractButton lets one helper press push buttons, tool buttons,
    // radio buttons and check boxes alike.
    auto *b = child<QAbstractButton>(d, name);
    if (!b->isEnabled())
        return false;
    b->click();
    return true;
}

void tick(QWidget &d, const char *box, bool on = true)
{
    // The box is clicked only when its state differs, so the toggled signals fire as for a user's
    // click. For example, tick(d, box, false) on an unticked box does nothing.
    auto *b = child<QAbstractButton>(d, box);
    if (b->isChecked() != on)
        b->click();
}

// Plays the builder's dialog while it is on screen, as the user would see it, then closes it;
// the dialogs it opens in turn (the colour dialog) go to `inner`.
void playShown(ScriptedPrompter &p, std::function<void(QDialog &)> play,
               std::function<int(QDialog &)> inner = {})
{
    // Replaces any earlier onDialog, so each test sets one play before each trigger that opens a
    // dialog.
    p.onDialog = [play, inner](QDialog &d) {
        // The colour dialog is recognised by its type and never shown. Without `inner` it reports
        // 0, which counts as rejected.
        if (qobject_cast<QColorDialog *>(&d))
            return inner ? inner(d) : 0;
        // The dialog is shown and exposed first, so the visibility checks inside `play` see a real
        // window.
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            qWarning("dialog not exposed");
        play(d);
        // A dialog still visible after `play` was not closed by its own buttons, so it reports 0.
        // One that closed itself reports its own result.
        const bool stillOpen = d.isVisible();
        d.hide();
        return stillOpen ? 0 : d.result();
    };
}

QString table2x2(const char *cell = "<td>&nbsp;</td>")
{
    // Each cell line is indented three spaces and each row tag one space. table2x2() has ten
    // lines: the table tag, then twice a <tr> line, two cell lines and </tr>, then </table>.
    const QString c = QStringLiteral("   ") + QLatin1String(cell) + QLatin1Char('\n');
    const QString row = QStringLiteral(" <tr>\n") + c + c + QStringLiteral(" </tr>\n");
    return QStringLiteral("<table border=\"0\">\n") + row + row + QStringLiteral("</table>\n");
}

QString memoText(QDialog &d)
{
    return child<QPlainTextEdit>(d, "TableMemo")->toPlainText();
}

void doubleClick(QWidget *w)
{
    QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A GIF of 5 by 3 pixels; Qt cannot write GIF.
const QByteArray TinyGif = QByteArray::fromHex(
    "47494638396105000300f00000ff000000000021f90400000000002c0000000005000300000203848f59003b");

QString writePicture(const QString &path, const QSize &size, const char *format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A solid-colour picture of the given size. A failed save only warns, and the path is returned
    // either way, so the test then fails on its own checks.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, format))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Each slot builds its own WindowFixture, so every test starts from a fresh temporary home and a
// fresh window.
class BuildersWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void tableNeedsCountsButInsertFollowsAnyway();
    void tableInsertReplacesTheSelectionAndTheDialogStays();
    void tableFieldsFollowEachOtherAndClearAllRestoresThem();
    void picturesOfEachKindFillWidthAndHeight_data();
    void picturesOfEachKindFillWidthAndHeight();
    void pictureTagGoesIntoTheDocument();
    void unreadablePictureIsReportedAndTheDialogStaysUsable();
    void stretchIsOfferedOnceTheJpegCommandWasUsed();
};

void BuildersWindowTest::tableNeedsCountsButInsertFollowsAnyway()
{
    WindowFixture f;
    // Without a document there is nothing to insert into.
    f.w().updateActions();
    QVERIFY(!f.command("ITable")->isEnabled());
    QVERIFY(!f.command("IPicture")->isEnabled());

    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("t.html"), "abc")));
    EditorControl *m = f.current()->memo;
    f.w().updateActions();
    QVERIFY(f.command("ITable")->isEnabled());
    // Everything is selected, so the empty insertion below replaces "abc" and leaves the document
    // empty.
    m->selectAll();
    bool insertEnabled = false;
    playShown(f.prompter, [&](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Создание таблиц"));
        QVERIFY(!child<QPushButton>(d, "TableButtonOk")->isEnabled());
        QVERIFY(!child<QPushButton>(d, "TableButtonCopy")->isEnabled());
        // Zero rows with two columns: Create still enables Ok and Copy but leaves the box empty.
        // Its refusal is the single question checked after the trigger.
        field(d, "TableRow")->setText(QStringLiteral("0"));
        field(d, "TableCol")->setText(QStringLiteral("2"));
        QVERIFY(press(d, "TableButtonCreate"));
        insertEnabled = child<QPushButton>(d, "TableButtonOk")->isEnabled();
        QVERIFY(child<QPushButton>(d, "TableButtonCopy")->isEnabled());
        QCOMPARE(memoText(d), QString());
        // It inserts what the box holds: nothing.
        QVERIFY(press(d, "TableButtonOk"));
        // Ok inserts without closing the dialog.
        QVERIFY(d.isVisible());
    });
    f.command("ITable")->trigger();
    // dialogsShown records the dialog's objectName.
    QCOMPARE(f.prompter.dialogsShown, QStringList{QStringLiteral("TableCreator")});
    QVERIFY(insertEnabled);
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("Scrivlet :: Создание таблиц"));
    QCOMPARE(
        f.prompter.asked[0].text,
        QStringLiteral("Внимание!\n\nВам следует указать количество строк и столбцов в таблице\n"));
    QCOMPARE(m->documentText(), QString());

    // Missing, not a number, zero columns, or too big to show: the same refusal or its own.
    f.prompter.clear();
    playShown(f.prompter, [&](QDialog &d) {
        // Five bad pairs, each pressed once, give five questions. Only the last, far too large,
        // has its own wording.
        const std::pair<const char *, const char *> bad[] = {
            {"", "2"}, {"2", ""}, {"x", "2"}, {"2", "0"}, {"100000", "100000"}};
        for (const auto &[r, c] : bad) {
            field(d, "TableRow")->setText(QLatin1String(r));
            field(d, "TableCol")->setText(QLatin1String(c));
            QVERIFY(press(d, "TableButtonCreate"));
        }
        QCOMPARE(memoText(d), QString());
    });
    f.command("ITable")->trigger();
    QCOMPARE(f.prompter.asked.size(), 5);
    QVERIFY(f.prompter.asked[4].text.startsWith(QStringLiteral("Таблица слишком велика")));
}

void BuildersWindowTest::tableInsertReplacesTheSelectionAndTheDialogStays()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(
        f.env.writeDoc(QStringLiteral("t.html"), "<body>\nPLACE\n</body>\n")));
    EditorControl *m = f.current()->memo;
    // Offsets 7 to 12 select PLACE: "<body>" and its line end take 7 characters, and PLACE takes 5
    // more.
    m->setSelectionRange(7, 12);
    QString copied;
    playShown(f.prompter, [&](QDialog &d) {
        field(d, "TableRow")->setText(QStringLiteral("2"));
        field(d, "TableCol")->setText(QStringLiteral("2"));
        QVERIFY(press(d, "TableButtonCreate"));
        // The box text lacks the final line end, so one is added back before comparing.
        QCOMPARE(memoText(d) + QLatin1Char('\n'), table2x2());
        QVERIFY(press(d, "TableButtonOk"));
        QVERIFY(d.isVisible());
        // A second table goes under the first.
        QVERIFY(press(d, "TableButtonCreate"));
        QCOMPARE(memoText(d) + QLatin1Char('\n'), table2x2() + table2x2());
        QVERIFY(press(d, "TableButtonCopy"));
        copied = QApplication::clipboard()->text();
        // Button1 empties the box and disables Ok and Copy again.
        QVERIFY(press(d, "Button1"));
        QCOMPARE(memoText(d), QString());
        QVERIFY(!child<QPushButton>(d, "TableButtonOk")->isEnabled());
        QVERIFY(!child<QPushButton>(d, "TableButtonCopy")->isEnabled());
        QVERIFY(press(d, "TableButtonClose"));
        QVERIFY(!d.isVisible());
    });
    f.command("ITable")->trigger();
    // Only one table went in, because the box held one table when Ok was pressed. The inserted
    // text equals table2x2() including its final line end, and the line end that followed PLACE
    // remains before </body>.
    QCOMPARE(m->documentText(),
             QStringLiteral("<body>\n") + table2x2() + QStringLiteral("\n</body>\n"));
    // Copy took both tables, since the box held two when it was pressed.
    QCOMPARE(copied, table2x2() + table2x2());
    QVERIFY(f.prompter.asked.isEmpty());
    // One insertion, one undo step.
    m->undo();
    QCOMPARE(m->documentText(), QStringLiteral("<body>\nPLACE\n</body>\n"));
}

void BuildersWindowTest::tableFieldsFollowEachOtherAndClearAllRestoresThem()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("t.html"), "")));
    // Answers for the three colour dialogs, in order: the border colour, a cancelled alternate-row
    // pick, then an accepted alternate-row pick.
    QList<std::optional<QColor>> colors = {QColor(0xff, 0x00, 0x00), std::nullopt,
                                           QColor(0x12, 0xab, 0xef)};
    int colorDialogs = 0;
    // The answer for the file dialog opened by double-clicking the background image field; only
    // the file name is kept.
    f.prompter.openAnswers.enqueue({QStringLiteral("/srv/site/Img/Fon.GIF")});
    // The colour dialog comes through the prompter too; answered from the list.
    const auto colorDialog = [&](QDialog &inner) {
        ++colorDialogs;
        if (colors.isEmpty())
            return 0;
        const std::optional<QColor> c = colors.takeFirst();
        // nullopt plays a cancelled colour dialog, returning 0, so the field keeps its text.
        if (!c)
            return 0;
        // The chosen colour is read back as #rrggbb; for example, (0x12, 0xab, 0xef) becomes
        // #12abef.
        static_cast<QColorDialog &>(inner).setCurrentColor(*c);
        return int(QDialog::Accepted);
    };
    playShown(
        f.prompter,
        [&](QDialog &d) {
            auto *tabs = child<QTabWidget>(d, "TablePageControl");
            QLineEdit *width = field(d, "TableWidth");
            QLineEdit *thick = field(d, "TableBorderThick");
            QLineEdit *color = field(d, "TableBorderColor");
            auto *percent = child<QCheckBox>(d, "TableCheckBoxProc1");
            // Percent and border colour start disabled, because there is no width and the
            // thickness is 0.
            QVERIFY(!percent->isEnabled());
            QVERIFY(!color->isEnabled());
            QCOMPARE(thick->text(), QStringLiteral("0"));
            width->setText(QStringLiteral("80"));
            QVERIFY(percent->isEnabled());
            percent->setChecked(true);
            width->clear();
            // Disabled, and the mark stays.
            QVERIFY(!percent->isEnabled());
            QVERIFY(percent->isChecked());

            thick->setText(QStringLiteral("1"));
            QVERIFY(color->isEnabled());
            // The first scripted colour, red, fills the field as #ff0000.
            doubleClick(color);
            QCOMPARE(color->text(), QStringLiteral("#ff0000"));
            // A thickness of 0 disables the colour field again, but its text stays and still
            // appears in the table tag below.
            thick->setText(QStringLiteral("0"));
            QVERIFY(!color->isEnabled());

            tabs->setCurrentIndex(1);
            QLineEdit *alt = field(d, "TableAltRowFormat");
            QLineEdit *cells = field(d, "TableColFormat");
            QVERIFY(!alt->isEnabled());
            QVERIFY(!cells->isEnabled());
            tick(d, "TableCheckBoxAltRowFormat");
            QVERIFY(alt->isEnabled());
            // This double-click meets the cancelled answer, so the default white row tag stays.
            doubleClick(alt); // cancelled: nothing changes
            QCOMPARE(alt->text(), QStringLiteral("<tr BgColor=\"#ffffff\">"));
            doubleClick(alt);
            QCOMPARE(alt->text(), QStringLiteral("<tr BgColor=\"#12abef\">"));
            doubleClick(field(d, "TableBackImg"));
            QCOMPARE(field(d, "TableBackImg")->text(), QStringLiteral("Fon.GIF"));
            tick(d, "TableCheckBoxFormat");
            QVERIFY(cells->isEnabled());
            // Ticking puts a non-breaking space into the cell format. Unticking returns it to
            // <td>, which is why the table below has empty cells.
            QCOMPARE(cells->text(), QStringLiteral("<td>&nbsp;"));
            tick(d, "TableCheckBoxFormat", false);
            QVERIFY(!cells->isEnabled());
            QCOMPARE(cells->text(), QStringLiteral("<td>"));

            field(d, "TableRow")->setText(QStringLiteral("2"));
            field(d, "TableCol")->setText(QStringLiteral("1"));
            // Two rows of one cell. The second row takes the alternate format, the border colour
            // and background image go on the table tag, and the box ends without a line end.
            QVERIFY(press(d, "TableButtonCreate"));
            QCOMPARE(memoText(d),
                     QStringLiteral("<table border=\"0\" borderColor=\"#ff0000\" "
                                    "BackGround=\"Fon.GIF\">\n <tr>\n   <td></td>\n </tr>\n"
                                    " <tr BgColor=\"#12abef\">\n   <td></td>\n </tr>\n</table>"));

            // Clear All empties the box and the size fields and resets every format to its
            // starting value, including the "#" placeholders for colours.
            QVERIFY(press(d, "TableButtonClear"));
            QCOMPARE(memoText(d), QString());
            for (const char *empty : {"TableRow", "TableCol", "TableWidth", "TableHeight",
                                      "TableCellPadding", "TableCellSpacing", "TableBackImg"})
                QVERIFY2(field(d, empty)->text().isEmpty(), empty);
            QCOMPARE(child<QComboBox>(d, "TableAlign")->currentText(), QString());
            QVERIFY(!percent->isChecked());
            QCOMPARE(thick->text(), QStringLiteral("0"));
            QCOMPARE(color->text(), QStringLiteral("#"));
            QVERIFY(!color->isEnabled());
            QCOMPARE(field(d, "TableBackColor")->text(), QStringLiteral("#"));
            QCOMPARE(field(d, "TableRowFormat")->text(), QStringLiteral("<tr>"));
            QCOMPARE(cells->text(), QStringLiteral("<td>"));
            QCOMPARE(alt->text(), QStringLiteral("<tr BgColor=\"#ffffff\">"));
            QVERIFY(!alt->isEnabled());
            QVERIFY(!child<QCheckBox>(d, "TableCheckBoxAltRowFormat")->isChecked());
            QVERIFY(!child<QPushButton>(d, "TableButtonOk")->isEnabled());
        },
        colorDialog);
    f.command("ITable")->trigger();
    // Three colour dialogs were opened: one for the border and two for the alternate row.
    QCOMPARE(colorDialogs, 3);
    // Every file open the dialog made found a scripted answer.
    QCOMPARE(f.prompter.unexpected, 0);
}

void BuildersWindowTest::picturesOfEachKindFillWidthAndHeight_data()
{
    // The size column is what the dialog must report. For GIF and SVG it matches the fixed bytes
    // written in the test rather than being passed to a writer.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG") << QStringLiteral("shot.png") << QSize(33, 17);
    QTest::newRow("JPEG") << QStringLiteral("Photo.JPG") << QSize(120, 80);
    QTest::newRow("GIF") << QStringLiteral("tiny.gif") << QSize(5, 3);
    QTest::newRow("BMP") << QStringLiteral("old.bmp") << QSize(7, 9);
    QTest::newRow("WebP") << QStringLiteral("new.webp") << QSize(16, 12);
    QTest::newRow("SVG") << QStringLiteral("logo.svg") << QSize(40, 30);
}

void BuildersWindowTest::picturesOfEachKindFillWidthAndHeight()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("t.html"), "")));
    const QString path = f.env.docs() + QStringLiteral("/img/") + name;
    // GIF and SVG are written as fixed bytes because writePicture goes through QImage::save; the
    // other formats are drawn at the row's size.
    if (name.endsWith(QLatin1String(".gif"))) {
        f.env.writeDoc(QStringLiteral("img/") + name, TinyGif);
    } else if (name.endsWith(QLatin1String(".svg"))) {
        f.env.writeDoc(QStringLiteral("img/") + name,
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                       "<rect width=\"40\" height=\"30\" fill=\"teal\"/></svg>");
    } else {
        const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
        // The suffix picks the writer: Photo.JPG gives "jpg", which is passed as "jpeg".
        writePicture(path, size, format == "jpg" ? "jpeg" : format.constData());
    }
    f.prompter.openAnswers.enqueue({path});
    playShown(f.prompter, [&](QDialog &d) {
        // The same button is used for all six rows, so each scripted file has to load whatever its
        // kind.
        QVERIFY(press(d, "SpeedButtonGIF"));
        auto *tabs = child<QTabWidget>(d, "PageControl1");
        // Loading leaves the first page showing; the size and name fields are on the second page.
        QCOMPARE(tabs->currentIndex(), 0);
        tabs->setCurrentIndex(1);
        QCOMPARE(field(d, "EditWidth")->text(), QString::number(size.width()));
        QCOMPARE(field(d, "EditHeight")->text(), QString::number(size.height()));
        // EditName holds the bare file name, not the full path.
        QCOMPARE(field(d, "EditName")->text(), name);
        QVERIFY(child<QToolButton>(d, "SpeedButtonImg")->isEnabled());
    });
    f.command("IPicture")->trigger();
    QCOMPARE(f.prompter.dialogsShown, QStringList{QStringLiteral("FormImage")});
    // On failure, the message lists every question asked, joined with "|".
    QVERIFY2(f.prompter.asked.isEmpty(), qPrintable(f.prompter.texts().join(u'|')));
}

void BuildersWindowTest::pictureTagGoesIntoTheDocument()
{
    WindowFixture f;
    // The document sits two folders below docs(), which the relative-path case depends on.
    const QString doc = f.env.writeDoc(QStringLiteral("pages/news/index.html"), "<p>X</p>\n");
    QVERIFY(f.docs().openDocument(doc));
    EditorControl *m = f.current()->memo;
    // Offsets 3 to 4 select the X just after <p>.
    m->setSelectionRange(3, 4);
    const QString photo =
        writePicture(f.env.docs() + QStringLiteral("/Img/Photo.JPG"), QSize(120, 80), "jpeg");
    f.prompter.openAnswers.enqueue({photo});
    playShown(f.prompter, [&](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Вставка картинки"));
        // Both tag buttons start disabled until a picture is loaded.
        QVERIFY(!child<QToolButton>(d, "SpeedButtonImg")->isEnabled());
        QVERIFY(!child<QToolButton>(d, "SpeedButtonInsImg")->isEnabled());
        QVERIFY(press(d, "SpeedButtonJPEG"));
        child<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
        QLineEdit *folder = field(d, "EditCatalogue");
        QLineEdit *tag = field(d, "EditImg");
        // The folder field is joined to the bare name, giving images/Photo.JPG in the tag.
        folder->setText(QStringLiteral("images"));
        QVERIFY(press(d, "SpeedButtonImg"));
        QCOMPARE(tag->text(),
                 QStringLiteral(R"(<img src="images/Photo.JPG" width="120" height="80">)"));

        // The full path: as it is, the site folder greyed out and left out.
        tick(d, "CheckBoxPath");
        QVERIFY(!folder->isEnabled());
        QCOMPARE(field(d, "EditName")->text(), photo);
        QVERIFY(press(d, "SpeedButtonImg"));
        QCOMPARE(tag->text(), QStringLiteral(R"(<img src=")") + photo +
                                  QStringLiteral(R"(" width="120" height="80">)"));
        tick(d, "CheckBoxPath", false);
        QVERIFY(folder->isEnabled());

        // Relative to the document two folders down.
        tick(d, "CheckBoxRelative");
        QVERIFY(!folder->isEnabled());
        // From pages/news/ the path goes up two levels to docs() and then down into Img/Photo.JPG.
        QCOMPARE(field(d, "EditName")->text(), QStringLiteral("../../Img/Photo.JPG"));

        // Per cent, alignment and alt text, on a line of its own.
        QVERIFY(press(d, "RadioButtonP"));
        // Percent mode disables the pixel sizes and writes 100% for both width and height.
        QVERIFY(!child<QWidget>(d, "GroupBoxSize")->isEnabled());
        QVERIFY(child<QWidget>(d, "GroupBoxProc")->isEnabled());
        child<QComboBox>(d, "ComboBoxAlign")->setEditText(QStringLiteral("middle"));
        field(d, "EditAlt")->setText(QStringLiteral("Снимок"));
        // The new-line tick makes the inserted tag end with a line end, so X is replaced and </p>
        // moves to the next line.
        tick(d, "CheckBoxNewLine");
        QVERIFY(press(d, "SpeedButtonImg"));
        QCOMPARE(
            tag->text(),
            QStringLiteral(
                R"(<img src="../../Img/Photo.JPG" width="100%" height="100%" align="middle" alt="Снимок">)"));
        // Inserts the tag into the document; the dialog stays open until Exit is pressed.
        QVERIFY(press(d, "SpeedButtonInsImg"));
        QVERIFY(d.isVisible());
        QVERIFY(press(d, "SpeedButtonExit"));
        QVERIFY(!d.isVisible());
    });
    f.command("IPicture")->trigger();
    QCOMPARE(m->documentText(),
             QStringLiteral("<p><img src=\"../../Img/Photo.JPG\" width=\"100%\" height=\"100%\" "
                            "align=\"middle\" alt=\"Снимок\">\n</p>\n"));
    // The caret stands at the start of the next line.
    QCOMPARE(m->caretLine(), 2);
    QCOMPARE(m->caretColumn(), 1);
    QVERIFY(f.prompter.asked.isEmpty());
}

void BuildersWindowTest::unreadablePictureIsReportedAndTheDialogStaysUsable()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("t.html"), "")));
    // A .jpg file of ten fixed bytes followed by 200 filler bytes, which the picture reader fails
    // to load.
    const QString broken =
        f.env.writeDoc(QStringLiteral("broken.jpg"),
                       QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) + QByteArray(200, '\x55'));
    const QString text = f.env.writeDoc(QStringLiteral("notes.gif"), "just words");
    const QString good =
        writePicture(f.env.docs() + QStringLiteral("/good.png"), QSize(10, 6), "png");
    // Three opens, in button order: BMP gets the good PNG, JPEG the broken file, and GIF the text
    // file.
    f.prompter.openAnswers.enqueue({good});
    f.prompter.openAnswers.enqueue({broken});
    f.prompter.openAnswers.enqueue({text});
    playShown(f.prompter, [&](QDialog &d) {
        QVERIFY(press(d, "SpeedButtonBMP"));
        QVERIFY(press(d, "SpeedButtonJPEG"));
        QVERIFY(press(d, "SpeedButtonGIF"));
        // The last good picture stays, with its name.
        child<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
        // The two failed loads after it leave the PNG's 10 by 6 size and its name in place.
        QCOMPARE(field(d, "EditWidth")->text(), QStringLiteral("10"));
        QCOMPARE(field(d, "EditName")->text(), QStringLiteral("good.png"));
        QVERIFY(press(d, "SpeedButtonImg"));
        QCOMPARE(field(d, "EditImg")->text(),
                 QStringLiteral(R"(<img src="good.png" width="10" height="6">)"));
    });
    f.command("IPicture")->trigger();
    // Each failed load asked one Error question, in load order, naming the file and then giving a
    // reason on the next line.
    QCOMPARE(f.prompter.asked.size(), 2);
    for (const auto &[asked, file] :
         {std::pair{f.prompter.asked[0], broken}, std::pair{f.prompter.asked[1], text}}) {
        QCOMPARE(asked.icon, Prompter::Icon::Error);
        QVERIFY2(asked.text.startsWith(QStringLiteral("Не удалось загрузить картинку «") + file +
                                       QStringLiteral("».\n")),
                 qPrintable(asked.text));
        // The reader's reason follows.
        QVERIFY(asked.text.section(u'\n', 1).size() > 3);
    }
}

void BuildersWindowTest::stretchIsOfferedOnceTheJpegCommandWasUsed()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("t.html"), "")));
    const QString bmp = writePicture(f.env.docs() + QStringLiteral("/a.bmp"), QSize(4, 4), "bmp");
    f.prompter.openAnswers.enqueue({bmp});
    // An empty list plays a cancelled open dialog.
    f.prompter.openAnswers.enqueue({}); // the JPEG open cancelled
    playShown(f.prompter, [&](QDialog &d) {
        auto *stretch = child<QToolButton>(d, "SpeedButtonStrech");
        // The preview is found by its type, since it is not looked up by name.
        auto *preview = d.findChild<PicturePreview *>();
        QVERIFY(press(d, "SpeedButtonBMP"));
        // A BMP load leaves stretch disabled. The JPEG command enables it even though its open is
        // cancelled.
        QVERIFY(!stretch->isEnabled());
        QCOMPARE(preview->image().size(), QSize(4, 4));
        QVERIFY(press(d, "SpeedButtonJPEG"));
        QVERIFY(stretch->isEnabled());
        // The cancelled open kept the picture.
        QCOMPARE(preview->image().size(), QSize(4, 4));
        QVERIFY(!preview->isStretched());
        // Each press of stretch toggles the preview between stretched and actual size.
        QVERIFY(press(d, "SpeedButtonStrech"));
        QVERIFY(preview->isStretched());
        QVERIFY(press(d, "SpeedButtonStrech"));
        QVERIFY(!preview->isStretched());
    });
    f.command("IPicture")->trigger();
    QVERIFY(f.prompter.asked.isEmpty());
}

int main(int argc, char **argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    // qExec runs the private slots in declaration order, and each _data slot feeds the slot of the
    // same name.
    BuildersWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BuildersWindowTest.moc"
