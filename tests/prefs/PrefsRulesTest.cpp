/*
 * Tests the window-free rules behind the preferences dialog. Integer parsing reports the index of
 * the first bad character, title enabling derives which options stay usable from three flags,
 * captions lose their accelerator marks, and browsers are searched along a PATH-style list. Each
 * test calls one function from prefs/PrefsRules.h and checks the struct or list it returns.
 */
#include "prefs/PrefsRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scrivlet;

TEST(PrefsRules, IntegerFieldsNameTheFaultyCharacter)
{
    // badIndex is -1 for accepted text, otherwise the position the dialog selects as faulty.
    const struct
    {
        const char *text;
        int value; // when badIndex < 0
        int badIndex;
    } cases[] = {
        {"1500", 1500, -1},   {" -20 ", -20, -1},
        {"+7", 7, -1},        {"12a", 0, 2},
        {"", 0, 0},           {"-", 0, 1},
        {"1 2", 0, 2},        {"2147483647", 2147483647, -1},
        {"2147483648", 0, 9}, {"-2147483648", int(-2147483648LL), -1},
        {"0x10", 0, 1},       {"  x", 0, 2},
    };
    // Examples: " -20 " gives -20, since blanks and a sign are allowed; "1 2" fails at the inner
    // blank (2); "2147483648", one past INT_MAX, fails at its last digit (9); "" fails at 0;
    // "0x10" fails at "x" (1).
    for (const auto &c : cases) {
        const IntegerField f = ParseIntegerField(QString::fromUtf8(c.text));
        EXPECT_EQ(f.badIndex, c.badIndex) << c.text;
        // A value is present exactly when badIndex is negative.
        EXPECT_EQ(f.value.has_value(), c.badIndex < 0) << c.text;
        if (f.value) {
            EXPECT_EQ(*f.value, c.value) << c.text;
        }
    }
}

TEST(PrefsRules, TitleNeverEndsUpEmpty)
{
    // Both file parts off: the program name is forced on and locked, its place means nothing.
    TitleEnabling t = TitleRules(false, false, false);
    EXPECT_TRUE(t.programNameOn);
    EXPECT_FALSE(t.programNameEnabled);
    EXPECT_TRUE(t.versionEnabled);
    EXPECT_FALSE(t.placeEnabled);
    EXPECT_FALSE(t.firstFileEnabled);

    // With only the middle flag on, the program name is optional and off, browser types enable,
    // and editor types, place and first file stay disabled.
    t = TitleRules(false, true, false);
    EXPECT_FALSE(t.programNameOn);
    EXPECT_TRUE(t.programNameEnabled);
    EXPECT_FALSE(t.versionEnabled);
    EXPECT_FALSE(t.placeEnabled);
    EXPECT_TRUE(t.browserTypesEnabled);
    EXPECT_FALSE(t.editorTypesEnabled);
    EXPECT_FALSE(t.firstFileEnabled);

    t = TitleRules(true, true, true);
    EXPECT_TRUE(t.placeEnabled);
    EXPECT_TRUE(t.firstFileEnabled);
    EXPECT_TRUE(t.editorTypesEnabled);
}

TEST(PrefsRules, CaptionsLoseTheirAcceleratorMark)
{
    EXPECT_EQ(CaptionWithoutMark(QStringLiteral("&Обновить")), QStringLiteral("Обновить"));
    // "&&" becomes a literal "&", and a lone trailing "&" is dropped.
    EXPECT_EQ(CaptionWithoutMark(QStringLiteral("Tom && Jerry&")), QStringLiteral("Tom & Jerry"));
}

TEST(PrefsRules, BrowsersAreFoundInTheFixedOrder)
{
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/a"), b = dir.path() + QStringLiteral("/b");
    QDir().mkpath(a);
    QDir().mkpath(b);
    const auto program = [](const QString &path, bool executable) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
    };
    program(b + QStringLiteral("/konqueror"), true);
    program(b + QStringLiteral("/firefox"), true);
    program(a + QStringLiteral("/firefox"), false); // not a program: the next folder's counts
    program(a + QStringLiteral("/chromium"), true);
    program(b + QStringLiteral("/chromium"), true);
    QDir().mkpath(a + QStringLiteral("/vivaldi")); // a folder is no program
    const QList<FoundBrowser> found =
        FindBrowsers(a + QStringLiteral(":relative:") + b + QStringLiteral(":"));
    // Results follow a fixed name order: firefox from b, because a's copy is not executable;
    // chromium from a, the earlier folder; then konqueror. vivaldi, being a folder, does not
    // appear.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].name, QStringLiteral("firefox"));
    EXPECT_EQ(found[0].path, b + QStringLiteral("/firefox"));
    EXPECT_EQ(found[1].path, a + QStringLiteral("/chromium"));
    EXPECT_EQ(found[2].name, QStringLiteral("konqueror"));
}
