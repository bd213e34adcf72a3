/*
 * Plays the user's side of every prompt from queues a test fills beforehand. Each call records
 * what it was given, takes the next queued answer, and on an empty queue returns a refusal or an
 * empty result and raises `unexpected`. `texts()` and `clear()` work only on the recorded
 * questions.
 */
#include "ScriptedPrompter.h"

#include <QDialog>

using scrivlet::Prompter;

Prompter::Button ScriptedPrompter::ask(Icon icon, const QString &title, const QString &text,
                                       int buttons)
{
    asked.append({icon, title, text, buttons});
    // `onAsk` runs after the question is recorded but before the queue is read, so it can still
    // enqueue the answer to this very question.
    if (onAsk)
        onAsk(asked.constLast());
    if (!answers.isEmpty())
        return answers.dequeue();
    // A plain notice offering only Ok needs no script and is not counted as unexpected. Any other
    // unscripted question is counted: for example, Yes|No gives No.
    if (buttons == Ok)
        return Ok;
    ++unexpected;
    if (buttons & Cancel)
        return Cancel;
    return (buttons & No) ? No : Ok;
}

QStringList ScriptedPrompter::openFileNames(const QString &, const QString &, const QString &,
                                            const QStringList &filters, bool)
{
    openFilters << filters;
    if (openAnswers.isEmpty()) {
        ++unexpected;
        return {};
    }
    return openAnswers.dequeue();
}

QString ScriptedPrompter::saveFileName(const QString &, const QString &, const QString &name,
                                       const QStringList &)
{
    saveProposals << name;
    if (saveAnswers.isEmpty()) {
        ++unexpected;
        return {};
    }
    return saveAnswers.dequeue();
}

std::optional<QString> ScriptedPrompter::inputText(const QString &, const QString &,
                                                   const QString &)
{
    if (inputAnswers.isEmpty()) {
        ++unexpected;
        return std::nullopt;
    }
    return inputAnswers.dequeue();
}

int ScriptedPrompter::execDialog(QDialog &dialog)
{
    dialogsShown << dialog.objectName();
    if (onDialog)
        return onDialog(dialog);
    return QDialog::Accepted;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Asked &a : asked)
        out << a.text;
    return out;
}

void ScriptedPrompter::clear()
{
    asked.clear();
    answers.clear();
    unexpected = 0;
}
