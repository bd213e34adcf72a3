#pragma once

#include "HandOverMessage.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;

namespace scrivlet {

// One running instance per user: the first start listens on a local socket in a folder only
// the user may enter ($XDG_RUNTIME_DIR, else a folder of the user's own in the temporary
// folder); a later start connects, sends the absolute file name (empty for none) as one line
// and ends. Each side talks only to a process of its own user.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Second-instance side: true when a running instance of this user took the name.
    bool handOver(const QString &fileName, int timeoutMs = 3000) const;

    // First-instance side: starts listening, removing a socket left by a crash. False when
    // it cannot listen (the program then runs without the hand-over).
    bool listen();

    // Asked when a name arrives; while it says no (the window is closing), the later start is
    // told so and opens its own window instead of handing its file to one that is going.
    void setAccepting(std::function<bool()> accepting) { m_accepting = std::move(accepting); }

    // Empty when no private folder can be had: no hand-over then.
    QString socketPath() const;

    static constexpr int kMaxLineBytes = kHandOverMaxBytes;

signals:
    void fileHandedOver(const QString &fileName);

private:
    void onNewConnection();

    QString m_name;
    QLocalServer *m_server = nullptr;
    std::function<bool()> m_accepting;
};

} // namespace scrivlet
