#include "CommandRegistry.h"

#include <QAction>

namespace scrivlet {

CommandRegistry::CommandRegistry(QObject *parent) : QObject(parent) {}

QAction *CommandRegistry::add(const QString &id, const QString &caption,
                              const QKeySequence &shortcut, bool reassignable)
{
    Q_ASSERT(!m_byId.contains(id));
    auto *a = new QAction(caption, this);
    a->setObjectName(id);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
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

QList<QKeySequence> CommandRegistry::usedKeys() const
{
    QList<QKeySequence> keys;
    for (const QAction *a : m_order) {
        if (!a->shortcut().isEmpty())
            keys << a->shortcut();
    }
    return keys;
}

} // namespace scrivlet
