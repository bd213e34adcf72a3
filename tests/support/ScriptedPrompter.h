#pragma once

#include "platform/Prompter.h"

#include <QList>

#include <functional>
#include <QQueue>
#include <QStringList>

// Answers every question from a script, and remembers what was asked. A question nobody
// scripted is answered with Cancel (or the safest offered button) and counted as unexpected.
class ScriptedPrompter : public scrivlet::Prompter
{
public:
    struct Asked
    {
        Icon icon;
        QString title;
        QString text;
        int buttons;
    };

    QList<Asked> asked;
    QQueue<Button> answers;
    QQueue<QStringList> openAnswers;
    // The filters each open dialog offered, first the one shown.
    QList<QStringList> openFilters;
    QQueue<QString> saveAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QStringList dialogsShown;
    // The name each save dialog proposed (folder and name as given to it).
    QStringList saveProposals;
    // Called while a question is open, before it is answered (the user may be slow).
    std::function<void(const Asked &)> onAsk;
    // Plays the user's part in the program's own dialogs; without it they are accepted as shown.
    std::function<int(QDialog &)> onDialog;
    int unexpected = 0;

    Button ask(Icon icon, const QString &title, const QString &text, int buttons) override;
    QStringList openFileNames(const QString &title, const QString &folder, const QString &name,
                              const QStringList &filters, bool multiSelect) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &name,
                         const QStringList &filters) override;
    std::optional<QString> inputText(const QString &title, const QString &label,
                                     const QString &text) override;
    int execDialog(QDialog &dialog) override;

    QStringList texts() const;
    void clear();
};
