#pragma once

#include <QStringList>

namespace scrivlet {

// The whole life of the Scrivlet process: single-instance rule, splash, main window, event
// loop. argc and argv hold only Qt's own options (the command line has been read already);
// files are the file names it named. Returns the exit code.
int RunScrivlet(int argc, char **argv, const QStringList &files);

} // namespace scrivlet
