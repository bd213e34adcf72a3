// The text tools' commands in the real main window: code pages, detection, statistics, the
// selection commands, the page structure menu, "Перейти..." and the tag moves.
#include "support/WindowFixture.h"

#include "workbench/SidePanel.h"

#include "platform/TextCodec.h"
#include "texttools/RusCod.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using scrivlet::EditorControl;
using scrivlet::Prompter;

// A QtTest suite: each slot ending in _data fills the rows that QFETCH reads in the slot of the
// same name, which runs once per row on a fresh fixture.
class TextToolsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void codePageCommandReplacesTheWholeText_data();
    void codePageCommandReplacesTheWholeText();
    void detectionReportsOnTheStatisticsPage();
    void statisticsReportCountsFileAndEditor();
    void clearButtonFollowsTheStatisticsPage();
    void selectionCommands_data();
    void selectionCommands();
    void structMenuWritesToTheStatisticsPage_data();
    void structMenuWritesToTheStatisticsPage();
    void structMenuTellsTheCountryOfADomain_data();
    void structMenuTellsTheCountryOfADomain();
    void goToLineAsksUntilValid_data();
    void goToLineAsksUntilValid();
    void tagMoves_data();
    void tagMoves();
};

namespace {

// Finds the statistics text box by object name. Qt's findChild returns nullptr if no such child
// exists, which is why callers QVERIFY the result.
QPlainTextEdit *memoStat(WindowFixture &f)
{
    return f.w().findChild<QPlainTextEdit *>(QStringLiteral("MemoStat1"));
}

QTabWidget *sidePages(WindowFixture &f)
{
    return f.w().findChild<QTabWidget *>(QStringLiteral("PageControlSniper"));
}

// True only when the side panel is visible and the statistics tab is its current page. A page
// chosen while the panel is hidden does not count.
bool statisticsInFront(WindowFixture &f)
{
    QWidget *panel = f.w().findChild<QWidget *>(QStringLiteral("PanelSniper"));
    return panel->isVisible() && sidePages(f)->currentWidget()->objectName() == "TabSheetSniper5";
}

// Writes the bytes to a file, opens it, and returns the editor of the now current document, or
// nullptr if opening fails.
EditorControl *openDoc(WindowFixture &f, const QString &name, const QByteArray &bytes)
{
    if (!f.docs().openDocument(f.env.writeDoc(name, bytes)))
        return nullptr;
    return f.current()->memo;
}

// Looks up an entry of the ToolButton36 drop-down menu by object name, returning nullptr if none
// matches.
QAction *structCommand(WindowFixture &f, const QString &id)
{
    for (QAction *a : f.command("ToolButton36")->menu()->actions()) {
        if (a->objectName() == id)
            return a;
    }
    return nullptr;
}

} // namespace

void TextToolsWindowTest::codePageCommandReplacesTheWholeText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Windows-1251 "Ёлка" is B3 CC CB C1 in KOI8-R, which Windows-1251 shows as "іМЛБ".
    QTest::newRow("to KOI8") << "CpageWinKoi"
                             << "<p>Ёлка</p>\nёж ёж"
                             << "<p>іМЛБ</p>\nЈЦ ЈЦ";
    QTest::newRow("back from KOI8") << "CpageKoiWin"
                                    << "<p>іМЛБ</p>\nЈЦ ЈЦ"
                                    << "<p>Ёлка</p>\nёж ёж";
    // Transliteration replaces one letter with several, so the text length changes.
    QTest::newRow("translit changes lengths") << "CpageWinTranslite"
                                              << "Щука\nЮла, Жёлтый\n"
                                              << "SHuka\nIUla, ZHeltyy\n";
    // ASCII-only text is left as it is, and the document must not be marked modified.
    QTest::newRow("nothing to convert") << "CpageDosIso"
                                        << "<p>text</p>\nabc\n"
                                        << "<p>text</p>\nabc\n";
}

void TextToolsWindowTest::codePageCommandReplacesTheWholeText()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    WindowFixture f;
    EditorControl *memo = openDoc(f, "a.html", before.toUtf8());
    QVERIFY(memo);
    // The caret is placed before the command so the checks below can show it survives a whole-text
    // replacement, even one that changes lengths.
    memo->setCaretLine(2);
    memo->setCaretColumn(3);

    // f.command takes a C string, so the name is converted from QString.
    f.command(command.toLatin1().constData())->trigger();
    QCOMPARE(memo->documentText(), after);
    QCOMPARE(memo->isModified(), before != after);
    QCOMPARE(memo->caretLine(), 2);
    QCOMPARE(memo->caretColumn(), 3);
    QCOMPARE(f.prompter.asked.size(), 0);
    if (before == after)
        return;

    // One undo brings the whole text back, and nothing is left to undo.
    f.command("EUndo")->trigger();
    // A single undo must restore the text and also return to the unmodified state, which shows the
    // replacement was recorded as one undo step.
    QCOMPARE(memo->documentText(), before);
    QVERIFY(!memo->isUndoAvailable());
    QVERIFY(!memo->isModified());
}

void TextToolsWindowTest::detectionReportsOnTheStatisticsPage()
{
    WindowFixture f;
    QPlainTextEdit *memo = memoStat(f);
    QVERIFY(memo);
    // The old text shows that a report replaces the page contents, and that the empty document
    // changes nothing.
    memo->setPlainText("earlier report");
    // The panel starts shown, so this trigger hides it and unchecks the view action.
    f.command("VSniperPanel")->trigger();
    QVERIFY(!f.command("VSniperPanel")->isChecked());

    // An empty document gives nothing, and the hidden panel stays hidden.
    QVERIFY(openDoc(f, "empty.html", ""));
    f.command("CCode")->trigger();
    QVERIFY(!statisticsInFront(f));
    QCOMPARE(memo->toPlainText(), "earlier report");

    const QString russian = QStringLiteral(
        "Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация южных "
        "губерний даст мощный толчок подъёму сельского хозяйства.");
    const QByteArray cp1251 = scrivlet::TextCodec::encodeCp1251(russian);
    // The KOI8 bytes are made by converting Windows-1251 bytes, so the same Russian text is tested
    // in three encodings.
    const QByteArray koi = scrivlet::RusCod::convert(scrivlet::RusCod::Operation::WinToKoi, cp1251);
    QVERIFY(openDoc(f, "Index.HTML", "<html><body><p>" + koi + "</p></body></html>\n"));
    // The toolbar button shows the hidden panel with the statistics page in front and checks the
    // view action. The report gives the file name in lower case: "Index.HTML" becomes
    // "index.html".
    f.command("SpeedButtonCode")->trigger();
    QVERIFY(statisticsInFront(f));
    QVERIFY(f.command("VSniperPanel")->isChecked());
    QCOMPARE(memo->toPlainText(), "Выбран файл: index.html\nКодировка файла: KOI8");

    // The menu command runs the same report, replacing the last one.
    QVERIFY(openDoc(f, "Ru.html", "<p>" + cp1251 + "</p>"));
    f.command("CCode")->trigger();
    QCOMPARE(memo->toPlainText(), "Выбран файл: ru.html\nКодировка файла: Windows cp1251");
    // A UTF-8 page is named so, not taken for one of the single-byte code pages.
    QVERIFY(openDoc(f, "utf8.html", ("<p>" + russian + "</p>").toUtf8()));
    f.command("CCode")->trigger();
    QCOMPARE(memo->toPlainText(), "Выбран файл: utf8.html\nКодировка файла: UTF-8");
    QCOMPARE(f.prompter.asked.size(), 0);
}

void TextToolsWindowTest::statisticsReportCountsFileAndEditor()
{
    // The German locale makes 12345 print as "12.345". The scope guard restores the previous
    // default locale even when a check returns early.
    const QLocale saved;
    // A locale whose separators and formats cannot be mistaken for another's.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });

    WindowFixture f;
    // 12345 bytes on disk with CR LF breaks; the editor holds LF, so two characters fewer.
    const QByteArray bytes = "a b  c\r\n" + QByteArray(12335, 'x') + "\r\n";
    QCOMPARE(bytes.size(), 12345);
    const QString path = f.env.writeDoc("Site/Page.HTML", bytes);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                 QFileDevice::FileModificationTime));
    }
    QVERIFY(f.docs().openDocument(path));
    EditorControl *editor = f.current()->memo;
    memoStat(f)->setPlainText("earlier report");
    f.command("VSniperPanel")->trigger();

    editor->setSelectionRange(0, 6);
    f.command("OStat")->trigger();
    QVERIFY(statisticsInFront(f));
    // The path line is lower-cased and ends with "/".
    const QString folder = QFileInfo(path).absolutePath().toLower() + "/";
    const QStringList expected = {
        "Статистика файла",
        "Имя файла: page.html",
        "Путь к файла: " + folder,
        "Время создания файла: 05.03.24 14:07:08",
        "Размер файла в байтах: 12.345",
        "3 - число строк в файле",
        "6 - число выделенных символов с пробелами",
        "12.343 - число всех символов с пробелами",
        "3 - число выделенных символов без пробелов",
        "12.340 - число всех символов без пробелов",
    };
    // The report lines are separated by blank lines.
    QCOMPARE(memoStat(f)->toPlainText(), expected.join("\n\n"));

    // Unsaved typing counts; the disk facts stay as they are. Nothing selected: zero forms.
    editor->setSelectionRange(editor->documentLength(), editor->documentLength());
    f.type("y y");
    f.command("SpeedButtonStat")->trigger();
    const QStringList lines = memoStat(f)->toPlainText().split("\n\n");
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[4], "Размер файла в байтах: 12.345");
    QCOMPARE(lines[5], "3 - число строк в файле");
    QCOMPARE(lines[6], "0 - выделенных символов с пробелами");
    QCOMPARE(lines[7], "12.346 - число всех символов с пробелами");
    QCOMPARE(lines[8], "0 - выделенных символов без пробелов");
    QCOMPARE(lines[9], "12.342 - число всех символов без пробелов");
}

void TextToolsWindowTest::clearButtonFollowsTheStatisticsPage()
{
    WindowFixture f;
    // The clear action is enabled only while the statistics page is current and the side panel is
    // visible.
    QAction *clear = f.command("SpeedButtonStatClear");
    QTabWidget *pages = sidePages(f);
    // Page 0 is a different page, so the action starts disabled.
    pages->setCurrentIndex(0);
    QVERIFY(!clear->isEnabled());
    pages->setCurrentWidget(f.w().sidePanel().page("TabSheetSniper5"));
    QVERIFY(clear->isEnabled());

    // Hiding the side panel hides the page with it.
    f.command("VSniperPanel")->trigger();
    QVERIFY(!clear->isEnabled());

    QVERIFY(openDoc(f, "a.html", "<p>text</p>"));
    f.command("SpeedButtonStat")->trigger();
    // Running the statistics command brings the hidden panel and page back, which re-enables
    // clear.
    QVERIFY(clear->isEnabled());
    QVERIFY(!memoStat(f)->toPlainText().isEmpty());
    clear->trigger();
    QVERIFY(memoStat(f)->toPlainText().isEmpty());

    pages->setCurrentIndex(1);
    QVERIFY(!clear->isEnabled());
    // The drop-down button itself only brings the page to the front.
    memoStat(f)->setPlainText("kept");
    // Unlike its menu entries, triggering the button itself produces no report and leaves the text
    // alone.
    f.command("ToolButton36")->trigger();
    QVERIFY(clear->isEnabled());
    QCOMPARE(memoStat(f)->toPlainText(), "kept");
}

void TextToolsWindowTest::selectionCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selection");
    // The document is "x a@b y\nПривет, world\n".
    QTest::newRow("anti-spam") << "OAntiSpam" << 2 << 5 << "x &#97;&#64;&#98; y\nПривет, world\n"
                               << "&#97;&#64;&#98;";
    QTest::newRow("anti-spam leaves Cyrillic")
        << "OAntiSpam" << 8 << 14 << "x a@b y\nПривет, world\n"
        << "Привет";
    QTest::newRow("upper case across a line break")
        << "ECUpper" << 0 << 21 << "X A@B Y\nПривет, WORLD\n"
        << "X A@B Y\nПривет, WORLD";
    QTest::newRow("lower case of lower case") << "ECLower" << 16 << 21 << "x a@b y\nПривет, world\n"
                                              << "world";
}

void TextToolsWindowTest::selectionCommands()
{
    QFETCH(QString, command);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, selection);
    WindowFixture f;
    const QString before = "x a@b y\nПривет, world\n";
    EditorControl *memo = openDoc(f, "a.html", before.toUtf8());
    QVERIFY(memo);
    memo->setSelectionRange(start, end);
    QCoreApplication::processEvents();

    f.command(command.toLatin1().constData())->trigger();
    QCOMPARE(memo->documentText(), text);
    // After replacement, the selection covers the new text, which for anti-spam is longer than the
    // original three characters.
    QCOMPARE(memo->selectionText(), selection);
    // Commands that change nothing, such as lower-casing lower-case text, must not mark the
    // document modified.
    QCOMPARE(memo->isModified(), text != before);
    if (text == before)
        return;
    f.command("EUndo")->trigger();
    QCOMPARE(memo->documentText(), before);
    QVERIFY(!memo->isUndoAvailable());
}

void TextToolsWindowTest::structMenuWritesToTheStatisticsPage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("report");
    QTest::newRow("links") << "StatN1"
                           << "page.html\nnext.html";
    QTest::newRow("mailto") << "StatN2"
                            << "info@site.ru";
    QTest::newRow("e-mail") << "StatN5"
                            << "Info@Site.ru\na@b.c";
    QTest::newRow("strip tags") << "StatN3"
                                << "Пишите: стр почта\nили x a@b.c y";
    QTest::newRow("collect tags")
        << "StatN4"
        << "<p><a class=\"top\" href=\"page.html\"></a><a href=\"mailto:Info@Site.ru\"></a>"
           "<a href=next.html></p>";
}

void TextToolsWindowTest::structMenuWritesToTheStatisticsPage()
{
    QFETCH(QString, command);
    QFETCH(QString, report);
    WindowFixture f;
    QStringList order;
    for (QAction *a : f.command("ToolButton36")->menu()->actions())
        order << (a->isSeparator() ? "-" : a->objectName());
    QCOMPARE(order, QStringList({"StatN1", "-", "StatN2", "StatN5", "-", "StatN3", "StatN4", "-",
                                 "StatN6"}));

    QVERIFY(openDoc(f, "a.html",
                    "<p>Пишите: <a class=\"top\" href=\"page.html\">стр</a> <a "
                    "href=\"mailto:Info@Site.ru\">почта</a>\nили x a@b.c y<a href=next.html></p>"));
    memoStat(f)->setPlainText("earlier report");
    // Another page is put in front first, so the command itself must bring the statistics page
    // forward.
    sidePages(f)->setCurrentIndex(0);
    structCommand(f, command)->trigger();
    QVERIFY(statisticsInFront(f));
    QCOMPARE(memoStat(f)->toPlainText(), report);
}

void TextToolsWindowTest::structMenuTellsTheCountryOfADomain_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The document is "see www.site.ru/page or site.com".
    const QString none =
        "Внимание!\n\nВ выделенном участке не найден домен принадлежащий какой-либо стране!";
    QTest::newRow("host and path") << 4 << 20 << "Scrivlet v.1.7 :: Определение страны из домена"
                                   << "В выделенном блоке обнаружен домен - RU принадлежащий "
                                      "стране - Российская Федерация";
    QTest::newRow("no country zone") << 24 << 32 << "Scrivlet v.1.7 :: Сообщение" << none;
    QTest::newRow("nothing selected") << 4 << 4 << "Scrivlet v.1.7 :: Сообщение" << none;
}

void TextToolsWindowTest::structMenuTellsTheCountryOfADomain()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, title);
    QFETCH(QString, text);
    WindowFixture f;
    EditorControl *memo = openDoc(f, "a.html", "see www.site.ru/page or site.com");
    QVERIFY(memo);
    memo->setSelectionRange(start, end);
    structCommand(f, "StatN6")->trigger();
    // Every row ends in exactly one information box that offers only OK; only its title and text
    // differ between rows.
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Information);
    QCOMPARE(f.prompter.asked[0].buttons, int(Prompter::Ok));
    QCOMPARE(f.prompter.asked[0].title, title);
    QCOMPARE(f.prompter.asked[0].text, text);
}

void TextToolsWindowTest::goToLineAsksUntilValid_data()
{
    QTest::addColumn<QStringList>("answers"); // "<cancel>" closes the box
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("errors");
    QTest::newRow("valid") << QStringList{"4"} << 4 << 0;
    // The document has five lines, so "6" is too big. Three errors are shown before "3" is
    // accepted.
    QTest::newRow("zero, letters, too big, then valid")
        << QStringList{"0", "abc", "6", "3"} << 3 << 3;
    QTest::newRow("cancel") << QStringList{"<cancel>"} << 2 << 0;
    QTest::newRow("wrong, then cancel") << QStringList{"-1", "<cancel>"} << 2 << 1;
}

void TextToolsWindowTest::goToLineAsksUntilValid()
{
    QFETCH(QStringList, answers);
    QFETCH(int, line);
    QFETCH(int, errors);
    WindowFixture f;
    EditorControl *memo = openDoc(f, "a.html", "first\nsecond\nthird\nfourth\nfifth");
    QVERIFY(memo);
    memo->setCaretLine(2);
    memo->setCaretColumn(4);
    for (const QString &a : answers)
        f.prompter.inputAnswers.enqueue(a == "<cancel>" ? std::nullopt : std::optional<QString>(a));

    f.command("SGotoLineNumber")->trigger();
    // All queued answers must be used, with no prompt the test did not expect. Each box shown is
    // an error box carrying the range message.
    QVERIFY(f.prompter.inputAnswers.isEmpty());
    QCOMPARE(f.prompter.unexpected, 0);
    QCOMPARE(f.prompter.texts(), QStringList(errors, "Значение должно находиться между 1 и 5"));
    for (const auto &asked : f.prompter.asked)
        QCOMPARE(asked.icon, Prompter::Icon::Error);
    QCOMPARE(memo->caretLine(), line);
    QCOMPARE(memo->caretColumn(), 4);
}

void TextToolsWindowTest::tagMoves_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");
    // The document is "аб<p>вг</p>де": boundaries at 0, 2, 5, 7 and 11.
    QTest::newRow("left from 5") << "CTLeft" << true << 5 << 5 << 2 << 2;
    QTest::newRow("left from 1") << "CTLeft" << true << 1 << 1 << 0 << 0;
    QTest::newRow("left from 0") << "CTLeft" << true << 0 << 0 << 0 << 0;
    QTest::newRow("left without focus") << "CTLeft" << false << 5 << 5 << 5 << 5;
    // Trace: from 6–9, the boundary to the left is 5. SelLeft keeps the end at 9, while
    // MoveSelLeft selects from 5 to the old start at 6.
    QTest::newRow("sel left keeps the end") << "CTSelLeft" << true << 6 << 9 << 5 << 9;
    QTest::newRow("move sel left") << "CTMoveSelLeft" << true << 6 << 9 << 5 << 6;
    QTest::newRow("right from before a tag") << "CTRight" << true << 2 << 2 << 5 << 5;
    QTest::newRow("right behind the last tag") << "CTRight" << true << 11 << 11 << 11 << 11;
    // The rightward search from end 1 starts at 2, which is the boundary just before "<p>".
    QTest::newRow("sel right") << "CTSelRight" << true << 0 << 1 << 0 << 2;
    QTest::newRow("move sel right") << "CTMoveSelRight" << true << 0 << 1 << 1 << 2;
}

void TextToolsWindowTest::tagMoves()
{
    QFETCH(QString, command);
    QFETCH(bool, focused);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    WindowFixture f;
    EditorControl *memo = openDoc(f, "a.html", "аб<p>вг</p>де");
    QVERIFY(memo);
    // Tag moves act only when the editor has focus; otherwise the selection stays as it was.
    if (focused)
        memo->setFocus();
    else
        sidePages(f)->setFocus();
    // This confirms focus really landed where intended before the move is tried.
    QCOMPARE(f.w().focusWidget() == memo, focused);
    memo->setSelectionRange(start, end);

    f.command(command.toLatin1().constData())->trigger();
    QCOMPARE(memo->selectionStart(), newStart);
    QCOMPARE(memo->selectionEnd(), newEnd);
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TextToolsWindowTest)
#include "TextToolsWindowTest.moc"
