#pragma once

#include <QString>

namespace scrivlet {

// The folder of the program's data files, with a trailing '/':
// $SCRIVLET_HOME when set; else the executable's folder when it holds default.html;
// else the per-user data folder, filled from the installed data folder at first use.
QString ProgramFolder();

// Forgets the cached answer (tests change SCRIVLET_HOME between cases).
void ResetProgramFolder();

} // namespace scrivlet
