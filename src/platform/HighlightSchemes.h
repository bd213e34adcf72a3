#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

class QsciLexer;
class QObject;

namespace scrivlet {

class EditorControl;
class SettingsStore;

// One named highlighting class of a scheme and the lexer styles it colours. A class the lexer
// cannot tell apart from another one has no styles of its own: `sameAs` names the class whose
// look it shares.
struct SchemeClass
{
    QString name;
    QList<int> styles;
    QString sameAs;
    QColor foreground = Qt::black;
    QColor background = Qt::white;
    bool bold = false;
    bool italic = false;
    // Colours the user chose (stored in the settings); the others follow the palette.
    bool ownForeground = false;
    bool ownBackground = false;

    bool ownsStyles() const { return sameAs.isEmpty(); }
};

// The keys of one editor command: its key and its alternate key (QKeyCombination values, 0
// for none).
struct CommandKeys
{
    int key = 0;
    int alternate = 0;
    friend bool operator==(const CommandKeys &, const CommandKeys &) = default;
};

// One editor command as the options dialog lists it.
struct EditorCommandInfo
{
    int command = 0; // QsciCommand::Command
    QString description;
    CommandKeys defaults;
};

// The editor's own commands with their default keys, in the editor's order.
const QList<EditorCommandInfo> &EditorCommandList();

// A highlighting scheme: its classes with their colours, the font, the tab width and the key
// assignments, all stored in the settings group "Editor/<component>".
class HighlightScheme
{
public:
    int number = 0;    // 1, 2 or 3
    QString component; // "HTMLParser", "PlainTextParser", "SQLParser"
    QString title;     // "HTML / JS / VBS", "Plain text", "PL/SQL"
    QList<SchemeClass> classes;
    QString fontFamily;
    int fontSize = 10;
    int tabWidth = 4;
    // Only the commands whose keys differ from the editor's defaults.
    QHash<int, CommandKeys> keys;

    // The scheme's built-in state, in the colours for a light or a dark palette.
    static HighlightScheme defaults(int number, bool dark = false);
    // Gives every colour the user has not chosen the built-in one of a light or a dark
    // palette.
    void followPalette(bool dark);

    void load(const SettingsStore &store);
    void save(SettingsStore &store) const;

    CommandKeys keysOf(int command) const;
    const SchemeClass *findClass(const QString &name) const;
    // The class whose look a class shows (itself, or the one it is the same as).
    const SchemeClass &effectiveClass(const SchemeClass &c) const;

    // Gives the editor this scheme's lexer, look, tab width and keys, and marks it as using
    // the scheme. Keys held by menu commands must be taken from it again afterwards.
    void applyTo(EditorControl *editor) const;

    // The settings key of a value of this scheme: "Editor/<component>/<name>".
    QString key(const QString &name) const;
};

// The three schemes, in slots 1 to 3.
class HighlightSchemes
{
public:
    HighlightSchemes();

    // 1, 2 or 3; any other number gives scheme 1.
    HighlightScheme &scheme(int number);
    const HighlightScheme &scheme(int number) const;

    void load(const SettingsStore &store);
    // The built-in colours of all three follow the palette; true when that changed them.
    bool followPalette(bool dark);
    bool dark() const { return m_dark; }

private:
    std::array<HighlightScheme, 3> m_schemes;
    bool m_dark = false;
};

// True when the application's palette is a dark one (its window colour is dark).
bool PaletteIsDark();

// The scheme an editor uses: 0 before it has been given one.
int EditorScheme(const EditorControl *editor);

} // namespace scrivlet
