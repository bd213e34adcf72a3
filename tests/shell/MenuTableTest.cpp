// The menu tables: a shape the menu builder can rely on, the default shortcuts as stored codes,
// and the places where a slip in the data would show in the menus.
#include "shell/MenuTable.h"
#include "platform/ShortcutCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace scrivlet;

namespace {

using Table = std::vector<MenuEntry>;

// Checks the static menu tables that the menu builder reads. Each entry is a flat record with a
// depth, an optional id, a caption, an optional shortcut text and flags; a null id marks a
// separator, which Name writes as "-". Find, Entry and Items locate entries and list a submenu's
// direct children, and CheckShape checks that depths and separators describe a proper tree. The
// tests then pin the ids, order, flags, captions, default shortcut codes and menu-bar accelerators
// to fixed expectations. Shortcut texts go through ParseShortcutText and ShortcutCodeFromKey, so
// each default key is checked in its stored integer form.
std::string Name(const MenuEntry &e)
{
    // A separator has no id, so it prints as "-", the same spelling the expected strings in
    // SeparatorsAndSubmenus use.
    return e.id ? e.id : "-";
}

// Index of the entry with this id; the table's size when there is none.
size_t Find(const Table &table, const char *id)
{
    // Separators are skipped before strcmp, which must never be handed their null id.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id && std::strcmp(table[i].id, id) == 0)
            return i;
    }
    // Callers compare the result with size(): Items turns a miss into "no entry" and Entry turns
    // it into an exception, so a bad id never indexes past the end.
    return table.size();
}

// A missing id throws rather than returning a reference out of range; gtest reports the uncaught
// exception as a failure of the test, with the id in the message.
const MenuEntry &Entry(const Table &table, const char *id)
{
    const size_t i = Find(table, id);
    if (i == table.size())
        throw std::runtime_error(std::string("no entry ") + id);
    return table[i];
}

// The direct items of a submenu (or, for no id, the top level of the table), joined by blanks;
// a separator is written as "-".
std::string Items(const Table &table, const char *id = nullptr)
{
    // With no id, the walk starts at entry 0 and keeps depth 0, so the whole table is read and
    // only top-level entries are listed.
    size_t first = 0;
    int depth = 0;
    if (id) {
        const size_t head = Find(table, id);
        if (head == table.size())
            return "no entry";
        // The children start right after the head, one level deeper: a head at depth 1 gives depth
        // 2 and a start at head + 1.
        first = head + 1;
        depth = table[head].depth + 1;
    }
    std::string items;
    // The loop stops at the first entry shallower than the children, where the submenu ends.
    // Deeper entries are grandchildren and fail the equality test below. For FReOpen, which has no
    // children, the next entry is already too shallow, so the result is "".
    for (size_t i = first; i < table.size() && table[i].depth >= depth; ++i) {
        if (table[i].depth == depth)
            items += (items.empty() ? "" : " ") + Name(table[i]);
    }
    return items;
}

// These two ids are flagged as submenus but have no child entries in the table, and CheckShape
// lets them off the children rule.
bool IsRunTimeSubmenu(const MenuEntry &e)
{
    return e.id && (std::strcmp(e.id, "FReOpen") == 0 || std::strcmp(e.id, "HListUserHelp") == 0);
}

// Walks the table once. Depth starts at topDepth, never drops below it and rises by at most one
// per entry, so the flat list encodes a tree. Separators carry nothing and sit only between items
// of one menu. An entry has children exactly when it is flagged submenu, except for the two ids
// above.
void CheckShape(const Table &table, int topDepth)
{
    // An ASSERT here returns from CheckShape, so front() is never called on an empty table.
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().depth, topDepth);
    for (size_t i = 0; i < table.size(); ++i) {
        const MenuEntry &e = table[i];
        SCOPED_TRACE("entry " + std::to_string(i) + " " + Name(e));
        EXPECT_GE(e.depth, topDepth);
        if (i > 0) {
            EXPECT_LE(e.depth, table[i - 1].depth + 1) << "depth jumps";
        }
        // Because depth rises by at most one, a deeper next entry is this entry's first child.
        const bool hasChildren = i + 1 < table.size() && table[i + 1].depth > e.depth;
        if (!e.id) {
            EXPECT_EQ(e.caption, nullptr);
            EXPECT_EQ(e.shortcut, nullptr);
            EXPECT_FALSE(e.reassignable || e.checkable || e.submenu || e.hidden);
            EXPECT_FALSE(hasChildren);
            if (i > 0) {
                // The previous entry must be an item at the same or a deeper level, so a separator
                // never comes first in a submenu and never follows another separator.
                EXPECT_TRUE(table[i - 1].id && table[i - 1].depth >= e.depth)
                    << "separator opens a menu or follows another";
            }
            if (i + 1 < table.size()) {
                // The next entry must be an item in the same menu, so a separator never closes a
                // menu.
                EXPECT_TRUE(table[i + 1].id && table[i + 1].depth == e.depth)
                    << "separator ends a menu";
            }
            continue;
        }
        // An ASSERT, because the next line reads caption[0] and a null caption would crash it.
        ASSERT_NE(e.caption, nullptr);
        EXPECT_NE(e.caption[0], '\0');
        // The submenu flag must match having children. Only the two ids that IsRunTimeSubmenu
        // names may be flagged without any.
        EXPECT_EQ(hasChildren, e.submenu && !IsRunTimeSubmenu(e));
        // A submenu head opens its menu, so it carries no shortcut and no check mark.
        if (e.submenu) {
            EXPECT_EQ(e.shortcut, nullptr);
            EXPECT_FALSE(e.checkable);
        }
    }
}

} // namespace

TEST(MenuTableTest, TablesAreWellFormed)
{
    {
        SCOPED_TRACE("main menu");
        // Both tables start at depth 0.
        CheckShape(MainMenuTable(), 0);
    }
    {
        SCOPED_TRACE("editor pop-up menu");
        CheckShape(EditorPopupMenuTable(), 0);
    }
    // Only main-menu entries may be reassignable or hidden; every pop-up entry must be neither.
    for (const MenuEntry &e : EditorPopupMenuTable())
        EXPECT_FALSE(e.reassignable || e.hidden) << Name(e);
}

// Shortcuts are stored and looked up by component name, so a name must mean one item.
TEST(MenuTableTest, ComponentNamesAreUnique)
{
    // The main menu ids are collected first, so the pop-up loop below can also reject a name that
    // both tables use.
    std::set<std::string> main;
    for (const MenuEntry &e : MainMenuTable()) {
        if (e.id) {
            EXPECT_TRUE(main.insert(e.id).second) << "twice in the main menu: " << e.id;
        }
    }
    std::set<std::string> popup;
    for (const MenuEntry &e : EditorPopupMenuTable()) {
        if (!e.id)
            continue;
        EXPECT_TRUE(popup.insert(e.id).second) << "twice in the pop-up menu: " << e.id;
        EXPECT_EQ(main.count(e.id), 0u) << "also in the main menu: " << e.id;
    }
}

TEST(MenuTableTest, TopLevelMenusInOrder)
{
    std::string menus;
    for (const MenuEntry &e : MainMenuTable()) {
        // Depth-0 entries are the menu-bar menus; each appends "id caption, ", which is why the
        // expected string ends with ", ".
        if (e.depth == 0)
            menus += std::string(e.id) + " " + e.caption + ", ";
    }
    EXPECT_EQ(menus, "MFile Файл, MEdit Правка, MSearch Поиск, MView Вид, MInsert Вставка, "
                     "MShortCut Действия, MCodePage Кодировка, MUtilites Утилиты, "
                     "MOptions Настройка, MHelp ?, ");
}

// Every default shortcut reads, survives the stored form, and does not steal a key from
// another command. The texts use Qt's own key names, so QKeySequence reads them the same way
// (it knows "PgUp", not "PageUp", and its "Enter" is the keypad key).
TEST(MenuTableTest, ShortcutsSurviveTheStoredForm)
{
    std::set<int> codes;
    for (const MenuEntry &e : MainMenuTable()) {
        if (!e.shortcut)
            continue;
        SCOPED_TRACE(std::string(e.id) + " " + e.shortcut);
        // Key_unknown from the parser means the text was not understood.
        const QKeyCombination key = ParseShortcutText(e.shortcut);
        ASSERT_NE(key.key(), Qt::Key_unknown);
        EXPECT_EQ(std::string(e.shortcut).find("Page"), std::string::npos);
        // The stored code must be non-zero and convert back to the very same key, so nothing is
        // lost between the menu text and the stored setting.
        const int code = ShortcutCodeFromKey(key);
        EXPECT_NE(code, 0);
        EXPECT_EQ(KeyFromShortcutCode(code), key);
        // Codes are collected over the whole main menu, so two entries with the same key fail here
        // whatever their menus.
        EXPECT_TRUE(codes.insert(code).second) << "key used twice";
    }
    // Pop-up shortcuts are only checked to give a non-zero code; they are not added to codes, so
    // they are not compared with main-menu keys.
    for (const MenuEntry &e : EditorPopupMenuTable()) {
        if (e.shortcut) {
            EXPECT_NE(ShortcutCodeFromKey(ParseShortcutText(e.shortcut)), 0) << e.id;
        }
    }
}

TEST(MenuTableTest, DefaultShortcutCodes)
{
    // Each expected code is a key value ORed with modifier bits; 0x4000 is the Ctrl bit, as
    // MenusWindowTest checks by storing Ctrl+W as 0x4000 | 'W'.
    const struct
    {
        const char *id;
        int code;
    } cases[] = {
        {"FNew", 0x4E | 0x4000},
        {"FClose", 0x73 | 0x4000},
        {"FCloseAll", 0x79 | 0x4000},
        {"FExit", 0x58 | 0x8000},
        {"EReDo", 0x5A | 0x4000 | 0x2000},
        {"SFind", 0x72 | 0x8000},
        {"SSearchAgain", 0x72},
        {"VSaveNRefresh", 0x74 | 0x8000},
        {"ISelectTextRem", 0x52 | 0x4000 | 0x8000},
        {"CtoBrowserToolButton", 0x21 | 0x8000},
        {"CtoEditorToolButton", 0x22 | 0x8000},
        {"CMaxToolButton", 0x7B},
        {"COEditor", 0x0D | 0x4000 | 0x8000},
        {"COBrowser", 0x0D | 0x4000},
        {"COShell", 0x0D | 0x4000 | 0x2000},
        {"FBDefaultBrowser1", 0x30 | 0x4000 | 0x2000},
        {"FB4BrName", 0x34 | 0x4000 | 0x2000},
        {"FBDefaultBrowser1Web", 0x30 | 0x4000 | 0x8000},
        {"HHelpIndex", 0x70},
        {"FSaveAs", 0},
        {"FBEditBrowserList", 0},
    };
    for (const auto &c : cases) {
        const MenuEntry &e = Entry(MainMenuTable(), c.id);
        // An expectation of 0 pins an entry to having no default key code, as for FSaveAs and
        // FBEditBrowserList.
        EXPECT_EQ(ShortcutCodeFromKey(ParseShortcutText(e.shortcut)), c.code) << c.id;
    }
}

TEST(MenuTableTest, SeparatorsAndSubmenus)
{
    const Table &menu = MainMenuTable();
    // Each string lists a menu's direct children in the form Items gives, so it fixes both their
    // order and where the separators fall. A nested submenu such as FPreviewinBrowser shows as one
    // name and is checked on its own below.
    EXPECT_EQ(Items(menu, "MFile"), "FNew - FOpen FOpenWeb FOpenText FReOpen - FClose FCloseAll - "
                                    "FSaveTrue FSave FSaveAs FSaveScript FSaveAll FSaveWeb - "
                                    "FReLoad - FPreviewinBrowser - FConvertTextHTML "
                                    "FConvertTextRTF - FPrint - FExit");
    EXPECT_EQ(Items(menu, "MEdit"), "EUndo EReDo - ECut ECopy EPaste ESelectAll - EDeleteLine - "
                                    "EIndent EUndent - EConvSelCase");
    EXPECT_EQ(Items(menu, "MSearch"),
              "SFind SSearchAgain SSearchWeb SReplace - SExamples - SGotoLineNumber");
    EXPECT_EQ(Items(menu, "MView"), "VStatusbar VToolBarBrowser VToolBarAdress VToolBarEditor "
                                    "VSniperPanel VGroupTag VQuickView VBarTag - VScrollBox "
                                    "VLineTool - VRefresh VSaveNRefresh VSaveAllAndRefresh "
                                    "VSaveAndToBrowser - OAutoRefresh VWorkOffline - VChangeFocus");
    EXPECT_EQ(Items(menu, "MInsert"),
              "IColorSelect IFileSelect IPicture ITable IFlash - ITagLine - "
              "ISelectDateTimeNow ISelectTextRem - IMetaGen");
    EXPECT_EQ(Items(menu, "MShortCut"),
              "OWordWrap OShowAllChars - OStat ORefScr OAntiSpam OInspector - OToDo OTavolo - "
              "CtoBrowserToolButton CtoEditorToolButton CtoEditorOnLineToolButton - "
              "CMinToolButton CMoveSplitter CMaxToolButton - CMoveFile CSetTab CMoveScrollBox "
              "CMoveCursorByTags COpenFileUnderCursor CBrowserNavigate - CStatusBarToClipboard");
    EXPECT_EQ(Items(menu, "MOptions"), "OEditorOptions OGeneralPreferences Tidy1 - OParser - "
                                       "OGroupedUndo OUndoAfterSave - OSaveRefresh - "
                                       "OMenoLastFile");
    EXPECT_EQ(Items(menu, "MHelp"), "HHelpIndex HDocum HScreenShot - HUserHelp HListUserHelp - "
                                    "HEmailAuthor HSaitAuthor - HAbout");
    EXPECT_EQ(Items(menu, "FPreviewinBrowser"),
              "FBDefaultBrowser1 - FB1BrName FB2BrName FB3BrName FB4BrName - "
              "FBDefaultBrowser1Web - FB1BrNameWeb FB2BrNameWeb FB3BrNameWeb FB4BrNameWeb - "
              "FBEditBrowserList");
    EXPECT_EQ(Items(menu, "MCodePage"), "CpageWin CpageKoi CpageDos CpageIso - CCode - "
                                        "CWriteUtf8 CWrite1251 CReopen1251 CReopenUtf8");
    EXPECT_EQ(Items(menu, "CpageDos"), "CpageDosWin CpageDosKoi CpageDosIso CpageDosTranslite");
    EXPECT_EQ(Items(menu, "CMoveScrollBox"), "CBUp CBDown CBPgUp CBPgDn CBHome CBEnd - "
                                             "CBHorzLeft CBHorzRight CBHorzPgUp CBHorzPgDn "
                                             "CBHorzHome CBHorzEnd");
    EXPECT_EQ(Items(menu, "CSetTab"), "CSPrev CSNext - CS1 CS2 CS3 CS4 CS5 CS6 CS7 CS8 CS9");
    // FReOpen is a submenu head with no entries under it in the table, so its list is empty.
    EXPECT_EQ(Items(menu, "FReOpen"), "");
    // With no id, Items lists the pop-up table's top level.
    EXPECT_EQ(Items(EditorPopupMenuTable()),
              "PCut PCopy PPaste PSelectAll - PToggleBmark PGotoBmark - PDeleteLine PRem - "
              "PDefineColor - PInspector PSaveMacros PSlots");
    EXPECT_EQ(Items(EditorPopupMenuTable(), "PSlots"), "PAddSlot1 PAddSlot2 PAddSlot3");
}

// Which items the user may reassign, which carry check marks, which hide.
TEST(MenuTableTest, Marks)
{
    const Table &menu = MainMenuTable();
    const struct
    {
        const char *id;
        bool reassignable;
        bool checkable;
    } cases[] = {
        {"FNew", true, false},
        {"FReOpen", false, false},
        {"FSaveScript", false, false},
        {"FPrint", false, false},
        {"FPPrintWeb", true, false},
        {"EConvSelCase", false, false},
        {"ECUpper", true, false},
        {"ECLower", true, false},
        {"SExamples", false, false},
        {"SEDelAllTags", false, false},
        {"SGotoLineNumber", true, false},
        {"VStatusbar", true, true},
        {"VToolBarAdress", false, true},
        {"VBarTag", false, false},
        {"OAutoRefresh", true, true},
        {"VWorkOffline", true, true},
        {"OWordWrap", true, true},
        {"OStat", false, false},
        {"CMoveSplitter", false, false},
        {"CMUp", true, false},
        {"CS9", true, false},
        {"CCode", false, false},
        {"CpageWinKoi", false, false},
        {"UCss", false, false},
        {"Tidy1", false, false},
        {"OParser", false, false},
        {"OP2Plaintext", true, true},
        {"OMenoLastFile", true, true},
        {"HDocum", true, false},
        {"HDocumFaq", false, false},
        {"HListUserHelp", false, false},
        {"HAbout", true, false},
    };
    // Entry throws for an unknown id, so a renamed entry fails here as well.
    for (const auto &c : cases) {
        const MenuEntry &e = Entry(menu, c.id);
        EXPECT_EQ(e.reassignable, c.reassignable) << c.id;
        EXPECT_EQ(e.checkable, c.checkable) << c.id;
    }
    // All hidden entries are collected in table order, so the comparison below fixes both which
    // entries hide and their order. CheckShape keeps separators from being hidden, so e.id is set
    // here.
    std::vector<std::string> hidden;
    for (const MenuEntry &e : menu) {
        if (e.hidden)
            hidden.push_back(e.id);
    }
    EXPECT_EQ(hidden, (std::vector<std::string>{"FB1BrName", "FB2BrName", "FB3BrName", "FB4BrName",
                                                "FB1BrNameWeb", "FB2BrNameWeb", "FB3BrNameWeb",
                                                "FB4BrNameWeb"}));
    EXPECT_TRUE(Entry(EditorPopupMenuTable(), "PAddSlot3").checkable);
}

TEST(MenuTableTest, CaptionsKeptExactly)
{
    const struct
    {
        // A table pointer lets one list of cases cover both the main and the pop-up table.
        const Table *table;
        const char *id;
        const char *caption;
    } cases[] = {
        {&MainMenuTable(), "ISelectTextRem", "Закомментировать "},
        {&EditorPopupMenuTable(), "PRem", "Закомментировать "},
        {&MainMenuTable(), "SEDelFont", "Удалить <Font ... >..."},
        {&MainMenuTable(), "CTSelRight", "Тег SeRight"},
        {&MainMenuTable(), "CBHorzHome", "Горизонтальная Horz Home"},
        {&MainMenuTable(), "FBDefaultBrowser1", "(Текст) Броузер: По умолчанию"},
        {&MainMenuTable(), "FB3BrNameWeb", "(Web) Browser3:"},
        {&MainMenuTable(), "CMFilePrev", "Следующий"},
        {&MainMenuTable(), "CSNext", "Предыдущий"},
        {&MainMenuTable(), "VWorkOffline", "Работа автономна (Offline)"},
    };
    // EXPECT_STREQ compares byte for byte, so captions with a trailing space, mixed Russian and
    // Latin words, or names that differ from their id are kept exactly as the program shows them.
    for (const auto &c : cases)
        EXPECT_STREQ(Entry(*c.table, c.id).caption, c.caption) << c.id;
}

// Handlers shared by a group of items tell them apart by a digit in the name or the caption.
TEST(MenuTableTest, NumberedItemsCarryTheirNumber)
{
    const Table &menu = MainMenuTable();
    for (int n = 1; n <= 9; ++n) {
        const std::string id = "CS" + std::to_string(n);
        // CS1 to CS9 must read "Файл 1" to "Файл 9"; EXPECT_EQ compares the stored char pointer
        // with the std::string by content.
        EXPECT_EQ(Entry(menu, id.c_str()).caption, "Файл " + std::to_string(n));
    }
    for (const char *id : {"OP1WebDocuments", "OP2Plaintext", "OP3SQL"}) {
        const std::string caption = Entry(menu, id).caption;
        // strlen counts UTF-8 bytes: "Подсветка" has 9 Cyrillic letters, so 18 bytes, plus one for
        // the digit. id[2] is the digit in "OP2Plaintext", so that caption must start
        // "Подсветка2".
        EXPECT_EQ(caption.substr(0, std::strlen("Подсветка") + 1), std::string("Подсветка") + id[2])
            << id;
    }
    const Table &popup = EditorPopupMenuTable();
    for (const char *head : {"PToggleBmark", "PGotoBmark"}) {
        // If the head is missing, Find returns size(), first becomes size() + 1, and the ASSERT
        // below fails before any indexing.
        const size_t first = Find(popup, head) + 1;
        // Both bookmark submenus need ten entries, numbered 0 to 9, right after their head.
        ASSERT_LE(first + 10, popup.size()) << head;
        for (int n = 0; n < 10; ++n) {
            const MenuEntry &e = popup[first + n];
            // Each of the ten must be a direct child of its head, not a deeper or a following
            // entry.
            EXPECT_EQ(e.depth, popup[first - 1].depth + 1) << head << " " << n;
            EXPECT_EQ(e.caption, "Закладка " + std::to_string(n)) << head << " " << n;
        }
    }
}

// Alt with a menu's accelerator opens that menu, on the Russian layout and, through the same
// key, on the Latin one: no accelerator may sit on the key of an Alt+letter shortcut.
TEST(MenuTableTest, MenuAcceleratorsLeaveTheAltShortcutsAlone)
{
    // The Russian layout's letters by the Latin letter on the same key.
    const std::string latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.";
    // Both strings have 32 letters and match index for index. For example, 'п' is at index 16, and
    // latin[16] is 'g'.
    const std::u32string russian = U"йцукенгшщзхъфывапролджэячсмитьбю";
    std::set<char> altKeys;
    for (const MenuEntry &e : MainMenuTable()) {
        // Only shortcuts of exactly five characters count, "Alt+" and one letter, so "Alt+X" gives
        // 'x'.
        if (e.shortcut && std::strncmp(e.shortcut, "Alt+", 4) == 0 &&
            std::strlen(e.shortcut) == 5)
            altKeys.insert(static_cast<char>(std::tolower(e.shortcut[4])));
    }
    // A sanity check that the filter found known Alt+letter shortcuts and did not come back empty.
    EXPECT_TRUE(altKeys.count('x') && altKeys.count('c') && altKeys.count('f'));
    std::set<char> taken;
    for (const MenuEntry &e : MainMenuTable()) {
        if (e.depth != 0)
            continue;
        // MenuBarTitle gives the menu-bar text with '&' before the accelerator letter; with the
        // '&' removed it must equal the table caption.
        const char *title = MenuBarTitle(e.id);
        ASSERT_NE(title, nullptr) << e.id;
        std::string plain = title;
        const size_t amp = plain.find('&');
        if (amp != std::string::npos)
            plain.erase(amp, 1);
        EXPECT_EQ(plain, e.caption);
        // MHelp's caption is "?", so it has no letter to mark and is the only menu allowed without
        // '&'.
        if (amp == std::string::npos) {
            EXPECT_STREQ(e.id, "MHelp");
            continue;
        }
        // The marked letter: one Cyrillic letter, two bytes of UTF-8.
        const std::string letter = plain.substr(amp, 2);
        // Decodes a two-byte UTF-8 sequence from the lead byte's low 5 bits and the next byte's
        // low 6 bits. For example, "Ф" is D0 A4, giving (0x10 << 6) | 0x24 = U+0424.
        const char32_t code = ((letter[0] & 0x1F) << 6) | (letter[1] & 0x3F);
        char32_t lower = code;
        // Upper-case А–Я move to lower case by a fixed offset. Any other letter stays as it is and
        // must still be found in the table, or the ASSERT fails.
        if (code >= U'А' && code <= U'Я')
            lower = code + (U'а' - U'А');
        const size_t at = russian.find(lower);
        ASSERT_NE(at, std::u32string::npos) << e.id;
        // The Latin key under the same physical key, such as 'a' for 'ф'.
        const char key = latin[at];
        EXPECT_EQ(altKeys.count(key), 0u) << e.id << " sits on Alt+" << key;
        // Two menus on one physical key would also clash, so each key may be taken only once.
        EXPECT_TRUE(taken.insert(key).second) << e.id << " shares its key";
    }
    // Entries below the menu bar have no title.
    EXPECT_EQ(MenuBarTitle("FNew"), nullptr);
}
