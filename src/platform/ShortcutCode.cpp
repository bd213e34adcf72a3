/*
 * Converts shortcuts between Qt key combinations, stored integer codes and the text form used in
 * the menu tables. A stored code keeps a key code in its low byte and modifier bits above it.
 * VkFromKey and KeyFromVk translate the key part: digits, letters, numpad digits and F-keys are
 * computed from ranges, and every other key is looked up in kKeyCodes, so both directions rely on
 * that one table. ParseShortcutText goes from text to a combination through KeyFromName and its
 * own name table. A failure gives 0 or an empty combination, never an error.
 */
#include "platform/ShortcutCode.h"

#include <QByteArrayView>

#include <array>

namespace scrivlet {

namespace {

// One row of the key table: a stored key code, the Qt key, and whether the Qt key carries the
// keypad modifier, which is how Qt tells keypad operators from main-keyboard ones.
struct KeyCode
{
    int vk;
    Qt::Key key;
    bool keypad;
};

// Virtual key codes besides letters, digits and function keys, whose values follow a pattern
// on both sides and are computed below.
constexpr auto kKeyCodes = std::to_array<KeyCode>({
    {0x08, Qt::Key_Backspace, false},
    {0x09, Qt::Key_Tab, false},
    {0x0D, Qt::Key_Return, false},
    {0x13, Qt::Key_Pause, false},
    {0x1B, Qt::Key_Escape, false},
    {0x20, Qt::Key_Space, false},
    {0x21, Qt::Key_PageUp, false},
    {0x22, Qt::Key_PageDown, false},
    {0x23, Qt::Key_End, false},
    {0x24, Qt::Key_Home, false},
    {0x25, Qt::Key_Left, false},
    {0x26, Qt::Key_Up, false},
    {0x27, Qt::Key_Right, false},
    {0x28, Qt::Key_Down, false},
    {0x2C, Qt::Key_Print, false},
    {0x2D, Qt::Key_Insert, false},
    {0x2E, Qt::Key_Delete, false},
    {0x5D, Qt::Key_Menu, false},
    {0x6A, Qt::Key_Asterisk, true},
    {0x6B, Qt::Key_Plus, true},
    {0x6D, Qt::Key_Minus, true},
    {0x6E, Qt::Key_Period, true},
    {0x6F, Qt::Key_Slash, true},
    {0xBA, Qt::Key_Semicolon, false},
    {0xBB, Qt::Key_Equal, false},
    {0xBC, Qt::Key_Comma, false},
    {0xBD, Qt::Key_Minus, false},
    {0xBE, Qt::Key_Period, false},
    {0xBF, Qt::Key_Slash, false},
    {0xC0, Qt::Key_QuoteLeft, false},
    {0xDB, Qt::Key_BracketLeft, false},
    {0xDC, Qt::Key_Backslash, false},
    {0xDD, Qt::Key_BracketRight, false},
    {0xDE, Qt::Key_Apostrophe, false},
    // Qt's names for keys that are the same key to the stored form: the main Enter key and
    // the keypad one share a code, and Shift+Tab arrives as Backtab.
    {0x0D, Qt::Key_Enter, false},
    {0x0D, Qt::Key_Enter, true},
    {0x09, Qt::Key_Backtab, false},
    {0x09, Qt::Key_Backtab, true},
});

constexpr int kVkDigit0 = 0x30;
constexpr int kVkLetterA = 0x41;
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkF1 = 0x70;
// F1 through F24, codes 0x70 to 0x87.
constexpr int kFunctionKeys = 24;

// Sets *keypad to false first; for an unknown code it returns false and leaves *key unchanged.
bool KeyFromVk(int vk, Qt::Key *key, bool *keypad)
{
    *keypad = false;
    if (vk >= kVkDigit0 && vk <= kVkDigit0 + 9) {
        *key = Qt::Key(Qt::Key_0 + (vk - kVkDigit0));
        return true;
    }
    if (vk >= kVkLetterA && vk <= kVkLetterA + 25) {
        *key = Qt::Key(Qt::Key_A + (vk - kVkLetterA));
        return true;
    }
    // Numpad digits reuse Key_0..Key_9 and set the keypad flag: 0x65 gives Key_5 with keypad.
    if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9) {
        *key = Qt::Key(Qt::Key_0 + (vk - kVkNumpad0));
        *keypad = true;
        return true;
    }
    if (vk >= kVkF1 && vk < kVkF1 + kFunctionKeys) {
        *key = Qt::Key(Qt::Key_F1 + (vk - kVkF1));
        return true;
    }
    // The first entry for a code is its Qt key; later ones are only other names for it.
    for (const KeyCode &k : kKeyCodes) {
        if (k.vk == vk) {
            *key = k.key;
            *keypad = k.keypad;
            return true;
        }
    }
    return false;
}

// The reverse of KeyFromVk, with 0 for no code: Key_A gives 0x41, keypad Key_7 gives 0x67, Key_F12
// gives 0x7B.
int VkFromKey(Qt::Key key, bool keypad)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? kVkNumpad0 : kVkDigit0) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return kVkLetterA + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys)
        return kVkF1 + (key - Qt::Key_F1);
    for (const KeyCode &k : kKeyCodes) {
        // Both the key and the keypad flag must match: keypad Minus finds 0x6D, main Minus finds
        // 0xBD, and keypad Enter finds 0x0D through its alias row.
        if (k.key == key && k.keypad == keypad)
            return k.vk;
    }
    // Keypad keys without a numpad code of their own (arrows, Home, ... with Num Lock off)
    // are the plain keys.
    if (keypad)
        return VkFromKey(key, false);
    return 0;
}

bool SameName(QByteArrayView a, const char *b)
{
    // Letter case is ignored, so "ctrl", "CTRL" and "Ctrl" are the same name.
    return a.compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

struct KeyName
{
    const char *name;
    Qt::Key key;
};

// Names for keys other than letters, digits and F-keys; several keys have two spellings, and
// "Enter" gives Key_Enter rather than Key_Return.
constexpr auto kKeyNames = std::to_array<KeyName>({
    {"PgUp", Qt::Key_PageUp},       {"PageUp", Qt::Key_PageUp}, {"PgDown", Qt::Key_PageDown},
    {"PageDown", Qt::Key_PageDown}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},
    {"Home", Qt::Key_Home},         {"End", Qt::Key_End},       {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},       {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
    {"Ins", Qt::Key_Insert},        {"Insert", Qt::Key_Insert}, {"Del", Qt::Key_Delete},
    {"Delete", Qt::Key_Delete},     {"Esc", Qt::Key_Escape},    {"Escape", Qt::Key_Escape},
    {"Tab", Qt::Key_Tab},           {"Space", Qt::Key_Space},   {"Backspace", Qt::Key_Backspace},
});

Qt::Key KeyFromName(QByteArrayView name)
{
    // A one-character name must be a digit or a letter; "a" and "A" both give Key_A, and
    // punctuation such as "-" is unknown.
    if (name.size() == 1) {
        const char c = name.front();
        if (c >= '0' && c <= '9')
            return Qt::Key(Qt::Key_0 + (c - '0'));
        if (c >= 'A' && c <= 'Z')
            return Qt::Key(Qt::Key_A + (c - 'A'));
        if (c >= 'a' && c <= 'z')
            return Qt::Key(Qt::Key_A + (c - 'a'));
        return Qt::Key_unknown;
    }
    // An F-name of two or three characters whose first digit is not 0: "F12" gives Key_F12, "F25"
    // and "F1x" are unknown, and "F0" or "F05" skip this branch and then match nothing in the name
    // table.
    if ((name.front() == 'F' || name.front() == 'f') && name.size() <= 3 && name[1] != '0') {
        int n = 0;
        for (qsizetype i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9')
                return Qt::Key_unknown;
            n = n * 10 + (name[i] - '0');
        }
        return n >= 1 && n <= kFunctionKeys ? Qt::Key(Qt::Key_F1 + (n - 1)) : Qt::Key_unknown;
    }
    for (const KeyName &k : kKeyNames) {
        if (SameName(name, k.name))
            return k.key;
    }
    return Qt::Key_unknown;
}

} // namespace

// Ctrl+Shift+A gives key 0x41 plus 0x2000 and 0x4000, which is 0x6041. Meta makes the whole code 0
// instead of being dropped.
int ShortcutCodeFromKey(QKeyCombination key)
{
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    if (mods.testFlag(Qt::MetaModifier))
        return 0;
    const int vk = VkFromKey(key.key(), mods.testFlag(Qt::KeypadModifier));
    if (vk == 0)
        return 0;
    int code = vk;
    if (mods.testFlag(Qt::ShiftModifier))
        code |= ShortcutShift;
    if (mods.testFlag(Qt::ControlModifier))
        code |= ShortcutCtrl;
    if (mods.testFlag(Qt::AltModifier))
        code |= ShortcutAlt;
    return code;
}

QKeyCombination KeyFromShortcutCode(int code)
{
    Qt::Key key = Qt::Key_unknown;
    bool keypad = false;
    // Only the low byte picks the key, and the modifier bits are tested separately: 0x6041 gives
    // Ctrl+Shift+A, while 0 gives an empty combination because no key has code 0.
    if (!KeyFromVk(code & 0xFF, &key, &keypad))
        return {};
    Qt::KeyboardModifiers mods;
    if (code & ShortcutShift)
        mods |= Qt::ShiftModifier;
    if (code & ShortcutCtrl)
        mods |= Qt::ControlModifier;
    if (code & ShortcutAlt)
        mods |= Qt::AltModifier;
    // A numpad code restores the keypad modifier, so keypad 5 goes to 0x65 and comes back as
    // keypad 5.
    if (keypad)
        mods |= Qt::KeypadModifier;
    return QKeyCombination(mods, key);
}

QKeyCombination ParseShortcutText(const char *text)
{
    if (!text)
        return {};
    QByteArrayView rest(text);
    Qt::KeyboardModifiers mods;
    // Every piece before a '+' must be a modifier: "Ctrl+Shift+F5" takes Ctrl, then Shift, and
    // leaves "F5" as the key name.
    for (;;) {
        const qsizetype plus = rest.indexOf('+');
        if (plus < 0)
            break;
        const QByteArrayView part = rest.first(plus);
        Qt::KeyboardModifier mod;
        if (SameName(part, "Ctrl"))
            mod = Qt::ControlModifier;
        else if (SameName(part, "Shift"))
            mod = Qt::ShiftModifier;
        else if (SameName(part, "Alt"))
            mod = Qt::AltModifier;
        else
            return {};
        // A repeated modifier, as in "Ctrl+Ctrl+A", rejects the whole text.
        if (mods.testFlag(mod))
            return {};
        mods |= mod;
        rest = rest.sliced(plus + 1);
    }
    // A trailing '+' leaves no key, so "Ctrl+" gives an empty combination; this check also keeps
    // KeyFromName from reading the front of an empty view.
    if (rest.isEmpty())
        return {};
    const Qt::Key key = KeyFromName(rest);
    if (key == Qt::Key_unknown)
        return {};
    return QKeyCombination(mods, key);
}

} // namespace scrivlet
