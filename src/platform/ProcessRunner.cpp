/*
 * Runs outside programs through QProcess. start keeps one child at a time and reports its end as a
 * ProcessResult through finished(), or a launch failure through failed(). startDetached launches a
 * program with its own short-lived QProcess and reports the outcome by its return value.
 */
#include "ProcessRunner.h"

#include <QFileInfo>
#include <QProcess>

namespace scrivlet {

namespace {

QString startError(const QString &program, const QString &why)
{
    return QStringLiteral("Не удалось запустить «") + program + QStringLiteral("»: ") + why;
}

} // namespace

ProcessRunner::ProcessRunner(QObject *parent) : QObject(parent) {}

ProcessRunner::~ProcessRunner()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // The process is disconnected first, so the finished signal from the kill reaches no
        // handler of an object being destroyed. The wait gives the child up to one second to end.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void ProcessRunner::start(const QString &program, const QStringList &arguments,
                          const QString &folder)
{
    if (isRunning()) {
        emit failed(startError(program, QStringLiteral("предыдущий запуск ещё не закончен")));
        return;
    }
    // The previous process has already ended when this line runs, so it can be deleted. Its
    // connections go with it and cannot report into the new run.
    delete m_process;
    m_process = new QProcess(this);
    if (!folder.isEmpty())
        m_process->setWorkingDirectory(folder);
    QProcess *p = m_process;
    connect(p, &QProcess::errorOccurred, this, [this, p, program](QProcess::ProcessError e) {
        // Only a failure to start is reported here; a crash or a kill ends with finished() and
        // crashed set.
        if (e == QProcess::FailedToStart)
            emit failed(startError(program, p->errorString()));
    });
    connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
        ProcessResult result;
        result.exitCode = code;
        result.crashed = status == QProcess::CrashExit;
        result.standardOutput = p->readAllStandardOutput();
        result.standardError = p->readAllStandardError();
        emit finished(result);
    });
    m_process->start(program, arguments);
}

bool ProcessRunner::startDetached(const QString &program, const QStringList &arguments,
                                  const QString &folder, QString *error)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    if (p.startDetached())
        return true;
    if (error)
        *error = p.errorString();
    return false;
}

bool ProcessRunner::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void ProcessRunner::kill()
{
    if (isRunning())
        m_process->kill();
}

} // namespace scrivlet
