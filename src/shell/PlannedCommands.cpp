/*
 * Enables the commands that are in the menus and tool bars but do nothing yet. updateActions looks
 * up each action by its component name in the workbench's command registry and switches it on
 * exactly when the workbench has a current editor.
 */
#include "PlannedCommands.h"

#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QWidget>

namespace scrivlet {

PlannedCommands::PlannedCommands(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench)
{
}

void PlannedCommands::updateActions()
{
    CommandRegistry &c = m_bench.commands();
    const EditorControl *e = m_bench.currentEditor();
    // Every rule below depends on this one flag, so with no editor open all eight listed actions
    // are disabled.
    const bool d = e != nullptr;
    const auto enable = [&c](std::initializer_list<const char *> ids, bool on) {
        for (const char *id : ids)
            c.action(QLatin1String(id))->setEnabled(on);
    };
    // Tag insertion: groups and favourites.
    enable({"ToolButtonTagCroup1", "ToolButtonTagCroup2", "ToolButtonTagCroup3",
            "ToolButtonTagCroup4", "ToolButtonTagCroup5", "AddFavoritList"},
           d);
    enable({"IPicture", "ITable"}, d);
}

} // namespace scrivlet
