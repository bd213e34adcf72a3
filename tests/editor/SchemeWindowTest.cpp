// The highlighting schemes in the real main window: the change of scheme and its check mark,
// the editor options dialog, Ctrl+J templates, auto-correct, printing and the exports.
#include "support/ScriptedPrompter.h"
#include "support/TestEnvironment.h"

#include "documents/DocumentController.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "editor/EditorOptionsDialog.h"
#include "editor/SchemeCommands.h"
#include "editor/TemplatePicker.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/HighlightSchemes.h"
#include "platform/SettingsStore.h"
#include "shell/AppSettings.h"
#include "shell/MainWindow.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexersql.h>

#include <QAction>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

using scrivlet::EditorControl;
using scrivlet::EditorScheme;
using scrivlet::Prompter;
using Base = QsciScintillaBase;

namespace {

// Answers the program's own dialogs through a hook the test sets; without one they are
// cancelled.
class HookPrompter : public ScriptedPrompter
{
public:
    std::function<int(QDialog &)> onDialog;
    int execDialog(QDialog &dialog) override
    {
        ScriptedPrompter::execDialog(dialog);
        return onDialog ? onDialog(dialog) : QDialog::Rejected;
    }
};

const QByteArray kTemplates = "[tbl | Таблица]\n"
                              "<table>\n"
                              "  <tr><td>|</td></tr>\n"
                              "</table>\n"
                              "[tr | Строка таблицы]\n"
                              "<tr></tr>\n"
                              "[p | Абзац]\n"
                              "<p></p>\n";
const QByteArray kAutoCorrect = "tabel\ttable\n"
                                "вобщем\tв общем\n";

struct SchemeWindow
{
    TestEnvironment env;
    HookPrompter prompter;
    std::unique_ptr<scrivlet::SettingsStore> store;
    std::unique_ptr<scrivlet::MainWindow> window;

    SchemeWindow()
    {
        TestEnvironment::write(env.programFolder() + "HTMLParser.tpl", kTemplates);
        TestEnvironment::write(env.programFolder() + "HTMLParser.atr", kAutoCorrect);
        open();
    }

    void open()
    {
        store = std::make_unique<scrivlet::SettingsStore>();
        scrivlet::MainWindow::Options options;
        options.prompter = &prompter;
        window = std::make_unique<scrivlet::MainWindow>(*store, options);
        window->resize(1000, 700);
        window->show();
        QCoreApplication::processEvents();
    }

    bool close()
    {
        if (!window->close())
            return false;
        window.reset();
        store.reset();
        return true;
    }

    scrivlet::MainWindow &w() { return *window; }
    QAction *command(const char *id) { return window->commands().action(QLatin1String(id)); }
    EditorControl *current() { return window->currentEntry()->memo; }
    EditorControl *openDoc(const QString &name, const QByteArray &bytes)
    {
        if (!window->documents().openDocument(env.writeDoc(name, bytes)))
            return nullptr;
        return current();
    }
    void select(EditorControl *editor)
    {
        for (int i = 0; i < window->tabs().count(); ++i) {
            if (window->tabs().entryAt(i)->memo == editor)
                window->tabs().selectFileNumber(i + 1);
        }
        QCOMPARE(current(), editor);
    }
    // What the user sees when the submenu opens.
    QList<bool> schemeChecks()
    {
        emit window->menu(QStringLiteral("OParser"))->aboutToShow();
        return {command("OP1WebDocuments")->isChecked(), command("OP2Plaintext")->isChecked(),
                command("OP3SQL")->isChecked()};
    }
};

long Fore(EditorControl *e, int style)
{
    return e->SendScintilla(Base::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
}

long Bgr(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

QsciCommand *EditorCommand(EditorControl *e, QsciCommand::Command which)
{
    for (QsciCommand *c : e->standardCommands()->commands()) {
        if (c->command() == which)
            return c;
    }
    return nullptr;
}

// Key presses with their text; QTest::keyClicks takes Latin-1 only.
void Type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void PutCaretAtEnd(EditorControl *e)
{
    e->SendScintilla(Base::SCI_DOCUMENTEND);
}

int PdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromLatin1(f.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

} // namespace

class SchemeWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void schemeIsKeptPerDocument();
    void optionsDialogChangesOneSchemeEverywhereAndLasts();
    void keyAssignmentsLeaveMenuKeysToTheMenus();
    void ctrlJInsertsATemplateAsOneRecord_data();
    void ctrlJInsertsATemplateAsOneRecord();
    void autoCorrectReplacesTheEndedWord_data();
    void autoCorrectReplacesTheEndedWord();
    void printsAllOrTheSelectedLines();
    void exportsWriteTheHighlightedText();
};

void SchemeWindowTest::schemeIsKeptPerDocument()
{
    SchemeWindow f;
    EditorControl *a = f.openDoc("a.html", "<p>a</p>\n");
    // The extension plays no part: a new editor takes "DefParser".
    EditorControl *b = f.openDoc("b.sql", "select 1 from dual;\n");
    QCOMPARE(EditorScheme(a), 1);
    QCOMPARE(EditorScheme(b), 1);
    QVERIFY(qobject_cast<QsciLexerHTML *>(b->lexer()));

    f.command("OP3SQL")->trigger();
    QCOMPARE(EditorScheme(b), 3);
    QVERIFY(qobject_cast<QsciLexerSQL *>(b->lexer()));
    QCOMPARE(EditorScheme(a), 1);
    QCOMPARE(f.w().settings().value(scrivlet::setting::DefParser), 1);
    QCOMPARE(f.schemeChecks(), (QList<bool>{false, false, true}));

    // The check mark follows the current document.
    f.select(a);
    QCOMPARE(f.schemeChecks(), (QList<bool>{true, false, false}));
    f.command("OP2Plaintext")->trigger();
    QCOMPARE(EditorScheme(a), 2);
    QVERIFY(!a->lexer());
    QCOMPARE(f.schemeChecks(), (QList<bool>{false, true, false}));

    // A document opened afterwards starts on "DefParser", whatever the others use.
    EditorControl *c = f.openDoc("c.html", "<b>c</b>\n");
    QCOMPARE(EditorScheme(c), 1);
    QCOMPARE(f.schemeChecks(), (QList<bool>{true, false, false}));
    f.w().settings().set(scrivlet::setting::DefParser, 3);
    EditorControl *d = f.openDoc("d.txt", "d\n");
    QCOMPARE(EditorScheme(d), 3);
    QCOMPARE(EditorScheme(b), 3);
    QCOMPARE(EditorScheme(a), 2);
}

void SchemeWindowTest::optionsDialogChangesOneSchemeEverywhereAndLasts()
{
    SchemeWindow f;
    EditorControl *a = f.openDoc("a.html", "<p>a</p>\n");
    EditorControl *s = f.openDoc("s.sql", "select 1 from dual;\n");
    f.command("OP3SQL")->trigger();
    EditorControl *b = f.openDoc("b.html", "<p>b</p>\n");
    const long tagBefore = Fore(a, QsciLexerHTML::Tag);
    const long sqlBefore = Fore(s, QsciLexerSQL::Keyword);
    const int sqlTabs = s->tabWidth();

    bool sawDialog = false;
    auto makeTagsRed = [&sawDialog](QDialog &d, int result) {
        sawDialog = qobject_cast<scrivlet::EditorOptionsDialog *>(&d) != nullptr;
        auto *classes = d.findChild<QListWidget *>("ClassList");
        classes->setCurrentItem(classes->findItems("HTML Tags", Qt::MatchExactly).value(0));
        d.findChild<QLineEdit *>("ForegroundEdit")->setText("#ff0000");
        d.findChild<QSpinBox *>("TabWidthBox")->setValue(7);
        return result;
    };

    // Cancel changes nothing.
    f.prompter.onDialog = [&](QDialog &d) { return makeTagsRed(d, QDialog::Rejected); };
    f.command("OEditorOptions")->trigger();
    QVERIFY(sawDialog);
    QCOMPARE(Fore(a, QsciLexerHTML::Tag), tagBefore);
    QCOMPARE(Fore(b, QsciLexerHTML::Tag), tagBefore);

    // OK reaches every editor on the scheme, and only those.
    f.prompter.onDialog = [&](QDialog &d) { return makeTagsRed(d, QDialog::Accepted); };
    f.command("OEditorOptions")->trigger();
    QCOMPARE(Fore(a, QsciLexerHTML::Tag), Bgr(qRgb(255, 0, 0)));
    QCOMPARE(Fore(b, QsciLexerHTML::Tag), Bgr(qRgb(255, 0, 0)));
    QCOMPARE(a->tabWidth(), 7);
    QCOMPARE(Fore(s, QsciLexerSQL::Keyword), sqlBefore);
    QCOMPARE(s->tabWidth(), sqlTabs);
    {
        QSettings raw = f.env.rawSettings();
        QCOMPARE(raw.value("Editor/HTMLParser/Classes/HTML Tags/Foreground").toString(),
                 QStringLiteral("#ff0000"));
        QCOMPARE(raw.value("Editor/HTMLParser/TabWidth").toInt(), 7);
        QVERIFY(raw.childGroups().contains("Editor"));
        raw.beginGroup("Editor");
        QCOMPARE(raw.childGroups(), QStringList{"HTMLParser"});
    }

    // After a restart the stored look is back; the other schemes keep theirs.
    QVERIFY(f.close());
    f.open();
    EditorControl *c = f.openDoc("c.html", "<p>c</p>\n");
    QCOMPARE(Fore(c, QsciLexerHTML::Tag), Bgr(qRgb(255, 0, 0)));
    QCOMPARE(c->tabWidth(), 7);
    f.command("OP3SQL")->trigger();
    QCOMPARE(Fore(c, QsciLexerSQL::Keyword), sqlBefore);
    QCOMPARE(c->tabWidth(), sqlTabs);
}

void SchemeWindowTest::keyAssignmentsLeaveMenuKeysToTheMenus()
{
    SchemeWindow f;
    EditorControl *s = f.openDoc("s.sql", "x\n");
    f.command("OP3SQL")->trigger();
    EditorControl *a = f.openDoc("a.html", "line\n");
    const QKeyCombination menuKey(Qt::ControlModifier, Qt::Key_Y); // "Удалить строку"
    const QKeyCombination freeKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K);
    const int sqlAlternate = EditorCommand(s, QsciCommand::LineDuplicate)->alternateKey();

    f.prompter.onDialog = [&](QDialog &d) {
        auto *table = d.findChild<QTableWidget *>("KeyTable");
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->data(Qt::UserRole).toInt() == QsciCommand::LineDuplicate)
                table->setCurrentCell(row, 0);
        }
        d.findChild<QKeySequenceEdit *>("KeyEdit")->setKeySequence(QKeySequence(menuKey));
        d.findChild<QKeySequenceEdit *>("AlternateKeyEdit")->setKeySequence(QKeySequence(freeKey));
        return QDialog::Accepted;
    };
    f.command("OEditorOptions")->trigger();

    QsciCommand *duplicate = EditorCommand(a, QsciCommand::LineDuplicate);
    QCOMPARE(duplicate->key(), 0);
    QCOMPARE(duplicate->alternateKey(), freeKey.toCombined());
    for (QsciCommand *c : a->standardCommands()->commands()) {
        QVERIFY2(c->key() != menuKey.toCombined() && c->alternateKey() != menuKey.toCombined(),
                 qPrintable(c->description()));
    }
    QCOMPARE(EditorCommand(s, QsciCommand::LineDuplicate)->alternateKey(), sqlAlternate);

    // The new key works in the editor; the menu key still runs the menu command.
    PutCaretAtEnd(a);
    a->SendScintilla(Base::SCI_GOTOLINE, 0UL);
    QTest::keyClick(a, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(a->documentText(), QStringLiteral("line\nline\n"));
    QVERIFY(f.command("EDeleteLine")->shortcut() == QKeySequence(menuKey));
}

void SchemeWindowTest::ctrlJInsertsATemplateAsOneRecord_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("filter"); // typed into the list; "-": no list expected
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret"); // offset of the caret afterwards

    const QString table = "<table>\n    <tr><td></td></tr>\n  </table>";
    QTest::newRow("chosen from the list, indented, caret at the mark")
        << "  <b>"
        << "tb"
        << "  <b>" + table << int(QString("  <b><table>\n    <tr><td>").size());
    QTest::newRow("the list starts from the name typed before the caret")
        << "  t"
        << ""
        << "  " + table << int(QString("  <table>\n    <tr><td>").size());
    QTest::newRow("a whole name typed before the caret needs no list")
        << "a tr"
        << "-"
        << "a <tr></tr>" << int(QString("a <tr></tr>").size());
    QTest::newRow("the description narrows too") << ""
                                                 << "Абз"
                                                 << "<p></p>" << 7;
}

void SchemeWindowTest::ctrlJInsertsATemplateAsOneRecord()
{
    QFETCH(QString, before);
    QFETCH(QString, filter);
    QFETCH(QString, after);
    QFETCH(int, caret);

    SchemeWindow f;
    EditorControl *e = f.openDoc("a.html", before.toUtf8());
    PutCaretAtEnd(e);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_J, Qt::ControlModifier);

    auto *picker = e->findChild<scrivlet::TemplatePicker *>();
    if (filter == "-") {
        QVERIFY(!picker || !picker->isVisible());
    } else {
        QVERIFY(picker && picker->isVisible());
        auto *edit = picker->findChild<QLineEdit *>("TemplateFilter");
        Type(edit, filter);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!picker->isVisible());
    }
    QCOMPARE(e->documentText(), after);
    QCOMPARE(e->offsetFromPosition(e->SendScintilla(Base::SCI_GETCURRENTPOS)), caret);

    // One undo takes the whole template back, and nothing else was recorded.
    e->undo();
    QCOMPARE(e->documentText(), before);
    QVERIFY(!e->isUndoAvailable());
}

void SchemeWindowTest::autoCorrectReplacesTheEndedWord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending"); // a key
    QTest::addColumn<QString>("after");

    QTest::newRow("blank") << "<tabel" << int(Qt::Key_Space) << "<table ";
    QTest::newRow("punctuation, Cyrillic") << "вобщем" << int(Qt::Key_Comma) << "в общем,";
    QTest::newRow("Enter, first letter a capital")
        << "Вобщем" << int(Qt::Key_Return) << "В общем\n";
    QTest::newRow("tail of a longer word") << "xtabel" << int(Qt::Key_Space) << "xtabel ";
}

void SchemeWindowTest::autoCorrectReplacesTheEndedWord()
{
    QFETCH(QString, typed);
    QFETCH(int, ending);
    QFETCH(QString, after);

    SchemeWindow f;
    EditorControl *e = f.openDoc("a.html", "");
    e->setFocus();
    Type(e, typed);
    QCOMPARE(e->documentText(), typed);
    QTest::keyClick(e, Qt::Key(ending));
    QCOMPARE(e->documentText(), after);

    if (after.startsWith(typed))
        return;
    // The correction is a step of its own: undo gives back what was typed.
    e->undo();
    const QString asTyped = typed + after.back();
    QCOMPARE(e->documentText(), asTyped);
}

void SchemeWindowTest::printsAllOrTheSelectedLines()
{
    SchemeWindow f;
    QByteArray text;
    for (int i = 1; i <= 400; ++i)
        text += "<p>line " + QByteArray::number(i) + "</p>\n";
    EditorControl *e = f.openDoc("a.html", text);
    const QString pdf = f.env.root() + "/out.pdf";
    int result = QDialog::Accepted;
    f.prompter.onDialog = [&](QDialog &d) {
        auto *dialog = qobject_cast<QPrintDialog *>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return result;
    };

    f.command("FPPrintAll")->trigger();
    const int allPages = PdfPages(pdf);
    QVERIFY2(allPages >= 4, qPrintable(QString::number(allPages)));

    // From the middle of line 10 to the middle of line 12: three lines, one page.
    QFile::remove(pdf);
    e->setSelectionRange(int(text.indexOf("line 10")), int(text.indexOf("line 12") + 3));
    emit f.w().menu("FPrint")->aboutToShow();
    QVERIFY(f.command("FPPrintSelectedBlock")->isEnabled());
    f.command("FPPrintSelectedBlock")->trigger();
    QCOMPARE(PdfPages(pdf), 1);

    // A cancelled print dialog prints nothing.
    QFile::remove(pdf);
    result = QDialog::Rejected;
    f.command("FPPrintAll")->trigger();
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(f.prompter.dialogsShown.count("PrintDialog"), 3);
}

void SchemeWindowTest::exportsWriteTheHighlightedText()
{
    SchemeWindow f;
    const QByteArray doc = "<!-- Пример -->\n<p class=\"x\">Привет {мир}</p>\n"
                           "<style>\nbody { color: red; }\n</style>\n"
                           "<a href=\"a.html\">&amp; ссылка</a>\n"
                           "<script>\nvar n = 42; // число\nalert(\"строка\");\n</script>\n";
    EditorControl *e = f.openDoc("a.html", doc);
    const QString docName = f.w().currentEntry()->fileName;

    // The name as typed, no extension added.
    const QString html = f.env.root() + "/export";
    f.prompter.saveAnswers << html;
    f.command("FConvertTextHTML")->trigger();
    const QByteArray page = TestEnvironment::read(html);
    QVERIFY(page.startsWith("<!DOCTYPE html>"));
    QVERIFY(page.contains("<meta charset=\"utf-8\" />"));
    QVERIFY(page.contains("<span class=\"s1\">&lt;p</span>"));
    QVERIFY(page.contains(".s1 { color: #000080;"));
    QVERIFY(page.contains(".s47 { color: #000080; background: #ffffff; font-weight: bold; }"));
    QVERIFY(page.contains("<span class=\"s47\">var</span>"));
    QVERIFY(page.contains("Привет {мир}"));
    // To look at the page in a browser: SCRIVLET_TEST_KEEP=<folder> keeps a copy.
    if (const QString keep = qEnvironmentVariable("SCRIVLET_TEST_KEEP"); !keep.isEmpty())
        QFile::copy(html, keep + "/export.html");

    // An existing file: the overwrite question; No asks for another name.
    const QString rtf = f.env.root() + "/export.rtf";
    TestEnvironment::write(rtf, "old");
    f.prompter.saveAnswers << rtf << QString();
    f.prompter.answers << Prompter::No;
    f.command("FConvertTextRTF")->trigger();
    QCOMPARE(TestEnvironment::read(rtf), QByteArray("old"));
    QVERIFY(f.prompter.asked.last().text.contains("уже существует"));
    f.prompter.saveAnswers << rtf;
    f.prompter.answers << Prompter::Yes;
    f.command("FConvertTextRTF")->trigger();
    const QByteArray written = TestEnvironment::read(rtf);
    QVERIFY(written.startsWith("{\\rtf1"));
    QVERIFY(written.contains("\\u1055?"));
    QVERIFY(written.contains("\\{"));
    QVERIFY(written.contains("\\red0\\green0\\blue128;"));

    // The document itself is as it was.
    QCOMPARE(f.w().currentEntry()->fileName, docName);
    QVERIFY(!e->isModified());
    QCOMPARE(TestEnvironment::read(docName), doc);
    QCOMPARE(f.prompter.unexpected, 0);
}

int main(int argc, char **argv)
{
    // The window holds a browser view, which wants shared GL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SchemeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SchemeWindowTest.moc"
