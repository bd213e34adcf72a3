/*
 * Runs the highlighting-scheme commands over the document editors: switching a document's scheme,
 * the editor options dialog, printing all of a document or its selected lines, and exporting it as
 * HTML or RTF. The constructor loads the schemes and the per-scheme template and auto-correct
 * lists and binds the command ids; each new editor then passes through setUpEditor, which applies
 * the default scheme, hooks palette changes, Ctrl+J and typed characters. Scheme objects are
 * shared by every editor of that scheme, so a change is pushed out through applyToEditors.
 * Templates and auto-correct work on Scintilla byte positions, so text lengths are converted to
 * UTF-8 before any range is replaced.
 */
#include "SchemeCommands.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "documents/SchemeTemplates.h"
#include "editor/EditorOptionsDialog.h"
#include "editor/StyledCapture.h"
#include "editor/StyledExport.h"
#include "editor/TemplatePicker.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/FileAge.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "shell/AppSettings.h"

#include <Qsci/qsciprinter.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>

#include <functional>
#include <utility>

namespace scrivlet {

namespace {

// Entry n-1 is the command for scheme n, and the third character of each id is its scheme's digit.
const char *const kSchemeCommands[3] = {"OP1WebDocuments", "OP2Plaintext", "OP3SQL"};

using Base = QsciScintillaBase;

long CaretPos(const EditorControl *e)
{
    return e->SendScintilla(Base::SCI_GETCURRENTPOS);
}

long LineOf(const EditorControl *e, long pos)
{
    return e->SendScintilla(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
}

long LineStart(const EditorControl *e, long line)
{
    return e->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

// Positions are Scintilla byte offsets and the bytes are decoded as UTF-8. An empty or reversed
// range, or a null pointer, gives an empty string.
QString TextRange(const EditorControl *e, long from, long to)
{
    if (to <= from)
        return {};
    const auto *ptr = reinterpret_cast<const char *>(
        e->SendScintilla(Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return ptr ? QString::fromUtf8(ptr, to - from) : QString();
}

// The replacement length is passed explicitly, so the bytes need no terminator.
void ReplaceRange(EditorControl *e, long from, long to, const QByteArray &utf8)
{
    e->SendScintilla(Base::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    e->SendScintilla(Base::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()),
                     utf8.constData());
}

// A busy cursor while long work runs in the event loop's place.
class BusyCursor
{
public:
    // Puts up the wait cursor for the object's lifetime.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
    // Before a message: the user is asked, nothing is running.
    void restore()
    {
        // restore may be called early and the destructor calls it again; the flag makes sure the
        // override cursor is restored only once.
        if (std::exchange(m_on, false))
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_on = true;
};

// Prints the lines from `from` to `to` (0-based, -1: to the end) page by page, the way the
// printer of the editor component does, asking `goOn` before each page. A print that is
// stopped ends after the page under way, so what was printed is a whole document of its
// own (the printer cannot take back pages it was sent). False when nothing could be printed.
bool PrintPages(QsciPrinter &printer, EditorControl *e, int from, int to,
                const std::function<bool(int page)> &goOn)
{
    // Without a range, the whole text from position 0 to its length is printed. With to set, the
    // end is the start of the line after it, so line to is printed whole.
    long endPos = e->SendScintilla(Base::SCI_GETLENGTH);
    const long startPos = from > 0 ? LineStart(e, from) : 0;
    if (to >= 0)
        endPos = qMin(endPos, LineStart(e, to + 1));
    if (startPos >= endPos)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    e->SendScintilla(Base::SCI_SETPRINTMAGNIFICATION,
                     static_cast<unsigned long>(printer.magnification()));
    e->SendScintilla(Base::SCI_SETPRINTWRAPMODE, static_cast<unsigned long>(printer.wrapMode()));
    // A dark page goes to paper as black on white.
    const long back =
        e->SendScintilla(Base::SCI_STYLEGETBACK, static_cast<unsigned long>(Base::STYLE_DEFAULT));
    // Scintilla packs colours with red in the low byte and blue in the high byte. A background of
    // 0x1E1E1E has lightness 30, below 128, so the page prints black on white.
    const QColor paper(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF));
    const int colourMode =
        paper.lightness() < 128 ? Base::SC_PRINT_BLACKONWHITE : Base::SC_PRINT_NORMAL;
    e->SendScintilla(Base::SCI_SETPRINTCOLOURMODE, static_cast<unsigned long>(colourMode));
    const QRect pageArea(0, 0, printer.width(), printer.height());
    const int firstPage = printer.fromPage();
    const int lastPage = printer.toPage();
    // A printer that makes copies itself gets one pass; otherwise the loop renders copyCount
    // passes, and goOn's page count runs on across them.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    bool needNewPage = false;
    int printed = 0;
    for (int copy = 0; copy < copies; ++copy) {
        long pos = startPos;
        // Pages before fromPage are still formatted with render false, so pos advances to where
        // the first wanted page starts. A lastPage of 0 means no upper limit.
        for (int page = 1; pos < endPos; ++page) {
            if (lastPage > 0 && page > lastPage)
                break;
            const bool render = firstPage == 0 || page >= firstPage;
            if (render) {
                if (!goOn(++printed)) {
                    painter.end();
                    return true;
                }
                // painter.begin already opened the first page, so only later pages call newPage.
                if (std::exchange(needNewPage, true) && !printer.newPage())
                    return false;
            }
            QRect area = pageArea;
            printer.formatPage(painter, render, area, page);
            const long next =
                e->SendScintilla(Base::SCI_FORMATRANGE, static_cast<unsigned long>(render),
                                 &painter, area, pos, endPos);
            // A formatting pass that does not move forward would loop forever, so it ends the copy
            // instead.
            if (next <= pos)
                break;
            pos = next;
        }
    }
    return painter.end();
}

// Template names are made of letters, digits and underscores.
bool NameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

SchemeCommands::SchemeCommands(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench), m_commands(bench.commands())
{
    m_schemes.load(m_bench.store());
    // Each list is read on its own: one that cannot be read is reported, the others load.
    m_templates = LoadSchemeTemplates(ProgramFolder());
    for (const QString &error : m_templates.errors())
        m_bench.reportAtStart(error);
    connect(&m_bench.documents(), &DocumentController::editorCreated, this,
            [this](EditorEntry *e) { setUpEditor(e->memo); });
    // Binds a command id to a handler that this object owns.
    auto on = [this](const char *id, std::function<void()> handler) {
        m_commands.on(QLatin1String(id), this, std::move(handler));
    };
    for (const char *id : kSchemeCommands) {
        // The scheme number is the third character of the command's name.
        const int scheme = id[2] - '0';
        on(id, [this, scheme] { OParserChangeClick(scheme); });
    }
    on("FPPrintAll", [this] { FPPrintAllClick(); });
    on("FPPrintSelectedBlock", [this] { FPPrintSelectedBlockClick(); });
    on("FConvertTextHTML", [this] { ConvertDocument(false); });
    on("FConvertTextRTF", [this] { ConvertDocument(true); });
    on("OEditorOptions", [this] { OEditorOptionsClick(); });
    // Turning line numbers on or off reaches every open editor at once.
    m_bench.settings().follow<bool>(setting::LineNumbers, this, [this](const bool &on) {
        for (EditorControl *e : m_bench.documentEditors())
            e->setLineNumbersShown(on);
    });
}

void SchemeCommands::setUpEditor(EditorControl *editor)
{
    // The palette may have changed while no editor was there to tell.
    followPalette();
    const int scheme = m_bench.settings().value(setting::DefParser);
    // A stored default outside 1..3, such as 0 or 7, falls back to scheme 1.
    m_schemes.scheme(scheme >= 1 && scheme <= 3 ? scheme : 1).applyTo(editor);
    editor->setLineNumbersShown(m_bench.settings().value(setting::LineNumbers));
    connect(editor, &EditorControl::paletteChanged, this, [this] { followPalette(); });
    // Applying a scheme can set the editor's keys again, so the keys used by registered commands
    // are taken out of the editor here and after every applyTo below.
    editor->unbindKeys(m_commands.usedKeys());
    // eventFilter catches Ctrl+J on this editor to open the templates.
    editor->installEventFilter(this);
    connect(editor, &QsciScintillaBase::SCN_CHARADDED, this,
            [this, editor](int character) { autoCorrect(editor, character); });
}

void SchemeCommands::updateActions()
{
    EditorControl *e = m_bench.currentEditor();
    const bool d = e != nullptr;
    m_commands.action(QStringLiteral("OEditorOptions"))->setEnabled(d);
    m_commands.action(QStringLiteral("FConvertTextHTML"))->setEnabled(d);
    m_commands.action(QStringLiteral("FConvertTextRTF"))->setEnabled(d);
    m_commands.action(QStringLiteral("FPrint"))->setEnabled(d);
    m_commands.action(QStringLiteral("OParser"))->setEnabled(d);
    m_commands.action(QStringLiteral("FPPrintSelectedBlock"))
        ->setEnabled(d && e->hasSelectedText());
    // The "Подсветка" submenu is the window's; its items follow the document.
    for (const char *id : kSchemeCommands)
        m_commands.action(QLatin1String(id))->setEnabled(d);
    // Refreshes the check marks of the scheme items for the current document.
    OParserClick();
}

void SchemeCommands::saveAtExit(QStringList *errors)
{
    *errors << SaveSchemeTemplates(ProgramFolder(), m_templates);
}

// A document whose scheme is outside 1..3 leaves the check marks as they were.
void SchemeCommands::OParserClick()
{
    const int scheme = EditorScheme(m_bench.currentEditor());
    if (scheme < 1 || scheme > 3)
        return;
    for (int n = 1; n <= 3; ++n)
        m_commands.action(QLatin1String(kSchemeCommands[n - 1]))->setChecked(n == scheme);
}

void SchemeCommands::OParserChangeClick(int scheme)
{
    EditorControl *e = m_bench.currentEditor();
    if (!e || scheme < 1 || scheme > 3) {
        OParserClick();
        return;
    }
    // One repaint for the whole change of lexer and styles.
    e->setUpdatesEnabled(false);
    // Applying the scheme resets the editor's keys, so the command keys are unbound again before
    // updates resume.
    m_schemes.scheme(scheme).applyTo(e);
    e->unbindKeys(m_commands.usedKeys());
    e->setUpdatesEnabled(true);
    m_bench.updateStatus();
    OParserClick();
}

// Only editors already on the given scheme are changed, each painted once after the change.
void SchemeCommands::applyToEditors(int scheme)
{
    const QList<QKeySequence> used = m_commands.usedKeys();
    for (EditorControl *e : m_bench.documentEditors()) {
        if (EditorScheme(e) != scheme)
            continue;
        e->setUpdatesEnabled(false);
        m_schemes.scheme(scheme).applyTo(e);
        e->unbindKeys(used);
        e->setUpdatesEnabled(true);
    }
}

void SchemeCommands::followPalette()
{
    // Every editor hears of the change; the first one to tell does the work.
    if (!m_schemes.followPalette(PaletteIsDark()))
        return;
    // The palette change can affect all three schemes, so each is pushed out to its editors.
    for (int scheme = 1; scheme <= 3; ++scheme)
        applyToEditors(scheme);
}

void SchemeCommands::OEditorOptionsClick()
{
    EditorControl *e = m_bench.currentEditor();
    if (!e)
        return;
    // An unknown scheme number is clamped, so 0 edits scheme 1.
    const int scheme = qBound(1, EditorScheme(e), 3);
    EditorOptionsDialog dialog(m_schemes.scheme(scheme), m_bench.prompter(),
                               m_bench.dialogParent());
    dialog.setLineNumbers(m_bench.settings().value(setting::LineNumbers));
    if (m_bench.prompter().execDialog(dialog) != QDialog::Accepted)
        return;
    m_bench.settings().set(setting::LineNumbers, dialog.lineNumbers());
    // The accepted copy replaces the shared scheme, is written to the settings file and synced,
    // and only then reaches the editors of that scheme.
    m_schemes.scheme(scheme) = dialog.scheme();
    m_schemes.scheme(scheme).save(m_bench.store());
    m_bench.store().sync();
    applyToEditors(scheme);
    m_bench.updateStatus();
}

void SchemeCommands::FPPrintAllClick()
{
    print(false);
}

void SchemeCommands::FPPrintSelectedBlockClick()
{
    print(true);
}

void SchemeCommands::print(bool selectedLines)
{
    EditorControl *e = m_bench.currentEditor();
    if (!e)
        return;
    int from = -1;
    int to = -1;
    if (selectedLines) {
        if (!e->hasSelectedText())
            return;
        from = int(LineOf(e, e->SendScintilla(Base::SCI_GETSELECTIONSTART)));
        to = int(LineOf(e, e->SendScintilla(Base::SCI_GETSELECTIONEND)));
    }
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(m_bench.currentFileName()).fileName());
    printer.setWrapMode(QsciScintilla::WrapWord);
    QPrintDialog dialog(&printer, m_bench.dialogParent());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (m_bench.prompter().execDialog(dialog) != QDialog::Accepted)
        return;

    BusyCursor busy;
    // Shown at once and modal: the text must not change under the printer, and "Отмена"
    // must be reachable while the pages go out.
    QProgressDialog progress(QStringLiteral("Печать..."), QStringLiteral("Отмена"), 0, 0,
                             m_bench.dialogParent());
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(QStringLiteral("Печать"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.show();
    // Lets the progress dialog paint before the first page is formatted.
    QCoreApplication::processEvents();
    // Events are processed before and after each page's label and printingPage signal, so a click
    // on "Отмена" is seen and stops the print before the next page.
    const bool printed = PrintPages(printer, e, from, to, [this, &progress](int page) {
        QCoreApplication::processEvents();
        if (progress.wasCanceled())
            return false;
        progress.setLabelText(QStringLiteral("Печатается страница %1").arg(page));
        emit printingPage(page);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.close();
    busy.restore();
    // printed is false when nothing was in range, when the painter could not start, or when a new
    // page could not be opened.
    if (!printed) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Не удалось напечатать документ."));
    }
}

void SchemeCommands::ConvertDocument(bool rtf)
{
    EditorControl *e = m_bench.currentEditor();
    if (!e)
        return;
    const QString title = QStringLiteral("Конвертировать текст");
    const QStringList filters =
        rtf ? QStringList{QStringLiteral("Документы RTF (*.rtf)"), QStringLiteral("Все файлы (*)")}
            : QStringList{QStringLiteral("HTML файлы (*.htm *.html)"),
                          QStringLiteral("Все файлы (*)")};
    QString folder = QFileInfo(m_bench.currentFileName()).absolutePath();
    QString name;
    QString chosen;
    // Asks for a name until the user picks a file that does not exist or agrees to replace one; an
    // empty answer cancels the export.
    for (;;) {
        chosen = m_bench.prompter().saveFileName(title, folder, name, filters);
        if (chosen.isEmpty())
            return;
        chosen = QFileInfo(chosen).absoluteFilePath();
        // A name typed without an extension gets the one of its kind, so the file opens in
        // what reads that kind; an extension of the user's own is kept.
        if (QFileInfo(chosen).suffix().isEmpty()) {
            // For example, "report" and "report." both become "report.html", while "report.txt"
            // stays as typed.
            if (chosen.endsWith(QLatin1Char('.')))
                chosen.chop(1);
            chosen += rtf ? QStringLiteral(".rtf") : QStringLiteral(".html");
        }
        if (!QFileInfo::exists(chosen))
            break;
        const auto answer = m_bench.prompter().ask(
            Prompter::Icon::Warning, title,
            chosen + QStringLiteral("\nуже существует.\n\nВы хотите заменить его?"),
            Prompter::Yes | Prompter::No);
        if (answer == Prompter::Yes)
            break;
        // After "No" the file dialog opens again in the same folder with the rejected name filled
        // in.
        folder = QFileInfo(chosen).absolutePath();
        name = chosen;
    }

    BusyCursor busy;
    StyledText text;
    const EditorStyledText captured = CaptureStyledText(e, text);
    text.utf8 = captured.utf8;
    text.styles = captured.styles;
    // The export uses the font of the document's scheme, clamped to 1..3 like the options dialog.
    const HighlightScheme &scheme = m_schemes.scheme(qBound(1, EditorScheme(e), 3));
    text.fontFamily = scheme.fontFamily;
    text.fontSize = scheme.fontSize;
    text.title = QFileInfo(m_bench.currentFileName()).fileName();
    QString why;
    // On failure, why holds the reason, which is shown after the cursor is restored.
    if (!WriteFileSafely(chosen, rtf ? ExportRtf(text) : ExportHtml(text), &why)) {
        busy.restore();
        m_bench.prompter().message(
            Prompter::Icon::Error, m_bench.messageTitle(true),
            QStringLiteral("Не удалось записать файл «%1»: %2").arg(chosen, why));
    }
}

// Null when the editor's scheme has no template files.
const QList<CodeTemplate> *SchemeCommands::templatesOf(const EditorControl *editor) const
{
    const SchemeFiles *files = m_templates.scheme(EditorScheme(editor));
    return files ? &files->templates.list.templates : nullptr;
}

bool SchemeCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out, so Ctrl+J counts however it was typed; any other modifier
        // in addition does not match.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_J && mods == Qt::ControlModifier) {
            if (auto *editor = qobject_cast<EditorControl *>(watched)) {
                showTemplates(editor);
                // Returning true keeps Ctrl+J from reaching the editor.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void SchemeCommands::showTemplates(EditorControl *editor)
{
    const QList<CodeTemplate> *templates = templatesOf(editor);
    if (!templates || templates->isEmpty() || editor->isReadOnly())
        return;
    // The name typed before the caret picks the template, or starts the list's filter.
    const long caret = CaretPos(editor);
    const long lineStart = LineStart(editor, LineOf(editor, caret));
    // Looks at most 256 positions back and never before the start of the caret's line.
    const QString before = TextRange(editor, qMax(lineStart, caret - 256), caret);
    qsizetype n = before.size();
    // For "  x = foo_1" the scan stops at the space, so typed is "foo_1".
    while (n > 0 && NameChar(before[n - 1]))
        --n;
    const QString typed = before.sliced(n);
    // Scintilla counts bytes, so for a typed "ёж" (4 UTF-8 bytes) from is caret - 4.
    const long from = caret - typed.toUtf8().size();

    QList<int> exact;
    for (qsizetype i = 0; i < templates->size(); ++i) {
        if (!typed.isEmpty() && (*templates)[i].name == typed)
            exact << int(i);
    }
    // Exactly one exact match is inserted at once. No match, or a name used by several templates,
    // opens the picker with the typed text as its filter.
    if (exact.size() == 1) {
        insertTemplate(editor, from, (*templates)[exact.first()]);
        return;
    }
    QList<TemplatePicker::Item> items;
    for (const CodeTemplate &t : *templates)
        items.append({t.name, t.description});
    auto *picker = new TemplatePicker(items, typed, editor);
    // The picker reports a row of the list; the list is looked up again because it may differ by
    // then.
    connect(picker, &TemplatePicker::chosen, this, [this, editor, from, caret](int index) {
        const QList<CodeTemplate> *list = templatesOf(editor);
        // The text may not have changed while the list was open (it holds the keyboard);
        // still, insert only where the typed name still stands.
        if (!list || index < 0 || index >= list->size() || CaretPos(editor) != caret)
            return;
        insertTemplate(editor, from, (*list)[index]);
    });
    // The picker opens one line-height below the caret, in screen coordinates.
    const long x = editor->SendScintilla(Base::SCI_POINTXFROMPOSITION, 0UL, caret);
    const long y = editor->SendScintilla(Base::SCI_POINTYFROMPOSITION, 0UL, caret);
    const int lineHeight = int(editor->SendScintilla(Base::SCI_TEXTHEIGHT, 0UL));
    picker->popup(editor->viewport()->mapToGlobal(QPoint(int(x), int(y) + lineHeight)));
}

void SchemeCommands::insertTemplate(EditorControl *editor, long from, const CodeTemplate &t)
{
    const long caret = CaretPos(editor);
    const long lineStart = LineStart(editor, LineOf(editor, from));
    // Lines after the first line up under the line the template goes into.
    const QString line = TextRange(editor, lineStart, from);
    // Counts the spaces and tabs that open the template's line before from; PrepareTemplateBody
    // takes them as the indent for the template's later lines.
    qsizetype blanks = 0;
    while (blanks < line.size() &&
           (line[blanks] == QLatin1Char(' ') || line[blanks] == QLatin1Char('\t')))
        ++blanks;
    const PreparedTemplate prepared = PrepareTemplateBody(t.body, line.first(blanks));
    const QByteArray utf8 = prepared.text.toUtf8();
    // The replacement is wrapped in one record, so an undo takes the whole template back as one
    // step.
    editor->beginRecord(18);
    // Replaces the typed name between from and the caret with the template text.
    ReplaceRange(editor, from, caret, utf8);
    editor->endRecord();
    // A caret mark of -1 or less puts the caret after the whole text. Otherwise the mark counts
    // characters and is turned into bytes: a mark of 4 in "if ()" gives from + 4.
    const long caretAfter =
        from +
        (prepared.caret < 0 ? utf8.size() : prepared.text.first(prepared.caret).toUtf8().size());
    editor->SendScintilla(Base::SCI_GOTOPOS, static_cast<unsigned long>(caretAfter));
    m_bench.updateStatus();
}

void SchemeCommands::autoCorrect(EditorControl *editor, int character)
{
    const SchemeFiles *files = m_templates.scheme(EditorScheme(editor));
    // Returns early when there is nothing to correct or the character falls outside 1..0xFFFF.
    if (!files || files->autoCorrect.list.entries.isEmpty() || character <= 0 || character > 0xFFFF)
        return;
    const long caret = CaretPos(editor);
    QChar ending(static_cast<char16_t>(character));
    long endingPos = 0;
    if (ending == QLatin1Char('\n') || ending == QLatin1Char('\r')) {
        // Enter: the word ends the line before the caret's.
        const long line = LineOf(editor, caret) - 1;
        // Enter on the first line has no earlier line to correct.
        if (line < 0)
            return;
        endingPos =
            editor->SendScintilla(Base::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        ending = QLatin1Char('\n');
    } else {
        // Steps back over the whole typed character, so the text checked stops just before it and
        // the character itself stays in place.
        endingPos =
            editor->SendScintilla(Base::SCI_POSITIONBEFORE, static_cast<unsigned long>(caret));
    }
    const long lineStart = LineStart(editor, LineOf(editor, endingPos));
    // Keys are short; a window of the line before the word's end is enough.
    long windowStart = qMax(lineStart, endingPos - 512);
    // A window cut short by the 512 limit is moved to the next character start, so the range never
    // begins inside a UTF-8 sequence.
    if (windowStart > lineStart)
        windowStart = editor->SendScintilla(Base::SCI_POSITIONAFTER,
                                            static_cast<unsigned long>(windowStart - 1));
    const QString before = TextRange(editor, windowStart, endingPos);
    const std::optional<AutoCorrection> fix = files->autoCorrect.list.correctionFor(before, ending);
    if (!fix)
        return;
    // fix->length counts characters at the end of before. For a 3-letter Cyrillic key, those 3
    // characters are 6 bytes, so wordStart is endingPos - 6.
    const long wordStart = endingPos - before.last(fix->length).toUtf8().size();
    // A record of its own (an insertion), so one undo takes back just the correction.
    editor->beginRecord(16);
    // Only the word is replaced; the character that ended it stays after the correction.
    ReplaceRange(editor, wordStart, endingPos, fix->text.toUtf8());
    editor->endRecord();
}

} // namespace scrivlet
