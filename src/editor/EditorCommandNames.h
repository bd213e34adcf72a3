#pragma once

#include <QString>

namespace scrivlet {

// The Russian name of one of the editor's own commands (a QsciCommand::Command), as the keys
// page of the editor options lists it; empty for a command the table does not know. The
// editor component ships no Russian catalogue of its own.
QString EditorCommandName(int command);

} // namespace scrivlet
