#pragma once

#include <QObject>

class QSocketNotifier;

namespace scrivlet {

// SIGTERM (a shutdown, kill) and SIGHUP (the end of the session) arrive here as a signal in
// the event loop, so the program can end in order instead of dying with unsaved state.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void requested(int signalNumber);

private:
    void readPipe();
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace scrivlet
