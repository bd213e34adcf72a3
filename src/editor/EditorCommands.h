#pragma once

#include <QObject>

namespace scrivlet {

class CommandRegistry;
class EditorControl;
class EditorHost;

// The editing commands: the grouped undo and redo with their captions, the clipboard,
// lines and indents, bookmarks, word wrap and special characters.
class EditorCommands : public QObject
{
    Q_OBJECT
public:
    EditorCommands(EditorHost &host, CommandRegistry &commands, QObject *parent = nullptr);

    // A new document editor joins (called once per editor, before it is shown).
    void setUpEditor(EditorControl *editor);
    // Enabled states, check marks and captions of the commands owned here; the window
    // calls it whenever its state changes and when a menu opens.
    void updateActions();

    // "Отмена" and "Повтор": the newest group at once with "Групповая отмена", else one
    // record. Also what the editor's own undo and redo keys do.
    void EUndoClick(EditorControl *editor);
    void EReDoClick(EditorControl *editor);

private:
    bool groupedUndo() const;
    void bookmark(int n, bool go);

    EditorHost &m_host;
    CommandRegistry &m_commands;
};

} // namespace scrivlet
