// Stylix's real window: the save question, the file commands, the rule builder, the style tag
// and colour commands, undo, the options and the sample page with the edited sheet applied.
// Dialogs are scripted; the page is the real browser engine.
#include "support/ScriptedPrompter.h"
#include "support/ScriptedRunner.h"
#include "support/TestEnvironment.h"
#include "support/TypeKeys.h"

#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/TextCodec.h"
#include "platform/WebView.h"
#include "stylix/RuleBuilderPanel.h"
#include "stylix/StylixWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace scrivlet;

// Each private slot is one QtTest test. A slot ending in _data supplies the rows for the slot of
// the same name without that ending.
class StylixWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void saveQuestionOnClose_data();
    void saveQuestionOnClose();
    void newAsksAndResetsTheSamplePage_data();
    void newAsksAndResetsTheSamplePage();
    void openAfterAnEarlierCancelAsksNothing();
    void untitledSaveAsksForANameTitledSaveIsSilent();
    void windows1251WithCrLfSavedBackByteForByte();
    void groupedUndo_data();
    void groupedUndo();
    void enablingAndCaptions();
    void ruleBuilderInsertsAtTheCaret();
    void styleTagAndColourCommands();
    void optionsAreKeptAcrossStarts();
    void helpOpensTheTopicOrExplains();
    void previewShowsTheEditedSheetUnsaved();
};

namespace {

// Milliseconds to wait for a page load or a script answer from the browser engine.
constexpr int Wait = 30000;

// Owns the environment, the scripted prompter and runner, and the window. Members are destroyed in
// reverse order, so the window goes before the prompter and runner it holds pointers to.
struct Stylix
{
    TestEnvironment env;
    ScriptedPrompter prompter;
    ScriptedRunner runner;
    std::unique_ptr<StylixWindow> window;

    Stylix()
    {
        // Copies the sample page and sheet from the build folder into the program folder before
        // the window is made. The New test expects the page path to reset to that copy.
        for (const char *name : {"Sample.htm", "Sample.css"})
            QFile::copy(QStringLiteral(SCRIVLET_BIN_DIR "/") + QLatin1String(name),
                        env.programFolder() + QLatin1String(name));
        open();
    }

    // Can be called again after close to build a second window over the same environment; that is
    // how options are checked across starts. make_unique replaces any earlier window.
    void open()
    {
        StylixWindow::Options options;
        options.prompter = &prompter;
        options.runner = &runner;
        // Every question and every outside program goes through the scripted prompter and runner
        // named in the options.
        window = std::make_unique<StylixWindow>(options);
        window->resize(1000, 700);
        window->show();
        // Lets showing and the first state updates finish before a test looks at the window.
        QCoreApplication::processEvents();
    }

    // Returns what the window's close reports. The window is destroyed only when it really closed,
    // so after a refused close (Cancel) it stays open for further checks.
    bool close()
    {
        const bool closed = window->close();
        if (closed)
            window.reset();
        return closed;
    }

    StylixWindow &w() { return *window; }
    EditorControl *editor() { return window->styleEditor(); }
    QAction *command(const char *id) { return window->command(id); }
    // Runs a command as the menu does; its states follow on idle.
    void run(const char *id)
    {
        // Triggers the command, then processes events so that the enabled states and captions it
        // changes are current.
        window->command(id)->trigger();
        QCoreApplication::processEvents();
    }
    // Text of the first work tab; it reads "*Css" while the text is modified and "Css" once it is
    // saved or cleared.
    QString cssCaption() { return window->workPages()->tabText(0); }
    QString settingsFile() const
    {
        // The window's settings file inside the environment's XDG_CONFIG_HOME; tests check whether
        // closing created it.
        return env.root() + QStringLiteral("/XDG_CONFIG_HOME/Korvane/Stylix.ini");
    }
    // Finds a widget by its object name; null when there is none.
    template <typename T> T *child(const char *name)
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    void type(const QString &text)
    {
        // Focuses the editor first so the typed keys reach it.
        editor()->setFocus();
        typeText(*editor(), text);
        QCoreApplication::processEvents();
    }
};

} // namespace

// Columns: the answer to the save question, whether the text already has a file, whether the save
// dialog is cancelled, and whether the window is expected to close.
void StylixWindowTest::saveQuestionOnClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Cancel keeps the window") << int(Prompter::Cancel) << false << false << false;
    QTest::newRow("Yes, save dialog cancelled") << int(Prompter::Yes) << false << true << false;
    QTest::newRow("Yes, named and saved") << int(Prompter::Yes) << false << false << true;
    // A text with a file is saved there, with no dialog.
    QTest::newRow("Yes, titled") << int(Prompter::Yes) << true << false << true;
    QTest::newRow("No discards") << int(Prompter::No) << false << false << true;
}

void StylixWindowTest::saveQuestionOnClose()
{
    QFETCH(int, answer);
    QFETCH(bool, titled);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, closes);
    Stylix s;
    // The file the untitled save dialog is answered with, or the file opened for a titled text.
    const QString target = s.env.docs() + QStringLiteral("/saved.css");
    if (titled) {
        // The titled case opens an empty file, so a save writes there with no dialog.
        TestEnvironment::write(target, QByteArray());
        QVERIFY(s.w().openFile(target));
    } else {
        // An empty answer stands for a cancelled save dialog.
        s.prompter.saveAnswers << (saveDialogCancelled ? QString() : target);
    }
    s.type(QStringLiteral("p { }"));
    QCOMPARE(s.cssCaption(), QStringLiteral("*Css"));
    // The answer is queued before closing; the question comes up during close.
    s.prompter.answers << Prompter::Button(answer);

    QCOMPARE(s.close(), closes);
    // Exactly one question is asked, whatever the answer.
    QCOMPARE(s.prompter.asked.size(), 1);
    QCOMPARE(s.prompter.asked[0].title, QStringLiteral("Подтверждение"));
    QCOMPARE(s.prompter.asked[0].text,
             QStringLiteral("Текущий файл был изменен. Сохранить измения?"));
    QCOMPARE(s.prompter.asked[0].icon, Prompter::Icon::Question);
    QCOMPARE(s.prompter.asked[0].buttons, Prompter::Yes | Prompter::No | Prompter::Cancel);
    // The save dialog is offered only for Yes on a text without a file.
    QCOMPARE(s.prompter.saveProposals.size(), answer == Prompter::Yes && !titled ? 1 : 0);
    // The settings are written only when the window really closes.
    QCOMPARE(QFile::exists(s.settingsFile()), closes);
    const bool saved = answer == Prompter::Yes && !saveDialogCancelled;
    // A file that was never written reads back as "<unreadable>". A titled text that is not saved
    // leaves its empty file as it was.
    QCOMPARE(TestEnvironment::read(target), saved    ? QByteArray("p { }")
                                            : titled ? QByteArray()
                                                     : QByteArray("<unreadable>"));
    // When the window stays open, the text and its modified mark stay too.
    if (!closes) {
        QCOMPARE(s.editor()->documentText(), QStringLiteral("p { }"));
        QCOMPARE(s.cssCaption(), QStringLiteral("*Css"));
        QVERIFY(s.w().isVisible());
    }
}

void StylixWindowTest::newAsksAndResetsTheSamplePage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("No") << int(Prompter::No) << true;
    QTest::newRow("Cancel") << int(Prompter::Cancel) << false;
    // Yes on an untitled text with the save dialog cancelled: nothing is dropped.
    QTest::newRow("Yes, not saved") << int(Prompter::Yes) << false;
}

void StylixWindowTest::newAsksAndResetsTheSamplePage()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    Stylix s;
    // The sample page path is moved away from the default so that a reset by New shows.
    auto *page = s.child<QLineEdit>("HtmFilenameEdit");
    page->setText(QStringLiteral("/elsewhere/page.htm"));
    s.type(QStringLiteral("b { }"));
    s.prompter.answers << Prompter::Button(answer);
    s.run("NewAction");
    QCOMPARE(s.prompter.asked.size(), 1);
    QCOMPARE(s.editor()->documentText(), cleared ? QString() : QStringLiteral("b { }"));
    QCOMPARE(s.cssCaption(), cleared ? QStringLiteral("Css") : QStringLiteral("*Css"));
    // New resets the page path to the program folder's Sample.htm only when it really dropped the
    // text.
    QCOMPARE(page->text(), cleared ? s.env.programFolder() + QStringLiteral("Sample.htm")
                                   : QStringLiteral("/elsewhere/page.htm"));
    QCOMPARE(s.w().windowTitle(), QStringLiteral("Stylix"));

    // Unmodified: New asks nothing.
    if (cleared) {
        // Forgets the questions recorded so far, so the emptiness check below sees only the second
        // New.
        s.prompter.clear();
        s.run("NewAction");
        QVERIFY(s.prompter.asked.isEmpty());
    }
}

void StylixWindowTest::openAfterAnEarlierCancelAsksNothing()
{
    Stylix s;
    const QString css = s.env.writeDoc(QStringLiteral("site/style.css"), "h1 { }\n");
    s.type(QStringLiteral("x"));
    s.prompter.answers << Prompter::Cancel;
    // Cancel at the save question keeps the window and the modified text.
    QVERIFY(!s.close());
    // Cancel on Open: no dialog.
    s.prompter.answers << Prompter::Cancel;
    // Open first asks about the modified text; Cancel there means no file dialog, so no filter
    // list is recorded.
    s.run("OpenAction");
    QVERIFY(s.prompter.openFilters.isEmpty());

    // Saving first leaves the text unmodified, so the next Open asks no question.
    s.prompter.saveAnswers << s.env.docs() + QStringLiteral("/first.css");
    s.run("SaveAction");
    QCOMPARE(s.cssCaption(), QStringLiteral("Css"));
    s.prompter.clear();
    s.prompter.openAnswers << QStringList{css};
    // MMFOpen shows the same file dialog, with the Css filter first and all files second.
    s.run("MMFOpen");
    QVERIFY(s.prompter.asked.isEmpty());
    QCOMPARE(s.prompter.openFilters.size(), 1);
    QCOMPARE(s.prompter.openFilters[0],
             QStringList({QStringLiteral("Файлы Css (*.css)"), QStringLiteral("Все файлы (*)")}));
    QCOMPARE(s.editor()->documentText(), QStringLiteral("h1 { }\n"));
    // The window title and CssFilenameEdit both show the full path of the opened file.
    QCOMPARE(s.w().windowTitle(), QStringLiteral("Stylix :: ") + css);
    QCOMPARE(s.child<QLineEdit>("CssFilenameEdit")->text(), css);
    QCOMPARE(s.prompter.unexpected, 0);
}

void StylixWindowTest::untitledSaveAsksForANameTitledSaveIsSilent()
{
    Stylix s;
    // Save is disabled while the text is unmodified and enabled as soon as it changes.
    QVERIFY(!s.command("SaveAction")->isEnabled());
    s.type(QStringLiteral("em { }"));
    QVERIFY(s.command("SaveAction")->isEnabled());
    // The default extension is added.
    s.prompter.saveAnswers << s.env.docs() + QStringLiteral("/new");
    s.run("SaveAction");
    // The answer "/new" becomes "/new.css" once the default extension is added.
    const QString file = s.env.docs() + QStringLiteral("/new.css");
    QCOMPARE(s.prompter.saveProposals.size(), 1);
    QCOMPARE(TestEnvironment::read(file), QByteArray("em { }"));
    QCOMPARE(s.w().windowTitle(), QStringLiteral("Stylix :: ") + file);
    QCOMPARE(s.cssCaption(), QStringLiteral("Css"));
    // The save clears the modified mark, which disables Save again.
    QVERIFY(!s.command("SaveAction")->isEnabled());

    s.type(QStringLiteral("!"));
    s.run("SaveAction");
    // The second save of a titled text writes silently: no new proposal is recorded.
    QCOMPARE(s.prompter.saveProposals.size(), 1);
    QCOMPARE(TestEnvironment::read(file), QByteArray("em { }!"));
    // The history survives a save while "Отмена после записи Css" is on ...
    QVERIFY(s.editor()->isUndoAvailable());
    // ... and ends with it when off.
    s.child<QCheckBox>("SaveUndoCheckBox")->setChecked(false);
    s.type(QStringLiteral("?"));
    s.run("SaveAction");
    QVERIFY(!s.editor()->isUndoAvailable());

    // Save as a file that is there already: asked first; No writes nothing.
    const QString other = s.env.writeDoc(QStringLiteral("other.css"), "keep");
    s.prompter.saveAnswers << other;
    s.prompter.answers << Prompter::No;
    s.run("SaveAsAction");
    QCOMPARE(TestEnvironment::read(other), QByteArray("keep"));
    // After a declined overwrite, the window keeps its earlier file name.
    QCOMPARE(s.w().fileName(), file);
    QCOMPARE(s.prompter.unexpected, 0);
}

void StylixWindowTest::windows1251WithCrLfSavedBackByteForByte()
{
    Stylix s;
    // Windows-1251 bytes with CR LF breaks; every save below is compared against these bytes.
    const QByteArray original =
        TextCodec::encodeCp1251(QStringLiteral("/* Заголовки — крупнее */\r\nh1 { font-size: "
                                               "20pt; }\r\n/* Ссылки */\r\na { color: red; }\r\n"));
    const QString css = s.env.writeDoc(QStringLiteral("старый.css"), original);
    QVERIFY(s.w().openFile(css));
    // The line is decoded from Windows-1251; lineText counts lines from 1.
    QCOMPARE(s.editor()->lineText(1), QStringLiteral("/* Заголовки — крупнее */"));
    // An edit taken back still marks the text; the save writes what was there.
    s.type(QStringLiteral("x"));
    // Undoing the typed "x" brings the text back to the original, but the tab still reads "*Css".
    // The save then writes the original bytes exactly.
    s.run("UndoAction");
    QCOMPARE(s.cssCaption(), QStringLiteral("*Css"));
    s.run("SaveAction");
    QCOMPARE(TestEnvironment::read(css), original);

    // A rule added goes in with the file's breaks and code page.
    s.editor()->setSelectionRange(s.editor()->documentLength(), s.editor()->documentLength());
    s.w().ruleBuilder()->selectorBox()->setCurrentText(QStringLiteral("p"));
    // Inserts the empty rule for "p"; the save writes it with CR LF breaks.
    s.w().findChild<QPushButton *>(QStringLiteral("AddSelButton"))->click();
    s.run("SaveAction");
    QCOMPARE(TestEnvironment::read(css), original + "p\r\n{\r\n}\r\n");

    // A character the code page lacks: asked once; Cancel keeps the file as it is.
    s.type(QStringLiteral("€✓"));
    s.prompter.answers << Prompter::Cancel;
    s.run("SaveAction");
    QCOMPARE(TestEnvironment::read(css), original + "p\r\n{\r\n}\r\n");
    QCOMPARE(s.cssCaption(), QStringLiteral("*Css"));
    // After Yes, the whole file reads back as UTF-8: the old text and the additions, with their CR
    // LF breaks kept.
    s.prompter.answers << Prompter::Yes;
    s.run("SaveAction");
    QCOMPARE(QString::fromUtf8(TestEnvironment::read(css)),
             TextCodec::decodeCp1251(original) + QStringLiteral("p\r\n{\r\n}\r\n€✓"));
}

void StylixWindowTest::groupedUndo_data()
{
    // Whether typing is undone as one step or one character at a time.
    QTest::addColumn<bool>("grouped");
    QTest::newRow("grouped") << true;
    QTest::newRow("one step") << false;
}

void StylixWindowTest::groupedUndo()
{
    QFETCH(bool, grouped);
    Stylix s;
    s.child<QCheckBox>("GroupedUndoCheckBox")->setChecked(grouped);
    s.type(QStringLiteral("abc"));
    // The Undo caption names the kind of edit that will be undone.
    QCOMPARE(s.command("UndoAction")->text(), QStringLiteral("Отмена ввода"));
    s.run("UndoAction");
    // Grouped, one Undo takes away all of "abc"; otherwise only the last character.
    QCOMPARE(s.editor()->documentText(), grouped ? QString() : QStringLiteral("ab"));
    QCOMPARE(s.command("RedoAction")->text(), QStringLiteral("Повтор ввода"));
    s.run("RedoAction");
    QCOMPARE(s.editor()->documentText(), QStringLiteral("abc"));
}

void StylixWindowTest::enablingAndCaptions()
{
    Stylix s;
    // With nothing to undo, the caption is the bare word.
    QCOMPARE(s.command("UndoAction")->text(), QStringLiteral("Отмена"));
    QVERIFY(!s.command("UndoAction")->isEnabled());
    QVERIFY(!s.command("RedoAction")->isEnabled());
    s.type(QStringLiteral("td { }"));
    // With no selection, Copy, Cut and both Shift commands are disabled.
    for (const char *id : {"CopyAction", "CutAction", "ShiftLeftAction", "ShiftRightAction"})
        QVERIFY2(!s.command(id)->isEnabled(), id);
    s.editor()->setSelectionRange(0, 2);
    // Commands update their state on idle, so events are processed after the selection is set by
    // hand.
    QCoreApplication::processEvents();
    for (const char *id : {"CopyAction", "CutAction", "ShiftLeftAction", "ShiftRightAction"})
        QVERIFY2(s.command(id)->isEnabled(), id);
    s.run("CutAction");
    QCOMPARE(s.command("UndoAction")->text(), QStringLiteral("Отмена вырезать"));
    // After Cut, paste is enabled in both the main and the editor commands, while EditorCopyAction
    // is disabled because the cut left no selection.
    QVERIFY(s.command("PasteAction")->isEnabled());
    QVERIFY(s.command("EditorPasteAction")->isEnabled());
    QVERIFY(!s.command("EditorCopyAction")->isEnabled());
    // Shortcuts of the table.
    QCOMPARE(s.command("SaveAsAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QCOMPARE(s.command("CloseAction")->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    QCOMPARE(s.command("ClearAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Del")));
    QCOMPARE(s.command("MMFOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(s.command("MMHHelp")->shortcut(), QKeySequence(QStringLiteral("F1")));
    // commands() must report no unknown ids.
    QVERIFY(s.w().commands().unknownIds().isEmpty());
    s.run("ClearAction");
    QCOMPARE(s.editor()->documentText(), QString());
}

void StylixWindowTest::ruleBuilderInsertsAtTheCaret()
{
    Stylix s;
    RuleBuilderPanel *rules = s.w().ruleBuilder();
    // The selector box holds the 40 choices, with "a" selected at the start.
    QCOMPARE(rules->selectorBox()->count(), 40);
    QCOMPARE(rules->selectorBox()->currentText(), QStringLiteral("a"));
    s.type(QStringLiteral("[]"));
    // The caret goes between the two brackets.
    s.editor()->setSelectionRange(1, 1);
    s.child<QToolButton>("AFSizeSpeedButton")->click();
    QCOMPARE(s.editor()->documentText(), QStringLiteral("[font-size: 10pt;]"));
    // The caret ends after the insert: 1 + 16 characters of "font-size: 10pt;" gives 17.
    QCOMPARE(s.editor()->selectionStart(), 17);
    // The selection is replaced.
    s.editor()->setSelectionRange(1, 17);
    rules->fontBox()->setCurrentText(QStringLiteral("DejaVu Sans"));
    // This button inserts the chosen font name alone, in place of the selection.
    s.child<QToolButton>("FontNextSpeedButton")->click();
    QCOMPARE(s.editor()->documentText(), QStringLiteral("[DejaVu Sans]"));

    // Choosing pure blue in the colour box writes its number into the colour edit.
    QComboBox *box = s.child<QComboBox>("ColorComboBox");
    const int blue = box->findText(QStringLiteral("blue"));
    QVERIFY(blue >= 0);
    box->setCurrentIndex(blue);
    // setCurrentIndex does not emit activated, so the signal is emitted here as a user's choice
    // would emit it.
    emit box->activated(blue);
    QCOMPARE(s.child<QLineEdit>("ColorEdit")->text(), QStringLiteral("#0000FF"));
    // "Другой..." asks the colour dialog.
    s.prompter.onDialog = [](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(255, 128, 0));
        return int(QDialog::Accepted);
    };
    QComboBox *back = s.child<QComboBox>("ColorBackComboBox");
    // The last item of the background box is "Другой...", which opens the colour dialog.
    emit back->activated(back->count() - 1);
    QCOMPARE(s.child<QLineEdit>("ColorBackEdit")->text(), QStringLiteral("#FF8000"));

    // All ten rows at their defaults, selector body.
    s.editor()->setDocumentText(QString());
    rules->selectorBox()->setCurrentText(QStringLiteral("body"));
    // The font box and the colour edit keep DejaVu Sans and #0000FF from above; the rule below
    // shows both.
    s.child<QLineEdit>("ColorBackEdit")->setText(QStringLiteral("#000000"));
    for (int row = 0; row < RowCount; ++row)
        rules->checkBox(row)->setChecked(true);
    s.child<QPushButton>("AddSelButton")->click();
    const QStringList lines = s.editor()->documentText().split(QLatin1Char('\n'));
    // The 14 parts are the selector, "{", ten declarations, "}" and the empty part after the final
    // break.
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines.constLast(), QString());
    QCOMPARE(lines[0], QStringLiteral("body"));
    QCOMPARE(lines[2], QStringLiteral("  font-family: DejaVu Sans;"));
    // Nine declarations, then the closing brace.
    QCOMPARE(
        lines.mid(3, 10),
        QStringList(
            {QStringLiteral("  font-size: 10pt;"), QStringLiteral("  font-weight: normal;"),
             QStringLiteral("  color: #0000FF;"), QStringLiteral("  background-color: #000000;"),
             QStringLiteral("  text-decoration: none;"), QStringLiteral("  text-align: left;"),
             QStringLiteral("  text-transform: none;"), QStringLiteral("  border: 3;"),
             QStringLiteral("  border-style: none;"), QStringLiteral("}")}));
}

void StylixWindowTest::styleTagAndColourCommands()
{
    Stylix s;
    s.run("StyleAction");
    QCOMPARE(s.editor()->documentText(), QStringLiteral("<style>\n\n</style>"));
    QCOMPARE(s.editor()->caretLine(), 2);
    s.type(QStringLiteral("p{}"));
    s.run("PPSOpenStyle");
    s.run("PPSCloseStyle");
    // The open and close tags go in at the caret, on the same line as the typed text.
    QCOMPARE(s.editor()->lineText(2), QStringLiteral("p{}<style></style>"));

    s.editor()->setDocumentText(QStringLiteral("a { }\n"));
    // Wraps the whole text; a single Undo restores it.
    s.run("MMAAllTextStyle");
    QCOMPARE(s.editor()->documentText(), QStringLiteral("<style>\na { }\n\n</style>"));
    // One step back.
    s.run("UndoAction");
    QCOMPARE(s.editor()->documentText(), QStringLiteral("a { }\n"));

    s.editor()->setDocumentText(QStringLiteral("color: ;"));
    // The caret goes between "color: " and ";".
    s.editor()->setSelectionRange(7, 7);
    s.prompter.onDialog = [](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(255, 128, 0));
        return int(QDialog::Accepted);
    };
    // An accepted colour is inserted at the caret; a rejected dialog below leaves the text as it
    // is.
    s.run("ColorToolButton");
    QCOMPARE(s.editor()->documentText(), QStringLiteral("color: #FF8000;"));
    s.prompter.onDialog = [](QDialog &) { return int(QDialog::Rejected); };
    s.run("ColorToolButton");
    QCOMPARE(s.editor()->documentText(), QStringLiteral("color: #FF8000;"));
}

void StylixWindowTest::optionsAreKeptAcrossStarts()
{
    Stylix s;
    auto *panel = s.child<QWidget>("HtmlEditorPanel");
    // The panel starts at 145 pixels.
    QCOMPARE(s.w().htmlPanelHeight(), 145);
    s.child<QCheckBox>("LineCheckBox")->setChecked(true);
    // Turning LineCheckBox on makes the caret line visible in the editor.
    QVERIFY(s.editor()->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
    s.child<QCheckBox>("LightCodeCheckBox")->setChecked(false);
    QVERIFY(!s.editor()->lexer());
    s.child<QCheckBox>("EditorCheckBox")->setChecked(false);
    // Once hidden, the panel reports a height of 0.
    QVERIFY(!panel->isVisibleTo(&s.w()));
    QCOMPARE(s.w().htmlPanelHeight(), 0);
    s.child<QLineEdit>("HtmFilenameEdit")->setText(QStringLiteral("/srv/мой сайт/index.htm"));
    // Closing writes the options; open() below reads them into a new window.
    QVERIFY(s.close());

    s.open();
    QVERIFY(s.child<QCheckBox>("LineCheckBox")->isChecked());
    QVERIFY(!s.child<QCheckBox>("LightCodeCheckBox")->isChecked());
    QVERIFY(!s.w().styleEditor()->lexer());
    QVERIFY(!s.child<QCheckBox>("EditorCheckBox")->isChecked());
    QVERIFY(!s.child<QWidget>("HtmlEditorPanel")->isVisibleTo(&s.w()));
    QCOMPARE(s.child<QLineEdit>("HtmFilenameEdit")->text(),
             QStringLiteral("/srv/мой сайт/index.htm"));
    // Shown again, the panel gets the height it had.
    s.child<QCheckBox>("EditorCheckBox")->setChecked(true);
    // Shown again, the panel gets back its 145.
    QCOMPARE(s.w().htmlPanelHeight(), 145);
    // The page tab is brought forward so the panel is laid out and its real height can be checked.
    s.w().workPages()->setCurrentIndex(1);
    QCOMPARE(s.child<QWidget>("HtmlEditorPanel")->height(), 145);
}

void StylixWindowTest::helpOpensTheTopicOrExplains()
{
    Stylix s;
    // Without Help/index.html, an information message is shown and no program is run.
    s.run("MMHHelp");
    QCOMPARE(s.prompter.asked.size(), 1);
    QCOMPARE(s.prompter.asked[0].icon, Prompter::Icon::Information);
    QCOMPARE(s.prompter.asked[0].title, QStringLiteral("Stylix"));
    QVERIFY(s.prompter.asked[0].text.startsWith(QStringLiteral("Внимание!\n\nПрограмма Stylix")));
    QVERIFY(s.runner.calls.isEmpty());

    // Once the help file exists, the next Help asks nothing more and runs xdg-open with the file
    // URL and "#topic69".
    QDir().mkpath(s.env.programFolder() + QStringLiteral("Help"));
    TestEnvironment::write(s.env.programFolder() + QStringLiteral("Help/index.html"), "<p>");
    s.run("MMHHelp");
    QCOMPARE(s.prompter.asked.size(), 1);
    QCOMPARE(s.runner.calls.size(), 1);
    QCOMPARE(s.runner.calls[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(s.runner.calls[0].arguments,
             QStringList{QUrl::fromLocalFile(s.env.programFolder() + QStringLiteral("Help/"
                                                                                    "index.html"))
                             .toString() +
                         QStringLiteral("#topic69")});
}

void StylixWindowTest::previewShowsTheEditedSheetUnsaved()
{
    Stylix s;
    // The sheet on disk makes the background blue; the edited, unsaved text later makes it red.
    const QByteArray sheet = "body { background: rgb(0, 0, 255) }\n";
    const QString css = s.env.writeDoc(QStringLiteral("мой сайт/style.css"), sheet);
    const QString page = s.env.writeDoc(
        QStringLiteral("мой сайт/index.htm"),
        "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head><body>x</body></html>");
    QVERIFY(s.w().openFile(css));
    s.child<QLineEdit>("HtmFilenameEdit")->setText(page);
    WebView *view = s.w().preview();
    // The spy exists before the tab is switched, so the load signal cannot be missed.
    QSignalSpy loaded(view, &WebView::documentComplete);
    // Bringing the page tab forward loads the sample page.
    s.w().workPages()->setCurrentIndex(1);
    QVERIFY(loaded.wait(Wait));
    QVERIFY(s.w().htmlEditor()->documentText().contains(QStringLiteral("style.css")));

    // Asks the engine for the body's background and waits up to Wait for the answer. On timeout it
    // returns "(no answer)", so a failed comparison prints something readable.
    const auto background = [view] {
        QString value;
        bool done = false;
        view->runJavaScript(QStringLiteral("getComputedStyle(document.body).backgroundColor"),
                            [&](const QVariant &v) {
                                value = v.toString();
                                done = true;
                            });
        if (!QTest::qWaitFor([&] { return done; }, Wait))
            return QStringLiteral("(no answer)");
        return value;
    };
    // Retries until the colour matches, because the sheet is applied after the load finishes.
    QTRY_COMPARE_WITH_TIMEOUT(background(), QStringLiteral("rgb(0, 0, 255)"), Wait);

    s.editor()->selectAll();
    // The typed text replaces the whole sheet. The page follows the unsaved edit while the file on
    // disk keeps the blue sheet.
    s.type(QStringLiteral("body { background: rgb(255, 0, 0) }"));
    QTRY_COMPARE_WITH_TIMEOUT(background(), QStringLiteral("rgb(255, 0, 0)"), Wait);
    QCOMPARE(TestEnvironment::read(css), sheet);

    // Shown again, the page's unsaved edits stay in the HTML editor and the sheet is applied
    // once more after the load.
    s.w().htmlEditor()->setDocumentText(QStringLiteral("<p>draft</p>"));
    s.w().htmlEditor()->selectAll();
    s.w().htmlEditor()->replaceSelection(QStringLiteral("<p>edited</p>"));
    s.w().workPages()->setCurrentIndex(0);
    // Clears the recorded signals so the wait below sees only the new load.
    loaded.clear();
    s.w().workPages()->setCurrentIndex(1);
    QVERIFY(loaded.wait(Wait));
    // The page's edited text is still in the HTML editor after the reload.
    QCOMPARE(s.w().htmlEditor()->documentText(), QStringLiteral("<p>edited</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(background(), QStringLiteral("rgb(255, 0, 0)"), Wait);

    // "Сохранить html" writes the page and shows it again.
    loaded.clear();
    // Writes the HTML editor's text to the page file, then loads the page again.
    s.run("EditorSaveToolButton");
    QCOMPARE(TestEnvironment::read(page), QByteArray("<p>edited</p>"));
    QVERIFY(loaded.wait(Wait));
}

// Creates the application object and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StylixWindowTest)
#include "StylixWindowTest.moc"
