#pragma once

#include <QIcon>

namespace scrivlet {

// The name of the icon theme compiled into the programs. A name the desktop's theme lacks is
// looked up there, so every tool bar button has its picture under any desktop.
inline constexpr char kFallbackIconTheme[] = "scrivlet-fallback";

// Registers the bundled icons as the fallback theme. The desktop's own theme keeps the first
// word: only the names it does not have come from the bundled set; a desktop that names no
// theme gets the bundled one. Call once a QGuiApplication exists and before any window asks
// for an icon.
void InstallIconTheme();

// The program's own icon in every bundled size (page with a tag), for windows and dialogs.
QIcon ProgramIcon();

} // namespace scrivlet
