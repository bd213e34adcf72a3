// The stored 16-bit shortcut codes and the shortcut texts of the menu tables.
#include "platform/ShortcutCode.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace scrivlet;

// Placed in Qt's namespace, PrintTo is found by argument-dependent lookup, so GoogleTest uses it
// whenever an expectation on a QKeyCombination fails.
QT_BEGIN_NAMESPACE
// Readable failures: "key 0x... mods 0x..." instead of raw bytes.
[[maybe_unused]] static void PrintTo(const QKeyCombination &k, std::ostream *os)
{
    *os << std::hex << "key 0x" << int(k.key()) << " mods 0x" << int(k.keyboardModifiers());
}
QT_END_NAMESPACE

namespace {

// kKeypad matters because the stored form keeps keypad keys apart from the main keyboard's keys
// with the same Qt key. Keypad Plus is 0x6B, while Key_Plus without it has no code.
constexpr Qt::KeyboardModifiers kNone;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// Modifiers come first, as in QKeyCombination's constructor, so the tables read modifiers then
// key.
QKeyCombination Key(Qt::KeyboardModifiers mods, Qt::Key key)
{
    return QKeyCombination(mods, key);
}

} // namespace

// One key of each kind, both ways.
TEST(ShortcutCodeTest, KeysAndCodes)
{
    // Every row is checked in both directions. The low byte is the key, and the high bits pair as
    // the rows show: 0x2000 with Shift, 0x4000 with Control, 0x8000 with Alt. Ctrl+Shift+Z is
    // therefore 0x5A | 0x6000 = 0x605A.
    const struct
    {
        int code;
        QKeyCombination key;
    } cases[] = {
        {0x41, Key(kNone, Qt::Key_A)},
        {0x5A, Key(kNone, Qt::Key_Z)},
        {0x30, Key(kNone, Qt::Key_0)},
        {0x39, Key(kNone, Qt::Key_9)},
        {0x70, Key(kNone, Qt::Key_F1)},
        {0x7B, Key(kNone, Qt::Key_F12)},
        {0x87, Key(kNone, Qt::Key_F24)},
        {0x0D, Key(kNone, Qt::Key_Return)},
        {0x1B, Key(kNone, Qt::Key_Escape)},
        {0x20, Key(kNone, Qt::Key_Space)},
        {0x09, Key(kNone, Qt::Key_Tab)},
        {0x08, Key(kNone, Qt::Key_Backspace)},
        {0x2D, Key(kNone, Qt::Key_Insert)},
        {0x2E, Key(kNone, Qt::Key_Delete)},
        {0x24, Key(kNone, Qt::Key_Home)},
        {0x23, Key(kNone, Qt::Key_End)},
        {0x21, Key(kNone, Qt::Key_PageUp)},
        {0x22, Key(kNone, Qt::Key_PageDown)},
        {0x25, Key(kNone, Qt::Key_Left)},
        {0x26, Key(kNone, Qt::Key_Up)},
        {0x27, Key(kNone, Qt::Key_Right)},
        {0x28, Key(kNone, Qt::Key_Down)},
        {0x60, Key(kKeypad, Qt::Key_0)},
        {0x69, Key(kKeypad, Qt::Key_9)},
        {0x6A, Key(kKeypad, Qt::Key_Asterisk)},
        {0x6B, Key(kKeypad, Qt::Key_Plus)},
        {0x6D, Key(kKeypad, Qt::Key_Minus)},
        {0x6E, Key(kKeypad, Qt::Key_Period)},
        {0x6F, Key(kKeypad, Qt::Key_Slash)},
        {0xBA, Key(kNone, Qt::Key_Semicolon)},
        {0xBB, Key(kNone, Qt::Key_Equal)},
        {0xBC, Key(kNone, Qt::Key_Comma)},
        {0xBD, Key(kNone, Qt::Key_Minus)},
        {0xBE, Key(kNone, Qt::Key_Period)},
        {0xBF, Key(kNone, Qt::Key_Slash)},
        {0xC0, Key(kNone, Qt::Key_QuoteLeft)},
        {0xDB, Key(kNone, Qt::Key_BracketLeft)},
        {0xDC, Key(kNone, Qt::Key_Backslash)},
        {0xDD, Key(kNone, Qt::Key_BracketRight)},
        {0xDE, Key(kNone, Qt::Key_Apostrophe)},
        {0x4E | 0x4000, Key(Qt::ControlModifier, Qt::Key_N)},
        {0x58 | 0x8000, Key(Qt::AltModifier, Qt::Key_X)},
        {0x73 | 0x4000, Key(Qt::ControlModifier, Qt::Key_F4)},
        {0x5A | 0x6000, Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
        {0x21 | 0x8000, Key(Qt::AltModifier, Qt::Key_PageUp)},
        {0x0D | 0xC000, Key(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Return)},
        {0x30 | 0xE000, Key(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_0)},
        {0x6B | 0x4000, Key(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)},
    };
    for (const auto &c : cases) {
        // The trace prints the code in decimal beside any failure inside this iteration.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyFromShortcutCode(c.code), c.key);
        EXPECT_EQ(ShortcutCodeFromKey(c.key), c.code);
    }
}

// A key Qt gives back for a code must lead to the same code, whatever the modifiers.
TEST(ShortcutCodeTest, EveryKnownCodeRoundTrips)
{
    // known counts the codes that gave a key, so the test fails if the lookup returned nothing for
    // every code.
    int known = 0;
    for (int vk = 0; vk <= 0xFF; ++vk) {
        // The modifier sets tried: none, Shift, Control, Alt, and all three together.
        for (int mods : {0, 0x2000, 0x4000, 0x8000, 0xE000}) {
            const QKeyCombination key = KeyFromShortcutCode(vk | mods);
            // A code without a key must yield an empty combination, with its modifier bits dropped
            // too.
            if (key.key() == Qt::Key_unknown) {
                EXPECT_EQ(key, QKeyCombination()) << vk << " keeps modifiers without a key";
                continue;
            }
            ++known;
            // The code rebuilt from the key must equal the code it came from, modifier bits
            // included.
            EXPECT_EQ(ShortcutCodeFromKey(key), vk | mods) << std::hex << (vk | mods);
        }
    }
    EXPECT_GT(known, 0);
}

// Each listed code must give an empty combination, with or without modifier bits on top.
TEST(ShortcutCodeTest, CodesWithoutAKeyAreNoShortcut)
{
    // 0: none; 0x07, 0xFF: unassigned; 0x6C: the numpad separator; 0x14: Caps Lock.
    for (int code : {0, 0x4000, 0x07, 0x4007, 0xFF, 0x80FF, 0x6C, 0x14 | 0x2000})
        EXPECT_EQ(KeyFromShortcutCode(code), QKeyCombination()) << std::hex << code;
}

// Codes are cut to 16 bits before reading. 0x10000 | 0x404E reads as 0x404E, Ctrl+N, and
// 0xFFFF0000 | 0x8058 keeps only 0x8058, Alt+X.
TEST(ShortcutCodeTest, OnlyTheLowSixteenBitsCount)
{
    EXPECT_EQ(KeyFromShortcutCode(0x10000 | 0x4E | 0x4000), Key(Qt::ControlModifier, Qt::Key_N));
    EXPECT_EQ(KeyFromShortcutCode(0x7FFF0000 | 0x70), Key(kNone, Qt::Key_F1));
    EXPECT_EQ(KeyFromShortcutCode(-1), QKeyCombination()); // 0xFFFF: key 0xFF has no Qt key
    EXPECT_EQ(KeyFromShortcutCode(int(0xFFFF0000u) | 0x8000 | 0x58),
              Key(Qt::AltModifier, Qt::Key_X));
    // The bits between the key and Shift are no modifier.
    EXPECT_EQ(KeyFromShortcutCode(0x1F00 | 0x4000 | 0x78), Key(Qt::ControlModifier, Qt::Key_F9));
}

// What Qt reports for keys that the stored form knows under one code only.
TEST(ShortcutCodeTest, QtKeysFoldedIntoOneCode)
{
    // This direction alone is checked, since several Qt keys share one code and cannot come back.
    // Shift+Backtab gives 0x2009 like Shift+Tab, and a key the stored form cannot express gives 0.
    const struct
    {
        QKeyCombination key;
        int code;
    } cases[] = {
        {Key(kNone, Qt::Key_Enter), 0x0D},
        {Key(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter), 0x4000 | 0x0D},
        {Key(Qt::ShiftModifier, Qt::Key_Backtab), 0x2000 | 0x09},
        {Key(kKeypad, Qt::Key_Left), 0x25}, // keypad arrows with Num Lock off
        {Key(kKeypad, Qt::Key_Home), 0x24},
        {Key(kNone, Qt::Key_Plus), 0}, // '+' off the keypad is Shift plus a key
        {Key(kNone, Qt::Key_Asterisk), 0},
        {Key(Qt::MetaModifier, Qt::Key_N), 0}, // the stored form has no Meta bit
        {Key(Qt::ControlModifier, Qt::Key_Control), 0},
        {Key(kNone, Qt::Key_unknown), 0},
        {QKeyCombination(), 0},
    };
    // The failing case is identified by its combined key value in hex.
    for (const auto &c : cases)
        EXPECT_EQ(ShortcutCodeFromKey(c.key), c.code) << std::hex << c.key.toCombined();
}

// Names match without regard to case, and modifiers may come in any order, joined by '+' without
// spaces. A repeated, trailing or Meta modifier, an F number outside 1 to 24, or a multi-letter
// key gives an empty combination. Ctrl+Enter keeps Qt::Key_Enter; only ShortcutCodeFromKey folds
// it into the Return code.
TEST(ShortcutCodeTest, ParsesShortcutTexts)
{
    const struct
    {
        const char *text;
        QKeyCombination key;
    } cases[] = {
        {"Ctrl+N", Key(Qt::ControlModifier, Qt::Key_N)},
        {"Alt+F3", Key(Qt::AltModifier, Qt::Key_F3)},
        {"F24", Key(kNone, Qt::Key_F24)},
        {"F", Key(kNone, Qt::Key_F)},
        {"Ctrl+Shift+0", Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_0)},
        {"Shift+Ctrl+0", Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_0)},
        {"ctrl+alt+r", Key(Qt::ControlModifier | Qt::AltModifier, Qt::Key_R)},
        {"Alt+PgUp", Key(Qt::AltModifier, Qt::Key_PageUp)},
        {"Alt+PageDown", Key(Qt::AltModifier, Qt::Key_PageDown)},
        {"Ctrl+Alt+Return", Key(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Return)},
        {"Ctrl+Enter", Key(Qt::ControlModifier, Qt::Key_Enter)},
        {"Home", Key(kNone, Qt::Key_Home)},
        {"Shift+End", Key(Qt::ShiftModifier, Qt::Key_End)},
        {"Left", Key(kNone, Qt::Key_Left)},
        {"Right", Key(kNone, Qt::Key_Right)},
        {"Up", Key(kNone, Qt::Key_Up)},
        {"Down", Key(kNone, Qt::Key_Down)},
        {"Ctrl+Ins", Key(Qt::ControlModifier, Qt::Key_Insert)},
        {"Shift+Del", Key(Qt::ShiftModifier, Qt::Key_Delete)},
        {"Esc", Key(kNone, Qt::Key_Escape)},
        {"Ctrl+Tab", Key(Qt::ControlModifier, Qt::Key_Tab)},
        {"Ctrl+Space", Key(Qt::ControlModifier, Qt::Key_Space)},
        // Not shortcuts.
        {nullptr, QKeyCombination()},
        {"", QKeyCombination()},
        {"Ctrl", QKeyCombination()},
        {"Ctrl+", QKeyCombination()},
        {"+N", QKeyCombination()},
        {"Ctrl++", QKeyCombination()},
        {"Ctrl+Ctrl+N", QKeyCombination()},
        {"Meta+N", QKeyCombination()},
        {"N+Ctrl", QKeyCombination()},
        {"Ctrl+NN", QKeyCombination()},
        {"F0", QKeyCombination()},
        {"F25", QKeyCombination()},
        {"F01", QKeyCombination()},
        {"F1x", QKeyCombination()},
        {"Ctrl+;", QKeyCombination()},
        {"Ctrl + N", QKeyCombination()},
    };
    // A null text is a valid input that must give an empty combination; the message prints it as
    // (null).
    for (const auto &c : cases)
        EXPECT_EQ(ParseShortcutText(c.text), c.key) << (c.text ? c.text : "(null)");
}
