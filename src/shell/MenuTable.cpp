/*
 * Holds the menu structure as flat tables of entries. An entry's depth gives its nesting, a
 * submenu entry opens the next level, and a separator is an entry with a null id. Item turns a set
 * of flag bits into the entry's booleans, and Separator builds the null-id entry. MainMenuTable
 * and EditorPopupMenuTable build their table on first call and return the same vector after that.
 * MenuBarTitle supplies the top-level main menus with bar titles carrying the & accelerator
 * letter, which both Qt and MenuAccelerators read.
 */
#include "shell/MenuTable.h"

#include <cstring>

namespace scrivlet {

namespace {

// Item flags. R: the user may reassign the shortcut.
enum : unsigned {
    // The flags are distinct bits, so they combine with |: R | Check is 3, and R | Hidden is 9.
    None = 0,
    R = 1,
    Check = 2,
    // Entries after a Sub entry that are one level deeper go inside it.
    Sub = 4,
    // Hidden entries are built and placed in their menu but not shown.
    Hidden = 8,
};

// Unpacks the flags into MenuEntry's booleans. The braced values are assigned by position, so
// their order must follow MenuEntry's field order. For example, Item(1, "VStatusbar", ..., R |
// Check) gives reassignable and checkable true, submenu and hidden false, and a null shortcut.
MenuEntry Item(int depth, const char *id, const char *caption, unsigned flags = None,
               const char *shortcut = nullptr)
{
    return {depth,
            id,
            caption,
            shortcut,
            (flags & R) != 0,
            (flags & Check) != 0,
            (flags & Sub) != 0,
            (flags & Hidden) != 0};
}

// A separator is any entry with a null id. Its caption and shortcut are null and all its flags are
// false. Its depth says which menu it goes into: a Separator(1) after depth-2 items also closes
// that submenu.
MenuEntry Separator(int depth)
{
    return {depth, nullptr, nullptr, nullptr, false, false, false, false};
}

// Entries are listed in display order. Every depth-0 entry is a submenu whose id also appears in
// MenuBarTitle, and no entry sits more than one level below the submenu before it, which the stack
// walk in MainWindow::buildMenus relies on.
std::vector<MenuEntry> BuildMainMenu()
{
    // Shortcut texts are read by keyOf in MainWindow, and entries without one get no default key.
    // Entries without R keep their key fixed, for example FSaveScript. FReOpen and HListUserHelp
    // start as empty submenus, and rebuildRecentMenu fills FReOpen as Файл opens. The eight
    // browser slots FB1BrName to FB4BrNameWeb are Hidden and carry Ctrl+Shift+1 to 4 and
    // Ctrl+Alt+1 to 4. HDocum is the only submenu marked R. Several ids are referenced from
    // MainWindowMenus (MFile, FReOpen, CS1 to CS9, the V and O check ids), so renaming one here
    // breaks that lookup.
    return {
        Item(0, "MFile", "Файл", Sub),
        Item(1, "FNew", "Новый...", R, "Ctrl+N"),
        Separator(1),
        Item(1, "FOpen", "Открыть...", R, "Ctrl+O"),
        Item(1, "FOpenWeb", "Открыть как web...", R),
        Item(1, "FOpenText", "Открыть как текст...", R),
        Item(1, "FReOpen", "Последние файлы", Sub), // the recent files, filled when it opens
        Separator(1),
        Item(1, "FClose", "Закрыть", R, "Ctrl+F4"),
        Item(1, "FCloseAll", "Закрыть все", R, "Ctrl+F10"),
        Separator(1),
        Item(1, "FSaveTrue", "Сохранить", R, "Ctrl+S"),
        Item(1, "FSave", "Сохранить временный", R),
        Item(1, "FSaveAs", "Сохранить как...", R),
        Item(1, "FSaveScript", "Сохранить как скрипт..."),
        Item(1, "FSaveAll", "Сохранить все", R),
        Item(1, "FSaveWeb", "Сохранить Web-страницу", R),
        Separator(1),
        Item(1, "FReLoad", "Перегрузить", R, "Ctrl+R"),
        Separator(1),
        Item(1, "FPreviewinBrowser", "Просмотр в броузере", Sub),
        Item(2, "FBDefaultBrowser1", "(Текст) Броузер: По умолчанию", R, "Ctrl+Shift+0"),
        Separator(2),
        // Browsers 1 to 4 show once they have a name; their captions are set then.
        Item(2, "FB1BrName", "(Text) Browser1:", R | Hidden, "Ctrl+Shift+1"),
        Item(2, "FB2BrName", "(Text) Browser2:", R | Hidden, "Ctrl+Shift+2"),
        Item(2, "FB3BrName", "(Text) Browser3:", R | Hidden, "Ctrl+Shift+3"),
        Item(2, "FB4BrName", "(Text) Browser4:", R | Hidden, "Ctrl+Shift+4"),
        Separator(2),
        Item(2, "FBDefaultBrowser1Web", "(Web) Броузер: По умолчанию", R, "Ctrl+Alt+0"),
        Separator(2),
        Item(2, "FB1BrNameWeb", "(Web) Browser1:", R | Hidden, "Ctrl+Alt+1"),
        Item(2, "FB2BrNameWeb", "(Web) Browser2:", R | Hidden, "Ctrl+Alt+2"),
        Item(2, "FB3BrNameWeb", "(Web) Browser3:", R | Hidden, "Ctrl+Alt+3"),
        Item(2, "FB4BrNameWeb", "(Web) Browser4:", R | Hidden, "Ctrl+Alt+4"),
        Separator(2),
        Item(2, "FBEditBrowserList", "Броузер: Редактировать список", R),
        Separator(1),
        Item(1, "FConvertTextHTML", "Конвертировать в текст...", R),
        Item(1, "FConvertTextRTF", "Конвертировать в RTF...", R),
        Separator(1),
        Item(1, "FPrint", "Печать", Sub),
        Item(2, "FPPrintAll", "Печатать все", R),
        Item(2, "FPPrintSelectedBlock", "Печатать выделенный блок", R),
        Item(2, "FPPrintWeb", "Печатать Web-страницу", R),
        Separator(1),
        Item(1, "FExit", "Выход", R, "Alt+X"),

        Item(0, "MEdit", "Правка", Sub),
        Item(1, "EUndo", "Отмена", R, "Ctrl+Z"), // the caption names the undo kind when shown
        Item(1, "EReDo", "Повтор", R, "Ctrl+Shift+Z"),
        Separator(1),
        Item(1, "ECut", "Вырезать", R, "Ctrl+X"),
        Item(1, "ECopy", "Копировать", R, "Ctrl+C"),
        Item(1, "EPaste", "Вставить", R, "Ctrl+V"),
        Item(1, "ESelectAll", "Выделить все", R, "Ctrl+A"),
        Separator(1),
        Item(1, "EDeleteLine", "Удалить строку", R, "Ctrl+Y"),
        Separator(1),
        Item(1, "EIndent", "Отступ вправо", R),
        Item(1, "EUndent", "Отступ влево", R),
        Separator(1),
        Item(1, "EConvSelCase", "Сменить регистр", Sub),
        Item(2, "ECUpper", "Верхний регистр", R),
        Item(2, "ECLower", "Нижний регистр", R),

        Item(0, "MSearch", "Поиск", Sub),
        Item(1, "SFind", "Искать...", R, "Alt+F3"),
        Item(1, "SSearchAgain", "Искать дальше", R, "F3"),
        Item(1, "SSearchWeb", "Искать на Web-странице", R),
        Item(1, "SReplace", "Заменить...", R, "Ctrl+H"),
        Separator(1),
        Item(1, "SExamples", "Примеры", Sub),
        Item(2, "SEDelFont", "Удалить <Font ... >..."),
        Item(2, "SEDelEmptyLines", "Удалить пустые строки..."),
        Item(2, "SEDelUnnecessarySpaces", "Удалить пробелы..."),
        Item(2, "SEDelAllTags", "Удалить все теги..."),
        Separator(1),
        Item(1, "SGotoLineNumber", "Перейти...", R),

        Item(0, "MView", "Вид", Sub),
        Item(1, "VStatusbar", "Строка состояния", R | Check),
        Item(1, "VToolBarBrowser", "Панель инструментов броузера", R | Check),
        Item(1, "VToolBarAdress", "Панель броузера", Check),
        Item(1, "VToolBarEditor", "Панель инструментов редактора", R | Check),
        Item(1, "VSniperPanel", "Панель инструментов", Check),
        Item(1, "VGroupTag", "Панель вставки тегов", R | Check),
        Item(1, "VQuickView", "Панель быстрого просмотра", Check),
        Item(1, "VBarTag", "Плавающая панель тегов"),
        Separator(1),
        Item(1, "VScrollBox", "Прокрутка", R | Check),
        Item(1, "VLineTool", "Линейка броузера", Check),
        Separator(1),
        Item(1, "VRefresh", "Обновить", R, "F5"),
        Item(1, "VSaveNRefresh", "Сохранить и Обновить", R, "Alt+F5"),
        Item(1, "VSaveAllAndRefresh", "Сохранить все и Обновить", R),
        Item(1, "VSaveAndToBrowser", "Сохранить и Отобразить", R),
        Separator(1),
        Item(1, "OAutoRefresh", "Авто Обновления", R | Check),
        Item(1, "VWorkOffline", "Работа автономна (Offline)", R | Check),
        Separator(1),
        Item(1, "VChangeFocus", "Сменить фокус", R),

        Item(0, "MInsert", "Вставка", Sub),
        Item(1, "IColorSelect", "Вставка цвета...", R, "Alt+C"),
        Item(1, "IFileSelect", "Вставка имени файла...", R, "Alt+F"),
        Item(1, "IPicture", "Вставка картинки...", R, "Alt+I"),
        Item(1, "ITable", "Вставка таблицы...", R, "Alt+T"),
        Item(1, "IFlash", "Вставка Flash - ролика...", R),
        Separator(1),
        Item(1, "ITagLine", "Обработка строк тегами...", R),
        Separator(1),
        Item(1, "ISelectDateTimeNow", "Специальный комментатор", R, "Alt+R"),
        Item(1, "ISelectTextRem", "Закомментировать ", R, "Ctrl+Alt+R"),
        Separator(1),
        Item(1, "IMetaGen", "Meta программы генератора", R),

        Item(0, "MShortCut", "Действия", Sub),
        Item(1, "OWordWrap", "Перенос слов", R | Check),
        Item(1, "OShowAllChars", "Специальные символы", R),
        Separator(1),
        Item(1, "OStat", "Статистика"),
        Item(1, "ORefScr", "Обновление списка скриптов", R),
        Item(1, "OAntiSpam", "АнтиСпам", R),
        Item(1, "OInspector", "Проверить в инспекторе", R),
        Separator(1),
        Item(1, "OToDo", "Открыть To Do лист", R, "F6"),
        Item(1, "OTavolo", "Открыть броузер Tavolo", R, "F7"),
        Separator(1),
        Item(1, "CtoBrowserToolButton", "Направить в броузер", R, "Alt+PgUp"),
        Item(1, "CtoEditorToolButton", "Направить в редактор", R, "Alt+PgDown"),
        Item(1, "CtoEditorOnLineToolButton", "Направить On-Line страницу в редактор", R),
        Separator(1),
        Item(1, "CMinToolButton", "Только броузер", R, "F11"),
        Item(1, "CMoveSplitter", "Разделитель", Sub),
        Item(2, "CMUp", "Разделитель вверх", R),
        Item(2, "CMDown", "Разделитель вниз", R),
        Item(1, "CMaxToolButton", "Только редактор", R, "F12"),
        Separator(1),
        // The "Prev" items read "Следующий": they move to the left.
        Item(1, "CMoveFile", "Переключение файлов", Sub),
        Item(2, "CMFilePrev", "Следующий", R),
        Item(2, "CMFileNext", "Предыдущий", R),
        Item(1, "CSetTab", "Стать на файле", Sub),
        Item(2, "CSPrev", "Следующий", R),
        Item(2, "CSNext", "Предыдущий", R),
        Separator(2),
        // The tab number is the digit that ends the name.
        Item(2, "CS1", "Файл 1", R),
        Item(2, "CS2", "Файл 2", R),
        Item(2, "CS3", "Файл 3", R),
        Item(2, "CS4", "Файл 4", R),
        Item(2, "CS5", "Файл 5", R),
        Item(2, "CS6", "Файл 6", R),
        Item(2, "CS7", "Файл 7", R),
        Item(2, "CS8", "Файл 8", R),
        Item(2, "CS9", "Файл 9", R),
        Item(1, "CMoveScrollBox", "Двигать прокрутку", Sub),
        Item(2, "CBUp", "Вертикальная Up", R),
        Item(2, "CBDown", "Вертикальная Down", R),
        Item(2, "CBPgUp", "Вертикальная PageUp", R),
        Item(2, "CBPgDn", "Вертикальная PageDown", R),
        Item(2, "CBHome", "Вертикальная Home", R),
        Item(2, "CBEnd", "Вертикальная End", R),
        Separator(2),
        Item(2, "CBHorzLeft", "Горизонтальная Left", R),
        Item(2, "CBHorzRight", "Горизонтальная Right", R),
        Item(2, "CBHorzPgUp", "Горизонтальная PageUp", R),
        Item(2, "CBHorzPgDn", "Горизонтальная PageDown", R),
        Item(2, "CBHorzHome", "Горизонтальная Horz Home", R),
        Item(2, "CBHorzEnd", "Горизонтальная End", R),
        Item(1, "CMoveCursorByTags", "Двигать курсор по тегам", Sub),
        Item(2, "CTLeft", "Тег Left", R),
        Item(2, "CTSelLeft", "Тег SelLeft", R),
        Item(2, "CTMoveSelLeft", "Тег MoveSelLeft", R),
        Item(2, "CTRight", "Тег Right", R),
        Item(2, "CTSelRight", "Тег SeRight", R),
        Item(2, "CTMoveSelRight", "Тег MoveSelRight", R),
        Item(1, "COpenFileUnderCursor", "Открыть файл под курсором", Sub),
        Item(2, "COEditor", "В редакторе", R, "Ctrl+Alt+Return"),
        Item(2, "COBrowser", "В броузере", R, "Ctrl+Return"),
        Item(2, "COShell", "В другом приложении", R, "Ctrl+Shift+Return"),
        Item(1, "CBrowserNavigate", "История броузера", Sub),
        Item(2, "CBrowserBack", "Назад", R),
        Item(2, "CBrowserForward", "Вперед", R),
        Separator(1),
        Item(1, "CStatusBarToClipboard", "Взять в буфер строку статуса", R, "Ctrl+B"),

        Item(0, "MCodePage", "Кодировка", Sub),
        Item(1, "CpageWin", "Windows 1251", Sub),
        Item(2, "CpageWinKoi", "KOI8"),
        Item(2, "CpageWinDos", "Dos"),
        Item(2, "CpageWinISO", "ISO"),
        Item(2, "CpageWinTranslite", "Translite"),
        Item(1, "CpageKoi", "KOI8", Sub),
        Item(2, "CpageKoiWin", "Win"),
        Item(2, "CpageKoiDos", "Dos"),
        Item(2, "CpageKoiIso", "ISO"),
        Item(2, "CpageKoiTranslite", "Translite"),
        Item(1, "CpageDos", "DOS 866", Sub),
        Item(2, "CpageDosWin", "Win"),
        Item(2, "CpageDosKoi", "KOI8"),
        Item(2, "CpageDosIso", "ISO"),
        Item(2, "CpageDosTranslite", "Translite"),
        Item(1, "CpageIso", "ISO", Sub),
        Item(2, "CpageIsoWin", "Win"),
        Item(2, "CpageIsoKoi", "KOI8"),
        Item(2, "CpageIsoDos", "Dos"),
        Item(2, "CpageIsoTranslite", "Translite"),
        Separator(1),
        Item(1, "CCode", "Определить кодировку"),
        Separator(1),
        Item(1, "CWriteUtf8", "Записывать в UTF-8", R | Check),
        Item(1, "CWrite1251", "Записывать в Windows-1251", R | Check),
        Item(1, "CReopen1251", "Открыть заново как Windows-1251", R),
        Item(1, "CReopenUtf8", "Открыть заново как UTF-8", R),

        Item(0, "MUtilites", "Утилиты", Sub),
        Item(1, "UCalculator", "Калькулятор"),
        Separator(1),
        Item(1, "UZoom", "Лупа"),
        Item(1, "UGradient", "Градиент текста"),
        Item(1, "URGBPixer", "RGB пиксер"),
        Separator(1),
        Item(1, "UCss", "Stylix"),

        Item(0, "MOptions", "Настройка", Sub),
        Item(1, "OEditorOptions", "Настройка редактора...", R),
        Item(1, "OGeneralPreferences", "Общие настройки...", R),
        Item(1, "Tidy1", "Конфигуратор Tidy"),
        Separator(1),
        Item(1, "OParser", "Подсветка", Sub),
        // The scheme number is the third character of the name.
        Item(2, "OP1WebDocuments", "Подсветка1: Web документ", R | Check),
        Item(2, "OP2Plaintext", "Подсветка2: Текст", R | Check),
        Item(2, "OP3SQL", "Подсветка3: SQL", R | Check),
        Separator(1),
        Item(1, "OGroupedUndo", "Групповая отмена", R | Check),
        Item(1, "OUndoAfterSave", "Отмена после записи", R | Check),
        Separator(1),
        Item(1, "OSaveRefresh", "Запись страницы обновляет броузер", R | Check),
        Separator(1),
        Item(1, "OMenoLastFile", "Помнить последний открытый файл", R | Check),

        Item(0, "MHelp", "?", Sub),
        Item(1, "HHelpIndex", "Справка", R, "F1"),
        Item(1, "HDocum", "Документация", R | Sub),
        Item(2, "HDocumWhat", "Что нового?", R),
        Item(2, "HDocumFaq", "FAQ"),
        Item(2, "HDocumNotes", "Записки автора", R),
        Item(1, "HScreenShot", "ScreenShot экрана редактора", R),
        Separator(1),
        Item(1, "HUserHelp", "Справка пользователя...", R),
        Item(1, "HListUserHelp", "Выбор справки пользователя", Sub), // filled at start
        Separator(1),
        Item(1, "HEmailAuthor", "Письмо автору", R),
        Item(1, "HSaitAuthor", "Сайт программы Scrivlet", R),
        Separator(1),
        Item(1, "HAbout", "О программе Scrivlet...", R),
    };
}

// The editor's right-click menu. No entry here has R or a shortcut, so every action is created
// with an empty, fixed key. Depth-0 entries go straight into the popup because buildMenus shifts
// popup depths up by one.
std::vector<MenuEntry> BuildEditorPopupMenu()
{
    // The bookmark submenus hold ten entries each, 0 to 9, and the three slot entries are
    // checkable.
    return {
        Item(0, "PCut", "Вырезать"),
        Item(0, "PCopy", "Копировать"),
        Item(0, "PPaste", "Вставить"),
        Item(0, "PSelectAll", "Выделить все"),
        Separator(0),
        // The bookmark number is the digit that ends the caption.
        Item(0, "PToggleBmark", "Установить закладку", Sub),
        Item(1, "PTBmark0", "Закладка 0"),
        Item(1, "PTBmark1", "Закладка 1"),
        Item(1, "PTBmark2", "Закладка 2"),
        Item(1, "PTBmark3", "Закладка 3"),
        Item(1, "PTBmark4", "Закладка 4"),
        Item(1, "PTBmark5", "Закладка 5"),
        Item(1, "PTBmark6", "Закладка 6"),
        Item(1, "PTBmark7", "Закладка 7"),
        Item(1, "PTBmark8", "Закладка 8"),
        Item(1, "PTBmark9", "Закладка 9"),
        Item(0, "PGotoBmark", "Перейти на закладку", Sub),
        Item(1, "PGBmark0", "Закладка 0"),
        Item(1, "PGBmark1", "Закладка 1"),
        Item(1, "PGBmark2", "Закладка 2"),
        Item(1, "PGBmark3", "Закладка 3"),
        Item(1, "PGBmark4", "Закладка 4"),
        Item(1, "PGBmark5", "Закладка 5"),
        Item(1, "PGBmark6", "Закладка 6"),
        Item(1, "PGBmark7", "Закладка 7"),
        Item(1, "PGBmark8", "Закладка 8"),
        Item(1, "PGBmark9", "Закладка 9"),
        Separator(0),
        Item(0, "PDeleteLine", "Удалить строку"),
        Item(0, "PRem", "Закомментировать "),
        Separator(0),
        Item(0, "PDefineColor", "Определить цвет"),
        Separator(0),
        Item(0, "PInspector", "Проверить в инспекторе"),
        Item(0, "PSaveMacros", "Сохранить как скрипт..."),
        // Checked while the slot holds text.
        Item(0, "PSlots", "Добавить в слот", Sub),
        Item(1, "PAddSlot1", "Слот 1", Check),
        Item(1, "PAddSlot2", "Слот 2", Check),
        Item(1, "PAddSlot3", "Слот 3", Check),
    };
}

} // namespace

// The static is initialised once, on the first call, even with several threads, and every caller
// then gets a reference to the same vector.
const std::vector<MenuEntry> &MainMenuTable()
{
    static const std::vector<MenuEntry> table = BuildMainMenu();
    return table;
}

// Built once on first call, in the same way as the main table.
const std::vector<MenuEntry> &EditorPopupMenuTable()
{
    static const std::vector<MenuEntry> table = BuildEditorPopupMenu();
    return table;
}

// Searches the ten top-level ids with strcmp, so id must not be null; buildMenus only calls it
// after the separator check. The letter after & is the accelerator: "Код&ировка" opens with Alt+и,
// or with Alt+B on a Latin layout through MenuAccelerators::russianOnKey. "?" has no & and so gets
// no accelerator.
const char *MenuBarTitle(const char *id)
{
    static const struct
    {
        const char *id;
        const char *title;
    } titles[] = {
        {"MFile", "&Файл"},        {"MEdit", "&Правка"},     {"MSearch", "П&оиск"},
        {"MView", "&Вид"},         {"MInsert", "Вс&тавка"},  {"MShortCut", "&Действия"},
        {"MCodePage", "Код&ировка"}, {"MUtilites", "&Утилиты"}, {"MOptions", "&Настройка"},
        {"MHelp", "?"},
    };
    // A linear scan is enough for ten entries, and it runs once per top-level menu while the bar
    // is built.
    for (const auto &t : titles) {
        if (std::strcmp(t.id, id) == 0)
            return t.title;
    }
    // Any other id gives null, and buildMenus then uses the plain caption.
    return nullptr;
}

} // namespace scrivlet
