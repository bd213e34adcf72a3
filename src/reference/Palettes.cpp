/*
 * Builds the side panel's colour and character trees from two static tables, and turns a clicked
 * node or a selected code into what the editor needs. The colour table is indented text that
 * ParseTreeLines turns into levels. The symbol table is a flat list where a null kind opens a
 * group and each other row becomes a level-1 child of the last group. ColourTree and SymbolTree
 * build their lists on the first call and return that same list afterwards. TreeInsertion chooses
 * what a double click inserts from the tab in front and the node's text, and SwatchFromCode reads
 * a "#rrggbb" or "#rgb" code into a colour value or a ready-to-show message.
 */
#include "reference/Palettes.h"

#include "reference/InspectorRules.h"
#include "reference/TreeText.h"

namespace scrivlet {

namespace {

// The colours as a tree written in text: a tab per level.
const char *const ColourLines[] = {
    "Основная палитра",
    "\t#000000  Черный",
    "\t#FFFFFF  Белый",
    "\t#808080  Серый 50%",
    "\t#C0C0C0  Серый 25%",
    "\t#800000  Темно-красный",
    "\t#FF0000  Красный",
    "\t#808000  Оливковый",
    "\t#FFFF00  Желтый",
    "\t#008000  Зеленый",
    "\t#00FF00  Ярко-зеленый",
    "\t#008080  Сине-зеленый",
    "\t#00FFFF  Бирюзовый",
    "\t#000080  Темно-синий",
    "\t#0000FF  Синий",
    "\t#800080  Фиолетовый",
    "\t#FF00FF  Ярко-розовый",
    "Серая палитра",
    "\t#000000  Черный",
    "\t#222222  Ночной город",
    "\t#303030  Лунная ночь",
    "\t#444444  Темно-серый",
    "\t#606060  Грязно-серый",
    "\t#808080  Вечерний туман",
    "\t#A2A2A2  Серый",
    "\t#DDDDDD  Светло-серый",
    "\t#E8E8E8  Мягко-серый",
    "\t#FFFFFF  Белый",
    "Красная палитра",
    "\tМалина со сливками",
    "\t\t#FFC0E4  Малина10%+сливки90%",
    "\t\t#FFA0CF  Малина25%+сливки75%",
    "\t\t#FF80BA  Малина50%+сливки50%",
    "\t\t#FF60A5  Малина75%+сливки25%",
    "\t\t#FF4090  Малина90%+сливки10%",
    "\t\t#FF207B  Розовые розы",
    "\t\t#D8006C  Розовый бархат",
    "\t\t#B40058  Темно-розовый",
    "\t\t#900048  Бордо",
    "\tКлубника со сливками",
    "\t\t#FFCCCC  Клубника10%+сливки90%",
    "\t\t#FFA4A4  Клубника25%+сливки75%",
    "\t\t#FF7C7C  Клубника50%+сливки50%",
    "\t\t#FF5353  Клубника75%+сливки25%",
    "\t\t#FF2A2A  Клубничный",
    "\tРозовая карамель",
    "\t\t#FFC0F2  Розовый 15%",
    "\t\t#FFA0E8  Розовый 25%",
    "\t\t#FF80DE  Розовый 50%",
    "\t\t#FF60D4  Розовый 100%",
    "\t\t#FF40CA  Розовая сирень",
    "\t\t#FF20C0  Розовый электрик",
    "\t\t#D800A4  Малиновый",
    "\t\t#B40088  Лиловый",
    "\t\t#90006C  Сливовый",
    "\tОт розового до черного",
    "\t\t#FFC0D8  Бледно-розовый",
    "\t\t#FFA0C5  Роза в серебре",
    "\t\t#FF80B2  Малина со сливками",
    "\t\t#FF609F  Розовая карамель",
    "\t\t#FF408C  Розовый неон",
    "\t\t#FF2079  Клубничный",
    "\t\t#D80068  Малиновый",
    "\t\t#B40058  Темно-малиновый",
    "\t\t#900040  Свекольный",
    "\t\t#6C0038  Бордо",
    "\t\t#480018  Черная кровь",
    "\t#FF0000  Ярко-красный",
    "\t#D80000  Кровяной",
    "\t#B40000  Красный",
    "\t#900000  Темно-красный",
    "\t#6C0000  Буро-красный",
    "Оранжевая палитра",
    "\tКрасная глина",
    "\t\t#D86800  Оранжево-коричневый",
    "\t\t#B45800  Коричневый ",
    "\t\t#904000  Коричневый темный",
    "\t\t#6C3800  Старая школьная форма",
    "\t\t#481800  Черно-коричневый",
    "\t#FFD8C0  Топленое молоко",
    "\t#FFC5A0  Варенец",
    "\t#FFB280  Светлый беж",
    "\t#FF9F60  Беж",
    "\t#FF8C40  Оранжад",
    "\t#FF7920  Морковный",
    "\t#D86800  Светло-коричневый",
    "\t#B45800  Коричневый",
    "\t#904000  Темно-коричневый",
    "\t#6C3800  Кора липы",
    "\t#481800  Горький шоколад",
    "Фиолетовая палитра",
    "\t#F2C0FF  Фиолетовый 10%",
    "\t#E8A0FF  Фиолетовый 20%",
    "\t#DE80FF  Фиолетовый 30%",
    "\t#D460FF  Фиолетовый 50%",
    "\t#CA40FF  Фиолетовый 60%",
    "\t#C020FF  Фиолетовый 80%",
    "\t#A400D8  Фиолетовый 100%",
    "\t#8800B4  Фиолетовый",
    "\t#6C0090  Лиловый",
    "\t#58006C  Сливовый",
    "\t#380048  Чернослив",
    "Сиреневая палитра ",
    "\tСиреневая глубина",
    "\t\t#D8C0FF  Сиреневый 10%",
    "\t\t#C5A0FF  Сиреневый 25%",
    "\t\t#B280FF  Сиреневый 50%",
    "\t\t#9F60FF  Сиреневый 75%",
    "\t\t#8C40FF  Сиреневый 100%",
    "\t\t#7920FF  Сиреневый неон",
    "\t\t#6800D8  Сирень и Василёк",
    "\t\t#5800B4  Сирень в ночи",
    "\t\t#400090  Василёк в ночи",
    "\t\t#38006C  Ночное небо",
    "\t\t#180048  Черное море",
    "\t#FFCCFF  Бледно-сиреневый",
    "\t#FFA4FF  Розово-сиреневый 20%",
    "\t#FF7CFF  Розово-сиреневый 40%",
    "\t#FF53FF  Розово-сиреневый 60%",
    "\t#FF2AFF  Розово-сиреневый 80%",
    "\t#FF00FF  Ярко-сиреневый",
    "\t#D800D8  Сиреневый",
    "\t#B400B4  Фиолетовый",
    "\t#900090  Лиловый",
    "\t#6C006C  Сливовый",
    "\t#480048  Чернослив",
    "Зеленый палитра",
    "\tТрава",
    "\t\t#A4D800  Молодая листва",
    "\t\t#88B400  После дождя",
    "\t\t#6C9000  Травяной классический",
    "\t\t#586C00  Папоротник",
    "\t\t#384800  Мох",
    "\tДетские карандаши",
    "\t\t#6CD800  Ярко-зеленый",
    "\t\t#58B400  Светло-зеленый",
    "\t\t#489000  Зеленый классический",
    "\t\t#386C00  Темно-зеленый",
    "\t\t#204800  Ночной лес",
    "\tЗеленый лимон",
    "\t\t#F2FFC0  Желто-зеленая дымка",
    "\t\t#D4FF60  Желто-зеленый",
    "\t\t#CAFF40  Зеленый лимон",
    "\t\t#C0FF20  Лайм",
    "\tСалатная палитра",
    "\t\t#C0FFD8  Салатный",
    "\t\t#C0FFF2  Пена над волной",
    "\t\t#A0FFE8  Салатовый намек",
    "\t\t#80FFDE  Салатный нежный",
    "\t\t#60FFD4  Салатный",
    "\t\t#40FFCA  Салатный классический",
    "\t\t#20FFC0  Салатовый неон",
    "\t#D8FFC0  Зеленый 10%",
    "\t#C5FFA0  Зеленый 20%",
    "\t#B2FF80  Зеленый 30%",
    "\t#9FFF60  Зеленый 40%",
    "\t#8CFF40  Зеленый яркий",
    "\t#79FF20  Зеленый неон",
    "\t#68D800  Молодая листва",
    "\t#58B400  Зеленый карандаш",
    "\t#409000  Русский лес",
    "\t#386C00  Темно-зеленый",
    "\t#184800  Ночной лес",
    "Синяя палитра",
    "\tСиние цветочки",
    "\t\t#CCCCFF  Бледно-сиреневый",
    "\t\t#A4A4FF  Сиреневый",
    "\t\t#7C7CFF  Ярко сиреневый",
    "\t\t#5353FF  Синий насыщенный",
    "\t\t#2A2AFF  Васильковый",
    "\tСиние глаза",
    "\t\t#C0D8FF  Серо-голубые",
    "\t\t#A0C5FF  Блеск серо-голубой",
    "\t\t#80B2FF  Гнев серо-голубых глаз",
    "\t\t#609FFF  Мамины глаза",
    "\t\t#408CFF  Ярко-голубые глаза",
    "\t\t#2079FF  Васильковый",
    "\t\t#4090FF  Индиго",
    "\t#C0E4FF  Зимнее утро",
    "\t#A0CFFF  Снегопад",
    "\t#80BAFF  Зимний день",
    "\t#60A5FF  Вареные джинсы",
    "\t#1A77F0  Лазурь",
    "Голубая палитра",
    "\tМорская волна",
    "\t\t#CCFFFF  Аква 10%",
    "\t\t#A4FFFF  Аква 25%",
    "\t\t#7CFFFF  Аква 50%",
    "\t\t#53FFFF  Аква 75%",
    "\t\t#2AFFFF  Аква",
    "\t#C0F2FF  Бледно-голубой",
    "\t#A0E8FF  Голубизна 25%",
    "\t#80DEFF  Голубизна 50%",
    "\t#60D4FF  Голубизна 75%",
    "\t#40CAFF  Голубой классика",
    "\t#20C0FF  Ярко-голубой",
    "Желтая палитра",
    "\tЖелто-зеленый",
    "\t\t#FFFF00  Лимон",
    "\t\t#D8D800  Незрелый лимон",
    "\t\t#B4B400  Незрелые оливки",
    "\t\t#909000  Травяной",
    "\t\t#6C6C00  Мох",
    "\t\t#484800  Черные оливки",
    "\tПесок и оливки",
    "\t\t#FFF2C0  Белый песок",
    "\t\t#FFE8A0  Песочный светлый",
    "\t\t#FFDE80  Песочный классический",
    "\t\t#FFD460  Желтый песок",
    "\t\t#FFCA40  Оранжевый песок",
    "\t\t#FFC020  Рыжий песок",
    "\t\t#D8A400  Желто-коричневый",
    "\t\t#B48800  Хаки",
    "\t\t#906C00  Серо-коричнеый",
    "\t\t#6C5800  Болотный",
    "\t\t#483800  Черные оливки",
    "\tОливки",
    "\t\t#D8A400  Хаки",
    "\t\t#B48800  Болотный",
    "\t\t#906C00  Оливковый",
    "\t\t#6C5800  Темно-оливковый",
    "\t\t#483800  Черные оливки",
    "\t#FFFFCC  Речной песок",
    "\t#FFFFA4  Бледно-лимонный",
    "\t#FFFF7C  Янтарный",
    "\t#FFFF53  Желтый лимон",
    "\t#FFFF2A  Желтый неон",
    "\t#D8D800  Незрелый лимон",
    "\t#B4B400  Травяной",
    "\t#909000  Папоротник",
    "\t#6C6C00  Мох",
    "\t#484800  Черные оливки",
    "Дополнительная палитра",
    "\t#F7F7E8  Прозрачно-желтый",
    "\t#E2FFE2  Прозрачно-зеленый",
    "\t#E8E8E8  Прозрачно-серый",
    "\t#691905  Темно-красный",
    "\t#14145B  Темно-синий",
    "\t#0D3D42  Темно-голубой",
    "\t#882007  Красный",
    "\t#2A3E21  Зеленый",
    "\t#336699  Серо-синий",
    "\t#CC7F33  Темно-оранжевый",
    "\t#CC6600  Оранжево-коричневый",
    "\t#E4FFC0  Желто-зеленый",
};

// One row of the symbol table; BuildSymbolTree reads kind to choose the node type and how name and
// detail are joined into the node's text.
struct SymbolEntry
{
    // Only the first character of a non-null kind is tested: any kind that does not start with '&'
    // is treated as a zodiac sign.
    const char *kind; // nullptr: a group; "&": a character reference; "@": a zodiac sign
    const char *name;
    // For a zodiac row it is placed unchanged between "&#" and " </font>" in the node text; group
    // rows do not use it.
    const char *detail; // the description, or the sign's three-digit code
};

// Rows are in display order, and each group row is followed by its entries, because
// BuildSymbolTree puts every non-group row on level 1 under the group row before it.
const SymbolEntry SymbolEntries[] = {
    {nullptr, "Непечатные символы", nullptr},
    {"&", "lt", "Начало тега"},
    {"&", "gt", "Конец тега"},
    {"&", "amp", "Амперсант"},
    {"&", "quot", "Кавычки"},
    {"&", "nbsp", "Пробел"},
    {"&", "copy", "CopyRight"},
    {"&", "reg", "Товарный знак"},
    {"&", "trade", "TM"},
    {"&", "para", "Параграф"},
    {"&", "deg", "Градус"},
    {"&", "middot", "Точка сверху"},
    {"&", "laquo", "Левая елочка"},
    {"&", "raquo", "Правая елочка"},
    {"&", "nbsp", "Пробел"},
    {"&", "plusmn", "Плюс-минус"},
    {nullptr, "Номера сносок", nullptr},
    {"&", "sup1", "Номер 1"},
    {"&", "sup2", "Номер 2"},
    {"&", "sup3", "Номер 3"},
    {nullptr, "Знаки Зодиака", nullptr},
    {"@", "Овен", "094"},
    {"@", "Телец", "095"},
    {"@", "Близнецы", "096"},
    {"@", "Рак", "097"},
    {"@", "Лев", "098"},
    {"@", "Дева", "099"},
    {"@", "Весы", "100"},
    {"@", "Скорпион", "101"},
    {"@", "Стрелец", "102"},
    {"@", "Козерог", "103"},
    {"@", "Водолей", "104"},
    {"@", "Рыбы", "105"},
    {nullptr, "Стрелки", nullptr},
    {"&", "larr", "стрелка влево "},
    {"&", "uarr", "стрелка вверх "},
    {"&", "rarr", "стрелка вправо "},
    {"&", "darr", "стрелка вниз "},
    {"&", "harr", "стрелка влево-вправо "},
    {nullptr, "Карточные масти", nullptr},
    {"&", "spades", "Пики"},
    {"&", "clubs", "Трефы"},
    {"&", "hearts", "Червы"},
    {"&", "diams", "Бубны"},
    {nullptr, "Знаки пунктуации", nullptr},
    {"&", "bull", "маленький черный кружок"},
    {"&", "hellip", "многоточие"},
    {"&", "prime", "одиночный штрих - минуты"},
    {"&", "oline", "надчеркивание"},
    {"&", "frasl", "косая дробная черта"},
    {"&", "ndash", "тире"},
    {"&", "mdash", "длинное тире"},
    {"&", "lsquo", "левая одиночная кавычка"},
    {"&", "rsquo", "правая одиночная кавычка"},
    {"&", "sbquo", "нижняя одиночная кавычка"},
    {"&", "ldquo", "левая двойная кавычка"},
    {"&", "rdquo", "правая двойная кавычка"},
    {"&", "bdquo", "нижняя двойная кавычка"},
};

// Converts each line of ColourLines from UTF-8 and lets ParseTreeLines give its level and text,
// keeping table order. A text starting with '#' becomes a Colour node; any other text, such as a
// palette or subgroup heading, becomes a Group. Sign stays -1, since only zodiac nodes carry one.
QList<RefNode> BuildColourTree()
{
    QStringList lines;
    for (const char *line : ColourLines)
        lines << QString::fromUtf8(line);
    QList<RefNode> out;
    for (const TreeLine &l : ParseTreeLines(lines).nodes) {
        // The kind depends only on the first character of the parsed text, not on its level.
        const bool colour = l.text.startsWith(QLatin1Char('#'));
        out.append({l.level, l.text, colour ? RefNodeKind::Colour : RefNodeKind::Group, -1});
    }
    return out;
}

// Walks SymbolEntries once. A null kind gives a level-0 group, "&" gives a level-1 character node
// "&name;" padded so descriptions line up, and anything else gives a level-1 zodiac node. The sign
// counter only advances on zodiac rows, so in table order Овен gets 0 and Рыбы gets 11.
QList<RefNode> BuildSymbolTree()
{
    QList<RefNode> out;
    int sign = 0;
    for (const SymbolEntry &e : SymbolEntries) {
        const QString name = QString::fromUtf8(e.name);
        if (!e.kind) {
            out.append({0, name, RefNodeKind::Group, -1});
        } else if (*e.kind == '&') {
            // One to four blanks, so the descriptions of short names line up.
            const QString reference = QLatin1Char('&') + name + QLatin1Char(';');
            // The count of blanks is 8 minus the reference's length, kept between 1 and 4. For
            // example, "&lt;" (4 characters) gets 4, "&nbsp;" (6) gets 2, "&bdquo;" (7) gets 1,
            // and "&plusmn;" (8) would get 0 and is raised to 1.
            const qsizetype blanks = qBound(qsizetype(1), 8 - reference.size(), qsizetype(4));
            out.append({1,
                        reference + QString(blanks, QLatin1Char(' ')) + QString::fromUtf8(e.detail),
                        RefNodeKind::Character, -1});
        } else {
            // The text is "@" + name + "; " followed by font markup around "&#" and the detail.
            // TreeInsertion later takes everything after that "; ", so the blank after ';' must
            // stay.
            out.append({1,
                        QLatin1Char('@') + name +
                            QStringLiteral("; <font face=\"Wingdings\" size=\"4\"> &#") +
                            QLatin1String(e.detail) + QStringLiteral(" </font>"),
                        RefNodeKind::Zodiac, sign++});
        }
    }
    return out;
}

// Returns the value of one hexadecimal digit, 0 to 15, in either letter case; any other character
// gives -1, which SwatchFromCode treats as failure.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// The function-local static is built on the first call only, even if several threads make that
// call together. Every caller then gets a reference to the same list for the rest of the program.
const QList<RefNode> &ColourTree()
{
    static const QList<RefNode> tree = BuildColourTree();
    return tree;
}

// Built from SymbolEntries on the first call only, so the zodiac sign numbers are fixed by that
// one pass; later calls return the same list.
const QList<RefNode> &SymbolTree()
{
    static const QList<RefNode> tree = BuildSymbolTree();
    return tree;
}

// Decides what a double click inserts. On the palettes tab, a node beginning with '#' gives its
// first seven characters, e.g. "#FF0000  Красный" gives LatinLower("#FF0000"). On the symbols tab,
// "&lt;    Начало тега" gives "&lt;" through LatinLower, and a zodiac node gives the font markup
// after "; ". Any other tab, and any node that fits none of these cases, gives an empty string.
QString TreeInsertion(RefTab tab, const QString &nodeText)
{
    if (tab == RefTab::Palettes && nodeText.startsWith(QLatin1Char('#')))
        return LatinLower(nodeText.left(7));
    // Palette group headings also reach this test and come back empty, since their tab is not
    // Symbols.
    if (tab != RefTab::Symbols)
        return {};
    const qsizetype semicolon = nodeText.indexOf(QLatin1Char(';'));
    if (nodeText.startsWith(QLatin1Char('&')))
        return LatinLower(semicolon < 0 ? nodeText : nodeText.left(semicolon + 1));
    // A '@' text with no ';' gives nothing. The +2 skips the ';' and the blank after it, and 300
    // only caps how much is taken.
    if (nodeText.startsWith(QLatin1Char('@')) && semicolon >= 0)
        return LatinLower(nodeText.mid(semicolon + 2, 300));
    return {};
}

// Drops the text's first character, and value(n) reads the next n characters as hex digits, giving
// -1 if any is missing or not a digit. Six digits are tried first, so "#FF8000  Оранжад" gives
// 0xFF8000 and the name after the digits is ignored. Three digits count only when exactly three
// characters follow the '#'. Anything else, or a text not starting with '#', gets ok false and the
// message with the text quoted.
Swatch SwatchFromCode(const QString &text)
{
    Swatch out;
    const QString code = text.mid(1);
    auto value = [&code](qsizetype count) {
        int v = 0;
        for (qsizetype i = 0; i < count; ++i) {
            // A position past the end of the code counts as a non-digit, so a short code fails
            // instead of being read beyond its end.
            const int d = code.size() > i ? HexDigit(code[i]) : -1;
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        return v;
    };
    // At most six digits are read, so the value stays at or below 0xFFFFFF and fits in an int, and
    // -1 stays free to mean failure.
    const int six = value(6);
    if (text.startsWith(QLatin1Char('#')) && six >= 0) {
        out.ok = true;
        out.rgb = unsigned(six);
        return out;
    }
    // "#f80" qualifies here, but "#f80 name" does not, because its code is longer than three
    // characters.
    const int three = code.size() == 3 ? value(3) : -1;
    if (text.startsWith(QLatin1Char('#')) && three >= 0) {
        // Each digit stands for itself twice, as in CSS: #f80 is #ff8800.
        const unsigned r = (three >> 8) & 0xF, g = (three >> 4) & 0xF, b = three & 0xF;
        out.ok = true;
        // Multiplying a digit by 0x11 writes it into both halves of its byte, e.g. 0x8 * 0x11 =
        // 0x88; each byte is then shifted into place.
        out.rgb = (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
        return out;
    }
    out.error = QStringLiteral("Внимание!\n\n«%1» не является кодом цвета: после # нужны шесть "
                               "(или три) шестнадцатеричные цифры, например #ff8000.")
                    .arg(text);
    return out;
}

// Used when the selection does not start with '#'; a '#' followed by no valid code gets
// SwatchFromCode's own message instead.
QString NoColourCodeMessage()
{
    return QStringLiteral("Внимание!\n\nДанный элемент не содержит символа # или задан не в "
                          "формате \"#xxxxxx\" и не может быть определен как Hex-код цвета.");
}

} // namespace scrivlet
