#pragma once

#include <QList>
#include <QString>

namespace scrivlet {

// The two built-in trees of the side panel: named colours ("Палитры") and HTML character
// references ("Символы"), and what a double click on them puts into the page.

enum class RefNodeKind { Group, Colour, Character, Zodiac };

struct RefNode
{
    int level = 0;
    QString text;
    RefNodeKind kind = RefNodeKind::Group;
    int sign = -1; // Zodiac: 0 (Овен) to 11 (Рыбы)
};

// 11 groups, 16 subgroups, 218 colours "#RRGGBB  Name", in display order.
const QList<RefNode> &ColourTree();
// 6 groups and 52 entries: "&name;" + blanks + description, or the zodiac signs
// "@Sign; <font ...> &#nnn </font>".
const QList<RefNode> &SymbolTree();

enum class RefTab { Palettes, Symbols, Other };

// The text a double click on a node inserts with that tab in front; empty for nothing.
QString TreeInsertion(RefTab tab, const QString &nodeText);

// The swatch's colour for a code beginning with "#": "#rrggbb" (anything after it is the
// name) or the CSS shorthand "#rgb". Anything else after "#" is no colour.
struct Swatch
{
    bool ok = false;
    unsigned rgb = 0; // 0xRRGGBB
    QString error;    // Russian, ready to show
};

Swatch SwatchFromCode(const QString &text);

// "Определить цвет" on a selection that does not begin with "#".
QString NoColourCodeMessage();

} // namespace scrivlet
