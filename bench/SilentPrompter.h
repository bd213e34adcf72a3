/*
 * Answers every prompter request without user input, so a benchmark never blocks: questions are
 * logged to stderr and answered at once, file and text requests come back empty, and dialogs are
 * never run.
 */
#pragma once

#include "platform/Prompter.h"

#include <QDialog>

#include <cstdio>

// Answers every question of a benchmark run: No where offered, else OK; dialogs are cancelled.
class SilentPrompter : public scrivlet::Prompter
{
public:
    Button ask(Icon, const QString &, const QString &text, int buttons) override
    {
        std::fprintf(stderr, "question: %s\n", qPrintable(text));
        // With Yes|No offered this gives No; with only OK offered, Ok.
        return (buttons & No) ? No : Ok;
    }
    QStringList openFileNames(const QString &, const QString &, const QString &,
                              const QStringList &, bool) override
    {
        return {};
    }
    QString saveFileName(const QString &, const QString &, const QString &,
                         const QStringList &) override
    {
        return {};
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    // 0 is QDialog::Rejected.
    int execDialog(QDialog &) override { return 0; }
};
