#pragma once

#include "platform/SchemeNames.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace scrivlet {

// Code templates and auto-correct lists of the three highlighting schemes, two files per scheme
// in the program folder: <scheme>.tpl and <scheme>.atr. Both are read as UTF-8 when valid, else
// as Windows-1251, with CR LF, LF or CR breaks, and written as UTF-8 with LF.

struct CodeTemplate
{
    QString name;
    QString description;
    // Lines joined with "\n"; the editor puts in its own line break when inserting.
    QString body;
    friend bool operator==(const CodeTemplate &, const CodeTemplate &) = default;
};

// One scheme's templates, a .tpl file. Each entry is a header line
//     [name | description]
// followed by its body: the lines up to the next line that begins with "[" or the end of the
// file. Reading takes the name from after "[" up to the first "|", "]" or the line end and the
// description from after that "|" up to "]" or the line end, both trimmed; whatever follows
// "]" is ignored. Lines before the first header belong to no template; they are kept and
// written back in front of it so a note at the top of the file survives.
// Writing gives every header exactly the form above. What that form cannot carry is adjusted
// on writing: a line break in a name or description becomes a blank, and a body line that
// begins with "[" gets a blank in front so it does not turn into a header. A name holding "|"
// or "]", or a description holding "]", comes back cut there.
struct SchemeTemplates
{
    QList<CodeTemplate> templates;
    QStringList leadingLines;

    static SchemeTemplates fromBytes(QByteArrayView bytes);
    QByteArray toBytes() const;
    friend bool operator==(const SchemeTemplates &, const SchemeTemplates &) = default;
};

// A template body made ready for the editor. A "|" standing alone (not part of "||") marks
// where the caret goes; the first such mark is taken out, any later one stays as written. Every
// line after the first gets `indent` in front, so the body lines up under the line it goes into.
struct PreparedTemplate
{
    QString text;
    qsizetype caret = -1; // offset in text; -1: after the whole text
    friend bool operator==(const PreparedTemplate &, const PreparedTemplate &) = default;
};
PreparedTemplate PrepareTemplateBody(const QString &body, const QString &indent = {});

struct AutoCorrectEntry
{
    QString key;
    QString replacement;
    friend bool operator==(const AutoCorrectEntry &, const AutoCorrectEntry &) = default;
};

// What to do when a word has just been ended: replace the `length` characters before the
// caret with `text`, then insert the character that ended the word.
struct AutoCorrection
{
    qsizetype length = 0;
    QString text;
    friend bool operator==(const AutoCorrection &, const AutoCorrection &) = default;
};

// One scheme's auto-correct list, an .atr file of our own format:
//     # a comment line (ignored; the program writes its own when it rewrites the file)
//     key<TAB>replacement
// One entry per line, split at the first tab; empty lines are skipped. In both fields "\t"
// stands for a tab, "\n" for a line break, "\r" for a carriage return and "\\" for a
// backslash; "\#" is a "#" at the start of a key. Another backslash stays as it is. A
// non-empty line without a tab, or with an empty key, is an error.
struct AutoCorrectList
{
    QList<AutoCorrectEntry> entries;

    // On a malformed line *error names it; the well-formed entries are still returned.
    static AutoCorrectList fromBytes(QByteArrayView bytes, QString *error = nullptr);
    QByteArray toBytes() const;

    // The auto-correct rule, run when the user types `ending` right after `beforeCaret`.
    // A word goes on while the user types word characters (IsWordChar) or any other letter or
    // digit (so "ё" does not end one here); any other character ends it. An entry applies when
    // beforeCaret ends with its key and the key is not the tail of a longer word (when it
    // begins with a word character, the character before it is none). The key matches as
    // written, or typed in capitals (the replacement then goes in capitals), or with its first
    // letter made a capital (so does the replacement's). The longest key wins; between equal
    // keys, an exact match, then the first entry.
    std::optional<AutoCorrection> correctionFor(QStringView beforeCaret, QChar ending) const;

    friend bool operator==(const AutoCorrectList &, const AutoCorrectList &) = default;
};

enum class ListState {
    Missing, // no file: the list is empty
    Loaded,  // read from its file
    Failed,  // the file could not be read or has errors: never written back over
};

// A list as the program holds it, with what its file held, so saving knows whether it changed.
template <typename List> struct SchemeFileList
{
    List list;
    List onDisk;
    ListState state = ListState::Missing;
    QString error; // Russian, ready to show; empty unless Failed

    bool changed() const { return !(list == onDisk); }
};

struct SchemeFiles
{
    QString scheme; // "HTMLParser", "PlainTextParser" or "SQLParser"
    SchemeFileList<SchemeTemplates> templates;
    SchemeFileList<AutoCorrectList> autoCorrect;

    QString templatesFileName() const { return scheme + QStringLiteral(".tpl"); }
    QString autoCorrectFileName() const { return scheme + QStringLiteral(".atr"); }
};

struct SchemeTemplateSet
{
    SchemeTemplateSet(); // three empty schemes, named

    std::array<SchemeFiles, SchemeCount> schemes;

    // Scheme 1, 2 or 3; nullptr for any other number.
    SchemeFiles *scheme(int number);
    const SchemeFiles *scheme(int number) const;

    // The messages of every list that failed to load, in scheme order.
    QStringList errors() const;
};

// Reads the six files from programFolder (which ends with "/"). A missing file gives an empty
// list; a file that cannot be read gives a Failed list with its message, and the other lists
// still load.
SchemeTemplateSet LoadSchemeTemplates(const QString &programFolder);

// Writes each list that changed since it was loaded, each through a safe write, and takes the
// written lists as the new file contents. An unchanged list is not rewritten, so a file the
// user edited by hand keeps its bytes, comments included. A Failed list is never written, not
// even after a change, since that would wipe what its file held; a change to one is reported.
// Returns the messages of the lists not written.
QStringList SaveSchemeTemplates(const QString &programFolder, SchemeTemplateSet &set);

} // namespace scrivlet
