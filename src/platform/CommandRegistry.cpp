/*
 * Keeps every command's QAction under its id, with caption, default key, assigned key and
 * reassignability in a side table, and turns assigned keys into real shortcuts. Commands are
 * created by add, or by addSubmenu for menu heads, and placed in menu order by appendToMenuOrder.
 * loadShortcuts then fills assigned keys from the settings store, and applyShortcuts hands them
 * out so that the first command in menu order wins a key given twice. Lookups of an unknown id
 * return one disabled placeholder action, which on, onToggled and bindCheck quietly skip.
 * saveShortcuts writes back only the reassignable entries.
 */
#include "platform/CommandRegistry.h"

#include "platform/SettingsStore.h"
#include "platform/ShortcutCode.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace scrivlet {

// Walks the keys once and remembers those already taken, so the result has exactly as many entries
// as the input. Example: [Ctrl+S, empty, Ctrl+S, F5] gives [Ctrl+S, empty, empty, F5].
QList<QKeySequence> ResolveShortcuts(const QList<QKeySequence> &assigned)
{
    QList<QKeySequence> effective;
    effective.reserve(assigned.size());
    QSet<QKeySequence> held;
    for (const QKeySequence &key : assigned) {
        if (key.isEmpty() || held.contains(key)) {
            effective << QKeySequence();
            continue;
        }
        held.insert(key);
        effective << key;
    }
    return effective;
}

CommandRegistry::CommandRegistry(QObject *parent) : QObject(parent)
{
    m_placeholder = new QAction(this);
    m_placeholder->setEnabled(false);
}

void CommandRegistry::remember(QAction *action, const QString &caption, const QKeySequence &key,
                               bool reassignable)
{
    // Default and assigned key start out equal; only loadShortcuts or setAssignedShortcut make
    // them differ.
    m_info.insert(action, {caption, key, key, reassignable});
}

QAction *CommandRegistry::add(const QString &id, const QString &caption,
                              const QKeySequence &defaultKey, bool reassignable, bool checkable)
{
    // Each id may be added once; the check runs only in debug builds.
    Q_ASSERT(!m_byId.contains(id));
    auto *a = new QAction(caption, this);
    a->setObjectName(id);
    a->setShortcut(defaultKey);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setCheckable(checkable);
    remember(a, caption, defaultKey, reassignable);
    m_byId.insert(id, a);
    // m_order keeps creation order and is what usedKeys walks; menu order is built separately by
    // appendToMenuOrder.
    m_order << a;
    return a;
}

void CommandRegistry::addSubmenu(QMenu *menu, const QString &id, const QString &caption,
                                 const QKeySequence &defaultKey, bool reassignable)
{
    // The menu's own head action stands for the submenu, so its key opens the menu. It can be
    // looked up by id, but unlike add it is not placed in m_order, so usedKeys leaves it out.
    QAction *head = menu->menuAction();
    menu->setObjectName(id);
    head->setObjectName(id);
    remember(head, caption, defaultKey, reassignable);
    head->setShortcut(defaultKey);
    m_byId.insert(id, head);
}

void CommandRegistry::appendToMenuOrder(QAction *action)
{
    // Only actions appended here take part in loading, saving and handing out keys. The order of
    // these calls is the menu order that settles conflicts.
    m_menuOrder << action;
}

QToolButton *CommandRegistry::addButton(QToolBar *bar, const QString &buttonId,
                                        const QString &commandId)
{
    // An unknown commandId puts the disabled placeholder on the bar.
    QAction *a = action(commandId);
    bar->addAction(a);
    // widgetForAction gives the widget the bar made for the action. If that widget is not a tool
    // button, the cast fails, the name stays unset and nullptr is returned.
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    if (button)
        button->setObjectName(buttonId);
    // The button id becomes a second name for the same action, so action(buttonId) and
    // on(buttonId, ...) reach the command.
    m_byId.insert(buttonId, a);
    return button;
}

QToolButton *CommandRegistry::addButton(QToolBar *bar, const QString &buttonId, const QString &hint,
                                        const QIcon &icon, bool checkable)
{
    // Such a command has no default key and is never reassignable, so saveShortcuts skips it even
    // if it is in menu order.
    QAction *a = add(buttonId, hint, {}, false, checkable);
    a->setIcon(icon);
    a->setToolTip(hint);
    bar->addAction(a);
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    if (button)
        button->setObjectName(buttonId);
    return button;
}

QAction *CommandRegistry::find(const QString &id) const
{
    return m_byId.value(id);
}

QAction *CommandRegistry::action(const QString &id) const
{
    if (QAction *a = m_byId.value(id))
        return a;
    // Each unknown id is reported once; m_unknown is mutable because lookups are const.
    if (!m_unknown.contains(id)) {
        m_unknown.insert(id);
        qCritical("scrivlet: no command named %s", qPrintable(id));
    }
    return m_placeholder;
}

QStringList CommandRegistry::unknownIds() const
{
    // Sorted so the list reads the same whatever the hash order.
    QStringList out(m_unknown.begin(), m_unknown.end());
    out.sort();
    return out;
}

void CommandRegistry::on(const QString &id, QObject *context, std::function<void()> handler)
{
    QAction *a = action(id);
    // With context as the receiver, Qt drops the connection when context is destroyed; the
    // placeholder never gets a handler.
    if (a != m_placeholder)
        connect(a, &QAction::triggered, context, [handler] { handler(); });
}

void CommandRegistry::onToggled(const QString &id, QObject *context,
                                std::function<void(bool)> handler)
{
    QAction *a = action(id);
    if (a != m_placeholder)
        connect(a, &QAction::triggered, context, [handler](bool on) { handler(on); });
}

void CommandRegistry::bindCheck(const QString &id, SettingsModel &settings,
                                const Setting<bool> &setting)
{
    QAction *a = action(id);
    if (a == m_placeholder)
        return;
    // Made checkable here even if it was added as a plain command, so toggled fires.
    a->setCheckable(true);
    // A local copy is captured, so the lambda does not refer to the caller's setting object.
    const Setting<bool> s = setting;
    // The settings object is the context, so this connection ends when it is destroyed.
    connect(a, &QAction::toggled, &settings, [&settings, s](bool on) { settings.set(s, on); });
    settings.follow<bool>(s, a, [a](const bool &on) { a->setChecked(on); });
}

bool CommandRegistry::isReassignable(const QString &id) const
{
    const QAction *a = find(id);
    // Unknown ids count as not reassignable.
    return a && m_info.value(a).reassignable;
}

QKeySequence CommandRegistry::defaultShortcut(const QString &id) const
{
    const QAction *a = find(id);
    return a ? m_info.value(a).defaultKey : QKeySequence();
}

QKeySequence CommandRegistry::assignedShortcut(const QString &id) const
{
    const QAction *a = find(id);
    return a ? m_info.value(a).assignedKey : QKeySequence();
}

void CommandRegistry::setAssignedShortcut(const QString &id, const QKeySequence &key)
{
    if (QAction *a = find(id); a && m_info.contains(a))
        m_info[a].assignedKey = key;
}

void CommandRegistry::loadShortcuts(const SettingsStore &store, const QString &group)
{
    for (const QString &name : store.childKeys(group)) {
        int code = 0;
        // An entry that cannot be read as an integer is skipped, and the command keeps its current
        // key.
        if (store.readInt(group + QLatin1Char('/') + name, code) != SettingsStore::Read::Ok)
            continue;
        // The first item of that name in menu order; others of the name are left alone.
        for (QAction *a : std::as_const(m_menuOrder)) {
            if (a->objectName() != name)
                continue;
            // Only the low 16 bits are decoded. A code that decodes to Qt::Key_unknown clears the
            // assigned key rather than keeping the old one.
            const QKeyCombination key = KeyFromShortcutCode(code & 0xFFFF);
            m_info[a].assignedKey =
                key.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(key);
            break;
        }
    }
}

void CommandRegistry::saveShortcuts(SettingsStore &store, const QString &group) const
{
    for (const QAction *a : m_menuOrder) {
        const Info info = m_info.value(a);
        if (!info.reassignable)
            continue;
        // An empty key is written as 0; otherwise only the first chord of the sequence is stored.
        store.writeInt(group + QLatin1Char('/') + a->objectName(),
                       info.assignedKey.isEmpty() ? 0 : ShortcutCodeFromKey(info.assignedKey[0]));
    }
}

void CommandRegistry::applyShortcuts()
{
    // The keys come from the assigned ones. Called before any loading, they are the defaults
    // remembered at creation.
    QList<QKeySequence> assigned;
    for (const QAction *a : std::as_const(m_menuOrder))
        assigned << m_info.value(a).assignedKey;
    const QList<QKeySequence> effective = ResolveShortcuts(assigned);
    for (qsizetype i = 0; i < m_menuOrder.size(); ++i) {
        QAction *a = m_menuOrder[i];
        const QString caption = m_info.value(a).caption;
        // Example: A and B both hold Ctrl+S, with A first. B gets no shortcut and its text becomes
        // its caption, a tab and the native key text, so the menu still shows the key. A command
        // with no assigned key goes back to its bare caption.
        a->setShortcut(effective[i]);
        // A key held by an earlier command is only shown.
        if (effective[i].isEmpty() && !assigned[i].isEmpty())
            a->setText(caption + QLatin1Char('\t') +
                       assigned[i].toString(QKeySequence::NativeText));
        else
            a->setText(caption);
    }
    emit shortcutsChanged();
}

QList<QKeySequence> CommandRegistry::usedKeys() const
{
    QList<QKeySequence> keys;
    // Walks creation order, not menu order. It lists every assigned key, including ones lost to an
    // earlier command and repeats; submenu heads are not included.
    for (const QAction *a : m_order) {
        const QKeySequence key = m_info.value(a).assignedKey;
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

} // namespace scrivlet
