/*
 * Drives the external checker from the tool bar. The command box, with options appended from a
 * combo, becomes the argument list, and run() saves the current document, starts the process and
 * makes that document read-only until the process ends. endRun restores what run changed;
 * processFinished then shows error.log, plus anything the checker printed, in the quick view, and
 * reloads the document from disk. m_runEntry tracks the document being checked and m_logEntry the
 * one the log belongs to; both are cleared when their tab closes. The m_cancelled and m_timedOut
 * flags are set before the process is killed, so the finish handler can tell the three endings
 * apart. Double-clicking a log line with a position jumps to that place in m_logEntry.
 */
#include "TidyController.h"

#include "StopSignMarks.h"
#include "TidyCommand.h"
#include "TidyConfigDialog.h"
#include "TidyLocation.h"

#include "documents/DocumentController.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/FileRead.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SettingsModel.h"
#include "platform/TextCodec.h"
#include "shell/AppSettings.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace scrivlet {

namespace {

// The same file that TidyErrorFileLine names and that TidyArguments passes after "-f", all built
// from ProgramFolder().
QString logPath()
{
    return ProgramFolder() + QStringLiteral("error.log");
}

} // namespace

// The command box and the option combo belong to the main window and are looked up by object name;
// this controller only wires them up.
TidyController::TidyController(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench)
{
    setObjectName(QStringLiteral("TidyController"));
    // Looked for once for the tool bar, and again each time the menu opens.
    m_foundAtStart = !FindTidy(ProgramFolder()).isEmpty();
    // The menu's flag starts equal to the tool bar's, and is then refreshed separately each time a
    // menu opens.
    m_foundForMenu = m_foundAtStart;

    QWidget *window = m_bench.dialogParent();
    m_commandBox = window->findChild<QLineEdit *>(QStringLiteral("ComboEditTidy"));
    m_options = window->findChild<QComboBox *>(QStringLiteral("ComboBoxCommandTidy"));
    EditorControl *pane = m_bench.quickView();
    m_marks = new StopSignMarks(pane);

    // The run button sits inside the command box at its trailing end, and Enter in the box does
    // the same thing.
    m_runAction = m_commandBox->addAction(QIcon::fromTheme(QStringLiteral("media-playback-start")),
                                          QLineEdit::TrailingPosition);
    m_runAction->setObjectName(QStringLiteral("ComboEditTidyButton"));
    m_runAction->setToolTip(QStringLiteral("Запустить"));
    connect(m_runAction, &QAction::triggered, this, &TidyController::run);
    connect(m_commandBox, &QLineEdit::returnPressed, this, &TidyController::run);
    // Everything in the box is shown in lower case, typed, pasted or appended alike.
    connect(m_commandBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString lower = text.toLower();
        if (lower == text)
            return;
        // setText puts the cursor at the end, so its earlier position is restored to let typing
        // continue mid-text. The textChanged emitted by setText finds the text already lower case
        // and returns, which ends the recursion.
        const int cursor = m_commandBox->cursorPosition();
        m_commandBox->setText(lower);
        m_commandBox->setCursorPosition(cursor);
    });

    // The signal is connected only after the list has been filled and the selection cleared, so
    // setting up the combo appends nothing to the command box.
    m_options->addItems(TidyOptionList());
    m_options->setCurrentIndex(-1);
    m_options->setMaxVisibleItems(20);
    // Enter in the combo's edit does not add the typed text to the option list.
    m_options->setInsertPolicy(QComboBox::NoInsert);
    connect(m_options, &QComboBox::editTextChanged, this, &TidyController::optionTextChanged);

    // The cancel button joins the tool bar that holds the command box when there is one; otherwise
    // it goes on the window, so that its Esc shortcut still works.
    auto *toolBar = qobject_cast<QToolBar *>(m_commandBox->parentWidget());
    m_cancelAction = new QAction(QIcon::fromTheme(QStringLiteral("process-stop")),
                                 QStringLiteral("Прервать"), this);
    m_cancelAction->setObjectName(QStringLiteral("TidyCancel"));
    m_cancelAction->setToolTip(QStringLiteral("Прервать проверку Tidy (Esc)"));
    // Esc reaches this action only while it is enabled, and updateActions enables it only while a
    // run is going, so Esc is left to others at other times.
    m_cancelAction->setShortcut(QKeySequence(Qt::Key_Escape));
    m_cancelAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_cancelAction, &QAction::triggered, this, &TidyController::cancel);
    if (toolBar)
        toolBar->addAction(m_cancelAction);
    else
        window->addAction(m_cancelAction);

    m_runner = new ProcessRunner(this);
    connect(m_runner, &ProcessRunner::finished, this, &TidyController::processFinished);
    connect(m_runner, &ProcessRunner::failed, this, &TidyController::processFailed);
    m_limit = new QTimer(this);
    m_limit->setSingleShot(true);
    // The flag is set before the kill, so that processFinished, which the kill leads to, reports a
    // time-out rather than a crash.
    connect(m_limit, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_runner->kill();
    });

    CommandRegistry &c = m_bench.commands();
    c.on(QStringLiteral("Tidy1"), this, [this] { configure(); });
    c.on(QStringLiteral("ToolButton23"), this, [this] { showLog(); });
    c.on(QStringLiteral("ToolButton33"), this, [this] { showCommandHelp(); });
    // Clears the quick view; the log file itself stays on disk.
    c.on(QStringLiteral("ToolButton27"), this, [pane] { pane->setDocumentText(QString()); });
    c.on(QStringLiteral("ToolButton28"), this,
         [this, pane] { m_marks->toggle(pane->caretLine(), StopSignMarks::Sign::Red); });
    c.on(QStringLiteral("ToolButton30"), this,
         [this, pane] { m_marks->toggle(pane->caretLine(), StopSignMarks::Sign::White); });
    // For every menu holding the configure command, the checker is looked for again when the menu
    // opens, so the item follows the checker's current presence while the tool bar keeps the
    // result from start-up.
    for (QObject *o : c.action(QStringLiteral("Tidy1"))->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(o)) {
            connect(menu, &QMenu::aboutToShow, this, [this] {
                m_foundForMenu = !FindTidy(ProgramFolder()).isEmpty();
                updateActions();
            });
        }
    }

    // Double clicks are caught on the quick view's viewport, where the mouse events arrive.
    pane->viewport()->installEventFilter(this);
    connect(&m_bench.documents(), &DocumentController::closing, this, [this](EditorEntry *e) {
        // Without this, a later jump would use a pointer to a closed document; with the pointer
        // cleared, logDoubleClicked falls back to the current document.
        if (e == m_logEntry)
            m_logEntry = nullptr;
        if (e == m_runEntry) {
            // The checker works on for nobody: its result is dropped.
            m_runEntry = nullptr;
            cancel();
        }
    });
}

TidyController::~TidyController() = default;

bool TidyController::isRunning() const
{
    return m_runner->isRunning();
}

// For example, with no document open, the box, the combo and the run button are disabled; during a
// run, only the run button goes off, and the cancel button is both enabled and shown.
void TidyController::updateActions()
{
    const bool document = m_bench.currentEntry() != nullptr;
    const bool running = isRunning();
    m_bench.commands().action(QStringLiteral("Tidy1"))->setEnabled(m_foundForMenu);
    m_commandBox->setEnabled(document && m_foundAtStart);
    m_options->setEnabled(document && m_foundAtStart);
    m_runAction->setEnabled(document && m_foundAtStart && !running);
    m_cancelAction->setEnabled(running);
    m_cancelAction->setVisible(running);
}

// The dialog lives on the stack for one modal session, and load runs first so that a missing file
// is reported and recreated before the form appears.
void TidyController::configure()
{
    TidyConfigDialog dialog(m_bench, m_bench.dialogParent());
    dialog.load();
    m_bench.prompter().execDialog(dialog);
}

// Changes made while the combo is disabled are ignored; it is disabled when there is no document
// or no checker was found at start-up. Otherwise, following AppendTidyOption, the box "-m" with
// the option text "indent" becomes "-m -indent".
void TidyController::optionTextChanged(const QString &text)
{
    if (!m_options->isEnabled())
        return;
    m_commandBox->setText(AppendTidyOption(m_commandBox->text(), text));
}

void TidyController::run()
{
    EditorEntry *entry = m_bench.currentEntry();
    if (!entry || isRunning() || !m_foundAtStart)
        return;
    // The checker is looked for again here, since it may have gone since start-up, and the path
    // found is the one that is run.
    const QString program = FindTidy(ProgramFolder());
    if (program.isEmpty()) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Утилита Tidy не найдена ни в папке "
                                                  "программы, ни в PATH."));
        return;
    }
    // The checker reads the file: it gets what the editor shows, the bak copy keeps the
    // original for a close without saving.
    if (!m_bench.documents().saveTemporary())
        return;
    // A log left by an earlier run must never pass for this one's.
    QFile::remove(logPath());

    // The log about to be written belongs to this document, so jumps from it target this document
    // even after a tab switch.
    m_runEntry = entry;
    m_logEntry = entry;
    m_timedOut = false;
    m_cancelled = false;
    // The reload afterwards would drop what is typed meanwhile, so this document waits; the
    // other tabs stay editable.
    m_runEntryWasReadOnly = entry->memo->isReadOnly();
    // The earlier read-only state is kept so that endRun can restore it, rather than leaving a
    // document writable that was read-only before.
    entry->memo->setReadOnly(true);
    m_bench.setStatusMessage(QStringLiteral("Tidy проверяет документ... (Esc — прервать)"));
    // The time limit is in milliseconds, as QTimer takes it.
    m_limit->start(m_timeLimit);
    // The checker runs with the program folder as its working directory and gets the file name as
    // a separate argument, so blanks in the file name need no quoting.
    m_runner->start(program, TidyArguments(m_commandBox->text(), logPath(), entry->fileName),
                    ProgramFolder());
    // The bench refreshes the actions, which greys out the run button and shows the cancel button
    // while the run goes on.
    m_bench.updateActions();
}

// Only sets the flag and kills the process; endRun and processFinished do the rest when the runner
// reports the end.
void TidyController::cancel()
{
    if (!isRunning())
        return;
    m_cancelled = true;
    m_runner->kill();
}

// Shared by both ways a run ends. If the document was closed during the run, m_runEntry is null
// and there is no read-only state to restore.
void TidyController::endRun()
{
    m_limit->stop();
    if (m_runEntry)
        m_runEntry->memo->setReadOnly(m_runEntryWasReadOnly);
    m_bench.updateActions();
}

// A checker that never started wrote no log, so nothing is shown in the pane and nothing is
// reloaded.
void TidyController::processFailed(const QString &error)
{
    endRun();
    m_runEntry = nullptr;
    m_bench.setStatusMessage(QString());
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                               QStringLiteral("Утилита Tidy не запустилась.\n") + error);
    emit runFinished();
}

// The checks are made in a fixed order: a cancel wins over a time-out or a crash, and only a
// normal exit shows the log and reloads the document.
void TidyController::processFinished(const ProcessResult &result)
{
    endRun();
    EditorEntry *entry = m_runEntry;
    m_runEntry = nullptr;
    Prompter &p = m_bench.prompter();
    if (m_cancelled) {
        m_bench.setStatusMessage(QStringLiteral("Проверка Tidy прервана"));
        emit runFinished();
        return;
    }
    if (m_timedOut || result.crashed) {
        m_bench.setStatusMessage(QString());
        p.message(Prompter::Icon::Error, m_bench.messageTitle(true),
                  m_timedOut ? QStringLiteral("Утилита Tidy не закончила обработку за %1 с и была "
                                              "остановлена. Документ не перечитан.")
                                   .arg((m_timeLimit + 999) / 1000)
                             : QStringLiteral("Утилита Tidy завершилась аварийно. Документ не "
                                              "перечитан."));
        emit runFinished();
        return;
    }
    m_bench.setStatusMessage(QString());
    p.message(Prompter::Icon::Information, m_bench.messageTitle(false),
              QStringLiteral("Утилита Tidy закончила обработку, результат обработки в файле "
                             "error.log Дополнительная информация в разделе справки."));
    showPane();
    // What the checker said before it reached "-f" (an unknown option), or instead of a log
    // ("version", "help"), goes below the log.
    QString extra = DecodeTidyLog(result.standardError);
    // Standard output is used only when there is no log and standard error says nothing, so a help
    // or version text still reaches the pane.
    if (!QFile::exists(logPath()) && extra.trimmed().isEmpty())
        extra = DecodeTidyLog(result.standardOutput);
    // A missing log is reported only when there is no other output to show; either way, the
    // document is reloaded only if a log exists.
    if (!loadLog(extra.trimmed().isEmpty(), extra) || !QFile::exists(logPath())) {
        emit runFinished();
        return;
    }
    // The checker may have rewritten the file ("-m"): the editor shows the file as it is now.
    if (entry) {
        const int line = entry->memo->caretLine();
        const int top = entry->memo->topLine();
        if (m_bench.documents().loadEntryFromFile(entry, entry->fileName)) {
            entry->memo->setCaretLine(std::min(line, entry->memo->lineCount()));
            entry->memo->setTopLine(top);
        }
    }
    m_bench.updateStatus();
    m_bench.updateTitle();
    emit runFinished();
}

// With reportMissing false, a log that cannot be read counts as empty, and the pane gets the extra
// text alone. A log "a" without a final line break and the extra "b" give "a\nb".
bool TidyController::loadLog(bool reportMissing, const QString &extra)
{
    EditorControl *pane = m_bench.quickView();
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(logPath(), &bytes);
    if (read.status != ReadStatus::Ok && reportMissing) {
        pane->setDocumentText(QString());
        m_bench.prompter().message(
            Prompter::Icon::Error, m_bench.messageTitle(true),
            QStringLiteral("Не найден файл error.log, файл создается автоматически при "
                           "проверки документа утилитой Tidy."));
        return false;
    }
    QString text = DecodeTidyLog(bytes);
    if (!extra.trimmed().isEmpty()) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += extra;
    }
    pane->setDocumentText(text);
    return true;
}

void TidyController::showLog()
{
    // The log shown now is tied to the current document, so jumps from it go there.
    m_logEntry = m_bench.currentEntry();
    loadLog(true);
}

void TidyController::showCommandHelp()
{
    EditorControl *pane = m_bench.quickView();
    // The pane is emptied first, so a missing help file leaves it blank rather than still showing
    // an old log.
    pane->setDocumentText(QString());
    QByteArray bytes;
    if (ReadRegularFile(ProgramFolder() + QStringLiteral("Help/CommandTidy.txt"), &bytes).status !=
        ReadStatus::Ok) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Не найден CommandTidy.txt ,за справкой о "
                                                  "командах Tidy обратитесь в файл помощи."));
        return;
    }
    pane->setDocumentText(TextCodec::decodeDataFile(bytes));
}

// This only acts when the quick view's panel is the second of exactly two parts of a splitter. For
// example, sizes of 500 and 60 give a total of 560 and a wanted size of 186, so they become 374
// and 186.
void TidyController::showPane()
{
    // The setting shows the pane and keeps the menu check and the tool bar button with it.
    if (!m_bench.settings().value(setting::VQuickView))
        m_bench.settings().set(setting::VQuickView, true);
    // A log in a pane of two lines is no use: give it about a third of the editor part when
    // the user has left it smaller than that.
    QWidget *panel = m_bench.dialogParent()->findChild<QWidget *>(QStringLiteral("PanelQuickView"));
    auto *split = panel ? qobject_cast<QSplitter *>(panel->parentWidget()) : nullptr;
    if (!split || split->count() != 2 || split->indexOf(panel) != 1)
        return;
    QList<int> sizes = split->sizes();
    const int total = sizes[0] + sizes[1];
    const int wanted = total / 3;
    if (total > 0 && sizes[1] < wanted) {
        sizes = {total - wanted, wanted};
        split->setSizes(sizes);
    }
}

bool TidyController::eventFilter(QObject *watched, QEvent *event)
{
    EditorControl *pane = m_bench.quickView();
    if (watched == pane->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint p = mouse->position().toPoint();
        // Scintilla's "close" variant gives -1 when the point is not near any text, so a click
        // past the end of the text is not treated as being on a line.
        const long pos = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                             static_cast<unsigned long>(p.x()), long(p.y()));
        // A line with a place is a jump; any other double click selects a word as usual.
        if (mouse->button() == Qt::LeftButton && pos >= 0 &&
            logDoubleClicked(int(pane->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                     static_cast<unsigned long>(pos)))))
            return true;
    }
    // Events that are not taken as jumps go on to the viewport unchanged.
    return QObject::eventFilter(watched, event);
}

// Returns true for every line that parses, even when there is no target or it cannot be selected,
// so such a double click is consumed instead of selecting a word.
bool TidyController::logDoubleClicked(int line)
{
    int row = 0;
    int column = 0;
    if (!ParseTidyLogLine(m_bench.quickView()->text(line), &row, &column))
        return false;
    EditorEntry *target = m_logEntry ? m_logEntry : m_bench.currentEntry();
    if (!target || !m_bench.tabs().selectEntry(target))
        return true;
    EditorControl *editor = target->memo;
    // The row is clamped to the document's length, since the log may describe an older or longer
    // version of the file; the column is passed on as it stands.
    editor->setCaretLine(std::min(row, editor->lineCount()));
    editor->setCaretColumn(column);
    editor->ensureCursorVisible();
    m_bench.focusEditor();
    return true;
}

} // namespace scrivlet
