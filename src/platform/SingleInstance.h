#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace scrivlet {

// One running instance per user: the first start listens on a user-only local socket in
// $XDG_RUNTIME_DIR; a later start connects, sends the absolute file name (empty for none)
// as one line and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Second-instance side: true when a running instance took the name.
    bool handOver(const QString &fileName, int timeoutMs = 3000) const;

    // First-instance side: starts listening, removing a socket left by a crash. False when
    // it cannot listen (the program then runs without the hand-over).
    bool listen();

    QString socketPath() const;

    static constexpr int kMaxLineBytes = 64 * 1024;

signals:
    void fileHandedOver(const QString &fileName);

private:
    void onNewConnection();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace scrivlet
