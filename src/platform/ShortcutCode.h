#pragma once

#include <QKeyCombination>

namespace scrivlet {

// Shortcuts are stored as 16-bit codes: the Windows virtual key code in the low byte, plus
// these bits for the modifiers. 0 means no shortcut.
enum ShortcutCodeBits : int {
    ShortcutShift = 0x2000,
    ShortcutCtrl = 0x4000,
    ShortcutAlt = 0x8000,
};

// The stored code of a key combination; 0 when the key has no code or the combination uses a
// modifier the stored form cannot hold (Meta). A keypad digit or operator gives its numpad
// code; other keypad keys give the code of the plain key.
int ShortcutCodeFromKey(QKeyCombination key);

// The key combination of a stored code. Only the low 16 bits count. A code whose key has no
// Qt counterpart gives an empty combination (Qt::Key_unknown, no modifiers): no shortcut.
QKeyCombination KeyFromShortcutCode(int code);

// Reads a shortcut as written in the menu tables: modifiers "Ctrl", "Shift", "Alt" joined by
// "+", then one key name: a letter, a digit, F1..F24, PgUp (PageUp), PgDown (PageDown), Return,
// Enter (the keypad key), Home, End, Left, Right, Up, Down, Ins, Del, Esc, Tab, Space or
// Backspace. Anything else gives an empty combination.
QKeyCombination ParseShortcutText(const char *text);

} // namespace scrivlet
