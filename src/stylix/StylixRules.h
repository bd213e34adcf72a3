#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace scrivlet {

class SettingsStore;

// What the rule builder and the style tag commands write, the options Stylix keeps, and the
// script that shows the edited sheet in the sample page: every rule of Stylix that needs no
// window. Texts use CR LF as the line break; the window turns it into the editor's own.

// One property row of the rule builder, in the order the rule lists them.
struct PropertyRow
{
    QString checkCaption; // "Font-size"
    QString name;         // "font-size"
    QString valueBox;     // the value box's component name
    QString defaultValue; // the box's text at start
    QStringList choices;  // empty for the font and colour rows, which fill their own boxes
};

const QList<PropertyRow> &PropertyRows();
// The row numbers (0-based) of the rows with a special value box.
enum PropertyRowIndex {
    RowFontFamily = 0,
    RowFontSize = 1,
    RowColor = 3,
    RowBackgroundColor = 4,
    RowCount = 10,
};
// The units of the font size box, and its default.
const QStringList &FontSizeUnits();
inline constexpr char kDefaultFontSizeUnit[] = "pt";

// The selector box's choices, in the order shown; "a" is the default.
const QStringList &SelectorChoices();

// One ticked row: the declaration name and the value as typed (not checked).
struct RuleDeclaration
{
    QString name;
    QString value;
};

// "font-size: 10pt;": no indentation, no line break.
QString SingleDeclaration(const QString &name, const QString &value);
// The value of the font size row: the size and its unit with no blank between.
QString FontSizeValue(const QString &size, const QString &unit);
// The selector, "{", each declaration indented by two blanks, "}", each line ended by CR LF.
QString WholeRule(const QString &selector, const QList<RuleDeclaration> &declarations);

// Six upper-case hexadecimal digits, red, green and blue, without "#" (orange: "FF8000").
QString ColorToHex(const QColor &color);

// "<style>", an empty line, "</style>".
QString StyleTagBlock();
// The whole text as lines, each ended by CR LF, between "<style>" and "</style>": a text that
// already ends with a line break gets an empty line before the closing tag.
QString WrapInStyleTag(const QString &text);

// The options of the "О программе" page and the HTML editor's height, as stored in
// Korvane/Stylix.ini.
struct StylixOptions
{
    bool editorState = true; // the HTML editor is shown
    bool lightCode = true;
    bool lineSel = false;
    bool groupUndo = false;
    bool saveUndo = true;
    QString cssSample;
    QString htmSample;
    int editorHeight = 145;

    bool operator==(const StylixOptions &) const = default;
};

// Reads in the stored order, stopping at the first boolean or integer that is missing or does
// not read as one: everything from there on keeps its value in `start`. A missing text reads
// as empty.
StylixOptions ReadStylixOptions(const SettingsStore &store, StylixOptions start = {});
void WriteStylixOptions(SettingsStore &store, const StylixOptions &options);

// A script for the web view that puts `css` in place of every style sheet the page links from
// `sheetUrl` (a file address) and gives the number replaced. Both go in as JSON string
// literals; running it again replaces the text put in before.
QString LiveCssScript(const QString &sheetUrl, const QString &css);

// Help/index.html#topic69 of the program folder, as an address for the desktop's handler.
QString StylixHelpAddress(const QString &programFolder);
inline constexpr char kStylixHelpIndex[] = "Help/index.html";

} // namespace scrivlet
