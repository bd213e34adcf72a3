/*
 * Keeps each command's QAction under its id, in registration order. Per-action state is stored as
 * dynamic properties: the bare caption, the assigned shortcut and a tag marking whether the user
 * may reassign it. The assigned shortcut is kept apart from the action's live shortcut. This lets
 * applyShortcuts give a shared key to the first action in menu order only and show the key in the
 * text of the others. usedKeys reports every assigned key, duplicates included.
 */
#include "CommandRegistry.h"

#include <QAction>
#include <QVariant>

namespace scrivlet {

CommandRegistry::CommandRegistry(QObject *parent) : QObject(parent) {}

QAction *CommandRegistry::add(const QString &id, const QString &caption,
                              const QKeySequence &shortcut, bool reassignable)
{
    // Ids must be unique; this is checked only in debug builds.
    Q_ASSERT(!m_byId.contains(id));
    auto *a = new QAction(caption, this);
    a->setObjectName(id);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    // The bare caption is kept so that applyShortcuts can rebuild the text each time, with or
    // without a tab-separated key after it.
    a->setProperty("caption", caption);
    setAssignedShortcut(a, shortcut);
    // Tag 1 marks a command whose shortcut the user may change.
    a->setProperty("tag", reassignable ? 1 : 0);
    m_byId.insert(id, a);
    m_defaults.insert(id, shortcut);
    m_order << a;
    return a;
}

QAction *CommandRegistry::action(const QString &id) const
{
    QAction *a = m_byId.value(id);
    Q_ASSERT_X(a, "CommandRegistry::action", qPrintable(id));
    return a;
}

bool CommandRegistry::isReassignable(const QAction *action)
{
    return action->property("tag").toInt() == 1;
}

void CommandRegistry::setAssignedShortcut(QAction *action, const QKeySequence &key)
{
    action->setProperty("assignedShortcut", QVariant::fromValue(key));
    action->setShortcut(key);
}

QKeySequence CommandRegistry::assignedShortcut(const QAction *action)
{
    return action->property("assignedShortcut").value<QKeySequence>();
}

void CommandRegistry::applyShortcuts(const QList<QAction *> &menuOrder)
{
    QHash<QKeySequence, QAction *> owner;
    for (QAction *a : menuOrder) {
        const QKeySequence key = assignedShortcut(a);
        QString caption = a->property("caption").toString();
        if (caption.isEmpty())
            caption = a->text().section(QLatin1Char('\t'), 0, 0);
        // Example: actions A and B, in that menu order, are both assigned Ctrl+N. A becomes the
        // owner and gets the live shortcut. B gets no shortcut, and its text becomes its caption,
        // a tab and Ctrl+N, so the key still shows beside it.
        if (key.isEmpty() || !owner.contains(key)) {
            if (!key.isEmpty())
                owner.insert(key, a);
            a->setShortcut(key);
            a->setText(caption);
        } else {
            a->setShortcut(QKeySequence());
            a->setText(caption + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
        }
    }
}

QList<QKeySequence> CommandRegistry::usedKeys() const
{
    QList<QKeySequence> keys;
    for (const QAction *a : m_order) {
        const QKeySequence key = assignedShortcut(a);
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

} // namespace scrivlet
