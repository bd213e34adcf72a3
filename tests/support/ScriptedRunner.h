#pragma once

#include "platform/ProcessRunner.h"

#include <QList>
#include <QQueue>
#include <QTimer>

// Stands in for outside programs: remembers every start with its argument list and folder,
// and answers a start with a canned result (or a failure) in the event loop.
class ScriptedRunner : public scrivlet::ProcessRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        QString folder;
        bool detached = false;
    };

    QList<Call> calls;
    QQueue<scrivlet::ProcessResult> results; // for start(); none left: exit code 0
    QString failStartWith;                   // not empty: the next start fails with it
    bool detachedSucceeds = true;

    void start(const QString &program, const QStringList &arguments,
               const QString &folder = QString()) override
    {
        calls.append({program, arguments, folder, false});
        const QString failure = failStartWith;
        failStartWith.clear();
        const scrivlet::ProcessResult result =
            results.isEmpty() ? scrivlet::ProcessResult{} : results.dequeue();
        m_running = failure.isEmpty();
        QTimer::singleShot(0, this, [this, failure, result] {
            m_running = false;
            if (failure.isEmpty())
                emit finished(result);
            else
                emit failed(failure);
        });
    }

    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &folder = QString(), QString *error = nullptr) override
    {
        calls.append({program, arguments, folder, true});
        if (!detachedSucceeds && error)
            *error = QStringLiteral("scripted failure");
        return detachedSucceeds;
    }

    bool isRunning() const override { return m_running; }
    void kill() override {}

private:
    bool m_running = false;
};
