#include "PlannedCommands.h"

#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/ProgramFolder.h"
#include "tidy/TidyLocation.h"

#include <QAction>
#include <QWidget>

namespace scrivlet {

PlannedCommands::PlannedCommands(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench),
      // The checker is a program of the program folder, or the one the system has.
      m_tidyFound(!FindTidy(ProgramFolder()).isEmpty())
{
    for (const char *id : {"ComboEditTidy", "ComboBoxCommandTidy"}) {
        if (QWidget *w = m_bench.dialogParent()->findChild<QWidget *>(QLatin1String(id)))
            m_tidyControls << w;
    }
}

void PlannedCommands::updateActions()
{
    CommandRegistry &c = m_bench.commands();
    const EditorControl *e = m_bench.currentEditor();
    const bool d = e != nullptr;
    const bool selection = d && e->hasSelectedText();
    const auto enable = [&c](std::initializer_list<const char *> ids, bool on) {
        for (const char *id : ids)
            c.action(QLatin1String(id))->setEnabled(on);
    };
    // Tag insertion: groups and favourites.
    enable({"ToolButtonTagCroup1", "ToolButtonTagCroup2", "ToolButtonTagCroup3",
            "ToolButtonTagCroup4", "ToolButtonTagCroup5", "AddFavoritList"},
           d);
    enable({"IPicture", "ITable"}, d);
    enable({"PDefineColor", "PSaveMacros"}, selection);
    // Reference panels: the inspector, scripts, the to-do list.
    enable({"OInspector", "PInspector"}, selection);
    enable({"FSaveScript", "SpeedButtonUserScript", "OToDo"}, d);
    // Browsing: the file under the caret.
    enable({"COpenFileUnderCursor"}, d);
    // The checker.
    enable({"Tidy1"}, m_tidyFound);
    for (QWidget *w : std::as_const(m_tidyControls))
        w->setEnabled(d && m_tidyFound);
}

} // namespace scrivlet
