#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace scrivlet {

// The editor text of a modified document, kept outside the document so that a crash, a kill
// or a power cut loses nothing: written a few seconds after typing pauses, offered at the next
// start, removed when the document is saved or closed.
struct RecoveredText
{
    QString document; // the document's file name
    QByteArray utf8;  // the editor text
    QDateTime saved;  // when it was written (UTC)
    QString file;     // the recovery file it came from
};

// One program run keeps its texts in a session folder of its own under the root, locked for
// as long as the run lives; the folders of runs that ended without closing are leftovers.
class RecoveryStore
{
public:
    // $XDG_STATE_HOME/scrivlet/recovery (~/.local/state/scrivlet/recovery).
    static QString defaultRoot();

    explicit RecoveryStore(QString root = defaultRoot());
    ~RecoveryStore(); // the lock goes, the texts stay
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // Creates and locks this run's session folder (private to the user).
    bool open(QString *error = nullptr);
    bool isOpen() const { return m_lockFd >= 0; }
    QString sessionFolder() const { return m_session; }

    // Keeps the text of one document under a key the caller chooses; the write replaces the
    // previous one in one step.
    bool write(quint64 key, const QString &document, QByteArrayView utf8, QString *error = nullptr);
    void remove(quint64 key);
    bool contains(quint64 key) const;
    // A clean exit: nothing of this run is left.
    void removeAll();

    // The texts of runs that are no longer running, oldest first.
    QList<RecoveredText> leftovers() const;
    // Forgets a leftover (its session folder goes with its last text).
    static void discard(const RecoveredText &text);

    static QByteArray serialize(const QString &document, QByteArrayView utf8,
                                const QDateTime &saved);
    static std::optional<RecoveredText> parse(QByteArrayView bytes);

private:
    QString fileFor(quint64 key) const;

    QString m_root;
    QString m_session;
    int m_lockFd = -1;
};

} // namespace scrivlet
