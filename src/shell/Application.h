#pragma once

namespace scrivlet {

// The whole life of the Scrivlet process: single-instance rule, splash, main window, event
// loop. Returns the exit code.
int RunScrivlet(int argc, char **argv);

} // namespace scrivlet
