#pragma once

#include "SettingsModel.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QIcon;
class QMenu;
class QToolBar;
class QToolButton;

namespace scrivlet {

class SettingsStore;

// Who holds which key: the first command in menu order that was given a key keeps it, a later
// one with the same key only shows it (Qt would fire neither). One entry per command, in menu
// order: the key it really gets, empty when an earlier one holds it.
QList<QKeySequence> ResolveShortcuts(const QList<QKeySequence> &assignedInMenuOrder);

// Every command of a program under its component name ("FNew", "EUndo"): its caption, default
// key, the key the user gave it, whether the user may reassign it, whether it carries a check
// mark, and its one QAction, which menus, tool buttons and keys all share. The main menu's
// order (submenu heads included) decides who holds a key given twice and which command a
// stored shortcut name means.
class CommandRegistry : public QObject
{
    Q_OBJECT
public:
    explicit CommandRegistry(QObject *parent = nullptr);

    QAction *add(const QString &id, const QString &caption, const QKeySequence &defaultKey = {},
                 bool reassignable = true, bool checkable = false);
    // A submenu head of the main menu: its key may be reassigned and is stored like a command's.
    void addSubmenu(QMenu *menu, const QString &id, const QString &caption,
                    const QKeySequence &defaultKey, bool reassignable);
    void appendToMenuOrder(QAction *action);
    const QList<QAction *> &menuOrder() const { return m_menuOrder; }

    // A tool button for a command: it shares the command's action, its objectName is the
    // button's component name, and action(buttonId) finds the command too.
    QToolButton *addButton(QToolBar *bar, const QString &buttonId, const QString &commandId);
    // A button that is a command of its own (no menu item has it).
    QToolButton *addButton(QToolBar *bar, const QString &buttonId, const QString &hint,
                           const QIcon &icon, bool checkable = false);

    // The command (or button) of that name. An unknown name is a fault of the program: it is
    // reported once, kept in unknownIds() for the tests, and a placeholder that does nothing is
    // returned so the window still opens.
    QAction *action(const QString &id) const;
    // Nothing (and no report) when there is no such command.
    QAction *find(const QString &id) const;
    QStringList unknownIds() const;
    const QList<QAction *> &actions() const { return m_order; }

    // The one way to run code for a command; the connection lives as long as `context`.
    void on(const QString &id, QObject *context, std::function<void()> handler);
    void onToggled(const QString &id, QObject *context, std::function<void(bool)> handler);

    // The command's check mark is the setting: set from it now, changing it when the user
    // toggles, following it whenever it changes elsewhere.
    void bindCheck(const QString &id, SettingsModel &settings, const Setting<bool> &setting);

    bool isReassignable(const QString &id) const;
    QKeySequence defaultShortcut(const QString &id) const;
    QKeySequence assignedShortcut(const QString &id) const;
    void setAssignedShortcut(const QString &id, const QKeySequence &key);
    // Reads the "Shortcuts" group: by component name, the first of that name in menu order;
    // unknown names and values that are no number are left alone.
    void loadShortcuts(const SettingsStore &store, const QString &group);
    // Writes every reassignable command's key in menu order, in the stored 16-bit form.
    void saveShortcuts(SettingsStore &store, const QString &group) const;
    // Gives every command the key it holds by the rule above; shortcutsChanged() follows.
    void applyShortcuts();
    // Keys held by commands: the editors must not keep them for themselves.
    QList<QKeySequence> usedKeys() const;

signals:
    void shortcutsChanged();

private:
    struct Info
    {
        QString caption;
        QKeySequence defaultKey;
        QKeySequence assignedKey;
        bool reassignable = true;
    };
    void remember(QAction *action, const QString &caption, const QKeySequence &key,
                  bool reassignable);

    QHash<QString, QAction *> m_byId;
    QHash<const QAction *, Info> m_info;
    QList<QAction *> m_order;
    QList<QAction *> m_menuOrder;
    mutable QSet<QString> m_unknown;
    QAction *m_placeholder = nullptr;
};

} // namespace scrivlet
