#pragma once

#include "workbench/Workbench.h"

#include <QObject>

namespace scrivlet {

class CommandRegistry;
class EditorControl;
class Workbench;

// The editing commands: the grouped undo and redo with their captions, the clipboard,
// lines and indents, bookmarks, word wrap and special characters.
class EditorCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    explicit EditorCommands(Workbench &bench, QObject *parent = nullptr);

    // A new document editor joins (called once per editor, before it is shown).
    void setUpEditor(EditorControl *editor);
    void updateActions() override;

    // "Отмена" and "Повтор": the newest group at once with "Групповая отмена", else one
    // record. Also what the editor's own undo and redo keys do.
    void EUndoClick(EditorControl *editor);
    void EReDoClick(EditorControl *editor);

private:
    bool groupedUndo() const;
    void bookmark(int n, bool go);

    Workbench &m_bench;
    CommandRegistry &m_commands;
};

} // namespace scrivlet
