#pragma once

#include <QString>

namespace scrivlet {

// Where "Открыть файл под курсором" opens the name it finds.
enum class OpenIn { Editor, Browser, Shell };

// The file name around the caret (a character offset into text): it starts after the nearest
// delimiter or "=" before the caret and ends before the nearest delimiter at or after it.
// The delimiters are blanks, tabs, line breaks, quotes, brackets and angle brackets; for the
// editor and the preview "#" and "?" too, so a link's anchor or query is left behind. Empty
// when there is nothing between the two.
QString FileNameAtCaret(const QString &text, int caret, OpenIn where);

// The file a link names, for the editor and the preview: "/" separates folders, every
// percent escape is decoded (UTF-8), a "file:" address is taken as its path, and a relative
// name is taken from the document's folder. Absolute and clean, with the letter case found on
// disk.
QString LinkedFilePath(const QString &name, const QString &documentFolder);

// Pictures the preview shows through the wrapper page unless it is told to show them alone.
bool IsWrappedPicture(const QString &path);

// The wrapper page's address with the picture's file address as its query:
// "file:///.../image.html?file:///.../a%20b.png". Both are percent-encoded, so a "#", "?" or
// blank in a folder name stays part of the picture's path.
QString PictureWrapperAddress(const QString &wrapperPage, const QString &picture);

// What "В другом приложении" may open for a name found in a document: an address of the web
// or mail, or a file of the disk (a relative name from the document's folder). A name with an
// anchor or a query that is not itself a file opens as the file's address with them.
struct ShellTarget
{
    enum Kind {
        Open,     // open `name` with the desktop
        AskFirst, // a program or a desktop entry: ask before opening `name`
        Refused,  // an address of another kind (javascript:, smb:, ...): not opened
    };
    Kind kind = Open;
    QString name;
    // The file on disk behind name, for the question (empty for a web address).
    QString file;
};
ShellTarget ResolveShellTarget(const QString &name, const QString &documentFolder);

// "(Текст) Броузер2: Name" or "(Web) Броузер2: Name", "&" doubled so the menu shows it.
QString BrowserItemCaption(bool web, int slot, const QString &name);

} // namespace scrivlet
