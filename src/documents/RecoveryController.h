#pragma once

#include "Recovery.h"

#include <QObject>

class QTimer;

namespace scrivlet {

class EditorEntry;
class Workbench;

// Keeps the unsaved text of every modified document in the recovery store a few seconds
// after typing pauses (never in the document itself), forgets it once the document is saved
// or closed, and offers what a run that ended abruptly left behind.
class RecoveryController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPauseMs = 3000;

    explicit RecoveryController(Workbench &bench, QObject *parent = nullptr);

    // Brings the store up to date at once (the pause is over, or the program must end now).
    void writeNow();
    // At start-up: one question per text a crashed run left.
    void offerLeftovers();
    // A clean exit: every document was saved or closed, nothing is to be kept.
    void cleanExit();

    RecoveryStore &store() { return m_store; }
    bool pending() const;

private:
    void entryClosing(EditorEntry *entry);
    bool restore(const RecoveredText &text);

    Workbench &m_bench;
    RecoveryStore m_store;
    QTimer *m_timer;
    bool m_failureShown = false;
};

} // namespace scrivlet
