#include "SingleInstance.h"

#include "NativePath.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

// A real folder (not a link) of the user's own that nobody else may enter: no one else can
// put a socket of theirs where we look for ours.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

QByteArray privateFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(runtime))
        return runtime;
    // A name a later start finds again; one that someone else made first is not used.
    const QByteArray folder =
        QFile::encodeName(QDir::tempPath()) + "/scrivlet-" + QByteArray::number(::geteuid());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(folder) ? folder : QByteArray();
}

// The user at the other end of a connected local socket must be us.
bool peerIsOurUser(qintptr descriptor)
{
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    return descriptor >= 0 &&
           ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() const
{
    const QByteArray folder = privateFolder();
    if (folder.isEmpty())
        return {};
    return QFile::decodeName(folder) + QLatin1Char('/') + m_name + QStringLiteral("-") +
           QString::number(::geteuid()) + QStringLiteral(".sock");
}

bool SingleInstance::handOver(const QString &fileName, int timeoutMs) const
{
    const QString path = socketPath();
    const std::optional<QByteArray> message = HandOverMessage(fileName);
    if (path.isEmpty() || !message)
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Which file the user opens is told to no one but the user's own instance.
    if (!peerIsOurUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    socket.write(*message);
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
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (m_server->listen(path))
        return true;
    // A socket left behind by a crashed instance: nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Another user has no business here, however the socket was reached.
        if (!peerIsOurUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (!buffer->contains('\n') && buffer->size() <= kHandOverMaxBytes)
                return;
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            const std::optional<QString> name = ParseHandOverMessage(*buffer);
            if (!name) {
                socket->abort();
                return;
            }
            if (m_accepting && !m_accepting()) {
                socket->write("0\n");
                socket->flush();
                socket->disconnectFromServer();
                return;
            }
            socket->write("1\n");
            socket->flush();
            socket->disconnectFromServer();
            emit fileHandedOver(*name);
        });
    }
}

} // namespace scrivlet
