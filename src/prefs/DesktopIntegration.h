#pragma once

#include <QString>
#include <QStringList>

namespace scrivlet {

class SettingsStore;

// An argument of a desktop entry's Exec key, quoted by the desktop entry rules: in double
// quotes when it holds a reserved character, with '"', '`', '$' and '\' escaped inside, and
// "%" doubled. The result is still to be written as a string value (see DesktopEntryString).
QString DesktopExecArgument(const QString &argument);
// A value of the string type as written in a desktop file: "\" doubled, line breaks, tabs
// and carriage returns escaped.
QString DesktopEntryString(const QString &value);

// Where the desktop registrations live, for the current user only.
struct DesktopPlaces
{
    QString applications; // $XDG_DATA_HOME/applications
    QString mimeApps;     // $XDG_CONFIG_HOME/mimeapps.list
    QString desktop;      // the user's desktop folder
    QString serviceMenus; // $XDG_DATA_HOME/kio/servicemenus
    QString nautilusScripts;
    // From the environment; the desktop folder as `xdg-user-dir DESKTOP` names it, else
    // ~/Desktop.
    static DesktopPlaces current();
};

// Scrivlet's registrations in the desktop: each has a check, an add and a remove, and touches
// only the user's own files. Nothing system-wide is ever written.
class DesktopIntegration
{
public:
    enum class Registration {
        ApplicationEntry, // scrivlet.desktop with the page types: the file managers' menus
        OpenWith,         // listed for HTML files in mimeapps.list
        DefaultEditor,    // the default application for HTML files
        StartMenu,        // the applications menu
        Desktop,          // a launcher on the desktop
        SendTo,           // "Открыть в Scrivlet" in the file managers' actions
    };

    DesktopIntegration(DesktopPlaces places, QString exe, SettingsStore &store);

    bool isRegistered(Registration r) const;
    // False with *error set when a file could not be written or removed.
    bool add(Registration r, QString *error = nullptr);
    bool remove(Registration r, QString *error = nullptr);

    // The files each registration writes (tests and the report of a failure).
    QString applicationEntryPath() const;
    QString startMenuPath() const;
    QString desktopPath() const;
    QString serviceMenuPath() const;
    QString nautilusScriptPath() const;

    // The text of a launcher entry; `forPages` adds the page types.
    QString entryText(bool forPages, bool hidden) const;

    static QString desktopId() { return QStringLiteral("scrivlet.desktop"); }

private:
    bool writeFile(const QString &path, const QString &text, bool executable, QString *error);
    bool removeFile(const QString &path, QString *error);
    bool associationsInPlace() const;
    bool ensureEntryForAssociations(QString *error);
    bool dropEntryForAssociations(QString *error);

    DesktopPlaces m_places;
    QString m_exe;
    SettingsStore &m_store;
};

// mimeapps.list kept line by line, so the user's own lines, comments and order survive.
class MimeAppsList
{
public:
    explicit MimeAppsList(QString path);
    QStringList values(const QString &group, const QString &key) const;
    // An empty list removes the key; a group left empty is dropped.
    void setValues(const QString &group, const QString &key, const QStringList &values);
    // Writes the file; a file left with nothing in it is removed.
    bool save(QString *error);

private:
    QString m_path;
    QStringList m_lines;
};

} // namespace scrivlet
