#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUdpSocket>

// A network of the test process's own: loopback plus one interface that leads nowhere, and
// the name server at 127.0.0.1, so a test sees every packet and every name lookup a page
// causes, and nothing it causes can leave the machine. Needs the right to make namespaces
// (root in CI); the machine's files are not touched, /etc/resolv.conf is only covered inside
// the process's private mount namespace.
namespace NetworkLab {

// Call first thing in main(), before anything starts a thread. False, with the reason, when
// the process may not have a network of its own; it then stays in the machine's network.
bool enter(QString *why);
bool active();
// Packets that took the way out (the interface that leads nowhere) since the last call:
// whatever a page sends to an address beyond this machine.
int takeOutgoing();

} // namespace NetworkLab

// Datagrams arriving at a loopback UDP port (a STUN or TURN server as a page sees it).
class UdpSink : public QObject
{
public:
    UdpSink();
    quint16 port() const { return m_socket.localPort(); }
    int datagrams() const { return m_datagrams; }

private:
    QUdpSocket m_socket;
    int m_datagrams = 0;
};

// The lab's name server on 127.0.0.1:53: records every name asked for and answers that it
// does not exist.
class NameServer : public QObject
{
public:
    NameServer();
    bool isListening() const { return m_socket.state() == QAbstractSocket::BoundState; }
    const QStringList &names() const { return m_names; }

private:
    void answer();

    QUdpSocket m_socket;
    QStringList m_names;
};
