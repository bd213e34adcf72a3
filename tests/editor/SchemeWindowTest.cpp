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
#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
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
    // Each test sets this hook to answer a dialog with its result code. An empty hook means the
    // dialog is rejected.
    std::function<int(QDialog &)> onDialog;
    int execDialog(QDialog &dialog) override
    {
        // The base runs first, so its record of shown dialogs includes this one even when the hook
        // rejects it; the print test counts those records.
        ScriptedPrompter::execDialog(dialog);
        return onDialog ? onDialog(dialog) : QDialog::Rejected;
    }
};

// Each template starts with a "[name | description]" header, and a "|" in the body marks where the
// caret goes. The Ctrl+J rows show this in use: "tbl" leaves the caret between "<td>" and "</td>",
// while "<p></p>" has no mark and leaves the caret after it.
const QByteArray kTemplates = "[tbl | Таблица]\n"
                              "<table>\n"
                              "  <tr><td>|</td></tr>\n"
                              "</table>\n"
                              "[tr | Строка таблицы]\n"
                              "<tr></tr>\n"
                              "[p | Абзац]\n"
                              "<p></p>\n";
// One correction per line: the wrong word, a tab, then the word that replaces it.
const QByteArray kAutoCorrect = "tabel\ttable\n"
                                "вобщем\tв общем\n";

// The real main window over its own TestEnvironment, answering dialogs through HookPrompter.
// close() followed by open() on the same environment stands for a restart.
struct SchemeWindow
{
    TestEnvironment env;
    HookPrompter prompter;
    std::unique_ptr<scrivlet::SettingsStore> store;
    std::unique_ptr<scrivlet::MainWindow> window;

    SchemeWindow()
    {
        // Both files go into the program folder before open(), so they are there when the window
        // starts.
        TestEnvironment::write(env.programFolder() + "HTMLParser.tpl", kTemplates);
        TestEnvironment::write(env.programFolder() + "HTMLParser.atr", kAutoCorrect);
        open();
    }

    void open()
    {
        // A fresh SettingsStore on each open, so a reopened window reads whatever the previous one
        // left in the environment's settings.
        store = std::make_unique<scrivlet::SettingsStore>();
        scrivlet::MainWindow::Options options;
        options.prompter = &prompter;
        // The window is built over *store by reference, which is why close() resets window before
        // store.
        window = std::make_unique<scrivlet::MainWindow>(*store, options);
        window->resize(1000, 700);
        window->show();
        QCoreApplication::processEvents();
    }

    bool close()
    {
        // A window that refuses to close stays alive and false is returned, so the caller's
        // QVERIFY fails.
        if (!window->close())
            return false;
        window.reset();
        store.reset();
        return true;
    }

    scrivlet::MainWindow &w() { return *window; }
    QAction *command(const char *id) { return window->commands().action(QLatin1String(id)); }
    EditorControl *current() { return window->currentEntry()->memo; }
    // Returns nullptr when the document cannot be opened; otherwise it returns the current tab's
    // editor.
    EditorControl *openDoc(const QString &name, const QByteArray &bytes)
    {
        if (!window->documents().openDocument(env.writeDoc(name, bytes)))
            return nullptr;
        return current();
    }
    void select(EditorControl *editor)
    {
        // selectFileNumber counts tabs from 1, hence i + 1. The comparison after the loop records
        // a failure if no tab held the editor.
        for (int i = 0; i < window->tabs().count(); ++i) {
            if (window->tabs().entryAt(i)->memo == editor)
                window->tabs().selectFileNumber(i + 1);
        }
        QCOMPARE(current(), editor);
    }
    // What the user sees when the submenu opens.
    QList<bool> schemeChecks()
    {
        // Emitting aboutToShow refreshes the check marks as opening the submenu would. The list
        // reads schemes 1, 2 and 3, in that order.
        emit window->menu(QStringLiteral("OParser"))->aboutToShow();
        return {command("OP1WebDocuments")->isChecked(), command("OP2Plaintext")->isChecked(),
                command("OP3SQL")->isChecked()};
    }
};

// Scintilla returns style colours packed as 0xBBGGRR, which is the form Bgr produces from a QRgb.
long Fore(EditorControl *e, int style)
{
    return e->SendScintilla(Base::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
}

long Bgr(QRgb rgb)
{
    // Red goes to the low byte and blue to bits 16 to 23, so qRgb(255, 0, 0) becomes 0x0000FF.
    // FromBgr unpacks the same layout back into a QColor.
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// Looks up the editor's standard command with that id, or returns nullptr when the editor has
// none.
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
        // ASCII goes through keyClick with its character. Anything else is sent as a Key_unknown
        // event that carries the character only as its text.
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void PutCaretAtEnd(EditorControl *e)
{
    // SCI_DOCUMENTEND puts the caret after the last character, so everything the document holds
    // counts as typed before the caret.
    e->SendScintilla(Base::SCI_DOCUMENTEND);
}

// Counts page objects in the PDF's bytes: "/Type /Page" with any spacing, where the lookahead
// leaves out "/Pages" and longer names. Latin-1 keeps one character per byte, and a file that
// cannot be opened counts as 0 pages.
int PdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromLatin1(f.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

long Back(EditorControl *e, int style)
{
    return e->SendScintilla(Base::SCI_STYLEGETBACK, static_cast<unsigned long>(style));
}

QColor FromBgr(long bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double Contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel is scaled to 0..1, linearised, and then weighted by 0.2126,
    // 0.7152 and 0.0722.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) +
               0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05. White on black gives (1 + 0.05) / (0
    // + 0.05) = 21 and equal colours give 1; the dark-colour check below wants at least 4.5.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QPalette DarkPalette()
{
    // Dark window and editing backgrounds with light text, so that lightness checks can tell
    // colours taken from this palette from the light defaults.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Button, QColor(0x38, 0x38, 0x38));
    p.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x6a, 0xb0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Puts the application's palette back however the test ends.
struct PaletteGuard
{
    // Captured when the guard is built and set back in its destructor, so a check that fails and
    // returns early still restores the palette.
    QPalette saved = QApplication::palette();
    ~PaletteGuard() { QApplication::setPalette(saved); }
};

long LineNumberWidth(EditorControl *e, const char *digits)
{
    // The pixel width of the given digits in the line-number style. The tests take the width of
    // "1234" as the least a shown line-number margin must have.
    return e->SendScintilla(Base::SCI_TEXTWIDTH,
                            static_cast<unsigned long>(Base::STYLE_LINENUMBER), digits);
}

} // namespace

// Each slot builds its own SchemeWindow, and several slots restart the window part-way through
// with close() and open() on the same environment.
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
    void printingShowsItsProgressAndStopsWhenCancelled();
    void exportsWriteTheHighlightedText();
    void lineNumbersReachEveryEditorAndLast();
    void darkPaletteGivesDarkBuiltInColours();
    void keysPageNamesEveryCommandInRussian();
};

void SchemeWindowTest::schemeIsKeptPerDocument()
{
    SchemeWindow f;
    EditorControl *a = f.openDoc("a.html", "<p>a</p>\n");
    // The extension plays no part: a new editor takes "DefParser".
    EditorControl *b = f.openDoc("b.sql", "select 1 from dual;\n");
    // Both editors start on scheme 1, the DefParser value, and the .sql file gets the HTML lexer
    // just like the .html one.
    QCOMPARE(EditorScheme(a), 1);
    QCOMPARE(EditorScheme(b), 1);
    QVERIFY(qobject_cast<QsciLexerHTML *>(b->lexer()));

    // OP3SQL switches only the current editor, b, the last one opened, to scheme 3 with the SQL
    // lexer. Editor a and DefParser keep 1.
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
    // Scheme 2 sets no lexer at all.
    QVERIFY(!a->lexer());
    QCOMPARE(f.schemeChecks(), (QList<bool>{false, true, false}));

    // A document opened afterwards starts on "DefParser", whatever the others use.
    EditorControl *c = f.openDoc("c.html", "<b>c</b>\n");
    QCOMPARE(EditorScheme(c), 1);
    QCOMPARE(f.schemeChecks(), (QList<bool>{true, false, false}));
    // A new DefParser value reaches only documents opened afterwards: d starts on 3, while a and b
    // keep theirs.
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
    // Values from before the dialog, used to show that a cancelled dialog and the other scheme
    // leave them untouched.
    const long tagBefore = Fore(a, QsciLexerHTML::Tag);
    const long sqlBefore = Fore(s, QsciLexerSQL::Keyword);
    const int sqlTabs = s->tabWidth();

    bool sawDialog = false;
    // Picks the "HTML Tags" class, sets its foreground to red and the tab width to 7, then answers
    // with the given result. sawDialog records whether the dialog shown was the editor options
    // dialog.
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
    // Red reads back as 0x0000FF in BGR order. Both HTML editors change, while the SQL editor
    // keeps its keyword colour and its tab width.
    QCOMPARE(Fore(a, QsciLexerHTML::Tag), Bgr(qRgb(255, 0, 0)));
    QCOMPARE(Fore(b, QsciLexerHTML::Tag), Bgr(qRgb(255, 0, 0)));
    QCOMPARE(a->tabWidth(), 7);
    QCOMPARE(Fore(s, QsciLexerSQL::Keyword), sqlBefore);
    QCOMPARE(s->tabWidth(), sqlTabs);
    {
        // Only the changed scheme is stored: the one group under "Editor" is "HTMLParser", holding
        // the class colour as "#ff0000" and the tab width.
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
    // Ctrl+Y is the menu key of "Удалить строку", while Ctrl+Shift+K is a key the window's menus
    // leave free.
    const QKeyCombination menuKey(Qt::ControlModifier, Qt::Key_Y); // "Удалить строку"
    const QKeyCombination freeKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K);
    // The SQL editor's alternate key for duplicating a line, kept to show that a change made to
    // the HTML scheme leaves it alone.
    const int sqlAlternate = EditorCommand(s, QsciCommand::LineDuplicate)->alternateKey();

    // Selects the LineDuplicate row by the command id kept in its UserRole data. It then offers
    // the menu key as the main key and the free key as the alternate.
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
    // The menu key is refused: the main key ends up 0 and the alternate is kept. No standard
    // command of the HTML editor holds Ctrl+Y under either key.
    QCOMPARE(duplicate->key(), 0);
    QCOMPARE(duplicate->alternateKey(), freeKey.toCombined());
    for (QsciCommand *c : a->standardCommands()->commands()) {
        QVERIFY2(c->key() != menuKey.toCombined() && c->alternateKey() != menuKey.toCombined(),
                 qPrintable(c->description()));
    }
    QCOMPARE(EditorCommand(s, QsciCommand::LineDuplicate)->alternateKey(), sqlAlternate);

    // The new key works in the editor; the menu key still runs the menu command.
    PutCaretAtEnd(a);
    // GOTOLINE 0 moves the caret to the first line, and Ctrl+Shift+K then duplicates it.
    a->SendScintilla(Base::SCI_GOTOLINE, 0UL);
    QTest::keyClick(a, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(a->documentText(), QStringLiteral("line\nline\n"));
    // EDeleteLine keeps Ctrl+Y as its shortcut.
    QVERIFY(f.command("EDeleteLine")->shortcut() == QKeySequence(menuKey));
}

void SchemeWindowTest::ctrlJInsertsATemplateAsOneRecord_data()
{
    QTest::addColumn<QString>("before");
    // An empty filter means the list opens but nothing is typed into it before Return.
    QTest::addColumn<QString>("filter"); // typed into the list; "-": no list expected
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret"); // offset of the caret afterwards

    // The template's body with every line after the first indented by the two spaces that start
    // the line, and with its final line break dropped.
    const QString table = "<table>\n    <tr><td></td></tr>\n  </table>";
    // The filter "tb" picks "tbl", and the caret lands where the "|" mark stood, after "
    // <b><table>\n    <tr><td>".
    QTest::newRow("chosen from the list, indented, caret at the mark")
        << "  <b>"
        << "tb"
        << "  <b>" + table << int(QString("  <b><table>\n    <tr><td>").size());
    // With an empty filter the list opens already narrowed by the "t" before the caret. Return
    // takes "tbl", and the typed "t" itself is replaced.
    QTest::newRow("the list starts from the name typed before the caret")
        << "  t"
        << ""
        << "  " + table << int(QString("  <table>\n    <tr><td>").size());
    // The whole name "tr" before the caret inserts its template at once and replaces the name.
    // With no mark, the caret ends after the insertion.
    QTest::newRow("a whole name typed before the caret needs no list")
        << "a tr"
        << "-"
        << "a <tr></tr>" << int(QString("a <tr></tr>").size());
    // "Абз" matches the description "Абзац" rather than a name. "<p></p>" is inserted, and the
    // caret ends after it at offset 7.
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
    // The caret goes after the text, so any name in the text is the one typed before the caret.
    PutCaretAtEnd(e);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_J, Qt::ControlModifier);

    // The picker, when shown, is a child of the editor. For "-" rows it must not appear at all.
    auto *picker = e->findChild<scrivlet::TemplatePicker *>();
    if (filter == "-") {
        QVERIFY(!picker || !picker->isVisible());
    } else {
        QVERIFY(picker && picker->isVisible());
        auto *edit = picker->findChild<QLineEdit *>("TemplateFilter");
        Type(edit, filter);
        // Return takes the highlighted entry and hides the picker.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!picker->isVisible());
    }
    QCOMPARE(e->documentText(), after);
    // The editor's current position is converted back to a character offset before comparing.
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

    // The ending key finishes the word and is kept after the correction: "<tabel" followed by
    // Space becomes "<table ".
    QTest::newRow("blank") << "<tabel" << int(Qt::Key_Space) << "<table ";
    QTest::newRow("punctuation, Cyrillic") << "вобщем" << int(Qt::Key_Comma) << "в общем,";
    // A capital first letter carries over to the replacement: "Вобщем" gives "В общем".
    QTest::newRow("Enter, first letter a capital")
        << "Вобщем" << int(Qt::Key_Return) << "В общем\n";
    // Only a whole word is corrected: "tabel" at the end of "xtabel" stays as typed.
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
    // Nothing is corrected while the word is still being typed.
    QCOMPARE(e->documentText(), typed);
    QTest::keyClick(e, Qt::Key(ending));
    QCOMPARE(e->documentText(), after);

    // Rows where no correction happened stop here.
    if (after.startsWith(typed))
        return;
    // The correction is a step of its own: undo gives back what was typed.
    e->undo();
    // Undo takes back only the correction and leaves the word as typed, followed by the ending
    // key's character: "<tabel" plus the space gives "<tabel ".
    const QString asTyped = typed + after.back();
    QCOMPARE(e->documentText(), asTyped);
}

void SchemeWindowTest::printsAllOrTheSelectedLines()
{
    SchemeWindow f;
    QByteArray text;
    // 400 short lines, enough for the check below that wants at least 4 pages.
    for (int i = 1; i <= 400; ++i)
        text += "<p>line " + QByteArray::number(i) + "</p>\n";
    EditorControl *e = f.openDoc("a.html", text);
    const QString pdf = f.env.root() + "/out.pdf";
    // The hook answers a print dialog with whatever result holds at that moment, printing to the
    // PDF file. Any other dialog is rejected.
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
    // aboutToShow of the print menu refreshes whether printing the selection is enabled.
    emit f.w().menu("FPrint")->aboutToShow();
    QVERIFY(f.command("FPPrintSelectedBlock")->isEnabled());
    f.command("FPPrintSelectedBlock")->trigger();
    QCOMPARE(PdfPages(pdf), 1);

    // A cancelled print dialog prints nothing.
    QFile::remove(pdf);
    result = QDialog::Rejected;
    f.command("FPPrintAll")->trigger();
    QVERIFY(!QFile::exists(pdf));
    // All three print commands showed the print dialog, including the cancelled one.
    QCOMPARE(f.prompter.dialogsShown.count("PrintDialog"), 3);
}

void SchemeWindowTest::exportsWriteTheHighlightedText()
{
    SchemeWindow f;
    // HTML, a comment, CSS, an entity and JavaScript with Cyrillic text and braces, so the exports
    // carry many styles and escapes.
    const QByteArray doc = "<!-- Пример -->\n<p class=\"x\">Привет {мир}</p>\n"
                           "<style>\nbody { color: red; }\n</style>\n"
                           "<a href=\"a.html\">&amp; ссылка</a>\n"
                           "<script>\nvar n = 42; // число\nalert(\"строка\");\n</script>\n";
    EditorControl *e = f.openDoc("a.html", doc);
    const QString docName = f.w().currentEntry()->fileName;

    // A name typed without an extension gets the one of its kind.
    const QString html = f.env.root() + "/export.html";
    // The answer to the save dialog has no extension. The export goes to "export.html", and
    // nothing is written under the bare name.
    f.prompter.saveAnswers << f.env.root() + "/export";
    f.command("FConvertTextHTML")->trigger();
    QVERIFY(!QFile::exists(f.env.root() + "/export"));
    const QByteArray page = TestEnvironment::read(html);
    QVERIFY(page.startsWith("<!DOCTYPE html>"));
    QVERIFY(page.contains("<meta charset=\"utf-8\" />"));
    QVERIFY(page.contains("<span class=\"s1\">&lt;p</span>"));
    QVERIFY(page.contains(".s1 { color: #000080;"));
    // Style 47, the one holding "var" inside the script, gets its own rule with colours and bold.
    QVERIFY(page.contains(".s47 { color: #000080; background: #ffffff; font-weight: bold; }"));
    QVERIFY(page.contains("<span class=\"s47\">var</span>"));
    QVERIFY(page.contains("Привет {мир}"));
    // To look at the page in a browser: SCRIVLET_TEST_KEEP=<folder> keeps a copy.
    if (const QString keep = qEnvironmentVariable("SCRIVLET_TEST_KEEP"); !keep.isEmpty())
        QFile::copy(html, keep + "/export.html");

    // An extension of the user's own stays as typed; a name ending in a dot gets one.
    f.prompter.saveAnswers << f.env.root() + "/page.htm" << f.env.root() + "/dot.";
    // Each trigger takes the next save answer: "page.htm" is written as typed and "dot." becomes
    // "dot.html", both with the same page.
    f.command("FConvertTextHTML")->trigger();
    f.command("FConvertTextHTML")->trigger();
    QCOMPARE(TestEnvironment::read(f.env.root() + "/page.htm"), page);
    QCOMPARE(TestEnvironment::read(f.env.root() + "/dot.html"), page);
    QVERIFY(!QFile::exists(f.env.root() + "/page.htm.html"));

    // An existing file under the name with the extension added: the overwrite question; No
    // asks for another name.
    const QString rtf = f.env.root() + "/export.rtf";
    TestEnvironment::write(rtf, "old");
    f.prompter.saveAnswers << f.env.root() + "/export" << QString();
    f.prompter.answers << Prompter::No;
    f.command("FConvertTextRTF")->trigger();
    QCOMPARE(TestEnvironment::read(rtf), QByteArray("old"));
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked.last().text.contains(rtf + "\nуже существует"));
    f.prompter.saveAnswers << f.env.root() + "/export";
    // Yes overwrites the file with the RTF, whose escaped Cyrillic, escaped braces and colour
    // table are then checked.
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

    // A file that cannot be written is reported, with the busy cursor gone by then.
    bool busyWhileAsked = true;
    // onAsk runs while the message is being asked, so it sees whether the busy cursor was still
    // set at that moment.
    f.prompter.onAsk = [&busyWhileAsked](const ScriptedPrompter::Asked &) {
        busyWhileAsked = QApplication::overrideCursor() != nullptr;
    };
    f.prompter.saveAnswers << f.env.root() + "/no such folder/export";
    f.prompter.answers << Prompter::Ok;
    f.command("FConvertTextHTML")->trigger();
    QVERIFY(f.prompter.asked.last().text.contains("Не удалось записать файл"));
    QVERIFY(!busyWhileAsked);
    QVERIFY(!QApplication::overrideCursor());
}

void SchemeWindowTest::printingShowsItsProgressAndStopsWhenCancelled()
{
    SchemeWindow f;
    QByteArray text;
    for (int i = 1; i <= 400; ++i)
        text += "<p>line " + QByteArray::number(i) + "</p>\n";
    f.openDoc("a.html", text);
    const QString pdf = f.env.root() + "/out.pdf";
    f.prompter.onDialog = [&](QDialog &d) {
        auto *dialog = qobject_cast<QPrintDialog *>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    auto *schemes = f.w().findChild<scrivlet::SchemeCommands *>();
    QVERIFY(schemes);
    QList<int> pages;
    QStringList labels;
    bool busyAndShown = true;
    // cancelAt 0 matches no page, since pages count from 1, so the first run prints the whole
    // document.
    int cancelAt = 0;
    // For each page about to print, records its number and the progress dialog's label.
    // busyAndShown stays true only while that dialog is visible and the wait cursor is set, and on
    // page cancelAt the handler clicks the dialog's "Отмена" button.
    connect(schemes, &scrivlet::SchemeCommands::printingPage, this, [&](int page) {
        pages << page;
        auto *progress = f.w().findChild<QProgressDialog *>("PrintProgress");
        busyAndShown = busyAndShown && progress && progress->isVisible() &&
                       QApplication::overrideCursor() &&
                       QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (!progress)
            return;
        labels << progress->labelText();
        if (page != cancelAt)
            return;
        for (QPushButton *b : progress->findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("Отмена"))
                QTest::mouseClick(b, Qt::LeftButton);
        }
    });

    // The whole document, page by page.
    f.command("FPPrintAll")->trigger();
    const int allPages = PdfPages(pdf);
    QVERIFY2(allPages >= 4, qPrintable(QString::number(allPages)));
    // One signal per page, numbered from 1, and the second label names page 2. Afterwards the
    // cursor is restored and the progress dialog is gone.
    QCOMPARE(pages.size(), allPages);
    QCOMPARE(pages.first(), 1);
    QCOMPARE(pages.last(), allPages);
    QCOMPARE(labels.value(1), QStringLiteral("Печатается страница 2"));
    QVERIFY(busyAndShown);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!f.w().findChild<QProgressDialog *>("PrintProgress"));

    // "Отмена" while page 3 is on its way: the two pages before it make a whole document.
    QFile::remove(pdf);
    pages.clear();
    cancelAt = 3;
    f.command("FPPrintAll")->trigger();
    // Page 3 was announced, but the cancel stops it. The PDF holds the first two pages, starts
    // with "%PDF" and ends with "%%EOF", and no message is asked.
    QCOMPARE(pages, (QList<int>{1, 2, 3}));
    QCOMPARE(PdfPages(pdf), 2);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(busyAndShown);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(f.prompter.asked.isEmpty());
}

void SchemeWindowTest::lineNumbersReachEveryEditorAndLast()
{
    SchemeWindow f;
    EditorControl *a = f.openDoc("a.html", "<p>a</p>\n");
    EditorControl *s = f.openDoc("s.sql", "select 1 from dual;\n");
    f.command("OP3SQL")->trigger();
    // Line numbers start hidden: margin 0 has no width.
    QCOMPARE(a->marginWidth(0), 0);
    QCOMPARE(s->marginWidth(0), 0);

    bool shownChecked = true;
    bool wanted = true;
    QString caption;
    // Records how "LineNumbersBox" was shown and what its caption says, then sets it to wanted and
    // accepts. A dialog without the box is rejected.
    f.prompter.onDialog = [&](QDialog &d) {
        auto *box = d.findChild<QCheckBox *>("LineNumbersBox");
        if (!box)
            return int(QDialog::Rejected);
        shownChecked = box->isChecked();
        caption = box->text();
        box->setChecked(wanted);
        return int(QDialog::Accepted);
    };
    f.command("OEditorOptions")->trigger();
    QCOMPARE(caption, QStringLiteral("Номера строк"));
    QVERIFY(!shownChecked);
    // Every editor, whatever its scheme, and the ones opened afterwards.
    for (EditorControl *e : {a, s, f.openDoc("b.html", "b\n")})
        QVERIFY(e->marginWidth(0) >= LineNumberWidth(e, "1234"));

    // After a restart the setting is still on for a new editor, and the dialog shows the box
    // checked. Unchecking it sets the margin back to 0.
    QVERIFY(f.close());
    f.open();
    EditorControl *c = f.openDoc("c.html", "c\n");
    QVERIFY(c->marginWidth(0) >= LineNumberWidth(c, "1234"));
    wanted = false;
    f.command("OEditorOptions")->trigger();
    QVERIFY(shownChecked);
    QCOMPARE(c->marginWidth(0), 0);
}

void SchemeWindowTest::darkPaletteGivesDarkBuiltInColours()
{
    PaletteGuard guard;
    // The built-in dark colours are readable on their backgrounds, in every scheme.
    for (int n = 1; n <= 3; ++n) {
        // defaults(n, true) gives scheme n's built-in dark colours. Each class that owns styles
        // needs a dark background and a contrast of at least 4.5 with its foreground.
        const scrivlet::HighlightScheme scheme = scrivlet::HighlightScheme::defaults(n, true);
        for (const scrivlet::SchemeClass &c : scheme.classes) {
            if (!c.ownsStyles())
                continue;
            QVERIFY2(c.background.lightness() < 128, qPrintable(c.name));
            QVERIFY2(Contrast(c.foreground, c.background) >= 4.5, qPrintable(c.name));
        }
    }

    SchemeWindow f;
    // A user colour for HTML tags is stored between close() and open(). The window then reopens
    // under the dark palette.
    QVERIFY(f.close());
    {
        QSettings raw = f.env.rawSettings();
        raw.setValue("Editor/HTMLParser/Classes/HTML Tags/Foreground", "#123456");
    }
    QApplication::setPalette(DarkPalette());
    f.open();
    EditorControl *a = f.openDoc("a.html", "<p>a</p>\n");
    // Under the dark palette the default style is light on dark and the caret is drawn light. The
    // tags keep the stored #123456, which reads back as Bgr(0x123456).
    QVERIFY(FromBgr(Back(a, QsciLexerHTML::Default)).lightness() < 128);
    QVERIFY(FromBgr(Fore(a, QsciLexerHTML::Default)).lightness() >= 128);
    QVERIFY(FromBgr(Back(a, QsciLexerHTML::Tag)).lightness() < 128);
    QCOMPARE(Fore(a, QsciLexerHTML::Tag), Bgr(0x123456));
    QVERIFY(FromBgr(a->SendScintilla(Base::SCI_GETCARETFORE)).lightness() >= 128);
    EditorControl *p = f.openDoc("p.txt", "plain\n");
    f.command("OP2Plaintext")->trigger();
    // Style 0 of the plain-text scheme gets a dark background too.
    QVERIFY(FromBgr(Back(p, 0)).lightness() < 128);

    // Confirming the options stores the user's colour and none of the palette's.
    f.prompter.onDialog = [](QDialog &) { return int(QDialog::Accepted); };
    // Accepting the options dialog unchanged keeps the user's tag colour and stores none of the
    // colours derived from the palette.
    f.select(a);
    f.command("OEditorOptions")->trigger();
    {
        QSettings raw = f.env.rawSettings();
        QCOMPARE(raw.value("Editor/HTMLParser/Classes/HTML Tags/Foreground").toString(),
                 QStringLiteral("#123456"));
        QVERIFY(!raw.contains("Editor/HTMLParser/Classes/Default Text/Background"));
        QVERIFY(!raw.contains("Editor/HTMLParser/Classes/Default Text/Foreground"));
    }

    // A switch of palette while the editors are open: back to the light colours and again.
    QApplication::setPalette(guard.saved);
    QCoreApplication::processEvents();
    QCOMPARE(Back(a, QsciLexerHTML::Default), Bgr(0xFFFFFF));
    QCOMPARE(Fore(a, QsciLexerHTML::Default), Bgr(0x000000));
    QCOMPARE(Back(p, 0), Bgr(0xFFFFFF));
    QCOMPARE(Fore(a, QsciLexerHTML::Tag), Bgr(0x123456));
    QApplication::setPalette(DarkPalette());
    QCoreApplication::processEvents();
    QVERIFY(FromBgr(Back(a, QsciLexerHTML::Default)).lightness() < 128);
    QVERIFY(FromBgr(Back(p, 0)).lightness() < 128);
    QCOMPARE(Fore(a, QsciLexerHTML::Tag), Bgr(0x123456));
}

void SchemeWindowTest::keysPageNamesEveryCommandInRussian()
{
    SchemeWindow f;
    EditorControl *e = f.openDoc("a.html", "a\n");
    QStringList names;
    f.prompter.onDialog = [&names](QDialog &d) {
        auto *table = d.findChild<QTableWidget *>("KeyTable");
        // Collects the first-column name of every row in the key table. The dialog is then
        // rejected, so nothing changes.
        for (int row = 0; table && row < table->rowCount(); ++row)
            names << table->item(row, 0)->text();
        return int(QDialog::Rejected);
    };
    f.command("OEditorOptions")->trigger();
    // There is one row per standard command of the editor.
    QCOMPARE(names.size(), e->standardCommands()->commands().size());
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    for (const QString &name : names) {
        // Each name has no Latin letter and at least one Cyrillic one. The set built from the
        // names has as many entries as the list, so no two names are the same.
        QVERIFY2(!name.contains(latin), qPrintable(name));
        QVERIFY2(name.contains(cyrillic), qPrintable(name));
    }
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
}

// QTest::qExec is called by hand because the attribute has to be set before the QApplication is
// constructed.
int main(int argc, char **argv)
{
    // The window holds a browser view, which wants shared GL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SchemeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SchemeWindowTest.moc"
