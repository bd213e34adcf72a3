#pragma once

#include "workbench/Workbench.h"

#include <QList>
#include <QObject>

namespace scrivlet {

// The commands of the parts still to be built (tag insertion, the reference panels, the
// checker, external browsers, the page object window, scripts and the to-do list): they are
// in the menus and tool bars already, do nothing yet, and are enabled by the rules they will
// keep. Each part takes its rules along when it comes.
class PlannedCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    explicit PlannedCommands(Workbench &bench, QObject *parent = nullptr);

    void updateActions() override;

private:
    Workbench &m_bench;
};

} // namespace scrivlet
