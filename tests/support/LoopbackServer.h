/*
 * Serves HTTP/1.1 to tests on an ephemeral loopback port. accept() adopts each new socket and
 * wires its readyRead to serve(). serve() builds up the request per socket in m_pending until the
 * headers are complete, then records the path and picks a body by suffix or from m_pages. It
 * writes a single response and disconnects, and the disconnected signal then frees the socket.
 */
#pragma once

#include <QBuffer>
#include <QHash>
#include <QHostAddress>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A plain HTTP server on 127.0.0.1 that records every path asked for. It answers each request
// once and closes the connection, stops taking connections after a few dozen and shuts
// itself down after two minutes, whatever the test does.
class LoopbackServer : public QObject
{
public:
    LoopbackServer()
    {
        // Port 0 lets the system pick a free port, which base() reads back through serverPort().
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
        QTimer::singleShot(120000, &m_server, &QTcpServer::close);
    }

    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
    }
    bool isListening() const { return m_server.isListening(); }
    // Answers path with this text/html body instead of the generic one.
    void setPage(const QString &path, const QByteArray &html) { m_pages.insert(path, html); }
    int connections() const { return m_connections; }
    const QStringList &paths() const { return m_paths; }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            // The connection that reaches 40 stops further listening but is still served like the
            // ones before it.
            if (++m_connections >= 40)
                m_server.close();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void serve(QTcpSocket *socket)
    {
        // A request may arrive in several reads, so operator[] creates an empty buffer that
        // collects bytes until the blank line ending the headers.
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // For "GET /a/b.png?x=1 HTTP/1.1" the second space-separated field is "/a/b.png?x=1", and
        // the part before '?' gives "/a/b.png".
        const QByteArray path = request.split(' ').value(1).split('?').value(0);
        m_pending.remove(socket);
        m_paths << QString::fromLatin1(path);

        QByteArray type = "text/plain";
        QByteArray body = "ok";
        if (path.endsWith(".png")) {
            type = "image/png";
            QImage picture(1, 1, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QBuffer buffer(&body);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        } else if (path.endsWith(".js")) {
            type = "text/javascript";
            body = "var fromServer = 1;";
        } else if (path.endsWith(".css")) {
            type = "text/css";
            body = "p { color: green; }";
        } else if (m_pages.contains(QString::fromLatin1(path))) {
            type = "text/html";
            body = m_pages.value(QString::fromLatin1(path));
        } else if (path.endsWith(".html")) {
            type = "text/html";
            body = "<html><body>frame</body></html>";
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type +
                      "\r\nCache-Control: no-store\r\nAccess-Control-Allow-Origin: *"
                      "\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // The disconnect fires disconnected, which deleteLater on the socket answers.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    int m_connections = 0;
    QStringList m_paths;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QHash<QString, QByteArray> m_pages;
};
