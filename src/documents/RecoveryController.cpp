/*
 * Keeps a recovery copy of each modified tab's text in m_store. writeNow writes it once the
 * single-shot timer has run kPauseMs with no new textChanged. A copy is dropped when its document
 * is no longer modified, when its tab closes, or on cleanExit. At start-up offerLeftovers first
 * settles interrupted in-place saves listed by PendingInPlaceWrites, then offers each text the
 * store still holds. A restored text goes into the open document or into a new file the user
 * names, and a final writeNow keeps it. Each tab's copy is identified in the store by its
 * recoveryKey.
 */
#include "RecoveryController.h"

#include "DocumentController.h"
#include "DocumentTabs.h"
#include "EditorEntry.h"
#include "platform/EditorControl.h"
#include "platform/FileAge.h"
#include "platform/FileRead.h"
#include "platform/Prompter.h"
#include "platform/SafeWrite.h"
#include "workbench/Workbench.h"

#include <QFileInfo>
#include <QTimer>

namespace scrivlet {

RecoveryController::RecoveryController(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench), m_timer(new QTimer(this))
{
    // Single-shot with a restart on every change means writeNow runs once, kPauseMs after the last
    // edit, rather than every kPauseMs while the user types.
    m_timer->setSingleShot(true);
    m_timer->setInterval(kPauseMs);
    connect(m_timer, &QTimer::timeout, this, &RecoveryController::writeNow);
    DocumentController &documents = m_bench.documents();
    // Typing restarts the pause.
    connect(&documents, &DocumentController::textChanged, m_timer, [this] { m_timer->start(); });
    // Closing a tab forgets its copy, whether or not the tab held unsaved text.
    connect(&documents, &DocumentController::closing, this, &RecoveryController::entryClosing);
}

bool RecoveryController::pending() const
{
    // True while a write is scheduled but has not run yet, so some change may still be missing
    // from the store.
    return m_timer->isActive();
}

void RecoveryController::writeNow()
{
    // Stopped first so that a direct call, such as one just before the program ends, does not
    // leave a second run scheduled.
    m_timer->stop();
    for (int i = 0; i < m_bench.tabs().count(); ++i) {
        EditorEntry *e = m_bench.tabs().entryAt(i);
        if (!e->memo->isModified()) {
            // Saved (or undone back to the saved text): the document holds it.
            m_store.remove(e->recoveryKey);
            continue;
        }
        // Nothing changed since the last successful write and the copy is still stored, so writing
        // again would only repeat the same bytes.
        if (!e->recoveryDirty && m_store.contains(e->recoveryKey))
            continue;
        QString why;
        if (m_store.write(e->recoveryKey, e->fileName, e->memo->documentUtf8(), &why)) {
            e->recoveryDirty = false;
            // A success ends a run of failures, so the next failure is reported again.
            m_failureShown = false;
        } else if (!m_failureShown) {
            // Said once in the status bar; typing goes on, the next pause tries again.
            m_failureShown = true;
            m_bench.setStatusMessage(
                QStringLiteral("Не удалось сохранить копию несохранённого текста: ") + why);
        }
    }
}

void RecoveryController::entryClosing(EditorEntry *entry)
{
    m_store.remove(entry->recoveryKey);
}

void RecoveryController::cleanExit()
{
    // Stopped before removeAll so that no scheduled write can bring a copy back afterwards.
    m_timer->stop();
    m_store.removeAll();
}

bool RecoveryController::restore(const RecoveredText &text)
{
    QString name = text.document;
    // Anything other than a readable regular file at the recorded path counts as gone.
    if (ProbeRegularFile(name) != ReadStatus::Ok) {
        // The document is gone: the text goes into a file the user names.
        name =
            m_bench.prompter().saveFileName(QStringLiteral("Сохранить восстановленный текст как"),
                                            QFileInfo(text.document).absolutePath(), text.document,
                                            DocumentController::saveFilters());
        // An empty name means the user cancelled. Returning false keeps the text in the store for
        // the next start.
        if (name.isEmpty())
            return false;
        QString why;
        if (!WriteFileSafely(name, text.utf8, &why)) {
            m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                       QStringLiteral("Файл \"") + name +
                                           QStringLiteral("\" не может быть сохранен.\n") + why);
            return false;
        }
        // The new file holds exactly the recovered text, so it opens unmodified and nothing more
        // is to be replaced.
        return m_bench.documents().openDocumentAndPreview(name);
    }
    m_bench.documents().openDocumentAndPreview(name);
    // Without an entry for the name the text is not restored, and the false result makes the
    // caller keep it.
    EditorEntry *e = m_bench.tabs().entryFor(name);
    if (!e)
        return false;
    m_bench.tabs().selectEntry(e);
    // One undo step takes the editor back to the file as it is on disk.
    e->memo->replaceWholeTextUtf8(text.utf8);
    m_bench.updateStatus();
    return true;
}

void RecoveryController::offerLeftovers()
{
    // A save that was killed half way: the file may hold old and new bytes mixed, and a
    // complete copy of the old ones was kept.
    for (const PendingWrite &pending : PendingInPlaceWrites()) {
        const auto answer = m_bench.prompter().ask(
            Prompter::Icon::Warning, m_bench.messageTitle(false),
            QStringLiteral("Запись файла «") + pending.document +
                QStringLiteral("» была прервана, и он может быть испорчен.\n"
                               "Вернуть ему содержимое, которое было до этой записи?\n"
                               "(Нет — оставить файл как есть; Отмена — спросить в следующий "
                               "раз.)"),
            Prompter::Yes | Prompter::No | Prompter::Cancel);
        // Cancel leaves the record in place, so the same question comes again at the next start.
        if (answer == Prompter::Cancel)
            continue;
        if (answer == Prompter::Yes) {
            QByteArray old;
            QString why;
            const ReadResult read = ReadRegularFile(pending.oldBytesCopy, &old);
            // The write is tried only after the old bytes were read. When the read fails, why
            // stays empty and the message shows read.error instead.
            if (read.status != ReadStatus::Ok || !WriteFileSafely(pending.document, old, &why)) {
                m_bench.prompter().message(
                    Prompter::Icon::Error, m_bench.messageTitle(true),
                    QStringLiteral("Файл «") + pending.document +
                        QStringLiteral("» не может быть восстановлен.\n") +
                        (why.isEmpty() ? read.error : why) +
                        QStringLiteral("\nПрежнее содержимое осталось в файле «") +
                        pending.oldBytesCopy + QStringLiteral("»."));
                // The record is not discarded, so the copy of the old bytes stays on disk and the
                // question comes again.
                continue;
            }
        }
        // Reached on No, or on Yes once the old bytes are back in the document.
        DiscardPendingWrite(pending);
    }

    for (const RecoveredText &text : m_store.leftovers()) {
        const auto answer =
            m_bench.prompter().ask(Prompter::Icon::Question, m_bench.messageTitle(false),
                                   QStringLiteral("Восстановить несохранённый текст «") +
                                       text.document + QStringLiteral("»?"),
                                   Prompter::Yes | Prompter::No);
        if (answer == Prompter::Yes) {
            // A failed or cancelled restore keeps the text for the next start, while a No discards
            // it.
            if (restore(text))
                RecoveryStore::discard(text);
        } else {
            RecoveryStore::discard(text);
        }
    }
    // What was restored is unsaved text again: keep it from now on.
    writeNow();
}

} // namespace scrivlet
