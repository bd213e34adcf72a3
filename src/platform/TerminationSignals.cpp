/*
 * Turns SIGTERM and SIGHUP into a Qt signal through a socket pair. The handler writes the signal
 * number as one byte to one end; a QSocketNotifier on the other end wakes the event loop, which
 * drains the bytes and emits requested.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scrivlet {

namespace {

// Global because the signal handler can reach only global state; the first constructor creates the
// pair and later ones reuse it.
int pipeEnds[2] = {-1, -1};

void onSignal(int signalNumber)
{
    // errno is saved and restored because the handler may interrupt code that is about to read it.
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    // Nothing but write() is safe here; a full pipe means a request is already waiting.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (pipeEnds[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

void TerminationSignals::readPipe()
{
    char byte = 0;
    int last = 0;
    // Both ends are non-blocking, so the loop stops once the pair is drained; several queued
    // signals give one emission, carrying the last number.
    while (::read(pipeEnds[1], &byte, 1) == 1)
        last = static_cast<unsigned char>(byte);
    if (last)
        emit requested(last);
}

} // namespace scrivlet
