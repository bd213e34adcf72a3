/*
 * Turns the tag snippets of the group menus and the floating panel into the text and caret that
 * replace the editor's selection, and holds the panel's button table, page layouts and four
 * options. InsertTagText and InsTager choose between wrapping, replacing and prefixing the
 * selection. PanelButtonSnippet picks a button's snippet and lets the PanelState settle the
 * alignment, paragraph and link buttons. PanelButtonInsertion sends that snippet through InsTager,
 * except for two buttons it builds directly. The options go to a SettingsStore under numbered
 * names: they are read in order and written, then flushed, all four together.
 */
#include "tags/TagInsertion.h"

#include "platform/SettingsStore.h"

namespace scrivlet {

namespace {

// The caret lands after the last inserted character: for "<br>" it is 4, so nothing stays
// selected.
TagInsertion Whole(QString text)
{
    const qsizetype caret = text.size();
    return {std::move(text), caret};
}

// A snippet is a pair when an opening tag meets a closing one somewhere in it.
bool IsPair(QStringView snippet)
{
    return snippet.contains(QLatin1String("><"));
}

TagInsertion Wrap(QStringView snippet, QStringView selection)
{
    // IsPair has already found "><", so a '>' exists and split is at least 1. For "<b></b>" split
    // is 3, so selection "hi" gives "<b>hi</b>" with the caret at 9.
    const qsizetype split = snippet.indexOf(QLatin1Char('>')) + 1;
    QString text;
    text.reserve(snippet.size() + selection.size());
    text += snippet.first(split);
    text += selection;
    text += snippet.sliced(split);
    return Whole(std::move(text));
}

QString Aligned(const PanelState &state, const char *how)
{
    // With alignWithDiv on and "center" this yields <div align="center"></div>, a pair, so the
    // selection lands between the tags.
    const QString x = state.options.alignmentElement();
    return QStringLiteral("<%1 align=\"%2\"></%1>").arg(x, QLatin1String(how));
}

} // namespace

TagInsertion InsertTagText(QStringView snippet, QStringView selection)
{
    // A pair wraps even an empty selection: "<i></i>" with nothing selected gives "<i></i>" with
    // the caret at 7.
    if (IsPair(snippet))
        return Wrap(snippet, selection);
    return Whole(snippet.toString());
}

TagInsertion InsTager(QStringView snippet, QStringView selection, bool singleTagReplaces)
{
    // Only a single tag with the option off reaches the prefixing branch below; a pair wraps
    // either way.
    if (IsPair(snippet) || singleTagReplaces)
        return InsertTagText(snippet, selection);
    // The single tag goes in front and the block stays; the caret ends after the block, as it
    // would after putting the two back in place of the selection.
    return Whole(snippet.toString().append(selection));
}

QString PanelOptions::alignmentElement() const
{
    return alignWithDiv ? QStringLiteral("div") : QStringLiteral("p");
}

void PanelOptions::toggle(int option)
{
    // Only cases 3 and 4 affect each other; 1 and 2 are independent flips.
    switch (option) {
    case 1:
        closingParagraph = !closingParagraph;
        break;
    case 2:
        singleTagReplaces = !singleTagReplaces;
        break;
    case 3:
        alignWithDiv = !alignWithDiv;
        if (alignWithDiv)
            alignWithP = false;
        break;
    case 4:
        alignWithP = !alignWithP;
        if (alignWithP)
            alignWithDiv = false;
        break;
    default:
        break;
    }
}

QString PanelOptionSetting(int option)
{
    return QStringLiteral("FltagPopt%1").arg(option);
}

void LoadPanelOptions(const SettingsStore &store, PanelOptions &options)
{
    // The pointers follow the setting numbers, so marks[i] is read from option i + 1.
    bool *const marks[] = {&options.closingParagraph, &options.singleTagReplaces,
                           &options.alignWithDiv, &options.alignWithP};
    for (int i = 0; i < 4; ++i) {
        // value starts as the current mark, and after a read that is not Ok the loop returns
        // before assigning, so whatever readBool left in value is never stored.
        bool value = *marks[i];
        if (store.readBool(PanelOptionSetting(i + 1), value) != SettingsStore::Read::Ok)
            return;
        *marks[i] = value;
    }
}

bool SavePanelOptions(SettingsStore &store, const PanelOptions &options, QString *error)
{
    store.writeBool(PanelOptionSetting(1), options.closingParagraph);
    store.writeBool(PanelOptionSetting(2), options.singleTagReplaces);
    store.writeBool(PanelOptionSetting(3), options.alignWithDiv);
    store.writeBool(PanelOptionSetting(4), options.alignWithP);
    // The four writes are not checked on their own; only the result of sync, which flushes them,
    // reaches the caller.
    return store.sync(error);
}

const QList<PanelButton> &PanelButtons()
{
    using T = PanelTab;
    // The lambda runs once, on the first call, and the language guarantees that once even when
    // first calls are concurrent; later calls return the same list.
    static const QList<PanelButton> buttons = [] {
        const struct
        {
            T tab;
            const char *hint;
            const char *snippet; // empty where the panel's state decides
        } table[PanelButtonCount] = {
            {T::Text, "Цвет шрифта", "<font color=\"\"></font>"},
            {T::Text, "Размер шрифта", "<font size=\"\"></font>"},
            {T::Text, "Полужирный", "<b></b>"},
            {T::Text, "Курсив", "<i></i>"},
            {T::Text, "Подчеркнуй", "<u></u>"},
            {T::Text, "По центру", ""},
            {T::Text, "По левому краю", ""},
            {T::Text, "По правому краю", ""},
            {T::Text, "По всей ширине", ""},
            {T::Text, "Параграф", ""},
            {T::Text, "Новая строка", "<br>"},
            {T::Text, "Реальное форматирование", "<pre></pre>"},
            {T::Text, "Комментарий", ""},
            {T::Text, "Нижний регистр", "<sub></sub>"},
            {T::Text, "Верхний регистр", "<sup></sup>"},
            {T::GraphicsAndLinks, "Рисунок",
             "<img src=\"\" width=\"\" height=\"\" alt=\"\" border=\"\">"},
            {T::GraphicsAndLinks, "Ссылка на документ", ""},
            {T::GraphicsAndLinks, "Указатель на документ", "<a name=\"\"></a>"},
            {T::GraphicsAndLinks, "Ссылка на почтовый адрес", "<a href=\"mailto:\"></a>"},
            {T::TablesAndLists, "Стандартная таблица",
             "<table width=\"\" border=\"\" cellspacing=\"\" cellpadding=\"\">\n <tr>\n  "
             "<td></td>\n </tr>\n</table>"},
            {T::TablesAndLists, "Короткая таблица",
             "<table width=\"\" border=\"\" cellspacing=\"\" cellpadding=\"\"></table>"},
            {T::TablesAndLists, "Строка таблицы", "<tr></tr>"},
            {T::TablesAndLists, "Ячейка таблицы", "<td></td>"},
            {T::TablesAndLists, "Нумерованный список", "<ol></ol>"},
            {T::TablesAndLists, "Ненумированный список", "<ul></ul>"},
            {T::TablesAndLists, "Пункт списка", "<li></li>"},
            {T::Text, "Разделительная линия", "<hr>"},
            {T::Form, "Форма данных", "<form action=\"\" method=\"post\"></form>"},
            {T::Form, "Текстовое поле", "<input type=\"text\" name=\"\" value=\"\">"},
            {T::Form, "Поле для пароля", "<input type=\"password\" name=\"\" value=\"\">"},
            {T::Form, "Расширенное текстовое поле",
             "<textarea name=\"\" cols=\"\" rows=\"\"></textarea>"},
            {T::Form, "Флажок", "<input type=\"checkbox\" name=\"\" value=\"\">"},
            {T::Form, "Переключатель", "<input type=\"radio\" name=\"\" value=\"\">"},
            {T::Form, "Скрытый параметр", "<input type=\"hidden\" name=\"\" value=\"\">"},
            {T::Form, "Кнопка передачи параметров", "<input type=\"submit\" value=\"Добавить\">"},
            {T::Form, "Кнопка очистки формы", "<input type=\"reset\" value=\"Очистить\">"},
            {T::Form, "Выпадающий список", "<select size=\"1\" name=\"\"></select>"},
            {T::Form, "Обычный список", "<select name=\"\"></select>"},
            {T::Form, "Новый пункт списка", "<option value=\"\"></option>"},
            {T::Form, "Поле для выбора файла", "<input type=\"file\" name=\"\" accept=\"\">"},
            {T::Form, "Картинка в форме", "<input type=\"image\" src=\"\">"},
        };
        // Numbers come from table position, so a button's index is its number minus 1, which
        // PanelButtonSnippet relies on. The rule (27) sits on the Text page although it follows
        // the list buttons.
        QList<PanelButton> list;
        for (int i = 0; i < PanelButtonCount; ++i)
            list.append({i + 1, table[i].tab, QString::fromUtf8(table[i].hint),
                         QString::fromUtf8(table[i].snippet)});
        return list;
    }();
    return buttons;
}

QList<int> PanelTabLayout(PanelTab tab)
{
    switch (tab) {
    case PanelTab::Text:
        // Left alignment stands before centre, as users of the page know it.
        return {1, 2, 0, 3, 4, 5, 0, 7, 6, 8, 9, 0, 10, 11, 12, 27, 0, 13, 0, 14, 15};
    case PanelTab::GraphicsAndLinks:
        return {16, 0, 17, 0, 18, 19};
    case PanelTab::TablesAndLists:
        return {20, 21, 22, 23, 0, 24, 25, 26};
    case PanelTab::Form: {
        QList<int> form;
        // The form page is buttons 28 to 41 in order, with no separators.
        for (int n = 28; n <= 41; ++n)
            form.append(n);
        return form;
    }
    }
    // Reached only for a value outside the four enumerators, which gives an empty page.
    return {};
}

QStringList PanelLinkTargets()
{
    // The leading blank lets PanelButtonSnippet append the chosen item straight after the href
    // attribute.
    return {QStringLiteral(" target=\"_blank\""), QStringLiteral(" target=\"_parent\""),
            QStringLiteral(" target=\"_self\""), QStringLiteral(" target=\"_top\"")};
}

QString PanelButtonSnippet(int number, const PanelState &state)
{
    switch (number) {
    case 6:
        return Aligned(state, "center");
    case 7:
        return Aligned(state, "left");
    case 8:
        return Aligned(state, "right");
    case 9:
        return Aligned(state, "justify");
    case 10:
        return state.options.closingParagraph ? QStringLiteral("<p></p>") : QStringLiteral("<p>");
    case 17:
        // The target goes right before the final "></a>", so the opening tag ends after it.
        return (state.linkWithHttp ? QStringLiteral("<a href=\"http://\"")
                                   : QStringLiteral("<a href=\"\"")) +
               state.linkTarget + QStringLiteral("></a>");
    default:
        // Button 13's table entry is empty, so it yields an empty snippet here, as do numbers
        // outside 1..41.
        return number >= 1 && number <= PanelButtonCount ? PanelButtons()[number - 1].snippet
                                                         : QString();
    }
}

TagInsertion PanelButtonInsertion(int number, const PanelState &state, QStringView selection)
{
    // Built from the selection, never through InsTager: "abc" gives "<!-- abc -->" with the caret
    // at 12.
    if (number == 13)
        return Whole(QStringLiteral("<!-- ").append(selection).append(QLatin1String(" -->")));
    // The standard table holds "<td></td>", so as a pair it would put the selection right after
    // the opening <table ...> tag. Here it replaces the selection instead.
    if (number == 20)
        return Whole(PanelButtonSnippet(number, state));
    // Checked after the two special numbers, both of which are in range; an unknown number yields
    // empty text with the caret at 0.
    if (number < 1 || number > PanelButtonCount)
        return {};
    return InsTager(PanelButtonSnippet(number, state), selection, state.options.singleTagReplaces);
}

std::optional<TagInsertion> PanelLineInsertion(QStringView typed, const PanelOptions &options,
                                               QStringView selection)
{
    // Without this check an empty line would go through InsTager and, with singleTagReplaces on,
    // delete the selection.
    if (typed.isEmpty())
        return std::nullopt;
    return InsTager(typed, selection, options.singleTagReplaces);
}

} // namespace scrivlet
