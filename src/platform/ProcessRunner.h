#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

namespace scrivlet {

// How a program that ran came back.
struct ProcessResult
{
    int exitCode = 0;
    bool crashed = false;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Starts outside programs: always with an argument list, never through a shell, so a name
// with blanks arrives whole and nothing in it is taken for a command. Tests put a scripted
// runner in its place.
class ProcessRunner : public QObject
{
    Q_OBJECT
public:
    explicit ProcessRunner(QObject *parent = nullptr);
    ~ProcessRunner() override;

    // Runs the program in the folder (empty: the current one); finished() or failed() follows
    // in the event loop. One program at a time: a start while one runs is refused (failed()).
    virtual void start(const QString &program, const QStringList &arguments,
                       const QString &folder = QString());
    // Starts the program and forgets it (a browser, a companion tool). False, with the reason,
    // when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &folder = QString(), QString *error = nullptr);
    virtual bool isRunning() const;
    // Ends the running program (finished() follows, crashed).
    virtual void kill();

signals:
    void finished(const ProcessResult &result);
    // It could not be started, or it was killed: the reason in Russian.
    void failed(const QString &error);

private:
    QProcess *m_process = nullptr;
};

} // namespace scrivlet

Q_DECLARE_METATYPE(scrivlet::ProcessResult)
