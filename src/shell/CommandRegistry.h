#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;

namespace scrivlet {

// Every menu command under its component name ("FNew", "FClose"), with its caption, default
// shortcut and whether the user may reassign it. Menus are built from these actions.
class CommandRegistry : public QObject
{
    Q_OBJECT
public:
    explicit CommandRegistry(QObject *parent = nullptr);

    QAction *add(const QString &id, const QString &caption, const QKeySequence &shortcut = {},
                 bool reassignable = true);
    QAction *action(const QString &id) const;
    QAction *find(const QString &id) const { return m_byId.value(id); }
    const QList<QAction *> &actions() const { return m_order; }

    QKeySequence defaultShortcut(const QString &id) const { return m_defaults.value(id); }
    static bool isReassignable(const QAction *action);

    // Keys held by commands; the editors must not keep them for themselves.
    QList<QKeySequence> usedKeys() const;

    // The shortcut the user gave a command (or its default). Two commands may hold the same
    // key: Qt would then fire neither, so the first in menuOrder gets it and the others only
    // show it. applyShortcuts() puts that into the actions.
    static void setAssignedShortcut(QAction *action, const QKeySequence &key);
    static QKeySequence assignedShortcut(const QAction *action);
    static void applyShortcuts(const QList<QAction *> &menuOrder);

private:
    QHash<QString, QAction *> m_byId;
    QHash<QString, QKeySequence> m_defaults;
    QList<QAction *> m_order;
};

} // namespace scrivlet
