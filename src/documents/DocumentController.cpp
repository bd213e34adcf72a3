/*
 * Opens, reloads, saves and closes the documents held in DocumentTabs, moving text between disk
 * files and editor entries. Reading goes through requireFile and loadEntryFromFile, which decode
 * with TextCodec and record encoding, byte order mark, line breaks, file age and identity on the
 * entry. Writing goes through writeEntry and writeCheckingIdentity, which re-encode the text,
 * resolve characters Windows-1251 lacks and refuse to overwrite a file that replaced the document
 * unless the user agrees. Every open or save takes a bak copy, and settleBakFile later restores or
 * removes it. The close flags pass decisions from queryCloseDocument and saveTemporary to
 * settleBakFile.
 */
#include "DocumentController.h"

#include "DocumentTabs.h"
#include "EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/FileAge.h"
#include "platform/FileOps.h"
#include "platform/FileRead.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeWrite.h"
#include "platform/TextCodec.h"
#include "shell/AppSettings.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace scrivlet {

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString notRegularText(const QString &name)
{
    return QStringLiteral("«") + name + QStringLiteral("» — это не обычный файл.");
}

} // namespace

// Forwards the tabs' signals. The second entryClosing connection drops a closing entry from the
// queue of postponed encoding questions, so the timer never reaches an entry whose tab is gone.
DocumentController::DocumentController(Workbench &bench, DocumentTabs &tabs, QObject *parent)
    : QObject(parent), m_bench(bench), m_tabs(tabs)
{
    connect(&m_tabs, &DocumentTabs::editorCreated, this, &DocumentController::editorCreated);
    connect(&m_tabs, &DocumentTabs::currentChanged, this, &DocumentController::currentChanged);
    connect(&m_tabs, &DocumentTabs::textChanged, this, &DocumentController::textChanged);
    connect(&m_tabs, &DocumentTabs::selectionChanged, this, &DocumentController::selectionChanged);
    connect(&m_tabs, &DocumentTabs::entryClosing, this, &DocumentController::closing);
    connect(&m_tabs, &DocumentTabs::entryClosing, this,
            [this](EditorEntry *e) { m_encodingQuestions.removeAll(e); });
    m_encodingQuestionTimer.setSingleShot(true);
    // Single shot at 1500 ms: queued encoding questions are asked 1.5 seconds after the last
    // keystroke.
    m_encodingQuestionTimer.setInterval(1500);
    connect(&m_encodingQuestionTimer, &QTimer::timeout, this,
            &DocumentController::askPostponedEncodingQuestions);
    // Every keystroke puts the question off until typing pauses again.
    connect(&m_tabs, &DocumentTabs::textChanged, this, [this] {
        // The countdown restarts only while something waits; start() on a running timer begins the
        // full interval again.
        if (!m_encodingQuestions.isEmpty())
            m_encodingQuestionTimer.start();
    });
}

const QStringList &DocumentController::openFilters()
{
    // Built once on first call and returned by reference; the order is the order the open dialog
    // lists them in.
    static const QStringList filters = {
        QStringLiteral("HTML документы (*.htm*)"),
        QStringLiteral("Таблицы стилей (*.css)"),
        QStringLiteral("JavaScript (*.js)"),
        QStringLiteral("Файлы Php (*.php*)"),
        QStringLiteral("Web документы (*.htm* *.asp *.inc *.css *.js *.php)"),
        QStringLiteral("Текстовые документы (*.txt)"),
        QStringLiteral("Другие текстовые документы (*.ini *.diz *.me *.log)"),
        QStringLiteral("Специальные документы (*.tidy *.dat *.jsl *.grd *.tag)"),
        QStringLiteral("Все документы (*)"),
    };
    return filters;
}

const QStringList &DocumentController::saveFilters()
{
    static const QStringList filters = {QStringLiteral("HTML файлы (*.htm *.html)"),
                                        QStringLiteral("Все файлы (*)")};
    return filters;
}

void DocumentController::error(const QString &text)
{
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), text);
}

namespace {
// 2 × 1024 × 1024 = 2,097,152 bytes; only files strictly larger than this get the wait cursor.
constexpr qint64 BusyCursorFileSize = 2 * 1024 * 1024;
} // namespace

bool DocumentController::requireFile(const QString &name)
{
    // Returns false only after showing a message. Failed passes through, because the read that
    // follows reports its own reason; the return after the switch covers a value outside the enum.
    switch (ProbeRegularFile(name)) {
    case ReadStatus::Directory:
        error(quoted(name) + QStringLiteral(" — это папка, а не файл."));
        return false;
    case ReadStatus::NotRegular:
        error(notRegularText(name));
        return false;
    case ReadStatus::Missing:
        error(QStringLiteral("Файл ") + quoted(name) + QStringLiteral(" не найден."));
        return false;
    case ReadStatus::Ok:
    case ReadStatus::Failed: // reading will say why
        return true;
    }
    return true;
}

bool DocumentController::loadEntryFromFile(EditorEntry *entry, const QString &name)
{
    if (!requireFile(name))
        return false;
    // Age and identity are taken before the read, so a change made while reading leaves a stored
    // age older than the file, and the next disk check notices it.
    const qint64 age = FileAge(name);
    const FileIdentity identity = IdentifyFile(name);
    // A page of several megabytes takes a moment to read and lay out: show it.
    const bool big = QFileInfo(name).size() > BusyCursorFileSize;
    if (big)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the wait cursor on every return path.
    auto restoreCursor = qScopeGuard([big] {
        if (big)
            QApplication::restoreOverrideCursor();
    });
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(name, &bytes);
    if (read.status != ReadStatus::Ok) {
        // The message box gets the ordinary cursor.
        restoreCursor.dismiss();
        // The guard was dismissed, so the cursor is restored here by hand, before the message box
        // appears.
        if (big)
            QApplication::restoreOverrideCursor();
        // Checked again on the open file: it may have turned into a FIFO meanwhile.
        if (read.status == ReadStatus::NotRegular)
            error(notRegularText(name));
        else
            error(QStringLiteral("Файл ") + quoted(name) +
                  QStringLiteral(" не может быть открыт.") +
                  (read.error.isEmpty() ? QString() : QStringLiteral("\n") + read.error));
        return false;
    }
    const DecodedUtf8 decoded = TextCodec::decodeToUtf8(bytes);
    // Drops the raw bytes before the editor takes its copy of the text, so the file's raw and
    // decoded forms are not both held any longer than needed.
    bytes = QByteArray();
    entry->memo->setDocumentUtf8(decoded.utf8);
    entry->encoding = decoded.encoding;
    entry->bom = decoded.bom;
    entry->lineBreaks = decoded.lineBreaks;
    // The entry is changed only after a successful read. A freshly read document may be asked
    // again what to do with characters Windows-1251 lacks.
    entry->cp1251Choice = EditorEntry::Cp1251Choice::Ask;
    entry->fileTime = age;
    entry->identity = identity;
    entry->fileName = name;
    return true;
}

void DocumentController::makeBakCopy(EditorEntry *entry)
{
    // The bak name is worked out again each time. writtenSinceBak is cleared because the copy now
    // has the file's content and age.
    entry->bakFileName = MakeBakFileName(entry->fileName);
    entry->writtenSinceBak = false;
    QString why;
    if (CopyFileKeepingAge(entry->fileName, entry->bakFileName, &why)) {
        entry->bakFailed = false;
        return;
    }
    // The warning appears only on the first failure in a row; while bakFailed stays true, timed
    // saves skip this document (see saveAllDocuments).
    if (!entry->bakFailed) {
        m_bench.prompter().message(
            Prompter::Icon::Warning, m_bench.messageTitle(false),
            QStringLiteral("Не удалось сделать резервную копию файла ") + quoted(entry->fileName) +
                QStringLiteral(":\n") + why +
                QStringLiteral("\nФайл не будет записываться автоматически при обновлении "
                               "броузера."));
    }
    entry->bakFailed = true;
}

bool DocumentController::openDocument(const QString &rawName)
{
    // The name goes through TrueCasePath first, so the later lookup of an existing tab uses the
    // normalised name.
    const QString name = TrueCasePath(rawName);
    if (!requireFile(name))
        return false;

    EditorEntry *entry = nullptr;
    // True when a new tab was created; otherwise entry is the tab that already holds the file.
    const bool created = m_tabs.findOrAddEntry(name, &entry);
    if (!created) {
        const qint64 age = FileAge(entry->fileName);
        // Same age as at the last read or save: there is nothing to reload, and false means
        // nothing was opened.
        if (age == entry->fileTime)
            return false;
        // Changed on disk: reload, but never throw away edits without asking.
        if (entry->memo->isModified()) {
            const auto answer =
                m_bench.prompter().ask(Prompter::Icon::Warning, m_bench.messageTitle(false),
                                       QStringLiteral("Файл ") + quoted(entry->fileName) +
                                           QStringLiteral(" был изменен. Перезагрузить его?"),
                                       Prompter::Yes | Prompter::No);
            if (answer != Prompter::Yes) {
                // After a refusal the new age is recorded, so this change is not asked about
                // again.
                entry->fileTime = age;
                return false;
            }
        }
    }

    const QString oldBak = entry->bakFileName;
    // A new tab loads the name given; an existing tab reloads its own stored name.
    if (!loadEntryFromFile(entry, created ? name : entry->fileName)) {
        // Only a tab this open created goes away; an existing one keeps its text.
        if (created)
            m_tabs.closeActiveEntry();
        return false;
    }
    // The old bak copy describes a file that no longer exists in that form.
    if (!created && !oldBak.isEmpty() && m_bench.settings().value(setting::DelBakFiles))
        RemoveFile(oldBak);
    // The fresh bak copy matches what was just read.
    makeBakCopy(entry);
    m_recent.add(entry->fileName);
    m_bench.updateStatus();
    emit opened(entry);
    m_bench.updateTitle();
    return true;
}

bool DocumentController::openDocumentAndPreview(const QString &name)
{
    if (!openDocument(name))
        return false;
    // The pane goes back to its top left corner; style sheets and scripts are not shown.
    const QString file = m_tabs.current()->fileName;
    // FileExtension's result includes the dot, hence ".css" and ".php"; for those an empty name is
    // sent instead of the file.
    const QString ext = FileExtension(file);
    const bool shown = ext != QLatin1String(".css") && ext != QLatin1String(".php");
    emit previewRequested(shown ? file : QString(), true);
    return true;
}

void DocumentController::proposeFromCurrent(QString *folder, QString *name) const
{
    // With no current tab the outputs keep whatever the caller put in them.
    if (EditorEntry *e = m_tabs.current()) {
        *folder = QFileInfo(e->fileName).absolutePath();
        *name = e->fileName;
    }
}

void DocumentController::openFiles(bool withPreview)
{
    QString folder;
    QString name;
    proposeFromCurrent(&folder, &name);
    const QStringList files = m_bench.prompter().openFileNames(
        withPreview ? QStringLiteral("Открыть") : QStringLiteral("Открыть как текст"), folder, name,
        openFilters(), true);
    openFileList(files, withPreview);
}

void DocumentController::openFileList(const QStringList &files, bool withPreview)
{
    // Files are opened in reverse, so the first file chosen is the last one opened.
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        const QString abs = QFileInfo(files[i]).absoluteFilePath();
        if (withPreview)
            openDocumentAndPreview(abs);
        else
            openDocument(abs);
    }
    // The folder is shown whenever the list was non-empty, even if every open failed.
    if (!files.isEmpty())
        showFolderOfCurrent();
}

void DocumentController::showFolderOfCurrent()
{
    if (m_tabs.current())
        emit folderShown(QFileInfo(m_tabs.current()->fileName).absolutePath());
}

// Loops until the user picks an acceptable name; an empty return means the dialog was cancelled.
QString DocumentController::askSaveName(const QString &title, QString folder, QString name,
                                        bool forNewDocument)
{
    for (;;) {
        QString chosen = m_bench.prompter().saveFileName(title, folder, name, saveFilters());
        if (chosen.isEmpty())
            return {};
        // The chosen name is made absolute and gets the configured default extension; folder and
        // name follow it, so the next dialog in the loop starts from this choice.
        chosen = WithDefaultExtension(QFileInfo(chosen).absoluteFilePath(),
                                      m_bench.settings().value(setting::HTMLDefaultExt));
        folder = QFileInfo(chosen).absolutePath();
        name = chosen;
        // A file a tab holds is never replaced by a new document, nor by another document's
        // save as: that tab, and its bak copy, would describe a file that is gone.
        EditorEntry *holder = m_tabs.entryFor(chosen);
        // A new document may not take any open file's name. Save as may only take the current
        // tab's own name, which saveDocumentAs turns into a plain save.
        if (holder && (forNewDocument || holder != m_tabs.current())) {
            error(QStringLiteral("Файл ") + quoted(chosen) +
                  QStringLiteral(" открыт в редакторе.\nВыберите другое имя."));
            continue;
        }
        if (!PathExists(chosen))
            return chosen;
        const auto answer = m_bench.prompter().ask(
            Prompter::Icon::Warning, title,
            chosen + QStringLiteral("\nуже существует.\n\nВы хотите заменить его?"),
            Prompter::Yes | Prompter::No | Prompter::DefaultNo);
        // Declining to replace shows the dialog again instead of cancelling.
        if (answer == Prompter::Yes)
            return chosen;
    }
}

QString DocumentController::unusedNewName() const
{
    QString folder = QDir::homePath();
    if (EditorEntry *e = m_tabs.current())
        folder = QFileInfo(e->fileName).absolutePath();
    // An empty setting falls back to "html".
    const QString ext = m_bench.settings().value(setting::HTMLDefaultExt).isEmpty()
                            ? QStringLiteral("html")
                            : m_bench.settings().value(setting::HTMLDefaultExt);
    // Tries "new.html", then "new1.html", "new2.html" and so on in the current document's folder
    // (or the home folder) until no such path exists; it loops until a free name turns up.
    for (int n = 0;; ++n) {
        const QString candidate = folder + QStringLiteral("/new") +
                                  (n ? QString::number(n) : QString()) + QLatin1Char('.') + ext;
        if (!PathExists(candidate))
            return candidate;
    }
}

void DocumentController::newDocument()
{
    const QString proposal = unusedNewName();
    const QString name = askSaveName(QStringLiteral("Введите имя для нового файла"),
                                     QFileInfo(proposal).absolutePath(), proposal, true);
    if (name.isEmpty())
        return;
    QByteArray templ;
    QString why;
    // Without the template the open below reports the missing file.
    if (ReadRegularFile(ProgramFolder() + QStringLiteral("default.html"), &templ).status ==
            ReadStatus::Ok &&
        !WriteFileSafely(name, templ, &why)) {
        error(QStringLiteral("Файл ") + quoted(name) + QStringLiteral(" не может быть создан.\n") +
              why);
        return;
    }
    openDocumentAndPreview(name);
}

bool DocumentController::writeEntryToFile(EditorEntry *entry, QString *why)
{
    // Always allowed to ask, and true only for Written; Declined counts as not written.
    return writeEntry(entry, why, true) == WriteOutcome::Written;
}

DocumentController::WriteOutcome DocumentController::writeEntry(EditorEntry *entry, QString *why,
                                                                bool mayAsk)
{
    if (!entry || !entry->memo)
        return WriteOutcome::Failed;
    bool encodable = true;
    // encodable is false only when the stored encoding cannot hold some character of the text.
    QByteArray bytes = TextCodec::encodeFromUtf8(entry->memo->documentUtf8(), entry->encoding,
                                                 entry->bom, entry->lineBreaks, &encodable);
    if (!encodable) {
        if (entry->cp1251Choice == EditorEntry::Cp1251Choice::Ask) {
            // Ask with no permission to ask: the entry is queued once, the timer restarts, and
            // nothing is written this time.
            if (!mayAsk) {
                // A save nobody asked for just now (the automatic refresh) would raise the
                // question in the middle of typing: it waits for a pause instead.
                if (!m_encodingQuestions.contains(entry))
                    m_encodingQuestions << entry;
                m_encodingQuestionTimer.start();
                return WriteOutcome::Declined;
            }
            askCp1251Question(entry);
        }
        // The choice stays on the entry, so later saves reuse it without asking until a reload or
        // reopen sets it back to Ask.
        if (entry->cp1251Choice == EditorEntry::Cp1251Choice::ConvertToUtf8) {
            entry->encoding = TextEncoding::Utf8;
            bytes = TextCodec::encodeFromUtf8(entry->memo->documentUtf8(), entry->encoding,
                                              entry->bom, entry->lineBreaks);
        } else {
            // Characters Windows-1251 lacks become &#N; references, and the result is encoded in
            // the entry's encoding.
            const QString text = TextCodec::withCp1251References(entry->memo->documentText());
            bytes = TextCodec::encodeFromUtf8(text.toUtf8(), entry->encoding, entry->bom,
                                              entry->lineBreaks);
        }
    }
    const WriteOutcome outcome = writeCheckingIdentity(entry, bytes, why, mayAsk);
    if (outcome != WriteOutcome::Written)
        return outcome;
    // The bookkeeping follows only a written file: the editor is marked saved (keeping undo per
    // the UndoAfterSave setting), and the new age and writtenSinceBak are recorded.
    entry->memo->documentSaved(m_bench.settings().value(setting::UndoAfterSave));
    entry->fileTime = FileAge(entry->fileName);
    entry->writtenSinceBak = true;
    emit saved(entry);
    // A replacing write makes a new file under the name: that one is ours from now on.
    entry->identity = IdentifyFile(entry->fileName);
    return WriteOutcome::Written;
}

DocumentController::WriteOutcome DocumentController::writeCheckingIdentity(EditorEntry *entry,
                                                                           const QByteArray &bytes,
                                                                           QString *why,
                                                                           bool mayAsk)
{
    const QString &name = entry->fileName;
    QString reason;
    // The write compares what is on disk with the identity recorded at open or at the last save.
    WriteResult result = WriteDocumentFile(name, bytes, entry->identity, &reason);
    if (result == WriteResult::IdentityChanged) {
        const FileIdentity now = IdentifyFile(name);
        // Deleted meanwhile: the save puts the file back, as it always did.
        if (!now.exists && !now.symlink) {
            // An empty expected identity lets the write create the file anew.
            result = WriteDocumentFile(name, bytes, FileIdentity{}, &reason);
        } else if (!mayAsk) {
            reason = QStringLiteral("после открытия на месте файла оказался другой файл или "
                                    "ссылка");
        } else {
            // Someone put another file, or a link to one, in the document's place: nothing is
            // written there, and never through a link, unless the user says so.
            const QString text =
                now.symlink ? QStringLiteral("После открытия файл ") + quoted(name) +
                                  QStringLiteral(" заменён ссылкой на другой файл.\n"
                                                 "Заменить ссылку файлом с текстом документа?")
                            : QStringLiteral("После открытия файл ") + quoted(name) +
                                  QStringLiteral(" заменён другим файлом.\n"
                                                 "Записать текст документа поверх него?");
            const auto answer =
                m_bench.prompter().ask(Prompter::Icon::Warning, m_bench.messageTitle(false), text,
                                       Prompter::Yes | Prompter::No | Prompter::DefaultNo);
            if (answer != Prompter::Yes)
                return WriteOutcome::Declined;
            FileIdentity expected = now;
            // A link is removed before writing so the text never goes through it; the write then
            // expects an empty place.
            if (now.symlink) {
                if (!RemoveFile(name, &reason)) {
                    if (why)
                        *why = reason;
                    return WriteOutcome::Failed;
                }
                expected = FileIdentity{};
            }
            // Expecting the replacement file seen just now, so a further swap between the question
            // and the write is refused again.
            result = WriteDocumentFile(name, bytes, expected, &reason);
        }
    }
    if (result == WriteResult::Written)
        return WriteOutcome::Written;
    if (why)
        *why = reason;
    return WriteOutcome::Failed;
}

bool DocumentController::saveTemporary()
{
    return saveTemporary(m_tabs.current());
}

bool DocumentController::saveTemporary(EditorEntry *e)
{
    // An unmodified document counts as saved without writing.
    if (!e || !e->memo->isModified())
        return true;
    QString why;
    for (;;) {
        const WriteOutcome outcome = writeEntry(e, &why, true);
        if (outcome == WriteOutcome::Written)
            break;
        // The user would not write over what took the file's place: nothing is saved, and
        // nothing that needs the save goes on.
        if (outcome == WriteOutcome::Declined)
            return false;
        int buttons = Prompter::Yes | Prompter::No;
        // Cancel is offered only while closing one document or all of them, where false stops the
        // close.
        if (m_closeAllMode || m_closingOne)
            buttons |= Prompter::Cancel;
        const auto answer = m_bench.prompter().ask(
            Prompter::Icon::Error, m_bench.messageTitle(true),
            QStringLiteral("Файл ") + quoted(e->fileName) +
                QStringLiteral(" не может быть сохранен сейчас.") +
                (why.isEmpty() ? QString() : QStringLiteral("\n(") + why + QStringLiteral(")")) +
                QStringLiteral("\nХотите повторить?"),
            buttons);
        // No gives true: the caller goes on although nothing was written. Cancel, or any other
        // answer, gives false.
        if (answer == Prompter::No)
            return true;
        if (answer != Prompter::Yes)
            return false;
        // The next failure message shows only the newest reason.
        why.clear();
    }
    m_bench.updateStatus();
    return true;
}

bool DocumentController::saveDocument()
{
    EditorEntry *e = m_tabs.current();
    if (!e)
        return false;
    QString why;
    const WriteOutcome outcome = writeEntry(e, &why, true);
    // Declined is silent: the user has just answered a question about it.
    if (outcome == WriteOutcome::Declined)
        return false;
    if (outcome != WriteOutcome::Written) {
        error(QStringLiteral("Файл ") + quoted(e->fileName) +
              QStringLiteral(" не может быть сохранен.\n") + why);
        return false;
    }
    // With m_restoreOnClose normally false here, settleBakFile only removes the old copy (if the
    // setting says so), and makeBakCopy then copies what was just written.
    settleBakFile(e);
    makeBakCopy(e);
    m_tabs.refreshTabCaption();
    m_bench.updateStatus();
    // The preview is refreshed after a save when OSaveRefresh is set, except for style sheets.
    if (m_bench.settings().value(setting::OSaveRefresh) &&
        FileExtension(e->fileName) != QLatin1String(".css"))
        emit previewRequested(e->fileName, false);
    return true;
}

bool DocumentController::saveDocumentAs()
{
    EditorEntry *e = m_tabs.current();
    if (!e)
        return false;
    QString folder;
    QString proposal;
    proposeFromCurrent(&folder, &proposal);
    const QString name = askSaveName(QStringLiteral("Сохранить как"), folder, proposal, false);
    if (name.isEmpty())
        return false;
    // The chosen name is the document's own file, so it is saved in place.
    if (SameFileKey(name) == SameFileKey(e->fileName))
        return saveDocument();
    // The question concerns the old file: Yes saves it, and No sets m_restoreOnClose, so the
    // settle below puts its bak copy back.
    if (!queryCloseDocument(e))
        return false;

    const QString oldName = e->fileName;
    const FileIdentity oldIdentity = e->identity;
    e->fileName = name;
    // The name was chosen just now: whatever it is now is what the user meant.
    e->identity = IdentifyFile(name);
    QString why;
    if (!writeEntryToFile(e, &why)) {
        e->fileName = oldName;
        e->identity = oldIdentity;
        // The write failed, so the old file is left as it is: a pending restore is cancelled.
        m_restoreOnClose = false;
        error(QStringLiteral("Файл ") + quoted(name) +
              QStringLiteral(" не может быть сохранен.\n") + why);
        return false;
    }
    // Put the old file to rest: restored on No, its bak copy removed otherwise.
    const QString newName = e->fileName;
    const FileIdentity newIdentity = e->identity;
    // settleBakFile works on the entry's name, identity and bak copy, so the old ones are put back
    // for it and the new ones returned afterwards.
    e->fileName = oldName;
    e->identity = oldIdentity;
    settleBakFile(e);
    e->fileName = newName;
    e->identity = newIdentity;
    makeBakCopy(e);
    m_tabs.refreshTabCaption();
    m_bench.updateStatus();
    emit previewRequested(e->fileName, false);
    return true;
}

bool DocumentController::saveAllDocuments(SaveAllMode mode)
{
    QStringList failed;
    for (int i = 0; i < m_tabs.count(); ++i) {
        EditorEntry *e = m_tabs.entryAt(i);
        if (!e->memo->isModified())
            continue;
        // Without a bak copy there is no way back: only an explicit save writes such a file.
        if (mode == SaveAllMode::Timer && e->bakFailed)
            continue;
        QString why;
        // Only the Command mode may ask. In the others an encoding question is queued and the
        // document counts as Declined, which is not reported as a failure.
        const WriteOutcome outcome = writeEntry(e, &why, mode == SaveAllMode::Command);
        if (outcome == WriteOutcome::Failed)
            failed << e->fileName + QStringLiteral(": ") + why;
    }
    m_tabs.refreshModifiedMarkers();
    m_bench.updateStatus();
    if (failed.isEmpty())
        return true;
    // Timed saves report in the status bar instead of interrupting with a dialog.
    if (mode == SaveAllMode::Timer) {
        m_bench.setStatusMessage(QStringLiteral("Не удалось записать: ") +
                                 failed.join(QStringLiteral("; ")));
    } else {
        error(QStringLiteral("Не удалось записать файлы:\n") + failed.join(QLatin1Char('\n')));
    }
    return false;
}

void DocumentController::reloadDocument()
{
    EditorEntry *e = m_tabs.current();
    if (!e)
        return;
    // No question about losing edits; on a failed read loadEntryFromFile shows the message and the
    // entry keeps its text.
    loadEntryFromFile(e, e->fileName);
    m_bench.updateStatus();
}

bool DocumentController::diskChangedSinceOpen(EditorEntry *e, QString *text) const
{
    if (!e)
        return false;
    // Files are compared by age with their bak copy; an age of -1 means the file is gone.
    const qint64 fileAge = FileAge(e->fileName);
    // A write of ours within the clock tick of the bak copy leaves both with one age: the
    // entry remembers it.
    if (fileAge != -1 && fileAge == FileAge(e->bakFileName) && !e->writtenSinceBak)
        return false;
    *text = QStringLiteral("Файл ") + quoted(e->fileName) +
            (fileAge == -1 ? QStringLiteral(" удален с диска.") : QStringLiteral(" изменен."));
    return true;
}

bool DocumentController::queryCloseDocument(EditorEntry *e)
{
    if (!e)
        return true;
    QString text =
        QStringLiteral("Файл ") + quoted(e->fileName) + QStringLiteral(" изменен в памяти.");
    // Nothing to ask about: neither edited nor changed on disk since the copy.
    if (!e->memo->isModified() && !diskChangedSinceOpen(e, &text))
        return true;
    // After No to all, every later document in the same close-all is restored from its bak copy
    // without a question.
    if (m_noToAllChosen) {
        m_restoreOnClose = true;
        return true;
    }
    int buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    // No to all only makes sense while closing all of them with at least two tabs left.
    if (m_closeAllMode && m_tabs.count() >= 2)
        buttons |= Prompter::NoToAll;
    const auto answer =
        m_bench.prompter().ask(Prompter::Icon::Question, m_bench.messageTitle(false),
                               text + QStringLiteral("\nСохранить изменения?"), buttons);
    switch (answer) {
    case Prompter::Yes: {
        // m_closingOne makes the retry question in saveTemporary offer Cancel.
        m_closingOne = true;
        const bool ok = saveTemporary(e);
        m_closingOne = false;
        return ok;
    }
    case Prompter::No:
        // The flag is consumed by the next settleBakFile, which restores the file from its bak
        // copy.
        m_restoreOnClose = true;
        return true;
    case Prompter::NoToAll:
        m_restoreOnClose = true;
        m_noToAllChosen = true;
        return true;
    default:
        return false;
    }
}

void DocumentController::settleBakFile(EditorEntry *e)
{
    const bool delBak = m_bench.settings().value(setting::DelBakFiles);
    if (m_restoreOnClose) {
        // Cleared first, so a failed restore never carries over to another document.
        m_restoreOnClose = false;
        if (e->bakFileName.isEmpty() || !PathExists(e->bakFileName)) {
            error(QStringLiteral("Файл не может быть восстановлен.\n(Файл ") +
                  quoted(e->bakFileName) + QStringLiteral(" не найден.)"));
            return;
        }
        // The safe write keeps the file's owner, group and links, and is whole or nothing.
        QString why;
        QByteArray old;
        const ReadResult read = ReadRegularFile(e->bakFileName, &old);
        bool ok = read.status == ReadStatus::Ok;
        if (ok) {
            // Never into a file or through a link someone put in the document's place.
            const WriteResult written = WriteDocumentFile(e->fileName, old, e->identity, &why);
            ok = written == WriteResult::Written;
            if (written == WriteResult::IdentityChanged)
                why = QStringLiteral("после открытия на месте файла оказался другой файл или "
                                     "ссылка");
        } else {
            why = read.error;
        }
        if (ok) {
            // The restored file gets the copy's age, so it looks unchanged to the later checks;
            // its new identity is recorded because the write may have replaced the file.
            CopyFileAge(e->bakFileName, e->fileName);
            e->identity = IdentifyFile(e->fileName);
            if (delBak)
                RemoveFile(e->bakFileName);
        }
        // On failure the bak copy is kept and named in the message.
        if (!ok) {
            error(QStringLiteral("Файл не может быть восстановлен.\n(") + why +
                  QStringLiteral(")\nКопия осталась в файле ") + quoted(e->bakFileName) +
                  QLatin1Char('.'));
        }
        return;
    }
    // Without a restore the copy is removed only if the setting asks for it and the last copy
    // succeeded.
    if (delBak && !e->bakFileName.isEmpty() && !e->bakFailed)
        RemoveFile(e->bakFileName);
}

bool DocumentController::closeDocument()
{
    EditorEntry *e = m_tabs.current();
    if (!e)
        return true;
    // A refusal (Cancel or a failed save) keeps the tab open.
    if (!queryCloseDocument(e))
        return false;
    settleBakFile(e);
    // Whatever happened while the question was open, the tab closed is the one asked about.
    m_tabs.selectEntry(e);
    m_tabs.closeActiveEntry();
    return true;
}

bool DocumentController::closeAllDocuments()
{
    m_closeAllMode = true;
    bool ok = true;
    // Each pass closes whichever tab is current; the first refusal stops the loop and leaves the
    // rest open.
    while (m_tabs.current()) {
        if (!closeDocument()) {
            ok = false;
            break;
        }
    }
    // Both flags are reset, so No to all never carries over to a later close.
    m_closeAllMode = false;
    m_noToAllChosen = false;
    return ok;
}

void DocumentController::checkFilesChangedOnDisk()
{
    // The question below deactivates the application, which would bring us back here.
    if (m_checkingDisk || m_tabs.count() == 0)
        return;
    m_checkingDisk = true;
    for (int i = 0; i < m_tabs.count(); ++i) {
        EditorEntry *e = m_tabs.entryAt(i);
        const qint64 age = FileAge(e->fileName);
        // Another file or a link put in its place is a change too, whatever its age.
        const FileIdentity now = IdentifyFile(e->fileName);
        // Identity is compared only while the file exists; a missing file (age -1) is not asked
        // about at all.
        const bool replaced = now.exists && now != e->identity;
        if (age != -1 && (age != e->fileTime || replaced)) {
            const auto answer =
                m_bench.prompter().ask(Prompter::Icon::Warning, m_bench.messageTitle(false),
                                       QStringLiteral("Файл ") + quoted(e->fileName) +
                                           QStringLiteral(" был изменен. Перезагрузить его?"),
                                       Prompter::Yes | Prompter::No);
            // A successful reload already stored the new age and identity.
            if (answer == Prompter::Yes && loadEntryFromFile(e, e->fileName)) {
                if (e == m_tabs.current())
                    m_bench.updateStatus();
                continue;
            }
        }
        // Otherwise the current age is stored, so the same change is not asked about again.
        e->fileTime = FileAge(e->fileName);
    }
    m_tabs.refreshModifiedMarkers();
    m_checkingDisk = false;
}

bool DocumentController::anyModified() const
{
    for (int i = 0; i < m_tabs.count(); ++i) {
        if (m_tabs.entryAt(i)->memo->isModified())
            return true;
    }
    return false;
}

void DocumentController::askCp1251Question(EditorEntry *entry)
{
    // Taken out of the queue first, so a later pause does not ask again.
    m_encodingQuestions.removeAll(entry);
    const auto answer = m_bench.prompter().ask(
        Prompter::Icon::Question, m_bench.messageTitle(false),
        QStringLiteral("Документ ") + quoted(entry->fileName) +
            QStringLiteral(" записан в кодировке Windows-1251, а в нем есть символы, "
                           "которых в этой кодировке нет.\n"
                           "Перевести документ в UTF-8?\n"
                           "(Нет — записать эти символы ссылками &#N;)"),
        Prompter::Yes | Prompter::No);
    // No means write references; Yes also switches the encoding to UTF-8 at once.
    entry->cp1251Choice = answer == Prompter::Yes ? EditorEntry::Cp1251Choice::ConvertToUtf8
                                                  : EditorEntry::Cp1251Choice::WriteReferences;
    if (answer == Prompter::Yes)
        entry->encoding = TextEncoding::Utf8;
}

void DocumentController::askPostponedEncodingQuestions()
{
    // Never on top of another question or dialog: try again after the next pause.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_encodingQuestionTimer.start();
        return;
    }
    while (!m_encodingQuestions.isEmpty()) {
        EditorEntry *e = m_encodingQuestions.takeFirst();
        // An entry is skipped when its choice is already made, it is no longer Windows-1251, or
        // its text has become encodable again.
        if (e->cp1251Choice != EditorEntry::Cp1251Choice::Ask ||
            e->encoding != TextEncoding::Windows1251 ||
            TextCodec::cp1251CanEncode(e->memo->documentText()))
            continue;
        askCp1251Question(e);
        emit encodingChosen(e);
    }
    m_bench.updateStatus();
}

void DocumentController::setSaveEncoding(TextEncoding encoding)
{
    EditorEntry *e = m_tabs.current();
    // Choosing the current encoding does nothing.
    if (!e || e->encoding == encoding)
        return;
    if (encoding == TextEncoding::Windows1251 &&
        !TextCodec::cp1251CanEncode(e->memo->documentText())) {
        const auto answer = m_bench.prompter().ask(
            Prompter::Icon::Question, m_bench.messageTitle(false),
            QStringLiteral("В документе ") + quoted(e->fileName) +
                QStringLiteral(" есть символы, которых нет в кодировке Windows-1251.\n"
                               "Записывать их ссылками &#N;?"),
            Prompter::Yes | Prompter::No | Prompter::DefaultNo);
        if (answer != Prompter::Yes)
            return;
        // Yes settles the question in advance, so saving never asks it.
        e->cp1251Choice = EditorEntry::Cp1251Choice::WriteReferences;
    } else if (encoding == TextEncoding::Windows1251) {
        // Encodable text goes back to Ask, so a character added later brings the question up
        // again.
        e->cp1251Choice = EditorEntry::Cp1251Choice::Ask;
    }
    e->encoding = encoding;
    // A byte order mark belongs to UTF-8 only.
    e->bom = false;
    // The file on disk is still in the old code page until the next save.
    e->memo->setModified(true);
    m_tabs.refreshModifiedMarkers();
    m_bench.updateStatus();
}

void DocumentController::reopenAs(TextEncoding encoding)
{
    EditorEntry *e = m_tabs.current();
    if (!e)
        return;
    const QString codePage = encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8")
                                                            : QStringLiteral("Windows-1251");
    if (e->memo->isModified()) {
        const auto answer = m_bench.prompter().ask(
            Prompter::Icon::Warning, m_bench.messageTitle(false),
            QStringLiteral("Документ ") + quoted(e->fileName) +
                QStringLiteral(" изменен. Открыть файл заново как ") + codePage +
                QStringLiteral("?\nНесохраненные изменения будут потеряны."),
            Prompter::Yes | Prompter::No | Prompter::DefaultNo);
        if (answer != Prompter::Yes)
            return;
    }
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(e->fileName, &bytes);
    if (read.status != ReadStatus::Ok) {
        error(QStringLiteral("Файл ") + quoted(e->fileName) +
              QStringLiteral(" не может быть открыт.") +
              (read.error.isEmpty() ? QString() : QStringLiteral("\n") + read.error));
        return;
    }
    // An empty result means the bytes cannot be read in the encoding asked for; the entry and its
    // encoding are left as they were.
    std::optional<DecodedUtf8> decoded = TextCodec::decodeToUtf8As(bytes, encoding);
    if (!decoded) {
        error(QStringLiteral("Файл ") + quoted(e->fileName) +
              QStringLiteral(" не записан в UTF-8: в нем есть байты, которых в UTF-8 быть "
                             "не может. Он остается открытым как ") +
              (e->encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8.")
                                                 : QStringLiteral("Windows-1251.")));
        return;
    }
    bytes = QByteArray();
    e->memo->setDocumentUtf8(decoded->utf8);
    e->encoding = decoded->encoding;
    e->bom = decoded->bom;
    e->lineBreaks = decoded->lineBreaks;
    // The choice goes back to Ask, and any queued question about the old text is dropped.
    e->cp1251Choice = EditorEntry::Cp1251Choice::Ask;
    m_encodingQuestions.removeAll(e);
    m_tabs.refreshModifiedMarkers();
    emit opened(e);
    m_bench.updateStatus();
}

void DocumentController::updateActions()
{
    CommandRegistry &c = m_bench.commands();
    EditorEntry *e = m_tabs.current();
    const bool d = e != nullptr;
    // Tab movement and switching need at least two tabs.
    const bool twoTabs = d && m_tabs.count() >= 2;
    c.action(QStringLiteral("FReOpen"))->setEnabled(!m_recent.isEmpty());
    for (const char *id : {"FReLoad", "FSaveTrue", "FSaveAs", "FClose", "FCloseAll", "CWriteUtf8",
                           "CWrite1251", "CReopen1251", "CReopenUtf8"})
        c.action(QLatin1String(id))->setEnabled(d);
    c.action(QStringLiteral("CWriteUtf8"))->setChecked(d && e->encoding == TextEncoding::Utf8);
    c.action(QStringLiteral("CWrite1251"))
        ->setChecked(d && e->encoding == TextEncoding::Windows1251);
    c.action(QStringLiteral("FSave"))->setEnabled(d && e->memo->isModified());
    c.action(QStringLiteral("FSaveAll"))->setEnabled(d && anyModified());
    for (const char *id : {"CMoveFile", "CSetTab", "CMFilePrev", "CMFileNext", "CSPrev", "CSNext"})
        c.action(QLatin1String(id))->setEnabled(twoTabs);
    // Example with three tabs: CS1 to CS3 are enabled and CS4 to CS9 are not; with a single tab
    // all nine are disabled.
    for (int n = 1; n <= 9; ++n)
        c.action(QStringLiteral("CS") + QString::number(n))
            ->setEnabled(twoTabs && m_tabs.count() >= n);
}

} // namespace scrivlet
