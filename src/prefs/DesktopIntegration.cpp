/*
 * Registers the program with a freedesktop-style desktop for the current user: an application
 * entry, HTML associations in mimeapps.list, a start-menu entry, a desktop launcher and
 * file-manager actions. DesktopPlaces::current finds the folders, entry text is built through
 * DesktopExecArgument and DesktopEntryString, and MimeAppsList edits mimeapps.list as a list of
 * lines so untouched groups and comment lines keep their text. Associations need an application
 * entry, so add() writes a hidden entry carrying the ForAssociationsKey marker when none exists,
 * and remove() deletes that marked entry only once neither association is left. The default HTML
 * editor that was set before is kept in the settings store between add and remove of
 * DefaultEditor.
 */
#include "DesktopIntegration.h"

#include "platform/SafeWrite.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace scrivlet {

namespace {

// Only this type is written to mimeapps.list; the other types on the entry's MimeType line get no
// association here.
const QString HtmlType = QStringLiteral("text/html");
const QString AddedGroup = QStringLiteral("Added Associations");
const QString DefaultGroup = QStringLiteral("Default Applications");
// The default for HTML files before Scrivlet took it; empty when there was none.
const QString DefaultBeforeKey = QStringLiteral("HTMLEditorBefore");
// Marks an application entry written only because an association needs it.
const QString ForAssociationsKey = QStringLiteral("X-Scrivlet-ForAssociations");
// Serves both as the menu name of the file-manager action and as the script's file name.
const QString ActionName = QStringLiteral("Открыть в Scrivlet");

// The variable's value when set and absolute, else the home folder plus fallback, which therefore
// starts with '/': with XDG_DATA_HOME unset and home /home/u, "/.local/share" gives
// "/home/u/.local/share".
QString xdgHome(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The rules ignore a relative value.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + fallback;
}

// Runs xdg-user-dir and waits at most five seconds. A failed start, a timeout, a nonzero exit, or
// an empty, relative or home-folder answer all fall back to home plus "/Desktop".
QString desktopFolder()
{
    QProcess p;
    p.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    if (p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        const QString folder = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        // It answers the home folder itself when the desktop is switched off.
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder) &&
            QDir(folder) != QDir(QDir::homePath()))
            return folder;
    }
    return QDir::homePath() + QStringLiteral("/Desktop");
}

} // namespace

QString DesktopExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument still needs "" so that it stays one argument.
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    if (quote)
        out += QLatin1Char('"');
    for (const QChar c : argument) {
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                      c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
    }
    if (quote)
        out += QLatin1Char('"');
    return out;
}

// Escapes a value for a string key of a desktop entry. It runs after DesktopExecArgument, so a
// backslash added there is itself doubled: the argument a"b becomes "a\"b", which is written as
// "a\\"b". A reader then unescapes it back to "a\"b" before applying the Exec quoting rules.
QString DesktopEntryString(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The desktop folder comes from desktopFolder(), so each call starts an xdg-user-dir process.
DesktopPlaces DesktopPlaces::current()
{
    DesktopPlaces p;
    const QString data = xdgHome("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    const QString config = xdgHome("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    p.applications = data + QStringLiteral("/applications");
    p.mimeApps = config + QStringLiteral("/mimeapps.list");
    p.desktop = desktopFolder();
    p.serviceMenus = data + QStringLiteral("/kio/servicemenus");
    p.nautilusScripts = data + QStringLiteral("/nautilus/scripts");
    return p;
}

// Reads the file as UTF-8 lines. A missing or unreadable file leaves the list empty, so edits
// start a new file.
MimeAppsList::MimeAppsList(QString path) : m_path(std::move(path))
{
    QFile f(m_path);
    if (f.open(QIODevice::ReadOnly))
        m_lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Drops the empty piece after the final newline; without this, save(), which appends one '\n',
    // would add a blank line on every round.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

namespace {

// A header must start with '[' in the first column; blanks after ']' are allowed.
bool isGroupLine(const QString &line)
{
    return line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'));
}

// The text before the first '=', trimmed; blank and comment lines have no '=' and give an empty
// key.
QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

// The group's lines, from its header to the line before the next header.
std::pair<int, int> groupRange(const QStringList &lines, const QString &group)
{
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    // Only the first group with this header counts. A later group with the same name is never read
    // or changed.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != header)
            continue;
        int end = i + 1;
        while (end < lines.size() && !isGroupLine(lines[end]))
            ++end;
        return {i, end};
    }
    return {-1, -1};
}

} // namespace

QStringList MimeAppsList::values(const QString &group, const QString &key) const
{
    const auto [begin, end] = groupRange(m_lines, group);
    // When the group is missing, begin is -1 and the loop ends at once. Splitting skips empty
    // parts, so "a.desktop;b.desktop;" gives two ids.
    for (int i = begin + 1; begin >= 0 && i < end; ++i) {
        if (keyOf(m_lines[i]) == key) {
            const QString value = m_lines[i].mid(m_lines[i].indexOf(QLatin1Char('=')) + 1);
            return value.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
    }
    return {};
}

void MimeAppsList::setValues(const QString &group, const QString &key, const QStringList &values)
{
    auto [begin, end] = groupRange(m_lines, group);
    // The line always ends with ';': {"a.desktop", "b.desktop"} gives
    // "text/html=a.desktop;b.desktop;".
    const QString line = key + QLatin1Char('=') + values.join(QLatin1Char(';')) + QLatin1Char(';');
    // A missing group is appended at the end of the file, but only when there is something to put
    // in it.
    if (begin < 0) {
        if (values.isEmpty())
            return;
        m_lines << QLatin1Char('[') + group + QLatin1Char(']') << line;
        return;
    }
    int at = -1;
    for (int i = begin + 1; i < end; ++i) {
        if (keyOf(m_lines[i]) == key)
            at = i;
    }
    // Empty values remove the key's line. end shrinks with it so the check below sees the group's
    // new extent.
    if (at >= 0 && values.isEmpty()) {
        m_lines.removeAt(at);
        --end;
    } else if (at >= 0) {
        m_lines[at] = line;
    } else if (!values.isEmpty()) {
        // After the group's last entry, before the blank lines that part it from the next.
        int insert = end;
        while (insert > begin + 1 && m_lines[insert - 1].trimmed().isEmpty())
            --insert;
        m_lines.insert(insert, line);
        ++end;
    }
    // A group left with nothing but blank lines is removed along with its header. Removing the
    // last association therefore leaves no bare "[Added Associations]" behind.
    bool empty = true;
    for (int i = begin + 1; i < end; ++i)
        empty = empty && m_lines[i].trimmed().isEmpty();
    if (empty)
        m_lines.remove(begin, end - begin);
}

// A list holding only blank lines deletes the file instead of writing an empty one, and a missing
// file counts as success. Otherwise the folder is made and the lines are written with one closing
// newline.
bool MimeAppsList::save(QString *error)
{
    bool empty = true;
    for (const QString &l : std::as_const(m_lines))
        empty = empty && l.trimmed().isEmpty();
    if (empty) {
        if (QFile::exists(m_path) && !QFile::remove(m_path)) {
            if (error)
                *error = QStringLiteral("Не удалось удалить файл ") + m_path;
            return false;
        }
        return true;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return WriteFileSafely(m_path, (m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                           error);
}

DesktopIntegration::DesktopIntegration(DesktopPlaces places, QString exe, SettingsStore &store)
    : m_places(std::move(places)), m_exe(std::move(exe)), m_store(store)
{
}

// The entry's file name is desktopId(), the same id that mimeapps.list lines name, so associations
// find this file.
QString DesktopIntegration::applicationEntryPath() const
{
    return m_places.applications + QLatin1Char('/') + desktopId();
}

QString DesktopIntegration::startMenuPath() const
{
    return m_places.applications + QStringLiteral("/scrivlet-menu.desktop");
}

QString DesktopIntegration::desktopPath() const
{
    return m_places.desktop + QStringLiteral("/scrivlet.desktop");
}

QString DesktopIntegration::serviceMenuPath() const
{
    return m_places.serviceMenus + QStringLiteral("/scrivlet-open.desktop");
}

QString DesktopIntegration::nautilusScriptPath() const
{
    return m_places.nautilusScripts + QLatin1Char('/') + ActionName;
}

// forPages adds the MimeType line that lets the entry take associations. hidden adds NoDisplay and
// the marker that entryMarkedForAssociations looks for, which tells an entry written only for
// associations apart from one the user asked for. Exec passes the chosen files as %F, and Path
// runs the program in its own folder.
QString DesktopIntegration::entryText(bool forPages, bool hidden) const
{
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Scrivlet"),
        QStringLiteral("GenericName=Редактор веб-страниц"),
        QStringLiteral("Comment=Редактор HTML-кода с просмотром страницы"),
        QStringLiteral("Exec=") + DesktopEntryString(DesktopExecArgument(m_exe)) +
            QStringLiteral(" %F"),
        QStringLiteral("Path=") + DesktopEntryString(QFileInfo(m_exe).absolutePath()),
        QStringLiteral("Icon=scrivlet"),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Development;WebDevelopment;TextEditor;Utility;"),
    };
    if (forPages)
        lines << QStringLiteral("MimeType=text/html;application/xhtml+xml;text/css;");
    if (hidden)
        lines << QStringLiteral("NoDisplay=true") << ForAssociationsKey + QStringLiteral("=true");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The folder is made first and its failure reported. executable then adds execute bits for owner,
// group and others.
bool DesktopIntegration::writeFile(const QString &path, const QString &text, bool executable,
                                   QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку ") + QFileInfo(path).absolutePath();
        return false;
    }
    if (!WriteFileSafely(path, text.toUtf8(), error))
        return false;
    if (executable) {
        // Desktops start a launcher only when it is marked as a program.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup |
                                        QFile::ExeOther);
    }
    return true;
}

bool DesktopIntegration::removeFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // A dangling link does not "exist", so it is checked separately and still gets removed. A path
    // that is absent counts as removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (QFile::remove(path))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось удалить файл ") + path;
    return false;
}

namespace {

// Looks for an exact "X-Scrivlet-ForAssociations=true" line. A missing or unreadable file counts
// as unmarked.
bool entryMarkedForAssociations(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(f.readAll())
        .split(QLatin1Char('\n'))
        .contains(ForAssociationsKey + QStringLiteral("=true"));
}

} // namespace

// Each call reads mimeapps.list again, once for each association.
bool DesktopIntegration::associationsInPlace() const
{
    return isRegistered(Registration::OpenWith) || isRegistered(Registration::DefaultEditor);
}

// An existing entry, hidden or not, is left as it is.
bool DesktopIntegration::ensureEntryForAssociations(QString *error)
{
    if (QFileInfo::exists(applicationEntryPath()))
        return true;
    return writeFile(applicationEntryPath(), entryText(true, true), false, error);
}

// Deletes the entry only when no association remains and it carries the marker; an entry the user
// asked for stays.
bool DesktopIntegration::dropEntryForAssociations(QString *error)
{
    if (associationsInPlace() || !entryMarkedForAssociations(applicationEntryPath()))
        return true;
    return removeFile(applicationEntryPath(), error);
}

bool DesktopIntegration::isRegistered(Registration r) const
{
    switch (r) {
    case Registration::ApplicationEntry:
        // A marked entry does not count, so the hidden entry that associations need never looks
        // like the user's own registration.
        return QFileInfo::exists(applicationEntryPath()) &&
               !entryMarkedForAssociations(applicationEntryPath());
    case Registration::OpenWith:
        return MimeAppsList(m_places.mimeApps).values(AddedGroup, HtmlType).contains(desktopId());
    case Registration::DefaultEditor: {
        const QStringList d = MimeAppsList(m_places.mimeApps).values(DefaultGroup, HtmlType);
        // Only the first default counts; being later in the list is not being the default.
        return !d.isEmpty() && d.first() == desktopId();
    }
    case Registration::StartMenu:
        return QFileInfo::exists(startMenuPath());
    case Registration::Desktop:
        return QFileInfo::exists(desktopPath());
    case Registration::SendTo:
        // Either half of the file-manager actions counts as registered.
        return QFileInfo::exists(serviceMenuPath()) || QFileInfo(nautilusScriptPath()).isSymLink();
    }
    return false;
}

bool DesktopIntegration::add(Registration r, QString *error)
{
    switch (r) {
    case Registration::ApplicationEntry:
        // Written without the marker, so a hidden entry becomes visible and
        // dropEntryForAssociations leaves it alone from then on.
        return writeFile(applicationEntryPath(), entryText(true, false), false, error);
    case Registration::OpenWith: {
        if (!ensureEntryForAssociations(error))
            return false;
        MimeAppsList list(m_places.mimeApps);
        QStringList added = list.values(AddedGroup, HtmlType);
        // Put first, ahead of any ids already listed, and added only once however often add runs.
        if (!added.contains(desktopId()))
            added.prepend(desktopId());
        list.setValues(AddedGroup, HtmlType, added);
        return list.save(error);
    }
    case Registration::DefaultEditor: {
        if (!ensureEntryForAssociations(error))
            return false;
        MimeAppsList list(m_places.mimeApps);
        const QStringList before = list.values(DefaultGroup, HtmlType);
        // Already the default: the store is left alone, so the saved earlier choice is never
        // overwritten with this program's own id.
        if (!before.isEmpty() && before.first() == desktopId())
            return true;
        // Kept so that giving the files back restores the user's own choice.
        m_store.writeText(DefaultBeforeKey, before.join(QLatin1Char(';')));
        m_store.sync();
        // The default becomes this program alone; the earlier ids now live only in the store.
        list.setValues(DefaultGroup, HtmlType, {desktopId()});
        return list.save(error);
    }
    case Registration::StartMenu:
        // No MimeType line and visible; the desktop launcher below is the same text, marked
        // executable.
        return writeFile(startMenuPath(), entryText(false, false), false, error);
    case Registration::Desktop:
        return writeFile(desktopPath(), entryText(false, false), true, error);
    case Registration::SendTo: {
        const QString exec = DesktopEntryString(DesktopExecArgument(m_exe)) + QStringLiteral(" %F");
        // Dolphin reads the actions; the entry itself is a hidden application, so that the
        // file stays a valid desktop entry.
        const QStringList service{
            QStringLiteral("[Desktop Entry]"),
            QStringLiteral("Type=Application"),
            QStringLiteral("Name=") + ActionName,
            QStringLiteral("Exec=") + exec,
            QStringLiteral("NoDisplay=true"),
            QStringLiteral("X-KDE-ServiceTypes=KonqPopupMenu/Plugin"),
            QStringLiteral("MimeType=application/octet-stream;text/plain;"),
            QStringLiteral("Actions=openInScrivlet;"),
            QString(),
            QStringLiteral("[Desktop Action openInScrivlet]"),
            QStringLiteral("Name=") + ActionName,
            QStringLiteral("Icon=scrivlet"),
            QStringLiteral("Exec=") + exec,
        };
        // When the service file cannot be written, no script link is made.
        if (!writeFile(serviceMenuPath(), service.join(QLatin1Char('\n')) + QLatin1Char('\n'), true,
                       error))
            return false;
        // The file manager runs its scripts with the chosen files as arguments: a link to the
        // program itself needs no script language in between.
        const QString script = nautilusScriptPath();
        QDir().mkpath(QFileInfo(script).absolutePath());
        // Any older script or link goes first, because QFile::link does not overwrite an existing
        // file.
        removeFile(script, nullptr);
        if (!QFile::link(m_exe, script)) {
            if (error)
                *error = QStringLiteral("Не удалось создать файл ") + script;
            return false;
        }
        return true;
    }
    }
    return false;
}

bool DesktopIntegration::remove(Registration r, QString *error)
{
    switch (r) {
    case Registration::ApplicationEntry:
        // Associations still need an entry, so it is rewritten hidden and marked instead of
        // deleted; they keep working while the entry leaves the menus.
        if (associationsInPlace())
            return writeFile(applicationEntryPath(), entryText(true, true), false, error);
        return removeFile(applicationEntryPath(), error);
    case Registration::OpenWith: {
        MimeAppsList list(m_places.mimeApps);
        QStringList added = list.values(AddedGroup, HtmlType);
        added.removeAll(desktopId());
        list.setValues(AddedGroup, HtmlType, added);
        // The entry is dropped only after mimeapps.list is saved, so a failed save keeps its own
        // error.
        return list.save(error) && dropEntryForAssociations(error);
    }
    case Registration::DefaultEditor: {
        MimeAppsList list(m_places.mimeApps);
        QStringList now = list.values(DefaultGroup, HtmlType);
        // Restores only while this program is still the first default; a default the user changed
        // since is left as it is. A stored "a.desktop;b.desktop" gives
        // "text/html=a.desktop;b.desktop;", while an empty one removes the key, and the group too
        // if nothing else is in it.
        if (!now.isEmpty() && now.first() == desktopId()) {
            QString before;
            m_store.readText(DefaultBeforeKey, before);
            list.setValues(DefaultGroup, HtmlType,
                           before.split(QLatin1Char(';'), Qt::SkipEmptyParts));
            if (!list.save(error))
                return false;
        }
        // The saved choice is cleared in both cases, so a later add stores the default of that
        // moment.
        m_store.remove(DefaultBeforeKey);
        m_store.sync();
        return dropEntryForAssociations(error);
    }
    case Registration::StartMenu:
        return removeFile(startMenuPath(), error);
    case Registration::Desktop:
        return removeFile(desktopPath(), error);
    case Registration::SendTo:
        // If the service file cannot be removed, the script link stays and the error names the
        // service file.
        return removeFile(serviceMenuPath(), error) && removeFile(nautilusScriptPath(), error);
    }
    return false;
}

} // namespace scrivlet
