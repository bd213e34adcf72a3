/*
 * Builds the texts that the CSS rule builder and the style tag commands insert, and holds the
 * fixed tables behind the builder's boxes. It also moves StylixOptions to and from a SettingsStore
 * and makes the script that swaps a page's linked sheet for edited text. The tables are
 * function-local statics, built once on first call and then shared by reference. WholeRule
 * composes SingleDeclaration lines. WrapInStyleTag gives the same frame as StyleTagBlock for an
 * empty text, and every text built here breaks lines with CR LF.
 */
#include "StylixRules.h"

#include "platform/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace scrivlet {

namespace {

// The one line break used in every text built here; the window turns it into LF before the text
// reaches its editor.
const QString kCrLf = QStringLiteral("\r\n");

// Decimal strings from `from` up to and including `to`: numbers(0, 9) gives ten entries, "0" to
// "9", and a `from` greater than `to` gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QString::number(n);
    return out;
}

} // namespace

const QList<PropertyRow> &PropertyRows()
{
    // The order is fixed by PropertyRowIndex in the header, which names rows 0, 1, 3 and 4 and
    // sets RowCount to 10, so adding, removing or moving a row here must keep those numbers in
    // step. The font-weight choices join the four keywords and the nine numeric weights into one
    // list of thirteen.
    static const QList<PropertyRow> rows = {
        {QStringLiteral("Font-family"),
         QStringLiteral("font-family"),
         QStringLiteral("FontComboBox"),
         QString(),
         {}},
        {QStringLiteral("Font-size"),
         QStringLiteral("font-size"),
         QStringLiteral("FSizeComboBox"),
         QStringLiteral("10"),
         {QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"),
          QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20")}},
        {QStringLiteral("Font-weight"), QStringLiteral("font-weight"),
         QStringLiteral("FWeightComboBox"), QStringLiteral("normal"),
         QStringList{QStringLiteral("normal"), QStringLiteral("bold"), QStringLiteral("bolder"),
                     QStringLiteral("lighter")} +
             QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                         QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("600"),
                         QStringLiteral("700"), QStringLiteral("800"), QStringLiteral("900")}},
        {QStringLiteral("Color"),
         QStringLiteral("color"),
         QStringLiteral("ColorEdit"),
         QStringLiteral("#000000"),
         {}},
        {QStringLiteral("Background-color"),
         QStringLiteral("background-color"),
         QStringLiteral("ColorBackEdit"),
         QStringLiteral("#000000"),
         {}},
        {QStringLiteral("Text-decoration"),
         QStringLiteral("text-decoration"),
         QStringLiteral("TextDecComboBox"),
         QStringLiteral("none"),
         {QStringLiteral("blink"), QStringLiteral("line-through"), QStringLiteral("none"),
          QStringLiteral("overline"), QStringLiteral("underline")}},
        {QStringLiteral("Text-align"),
         QStringLiteral("text-align"),
         QStringLiteral("TextAlComboBox"),
         QStringLiteral("left"),
         {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
          QStringLiteral("justify")}},
        {QStringLiteral("Text-transform"),
         QStringLiteral("text-transform"),
         QStringLiteral("TextTransComboBox"),
         QStringLiteral("none"),
         {QStringLiteral("capitalize"), QStringLiteral("uppercase"), QStringLiteral("lowercase"),
          QStringLiteral("none")}},
        {QStringLiteral("Border"), QStringLiteral("border"), QStringLiteral("BorderComboBox"),
         QStringLiteral("3"), numbers(0, 9)},
        {QStringLiteral("Border-style"),
         QStringLiteral("border-style"),
         QStringLiteral("BorderStComboBox"),
         QStringLiteral("none"),
         {QStringLiteral("none"), QStringLiteral("solid"), QStringLiteral("double"),
          QStringLiteral("groove"), QStringLiteral("ridge"), QStringLiteral("inset"),
          QStringLiteral("outset"), QStringLiteral("dotted"), QStringLiteral("dashed")}},
    };
    return rows;
}

const QStringList &FontSizeUnits()
{
    // kDefaultFontSizeUnit in the header, "pt", is the third of these entries.
    static const QStringList units = {QStringLiteral("%"), QStringLiteral("mm"),
                                      QStringLiteral("pt"), QStringLiteral("px")};
    return units;
}

const QStringList &SelectorChoices()
{
    // Split on single blanks, so the literal must keep exactly one blank between names: two blanks
    // in a row would add an empty choice. "a" comes first.
    static const QStringList choices =
        QStringLiteral("a a:link a:visited a:active a:hover b blockquote body "
                       "button code dd div em form h1 h2 h3 h4 h5 h6 hr i "
                       "input li ol p pre s small span strong sub sup table "
                       "td textarea th tr u ul")
            .split(QLatin1Char(' '));
    return choices;
}

QString SingleDeclaration(const QString &name, const QString &value)
{
    // SingleDeclaration("color", "#FF0000") gives "color: #FF0000;"; the value goes in as given,
    // unchecked.
    return name + QStringLiteral(": ") + value + QLatin1Char(';');
}

QString FontSizeValue(const QString &size, const QString &unit)
{
    // FontSizeValue("12", "px") gives "12px"; an empty unit leaves just the size.
    return size + unit;
}

QString WholeRule(const QString &selector, const QList<RuleDeclaration> &declarations)
{
    // For selector "p" and one declaration color #FF0000 the result is "p\r\n{\r\n  color:
    // #FF0000;\r\n}\r\n"; with no declarations it is "p\r\n{\r\n}\r\n".
    QString rule = selector + kCrLf + QLatin1Char('{') + kCrLf;
    for (const RuleDeclaration &d : declarations)
        rule += QStringLiteral("  ") + SingleDeclaration(d.name, d.value) + kCrLf;
    rule += QLatin1Char('}') + kCrLf;
    return rule;
}

QString ColorToHex(const QColor &color)
{
    // Converting to RGB first takes the channels from a colour of any spec. Each channel is padded
    // to two hex digits, so (10, 0, 255) gives "0a00ff", which is upper-cased to "0A00FF".
    const QColor rgb = color.toRgb();
    return QStringLiteral("%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString StyleTagBlock()
{
    // Gives the same text as WrapInStyleTag of an empty string.
    return QStringLiteral("<style>") + kCrLf + kCrLf + QStringLiteral("</style>");
}

QString WrapInStyleTag(const QString &text)
{
    // CR LF pairs become LF first, so a text that mixes both break styles splits into the same
    // lines; a lone CR stays inside its line.
    QString normal = text;
    normal.replace(kCrLf, QStringLiteral("\n"));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // "a\r\nb\r\n" and "a\r\nb" both give "<style>\r\na\r\nb\r\n\r\n</style>": each line ends with
    // CR LF, and one more CR LF adds the empty line before the closing tag. An empty text keeps no
    // lines and gives "<style>\r\n\r\n</style>".
    QString body;
    for (const QString &line : lines)
        body += line + kCrLf;
    return QStringLiteral("<style>") + kCrLf + body + kCrLf + QStringLiteral("</style>");
}

StylixOptions ReadStylixOptions(const SettingsStore &store, StylixOptions start)
{
    StylixOptions o = start;
    // The lambda hands the field's current value to readBool as its starting value and writes back
    // only on Read::Ok, so a failed read leaves the field as it was in `start`.
    const auto readBool = [&store](const char *name, bool &target) {
        bool value = target;
        if (store.readBool(QLatin1String(name), value) != SettingsStore::Read::Ok)
            return false;
        target = value;
        return true;
    };
    // The || chain stops at the first failed read, and the early return skips the texts and the
    // height as well. If LineSel fails, for instance, GroupUndo, SaveUndo, both samples and
    // EditorHeight all keep their `start` values.
    if (!readBool("EditorState", o.editorState) || !readBool("LightCode", o.lightCode) ||
        !readBool("LineSel", o.lineSel) || !readBool("GroupUndo", o.groupUndo) ||
        !readBool("SaveUndo", o.saveUndo))
        return o;
    // A missing or unreadable text is an empty one.
    for (auto [name, target] :
         {std::pair{"CssSample", &o.cssSample}, std::pair{"HtmSample", &o.htmSample}}) {
        // Each pair holds a key and a pointer into `o`, and the loop writes through that pointer.
        // Unlike the booleans, a failed text read replaces the start value with an empty string.
        QString value;
        if (store.readText(QLatin1String(name), value) != SettingsStore::Read::Ok)
            value.clear();
        *target = value;
    }
    // A failed height read keeps the start value; this is the last step, so nothing after it can
    // be skipped.
    int height = o.editorHeight;
    if (store.readInt(QStringLiteral("EditorHeight"), height) == SettingsStore::Read::Ok)
        o.editorHeight = height;
    return o;
}

void WriteStylixOptions(SettingsStore &store, const StylixOptions &options)
{
    // Writes in the same order and under the same keys that ReadStylixOptions reads, so a key
    // renamed here must be renamed there too.
    store.writeBool(QStringLiteral("EditorState"), options.editorState);
    store.writeBool(QStringLiteral("LightCode"), options.lightCode);
    store.writeBool(QStringLiteral("LineSel"), options.lineSel);
    store.writeBool(QStringLiteral("GroupUndo"), options.groupUndo);
    store.writeBool(QStringLiteral("SaveUndo"), options.saveUndo);
    store.writeText(QStringLiteral("CssSample"), options.cssSample);
    store.writeText(QStringLiteral("HtmSample"), options.htmSample);
    store.writeInt(QStringLiteral("EditorHeight"), options.editorHeight);
}

QString LiveCssScript(const QString &sheetUrl, const QString &css)
{
    // A compact two-element JSON array, so the URL and the sheet text reach the script as args[0]
    // and args[1] with JSON quoting applied to quotes, backslashes and control characters.
    QString arguments =
        QString::fromUtf8(QJsonDocument(QJsonArray{sheetUrl, css}).toJson(QJsonDocument::Compact));
    // JSON lets these two stand raw in a string; older script engines end a line there.
    arguments.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    // In the script, decodeURI on both sides lets a percent-encoded href match a plain address; a
    // malformed escape makes decodeURI throw, and then the raw strings are compared instead. The
    // marked style element is looked for only as the link's next sibling, and a new one is made
    // when something else stands there.
    arguments.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    // The link stays in the page, switched off, so the next run finds it again; the text takes
    // its place in the cascade.
    return QStringLiteral(
               "(function (args) {\n"
               "  var target = args[0], css = args[1], replaced = 0;\n"
               "  var same = function (a, b) {\n"
               "    try { return decodeURI(a) === decodeURI(b); } catch (e) { return a === b; }\n"
               "  };\n"
               "  var links = document.querySelectorAll('link[rel~=\"stylesheet\" i]');\n"
               "  for (var i = 0; i < links.length; ++i) {\n"
               "    var link = links[i];\n"
               "    if (!same(link.href, target)) continue;\n"
               "    var style = link.nextElementSibling;\n"
               "    if (!style || !style.hasAttribute('data-stylix-live')) {\n"
               "      style = document.createElement('style');\n"
               "      style.setAttribute('data-stylix-live', '');\n"
               "      link.parentNode.insertBefore(style, link.nextSibling);\n"
               "    }\n"
               "    link.disabled = true;\n"
               "    style.textContent = css;\n"
               "    ++replaced;\n"
               "  }\n"
               "  return replaced;\n"
               "})(") +
           arguments + QStringLiteral(");");
}

QString StylixHelpAddress(const QString &programFolder)
{
    // The folder and the help path are joined with no separator, so programFolder is expected to
    // end with one. fromLocalFile gives a file: URL, and FullyEncoded percent-encodes blanks and
    // non-ASCII letters before the address goes to xdg-open.
    QUrl url = QUrl::fromLocalFile(programFolder + QLatin1String(kStylixHelpIndex));
    url.setFragment(QStringLiteral("topic69"));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace scrivlet
