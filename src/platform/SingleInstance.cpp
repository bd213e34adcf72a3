#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace scrivlet {

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() const
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
    return dir + QLatin1Char('/') + m_name + QStringLiteral("-") + QString::number(::getuid()) +
           QStringLiteral(".sock");
}

bool SingleInstance::handOver(const QString &fileName, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray line = fileName.toUtf8();
    line.replace('\n', ' ');
    socket.write(line.left(kMaxLineBytes - 1) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer says the first instance read the name; without it we cannot be sure.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine().trimmed() == "1";
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (m_server->listen(socketPath()))
        return true;
    // A socket left behind by a crashed instance: nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(socketPath());
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(socketPath());
    return m_server->listen(socketPath());
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > kMaxLineBytes) {
                socket->abort();
                return;
            }
            const qsizetype nl = buffer->indexOf('\n');
            if (nl < 0)
                return;
            const QString name = QString::fromUtf8(buffer->left(nl));
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            socket->write("1\n");
            socket->flush();
            socket->disconnectFromServer();
            emit fileHandedOver(name);
        });
    }
}

} // namespace scrivlet
