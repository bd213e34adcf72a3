/*
 * Wires the text-tool commands to their handlers and keeps their enabled state in step with the
 * current editor and the side panel. The constructor builds the read-only report view on the
 * statistics page, fills the structure menu, connects each command id to a handler and sets the
 * first enabled state. updateActions runs again whenever the side panel changes and after each
 * report. Handlers that need a document read the current editor's text or selection and pass it to
 * the text routines. They then write the result back as one undo step, or send it to the report
 * view through showReport.
 */
#include "TextToolsController.h"

#include "documents/EditorEntry.h"

#include "CodePageDetect.h"
#include "Extraction.h"
#include "FileStatistics.h"
#include "StringRoutines.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "workbench/SidePanel.h"

#include <QAction>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace scrivlet {

namespace {

// The "Кодировка" commands in menu order.
constexpr std::pair<const char *, RusCod::Operation> kCodePageCommands[] = {
    {"CpageWinKoi", RusCod::Operation::WinToKoi},
    {"CpageWinDos", RusCod::Operation::WinToDos},
    {"CpageWinISO", RusCod::Operation::WinToIso},
    {"CpageWinTranslite", RusCod::Operation::WinToTranslit},
    {"CpageKoiWin", RusCod::Operation::KoiToWin},
    {"CpageKoiDos", RusCod::Operation::KoiToDos},
    {"CpageKoiIso", RusCod::Operation::KoiToIso},
    {"CpageKoiTranslite", RusCod::Operation::KoiToTranslit},
    {"CpageDosWin", RusCod::Operation::DosToWin},
    {"CpageDosKoi", RusCod::Operation::DosToKoi},
    {"CpageDosIso", RusCod::Operation::DosToIso},
    {"CpageDosTranslite", RusCod::Operation::DosToTranslit},
    {"CpageIsoWin", RusCod::Operation::IsoToWin},
    {"CpageIsoKoi", RusCod::Operation::IsoToKoi},
    {"CpageIsoDos", RusCod::Operation::IsoToDos},
    {"CpageIsoTranslite", RusCod::Operation::IsoToTranslit},
};

// Each tag-move command id and the move it passes to ctMoveCurByTagsClick. The three Left moves
// also decide which end of the new selection the caret lands on.
constexpr std::pair<const char *, TagMove> kTagMoveCommands[] = {
    {"CTLeft", TagMove::Left},
    {"CTSelLeft", TagMove::SelLeft},
    {"CTMoveSelLeft", TagMove::MoveSelLeft},
    {"CTRight", TagMove::Right},
    {"CTSelRight", TagMove::SelRight},
    {"CTMoveSelRight", TagMove::MoveSelRight},
};

// Puts newText in place of the editor's whole text as one undo step. Only the stretch that
// differs is replaced, so markers outside it survive and an unchanged text leaves the
// document unmodified. The caret keeps its line and column, the view its first line: the
// conversions never add or remove a line break.
void replaceWholeText(EditorControl &editor, const QString &oldText, const QString &newText)
{
    // Equal texts return here, before any undo step is opened, so the document is left unmodified.
    if (oldText == newText)
        return;
    // The shared prefix and suffix together may not exceed the shorter text, so they never
    // overlap. For example, old "aXa" and new "aa" give head 1, and tail may then reach only 1.
    // Old range 1..2 ("X") is then replaced by new's empty middle.
    const qsizetype common = std::min(oldText.size(), newText.size());
    qsizetype head = 0;
    while (head < common && oldText[head] == newText[head])
        ++head;
    // A prefix ending on a high surrogate would split a pair, so head steps back and the whole
    // character falls inside the replaced stretch.
    if (head > 0 && oldText[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < common - head &&
           oldText[oldText.size() - 1 - tail] == newText[newText.size() - 1 - tail])
        ++tail;
    // Likewise a suffix that starts on a low surrogate gives that unit back, keeping the pair
    // whole inside the replaced stretch.
    if (tail > 0 && oldText[oldText.size() - tail].isLowSurrogate())
        --tail;

    // Caret and first visible line are read before the edit, since the replacement can move the
    // caret and scroll the view.
    const int line = editor.caretLine();
    const int column = editor.caretColumn();
    const int top = editor.topLine();
    // Selection and replacement sit inside one undo action, so a single undo brings back the old
    // text.
    editor.beginUndoAction();
    // Selects old[head, size - tail) and puts new's middle, the part between the shared prefix and
    // suffix, in its place.
    editor.setSelectionRange(static_cast<int>(head), static_cast<int>(oldText.size() - tail));
    editor.replaceSelection(newText.mid(head, newText.size() - head - tail));
    editor.endUndoAction();
    editor.setCaretLine(line);
    editor.setCaretColumn(column);
    editor.setTopLine(top);
}

// The tag moves act on the editor the user is typing in; the window's focus widget is what
// a menu command or a shortcut finds when it fires.
bool hasKeyboardFocus(const EditorControl &editor)
{
    // Focus anywhere else, such as in the report view, counts as no focus.
    const QWidget *window = editor.window();
    return window && window->focusWidget() == &editor;
}

} // namespace

TextToolsController::TextToolsController(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench), m_commands(bench.commands())
{
    // The report view fills the statistics page edge to edge. The page is its parent and so owns
    // it.
    QWidget *page = m_bench.sidePanel().page(QLatin1String(StatisticsPage));
    m_memoStat = new QPlainTextEdit(page);
    m_memoStat->setObjectName(QStringLiteral("MemoStat1"));
    m_memoStat->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memoStat);
    // The clear button follows which page is in front and whether the panel is shown.
    connect(&m_bench.sidePanel(), &SidePanel::changed, this, &TextToolsController::updateActions);

    // The menu and the handlers come first, and the first enabled state last. The StatN entries
    // get their handlers when they are added, so connectCommands does not list them.
    createStructMenu();
    connectCommands();
    updateActions();
}

void TextToolsController::updateActions()
{
    // The clear button works only while the "Статистика" page is in view.
    m_commands.action(QStringLiteral("SpeedButtonStatClear"))
        ->setEnabled(m_bench.sidePanel().isShown(QLatin1String(StatisticsPage)));
    // d is true while a document is open; selection also needs selected text in it.
    EditorControl *e = m_bench.currentEditor();
    const bool d = e != nullptr;
    const bool selection = d && e->hasSelectedText();
    // These commands need only an open document; the two below also need a selection.
    for (const char *id : {"OStat", "CCode", "ToolButton36", "CMoveCursorByTags"})
        m_commands.action(QLatin1String(id))->setEnabled(d);
    for (const char *id : {"OAntiSpam", "EConvSelCase"})
        m_commands.action(QLatin1String(id))->setEnabled(selection);
}

void TextToolsController::createStructMenu()
{
    // Without a drop-down menu on the structure button nothing is added, and the StatN commands
    // are never created.
    QMenu *menu = m_commands.action(QStringLiteral("ToolButton36"))->menu();
    if (!menu)
        return;
    using Handler = void (TextToolsController::*)();
    // Each entry is registered under its id, placed in the menu in call order and tied straight to
    // its member handler.
    auto add = [this, menu](const char *id, const QString &caption, Handler handler) {
        QAction *a = m_commands.add(QLatin1String(id), caption, {}, false);
        menu->addAction(a);
        connect(a, &QAction::triggered, this, handler);
    };
    add("StatN1", QStringLiteral("Выделения HTML текста всех ссылок"),
        &TextToolsController::statN1Click);
    menu->addSeparator();
    add("StatN2", QStringLiteral("Выделения из HTML строки всех E-Mail <a href=\"mailto: \">"),
        &TextToolsController::statN2Click);
    add("StatN5", QStringLiteral("Выделения из строки всех E-Mail name@site.ru"),
        &TextToolsController::statN5Click);
    menu->addSeparator();
    add("StatN3", QStringLiteral("Удаление всех <тегов>"), &TextToolsController::statN3Click);
    add("StatN4", QStringLiteral("Выделение всех <тегов>"), &TextToolsController::statN4Click);
    menu->addSeparator();
    // The last letter of "доменa" is a Latin "a" in this caption.
    add("StatN6", QStringLiteral("Определение ccTLD доменa названия страны (зоны)"),
        &TextToolsController::statN6Click);
}

void TextToolsController::connectCommands()
{
    auto on = [this](const char *id, std::function<void()> handler) {
        m_commands.on(QLatin1String(id), this, std::move(handler));
    };

    // Each of the sixteen ids captures its own operation by value, so one handler serves every
    // conversion.
    for (const auto &[id, operation] : kCodePageCommands)
        on(id, [this, op = operation] { cpageClick(op); });
    on("CCode", [this] { speedButtonCodeClick(); });
    on("OStat", [this] { speedButtonStatClick(); });
    on("SpeedButtonStatClear", [this] { speedButtonStatClearClick(); });
    // ToolButton36 itself only brings the statistics page forward; its menu items run the
    // extractions.
    on("ToolButton36", [this] { m_bench.sidePanel().show(QLatin1String(StatisticsPage)); });
    on("OAntiSpam", [this] { oAntiSpamClick(); });
    on("ECUpper", [this] { ecUpperClick(); });
    on("ECLower", [this] { ecLowerClick(); });
    on("SGotoLineNumber", [this] { sGotoLineNumberClick(); });
    for (const auto &[id, move] : kTagMoveCommands)
        on(id, [this, m = move] { ctMoveCurByTagsClick(m); });
}

void TextToolsController::cpageClick(RusCod::Operation operation)
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // The whole text is converted and written back through replaceWholeText, so only the changed
    // stretch is replaced. The status line is refreshed either way.
    const QString text = memo->documentText();
    replaceWholeText(*memo, text, RusCod::convert(operation, text));
    m_bench.updateStatus();
}

void TextToolsController::speedButtonCodeClick()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // An empty text gives no report, and the side panel stays as it is.
    const EditorEntry *e = m_bench.currentEntry();
    // With no entry for the document, the text counts as not stored in UTF-8.
    const bool storedAsUtf8 = e && e->encoding == TextEncoding::Utf8;
    const QStringList lines =
        CodePageReport(m_bench.currentFileName(), memo->documentText(), storedAsUtf8);
    if (lines.isEmpty())
        return;
    showReport(lines.join(u'\n'));
}

void TextToolsController::speedButtonStatClick()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // The report gets the whole text, the selection and the default locale.
    showReport(FileStatisticsReport(m_bench.currentFileName(), memo->documentText(),
                                    memo->selectionText(), QLocale()));
}

void TextToolsController::speedButtonStatClearClick()
{
    // Only empties the report view; the page stays where it is.
    m_memoStat->clear();
}

void TextToolsController::showReport(const QString &text)
{
    // The page is brought forward, then filled, then updateActions runs so the clear button
    // reflects the page now being in view.
    m_bench.sidePanel().show(QLatin1String(StatisticsPage));
    m_memoStat->setPlainText(text);
    updateActions();
}

void TextToolsController::transformSelection(QString (*transform)(QStringView))
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // With nothing selected the transform gets an empty string. A result equal to its input writes
    // nothing and adds no undo step.
    const QString selected = memo->selectionText();
    const QString result = transform(selected);
    if (result == selected)
        return;
    // The start is read before the replacement. For example, a selection at 10 with the result
    // "ABC" ends up selected as 10..13.
    const int start = memo->selectionStart();
    memo->beginUndoAction();
    memo->replaceSelection(result);
    memo->endUndoAction();
    // Kept selected, so the next command can work on the same words.
    memo->setSelectionRange(start, start + static_cast<int>(result.size()));
    m_bench.updateStatus();
}

void TextToolsController::oAntiSpamClick()
{
    transformSelection(&AntiSpamEncode);
}

void TextToolsController::ecUpperClick()
{
    transformSelection(&ToUpperLatin);
}

void TextToolsController::ecLowerClick()
{
    transformSelection(&ToLowerLatin);
}

void TextToolsController::statN1Click()
{
    // Each link goes on its own line. An empty list still brings the page forward, with an empty
    // report.
    if (EditorControl *memo = m_bench.currentEditor())
        showReport(ExtractLinks(memo->documentText()).join(u'\n'));
}

void TextToolsController::statN2Click()
{
    if (EditorControl *memo = m_bench.currentEditor())
        showReport(ExtractMailtoAddresses(memo->documentText()).join(u'\n'));
}

void TextToolsController::statN5Click()
{
    if (EditorControl *memo = m_bench.currentEditor())
        showReport(ExtractEmailAddresses(memo->documentText()).join(u'\n'));
}

void TextToolsController::statN3Click()
{
    if (EditorControl *memo = m_bench.currentEditor())
        showReport(StripTags(memo->documentText()));
}

void TextToolsController::statN4Click()
{
    if (EditorControl *memo = m_bench.currentEditor())
        showReport(CollectTags(memo->documentText()));
}

void TextToolsController::statN6Click()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // Only the selection is searched for a zone. A "0" from CountryOfZone is taken as no country.
    const QString zone = DomainZoneCode(memo->selectionText());
    const QString country = CountryOfZone(zone);
    if (country != QLatin1String("0")) {
        // The program's name and version, as in every other message title.
        const QString program = m_bench.messageTitle(false).section(QStringLiteral(" :: "), 0, 0);
        m_bench.prompter().message(Prompter::Icon::Information,
                                   program + QStringLiteral(" :: Определение страны из домена"),
                                   QStringLiteral("В выделенном блоке обнаружен домен - ") + zone +
                                       QStringLiteral(" принадлежащий стране - ") + country);
    } else {
        // The no-country message uses the plain message title.
        m_bench.prompter().message(
            Prompter::Icon::Information, m_bench.messageTitle(false),
            QStringLiteral("Внимание!\n\nВ выделенном участке не найден домен принадлежащий "
                           "какой-либо стране!"));
    }
}

void TextToolsController::sGotoLineNumberClick()
{
    // The QPointer turns null if the editor is destroyed while the modal input box is open, so the
    // check below never reaches a destroyed editor.
    const QPointer<EditorControl> memo = m_bench.currentEditor();
    if (!memo)
        return;
    Prompter &prompter = m_bench.prompter();
    // AskLineNumber gets the current line, the line count, a way to ask for text and a way to show
    // an error; it gives no value when no line is to be used.
    const std::optional<int> line = AskLineNumber(
        memo->caretLine(), memo->lineCount(),
        [&prompter](const QString &title, const QString &prompt, const QString &entry) {
            return prompter.inputText(title, prompt, entry);
        },
        [this, &prompter](const QString &message) {
            prompter.message(Prompter::Icon::Error, m_bench.messageTitle(true), message);
        });
    // The document may have gone while the box was open.
    if (!line || m_bench.currentEditor() != memo)
        return;
    // The caret moves and focus goes back to the editor, so typing continues at the chosen line.
    memo->setCaretLine(*line);
    memo->setFocus();
    m_bench.updateStatus();
}

void TextToolsController::ctMoveCurByTagsClick(TagMove move)
{
    EditorControl *memo = m_bench.currentEditor();
    // With focus elsewhere the command ends, so a shortcut pressed in the report view does not
    // move the editor's selection.
    if (!memo || !hasKeyboardFocus(*memo))
        return;
    const int start = memo->selectionStart();
    // The selection is passed as start and length. An empty result from MoveByTags leaves the
    // editor untouched.
    const TextSelection selection{start, memo->selectionEnd() - start};
    const std::optional<TextSelection> moved = MoveByTags(memo->documentText(), selection, move);
    if (!moved)
        return;
    const int from = moved->start;
    const int to = moved->start + moved->length;
    // The caret goes to the end that moved, so the view follows it.
    const bool leftwards =
        move == TagMove::Left || move == TagMove::SelLeft || move == TagMove::MoveSelLeft;
    // A result with start 5 and length 3 is set as 8 to 5 for a leftward move and as 5 to 8
    // otherwise, so the caret sits at the moved end.
    if (leftwards)
        memo->setSelectionRange(to, from);
    else
        memo->setSelectionRange(from, to);
    m_bench.updateStatus();
}

} // namespace scrivlet
