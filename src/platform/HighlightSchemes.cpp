/*
 * Builds the three editor highlighting schemes (HTML with scripts, plain text and PL/SQL) from
 * built-in tables, keeps them in settings and applies one to an editor. A scheme is a list of
 * named classes. A class either owns lexer style numbers with colours and font flags, or has no
 * styles and names, in sameAs, the class whose look it shares. Built-in colours follow the light
 * or dark palette, while colours read from settings are marked as the user's own and survive
 * palette changes. applyTo sets up the lexer, styles, page colours and command keys, and tags the
 * editor with the scheme number that EditorScheme reads back.
 */
#include "platform/HighlightSchemes.h"

#include "platform/EditorControl.h"
#include "platform/SchemeNames.h"
#include "platform/SettingsStore.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexersql.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QKeySequence>

namespace scrivlet {

namespace {

// The dynamic property that applyTo sets on an editor and EditorScheme reads back.
const char *const kSchemeProperty = "scrivletScheme";

// The SQL lexer with the PL/SQL word lists: each list gets a style of its own.
class PlSqlLexer : public QsciLexerSQL
{
public:
    using QsciLexerSQL::QsciLexerSQL;

    // Returns a word list for each set number handled below; any other set, 3 included, gets
    // nullptr.
    const char *keywords(int set) const override
    {
        switch (set) {
        case 1: // style 5, "Reserved word"
            return "all alter and any as asc between by check column comment commit constraint "
                   "create cross default delete desc distinct drop else exists foreign from full "
                   "grant group having in index inner insert intersect into is join key left "
                   "like minus not null on or order outer primary references revoke right "
                   "rollback savepoint select set table then to truncate union unique update "
                   "using values view when where with";
        case 2: // style 16, "PLSql Reserved"
            return "begin body bulk close collect constant cursor declare elsif end exception "
                   "execute exit fetch for forall function goto if immediate loop nocopy open "
                   "out package pragma procedure raise record return reverse rowtype subtype "
                   "trigger type while";
        case 4: // style 8, "Sql Reserved": the commands of the SQL console
            return "accept append archive attribute break btitle clear compute connect copy "
                   "define del describe disconnect edit get help host input list password pause "
                   "print prompt recover remark repfooter repheader run save show shutdown spool "
                   "start startup store timing ttitle undefine variable whenever";
        case 5: // style 19, "SQL Functions"
            return "abs avg ceil chr coalesce concat count decode exp floor greatest initcap "
                   "instr last_day least length lower lpad ltrim max min mod months_between nvl "
                   "nvl2 power replace round rpad rtrim sign sqrt substr sum sysdate to_char "
                   "to_date to_number translate trim trunc upper user";
        case 6: // style 20, "Default Packages"
            return "dbms_alert dbms_job dbms_lob dbms_lock dbms_output dbms_pipe dbms_random "
                   "dbms_scheduler dbms_session dbms_sql dbms_stats dbms_utility standard "
                   "utl_file utl_http utl_mail utl_raw utl_smtp";
        case 7: // style 21, "Default Exceptions"
            return "access_into_null case_not_found collection_is_null cursor_already_open "
                   "dup_val_on_index invalid_cursor invalid_number login_denied no_data_found "
                   "not_logged_on others program_error rowtype_mismatch self_is_null "
                   "storage_error subscript_beyond_count subscript_outside_limit "
                   "sys_invalid_rowid timeout_on_resource too_many_rows value_error zero_divide";
        case 8: // style 22, "Datatypes"
            return "binary_integer blob boolean char clob date dec decimal float int integer "
                   "interval long nchar nclob number numeric nvarchar2 pls_integer raw real "
                   "rowid smallint timestamp varchar varchar2";
        default:
            return nullptr;
        }
    }
};

// One built-in class. styles are the lexer style numbers it owns, and sameAs names the class it
// looks like when styles is empty. Colours are given as 0xRRGGBB without alpha.
struct ClassDefault
{
    const char *name;
    QList<int> styles;
    const char *sameAs;
    quint32 foreground;
    quint32 background;
    bool bold;
    bool italic;
};

constexpr quint32 White = 0xFFFFFF;

// The web document scheme on the HTML lexer. The lexer gives every known tag one style, so the
// anchor, image, table, style sheet and cold fusion tags look like all other tags; it knows no
// style sheet syntax and no method names either.
const QList<ClassDefault> &HtmlClasses()
{
    using L = QsciLexerHTML;
    // The order of entries becomes the order of the scheme's classes, and followPalette pairs user
    // classes with built-in ones by that index.
    static const QList<ClassDefault> list = {
        {"Default Text",
         {L::Default, L::SGMLDefault, L::SGMLBlockDefault, L::CDATA, L::JavaScriptDefault,
          L::ASPJavaScriptDefault, L::VBScriptDefault, L::ASPVBScriptDefault, L::PHPDefault},
         nullptr,
         0x000000,
         White,
         false,
         false},
        {"HTML Tags",
         {L::Tag, L::UnknownTag, L::XMLTagEnd, L::XMLStart, L::XMLEnd, L::SGMLCommand,
          L::SGMLSpecial, L::SGMLError},
         nullptr,
         0x000080,
         White,
         false,
         false},
        {"HTML Attributes",
         {L::Attribute, L::UnknownAttribute, L::HTMLValue, L::SGMLParameter},
         nullptr,
         0x800000,
         White,
         false,
         false},
        {"Comments",
         {L::HTMLComment, L::SGMLComment, L::SGMLParameterComment, L::ASPXCComment,
          L::JavaScriptComment, L::JavaScriptCommentLine, L::JavaScriptCommentDoc,
          L::ASPJavaScriptComment, L::ASPJavaScriptCommentLine, L::ASPJavaScriptCommentDoc,
          L::VBScriptComment, L::ASPVBScriptComment, L::PHPComment, L::PHPCommentLine},
         nullptr,
         0x808080,
         White,
         false,
         true},
        {"Strings",
         {L::HTMLDoubleQuotedString, L::HTMLSingleQuotedString, L::SGMLDoubleQuotedString,
          L::SGMLSingleQuotedString, L::VBScriptString, L::VBScriptUnclosedString,
          L::ASPVBScriptString, L::ASPVBScriptUnclosedString},
         nullptr,
         0x0000FF,
         White,
         false,
         false},
        {"Numbers",
         {L::HTMLNumber, L::VBScriptNumber, L::ASPVBScriptNumber},
         nullptr,
         0x008080,
         White,
         false,
         false},
        {"Microsoft ASP Tags",
         {L::ASPAtStart, L::ASPStart, L::PHPStart},
         nullptr,
         0x000000,
         0xFFFF00,
         false,
         false},
        {"HTML Special Characters",
         {L::Entity, L::SGMLEntity},
         nullptr,
         0x800080,
         White,
         true,
         false},
        {"HTML Anchor Tags", {}, "HTML Tags", 0, White, false, false},
        {"HTML Image Tags", {}, "HTML Tags", 0, White, false, false},
        {"HTML Table Tags", {}, "HTML Tags", 0, White, false, false},
        {"Script Tags",
         {L::Script, L::JavaScriptStart, L::ASPJavaScriptStart, L::VBScriptStart,
          L::ASPVBScriptStart},
         nullptr,
         0x800000,
         White,
         false,
         false},
        {"Allaire Cold Fusion Tags", {}, "HTML Tags", 0, White, false, false},
        {"HTML Style Tags", {}, "HTML Tags", 0, White, false, false},
        {"Punctuation { } ; :",
         {L::OtherInTag, L::PHPOperator},
         nullptr,
         0x000080,
         White,
         false,
         false},
        {"JavaScript Keywords",
         {L::JavaScriptKeyword, L::ASPJavaScriptKeyword, L::VBScriptKeyword, L::ASPVBScriptKeyword,
          L::PHPKeyword},
         nullptr,
         0x000080,
         White,
         true,
         false},
        {"JavaScript Methods", {}, "JavaScript Identifiers", 0, White, false, false},
        {"JavaScript Symbols",
         {L::JavaScriptSymbol, L::ASPJavaScriptSymbol},
         nullptr,
         0x800000,
         White,
         false,
         false},
        {"JavaScript Strings",
         {L::JavaScriptDoubleQuotedString, L::JavaScriptSingleQuotedString,
          L::JavaScriptUnclosedString, L::JavaScriptRegex, L::ASPJavaScriptDoubleQuotedString,
          L::ASPJavaScriptSingleQuotedString, L::ASPJavaScriptUnclosedString, L::ASPJavaScriptRegex,
          L::PHPDoubleQuotedString, L::PHPSingleQuotedString},
         nullptr,
         0x0000FF,
         White,
         false,
         false},
        {"JavaScript Identifiers",
         {L::JavaScriptWord, L::ASPJavaScriptWord, L::VBScriptIdentifier, L::ASPVBScriptIdentifier,
          L::PHPVariable, L::PHPDoubleQuotedVariable},
         nullptr,
         0x000000,
         White,
         false,
         false},
        {"JavaScript Numbers",
         {L::JavaScriptNumber, L::ASPJavaScriptNumber, L::PHPNumber},
         nullptr,
         0x008080,
         White,
         false,
         false},
        {"StyleSheet Selectors", {}, "Default Text", 0, White, false, false},
        {"StyleSheet Properties", {}, "Default Text", 0, White, false, false},
        {"StyleSheet Values", {}, "Default Text", 0, White, false, false},
    };
    return list;
}

const QList<ClassDefault> &PlainClasses()
{
    // One class on style 0, the default style, whose colours applyTo uses for the whole page.
    static const QList<ClassDefault> list = {
        {"Default", {0}, nullptr, 0x000000, White, false, false},
    };
    return list;
}

// The PL/SQL scheme on the SQL lexer. User exceptions, table names and user procedures are
// plain identifiers to the lexer.
const QList<ClassDefault> &SqlClasses()
{
    using L = QsciLexerSQL;
    // The same ordering rule as the HTML table holds: followPalette matches these entries to the
    // user's classes by index.
    static const QList<ClassDefault> list = {
        {"Reserved word", {L::Keyword}, nullptr, 0x000080, White, true, false},
        {"SQL Functions", {L::KeywordSet5}, nullptr, 0x800080, White, false, false},
        {"Default Packages", {L::KeywordSet6}, nullptr, 0x008000, White, false, false},
        {"Exceptions", {}, "Default Exceptions", 0, White, false, false},
        {"Comment",
         {L::Comment, L::CommentLine, L::CommentDoc, L::PlusComment, L::CommentLineHash,
          L::CommentDocKeyword, L::CommentDocKeywordError},
         nullptr,
         0x808080,
         White,
         false,
         true},
        {"Identifier",
         {L::Identifier, L::QuotedIdentifier},
         nullptr,
         0x000000,
         White,
         false,
         false},
        {"String",
         {L::DoubleQuotedString, L::SingleQuotedString},
         nullptr,
         0x0000FF,
         White,
         false,
         false},
        {"Number", {L::Number}, nullptr, 0x008080, White, false, false},
        {"Symbols", {L::Operator, L::QuotedOperator}, nullptr, 0x800000, White, false, false},
        {"Datatypes", {L::KeywordSet8}, nullptr, 0x004080, White, false, false},
        {"Table Names", {}, "Identifier", 0, White, false, false},
        {"Sql Reserved", {L::PlusKeyword}, nullptr, 0x000080, White, false, false},
        // Style 16 is the lexer's second keyword list.
        {"PLSql Reserved", {16}, nullptr, 0x0000A0, White, true, false},
        {"Default Exceptions", {L::KeywordSet7}, nullptr, 0xA00000, White, false, false},
        {"User Procedures", {}, "Identifier", 0, White, false, false},
        {"Default", {L::Default, L::PlusPrompt}, nullptr, 0x000000, White, false, false},
    };
    return list;
}

// The dark palette's counterparts of the built-in colours: light text keeping its hue on a
// dark page, each readable on its background (contrast 4.5:1 at least).
quint32 DarkForeground(quint32 rgb)
{
    static const QHash<quint32, quint32> dark = {
        {0x000000, 0xD4D4D4}, // default text
        {0x000080, 0x569CD6}, // tags, keywords
        {0x0000A0, 0x82AAFF}, {0x004080, 0x4FC1FF},
        {0x800000, 0xE8A87C}, // attributes, symbols
        {0xA00000, 0xF48771},
        {0x808080, 0x9A9A9A}, // comments
        {0x0000FF, 0xCE9178}, // strings
        {0x008080, 0x4EC9B0}, // numbers
        {0x800080, 0xC586C0}, // entities, functions
        {0x008000, 0x6A9955},
    };
    // Known built-in colours use the hand-picked counterparts in the table.
    if (const auto it = dark.constFind(rgb); it != dark.cend())
        return *it;
    // Lightness turned over, and at least light enough to read.
    const QColor c = QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
    // For example, 0x404040 has lightness 64, which turns into 191 with its hue kept. 0xC0C0C0 has
    // lightness 192, which turns into 63 and is then raised to 170.
    const QColor d =
        QColor::fromHsl(c.hslHue(), c.hslSaturation(), qMax(170, 255 - c.lightness()));
    return d.rgb() & 0xFFFFFF;
}

// White becomes the dark page colour and the yellow of server tags a dark yellow. Any other colour
// has its lightness turned over and capped at 60, so 0xE0E0E0, with lightness 224, gets 31.
quint32 DarkBackground(quint32 rgb)
{
    if (rgb == 0xFFFFFF)
        return 0x1E1E1E;
    if (rgb == 0xFFFF00) // server script tags
        return 0x5C5C00;
    const QColor c = QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
    const QColor d =
        QColor::fromHsl(c.hslHue(), c.hslSaturation(), qMin(60, 255 - c.lightness()));
    return d.rgb() & 0xFFFFFF;
}

QColor Mix(const QColor &a, const QColor &b, double share)
{
    // Rounds to the nearest value: paper 30 and ink 212 at share 0.08 give 30 + 14.56 + 0.5, which
    // truncates to 45.
    const auto mix = [share](int x, int y) { return int(x + (y - x) * share + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor ToColor(quint32 rgb)
{
    // Adds a fully opaque alpha, because the tables hold only the colour bytes.
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

QString KeyText(int key)
{
    // 0 stands for no key and gives an empty string. The portable form keeps the stored text
    // independent of the locale.
    return key ? QKeySequence(QKeyCombination::fromCombined(key))
                     .toString(QKeySequence::PortableText)
               : QString();
}

int KeyFromText(const QString &text)
{
    const QKeySequence seq = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Only the first key of a sequence is kept; text that yields an empty sequence gives 0,
    // meaning no key.
    return seq.isEmpty() ? 0 : seq[0].toCombined();
}

QFont SchemeFont(const HighlightScheme &s, const SchemeClass &c)
{
    QFont font(s.fontFamily, s.fontSize);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    return font;
}

} // namespace

const QList<EditorCommandInfo> &EditorCommandList()
{
    // Built once, on first use, from the standard commands of a temporary QsciScintilla. The
    // defaults recorded are therefore the editor's own keys.
    static const QList<EditorCommandInfo> list = [] {
        QList<EditorCommandInfo> out;
        QsciScintilla probe;
        for (QsciCommand *cmd : probe.standardCommands()->commands()) {
            out.append({static_cast<int>(cmd->command()), cmd->description(),
                        CommandKeys{cmd->key(), cmd->alternateKey()}});
        }
        return out;
    }();
    return list;
}

// Any number other than 2 or 3 produces scheme 1, with number and component reset to match. The
// result is therefore always one of the three schemes.
HighlightScheme HighlightScheme::defaults(int number, bool dark)
{
    HighlightScheme s;
    s.number = number;
    s.component = SchemeName(number);
    const QList<ClassDefault> *table = nullptr;
    switch (number) {
    case 2:
        s.title = QStringLiteral("Plain text");
        table = &PlainClasses();
        break;
    case 3:
        s.title = QStringLiteral("PL/SQL");
        table = &SqlClasses();
        break;
    default:
        s.number = 1;
        s.component = SchemeName(1);
        s.title = QStringLiteral("HTML / JS / VBS");
        table = &HtmlClasses();
        break;
    }
    for (const ClassDefault &d : *table) {
        SchemeClass c;
        c.name = QLatin1String(d.name);
        c.styles = d.styles;
        c.sameAs = d.sameAs ? QLatin1String(d.sameAs) : QString();
        // Both colours go through the dark mapping only when a dark palette is asked for;
        // otherwise the table values are used as they are.
        c.foreground = ToColor(dark ? DarkForeground(d.foreground) : d.foreground);
        c.background = ToColor(dark ? DarkBackground(d.background) : d.background);
        c.bold = d.bold;
        c.italic = d.italic;
        s.classes.append(c);
    }
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    s.fontFamily = fixed.family();
    // pointSize is -1 when the system font is sized in pixels; 10 points is used then.
    s.fontSize = fixed.pointSize() > 0 ? fixed.pointSize() : 10;
    return s;
}

// Classes are paired with the built-in ones by index. Only colours the user has not set are
// replaced, so own colours stay across palette switches.
void HighlightScheme::followPalette(bool dark)
{
    const HighlightScheme builtIn = defaults(number, dark);
    for (qsizetype i = 0; i < classes.size() && i < builtIn.classes.size(); ++i) {
        SchemeClass &c = classes[i];
        if (!c.ownForeground)
            c.foreground = builtIn.classes[i].foreground;
        if (!c.ownBackground)
            c.background = builtIn.classes[i].background;
    }
}

QString HighlightScheme::key(const QString &name) const
{
    return QStringLiteral("Editor/") + component + QLatin1Char('/') + name;
}

void HighlightScheme::load(const SettingsStore &store)
{
    // A value that is missing or unreadable keeps the built-in one.
    store.readText(key(QStringLiteral("FontFamily")), fontFamily);
    int n = 0;
    // The value is applied only when it was read and lies in range: sizes 4 to 96 and tab widths 1
    // to 32.
    if (store.readInt(key(QStringLiteral("FontSize")), n) == SettingsStore::Read::Ok && n >= 4 &&
        n <= 96)
        fontSize = n;
    if (store.readInt(key(QStringLiteral("TabWidth")), n) == SettingsStore::Read::Ok && n >= 1 &&
        n <= 32)
        tabWidth = n;
    for (SchemeClass &c : classes) {
        // Classes that share another's look have no settings of their own.
        if (!c.ownsStyles())
            continue;
        const QString base = QStringLiteral("Classes/") + c.name + QLatin1Char('/');
        QString text;
        if (store.readText(key(base + QStringLiteral("Foreground")), text) ==
                SettingsStore::Read::Ok &&
            QColor::isValidColorName(text)) {
            c.foreground = QColor::fromString(text);
            // Marks the colour as the user's, so palette changes leave it alone and save writes it
            // back.
            c.ownForeground = true;
        }
        if (store.readText(key(base + QStringLiteral("Background")), text) ==
                SettingsStore::Read::Ok &&
            QColor::isValidColorName(text)) {
            c.background = QColor::fromString(text);
            c.ownBackground = true;
        }
        store.readBool(key(base + QStringLiteral("Bold")), c.bold);
        store.readBool(key(base + QStringLiteral("Italic")), c.italic);
    }
    // Rebuilt from settings alone. A command is skipped when neither of its entries is stored, and
    // when only one is stored the other keeps the editor's default.
    keys.clear();
    for (const EditorCommandInfo &info : EditorCommandList()) {
        const QString base =
            QStringLiteral("Keys/") + QString::number(info.command) + QLatin1Char('/');
        const QString keyName = key(base + QStringLiteral("Key"));
        const QString altName = key(base + QStringLiteral("Alternate"));
        if (!store.contains(keyName) && !store.contains(altName))
            continue;
        CommandKeys k = info.defaults;
        QString text;
        if (store.readText(keyName, text) == SettingsStore::Read::Ok)
            k.key = KeyFromText(text);
        if (store.readText(altName, text) == SettingsStore::Read::Ok)
            k.alternate = KeyFromText(text);
        // Kept only when the result differs from the defaults, so a stored pair equal to them
        // leaves no entry.
        if (!(k == info.defaults))
            keys.insert(info.command, k);
    }
}

void HighlightScheme::save(SettingsStore &store) const
{
    store.writeText(key(QStringLiteral("Title")), title);
    store.writeText(key(QStringLiteral("FontFamily")), fontFamily);
    store.writeInt(key(QStringLiteral("FontSize")), fontSize);
    store.writeInt(key(QStringLiteral("TabWidth")), tabWidth);
    for (const SchemeClass &c : classes) {
        if (!c.ownsStyles())
            continue;
        const QString base = QStringLiteral("Classes/") + c.name + QLatin1Char('/');
        // Only the user's own colours: the built-in ones follow the palette.
        const QString fore = key(base + QStringLiteral("Foreground"));
        const QString back = key(base + QStringLiteral("Background"));
        // A built-in colour is removed from the store, so a colour the user set back to built-in
        // does not stay on disk.
        if (c.ownForeground)
            store.writeText(fore, c.foreground.name(QColor::HexRgb));
        else
            store.remove(fore);
        if (c.ownBackground)
            store.writeText(back, c.background.name(QColor::HexRgb));
        else
            store.remove(back);
        store.writeBool(key(base + QStringLiteral("Bold")), c.bold);
        store.writeBool(key(base + QStringLiteral("Italic")), c.italic);
    }
    // Only what differs from the editor's defaults, so a key put back is forgotten.
    store.remove(key(QStringLiteral("Keys")));
    // Both keys of each changed command are written, and an empty text stands for no key.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString base = QStringLiteral("Keys/") + QString::number(it.key()) + QLatin1Char('/');
        store.writeText(key(base + QStringLiteral("Key")), KeyText(it->key));
        store.writeText(key(base + QStringLiteral("Alternate")), KeyText(it->alternate));
    }
}

// The user's keys come first, then the editor's defaults. A command number absent from both gets
// empty keys.
CommandKeys HighlightScheme::keysOf(int command) const
{
    const auto it = keys.constFind(command);
    if (it != keys.cend())
        return *it;
    for (const EditorCommandInfo &info : EditorCommandList()) {
        if (info.command == command)
            return info.defaults;
    }
    return {};
}

const SchemeClass *HighlightScheme::findClass(const QString &name) const
{
    for (const SchemeClass &c : classes) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

// Follows sameAs one step only. When no class has that name, the class itself is returned.
const SchemeClass &HighlightScheme::effectiveClass(const SchemeClass &c) const
{
    if (c.ownsStyles())
        return c;
    const SchemeClass *target = findClass(c.sameAs);
    return target ? *target : c;
}

void HighlightScheme::applyTo(EditorControl *editor) const
{
    QsciLexer *old = editor->lexer();
    const SchemeClass *defaultClass = nullptr;
    // When several classes own style 0, the last one wins. Its colours become the page's ink and
    // paper, with black on white when none owns it.
    for (const SchemeClass &c : classes) {
        if (c.styles.contains(0))
            defaultClass = &c;
    }
    const QColor paper = defaultClass ? defaultClass->background : QColor(Qt::white);
    const QColor ink = defaultClass ? defaultClass->foreground : QColor(Qt::black);

    if (number == 2) {
        if (old) {
            // The lexer is detached before it is deleted, so the editor never refers to a freed
            // lexer.
            editor->setLexer(nullptr);
            delete old;
        }
        const SchemeClass &c = classes.first();
        const QFont font = SchemeFont(*this, c);
        editor->setFont(font);
        editor->setColor(c.foreground);
        editor->setPaper(c.background);
        // Every style looks like the default one: there is only plain text.
        editor->SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
    } else {
        QsciLexer *lexer = old;
        // A lexer whose object name equals this scheme's component is reused. Otherwise a new one,
        // owned by the editor, replaces the old, and the old is deleted after the switch.
        if (!old || old->objectName() != component) {
            lexer = number == 3 ? static_cast<QsciLexer *>(new PlSqlLexer(editor))
                                : new QsciLexerHTML(editor);
            lexer->setObjectName(component);
            editor->setLexer(lexer);
            delete old;
        }
        const QFont base(fontFamily, fontSize);
        lexer->setDefaultFont(base);
        lexer->setDefaultColor(ink);
        lexer->setDefaultPaper(paper);
        // Style -1 sets the font and paper of every style. The loop below then overrides the
        // styles that classes own.
        lexer->setFont(base, -1);
        lexer->setPaper(paper, -1);
        for (const SchemeClass &c : classes) {
            if (!c.ownsStyles())
                continue;
            for (int style : c.styles) {
                lexer->setColor(c.foreground, style);
                lexer->setPaper(c.background, style);
                lexer->setFont(SchemeFont(*this, c), style);
            }
        }
    }
    editor->setTabWidth(tabWidth);
    // The caret, the margins and the selection go with the page's colours, so a dark page
    // keeps them visible.
    editor->setCaretForegroundColor(ink);
    // The margin background sits 8% of the way from paper to ink and the margin numbers 60%, so
    // both stay visible on light and dark pages alike.
    editor->setMarginsBackgroundColor(Mix(paper, ink, 0.08));
    editor->setMarginsForegroundColor(Mix(paper, ink, 0.6));
    const QPalette palette = editor->palette();
    editor->setSelectionBackgroundColor(palette.color(QPalette::Active, QPalette::Highlight));
    editor->setSelectionForegroundColor(
        palette.color(QPalette::Active, QPalette::HighlightedText));
    editor->refreshLineNumberWidth();

    // Every standard command gets its keys, defaults included, so keys left over from a previous
    // scheme are overwritten.
    for (QsciCommand *cmd : editor->standardCommands()->commands()) {
        const CommandKeys k = keysOf(static_cast<int>(cmd->command()));
        cmd->setKey(k.key);
        cmd->setAlternateKey(k.alternate);
    }
    editor->setProperty(kSchemeProperty, number);
}

HighlightSchemes::HighlightSchemes()
{
    m_dark = PaletteIsDark();
    // Slots 0 to 2 hold schemes 1 to 3, built for the palette as it is at construction.
    for (int n = 1; n <= 3; ++n)
        m_schemes[n - 1] = HighlightScheme::defaults(n, m_dark);
}

bool HighlightSchemes::followPalette(bool dark)
{
    // Returns false when the palette's darkness has not changed, leaving every scheme as it is.
    if (dark == m_dark)
        return false;
    m_dark = dark;
    for (HighlightScheme &s : m_schemes)
        s.followPalette(dark);
    return true;
}

bool PaletteIsDark()
{
    // A window colour with lightness below 128 counts as a dark palette.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

HighlightScheme &HighlightSchemes::scheme(int number)
{
    // An out-of-range number falls back to scheme 1, as in defaults.
    return m_schemes[(number >= 1 && number <= 3) ? number - 1 : 0];
}

const HighlightScheme &HighlightSchemes::scheme(int number) const
{
    return m_schemes[(number >= 1 && number <= 3) ? number - 1 : 0];
}

void HighlightSchemes::load(const SettingsStore &store)
{
    for (HighlightScheme &s : m_schemes)
        s.load(store);
}

int EditorScheme(const EditorControl *editor)
{
    // Null editors and editors that never had a scheme applied give 0, since the missing property
    // converts to 0.
    return editor ? editor->property(kSchemeProperty).toInt() : 0;
}

} // namespace scrivlet
