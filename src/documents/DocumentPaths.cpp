/*
 * Name helpers for documents: extensions, the bak copy's name, a path respelled to match the
 * letter case on disk, tab captions and a same-file key, plus the recent-files list and the status
 * and properties texts. MakeBakFileName, TrueCasePath, SameFileKey and FilePropertiesText look at
 * the file system, and the other helpers work on the strings alone. Extensions are looked for only
 * after the last '/', so a dot in a folder name never counts.
 */
#include "DocumentPaths.h"

#include "platform/FileOps.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace scrivlet {

QString FileExtension(const QString &fileName)
{
    // Both are -1 when absent, so "readme" has dot == slash and no extension. "a.b/c" also has
    // none, because its dot comes before the slash, while "dir/.profile" gives ".profile".
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return {};
    return fileName.mid(dot);
}

QString MakeBakFileName(const QString &fileName)
{
    const QString ext = FileExtension(fileName);
    const QString stem = fileName.left(fileName.size() - ext.size());
    // A lone trailing dot ("notes.") has an ext of size 1 and gets just ".~", the same as a name
    // without an extension.
    const QString bakExt =
        ext.size() > 1 ? QStringLiteral(".~") + ext.mid(1) : QStringLiteral(".~");
    QString underscores;
    QString candidate = stem + bakExt;
    // Each candidate that already exists adds one more underscore after the stem (index.~html,
    // then index_.~html, then index__.~html) until a free name turns up.
    while (PathExists(candidate)) {
        underscores += QLatin1Char('_');
        candidate = stem + underscores + bakExt;
    }
    return candidate;
}

QString TrueCasePath(const QString &name)
{
    if (name.isEmpty())
        return {};
    // A relative name is taken from the current folder, so the result is always absolute.
    const QString clean =
        QDir::cleanPath(QDir(name).isAbsolute() ? name : QDir::current().absoluteFilePath(name));
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString result;
    bool lookup = true; // once a component is missing, the rest cannot be looked up either
    for (const QString &part : parts) {
        const QString folder = result.isEmpty() ? QStringLiteral("/") : result;
        QString chosen = part;
        if (lookup) {
            const QString exact = result + QLatin1Char('/') + part;
            // A component that exists as typed keeps its spelling; otherwise its folder is listed
            // and compared ignoring case. Zero matches, or several (such as "Readme" and "README"
            // side by side), keep the typed spelling and turn lookups off for every later
            // component.
            if (!PathExists(exact)) {
                const QStringList entries = QDir(folder).entryList(
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                QStringList matches;
                for (const QString &e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0)
                        matches << e;
                }
                if (matches.size() == 1)
                    chosen = matches.constFirst();
                else
                    lookup = false;
            }
        }
        result += QLatin1Char('/') + chosen;
    }
    return result.isEmpty() ? QStringLiteral("/") : result;
}

QString WithDefaultExtension(const QString &fileName, const QString &ext)
{
    // A name that already has an extension, or an empty ext, is returned unchanged; "notes" with
    // "txt" gives "notes.txt".
    if (!FileExtension(fileName).isEmpty() || ext.isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + ext;
}

QString TabCaption(const QString &fileName)
{
    QString caption = QFileInfo(fileName).fileName();
    // The tab bar would take a single '&' as a shortcut marker, so "R&D.txt" has to be shown as
    // "R&&D.txt".
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

QString SameFileKey(const QString &fileName)
{
    // canonicalFilePath is empty for a file that does not exist, and that case falls back to the
    // cleaned absolute path.
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

void RecentFiles::add(const QString &fileName)
{
    // Only the first entry that matches up to letter case is removed before the name goes to the
    // front; the oldest names beyond Limit then drop off the end.
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(fileName, Qt::CaseInsensitive) == 0) {
            m_names.removeAt(i);
            break;
        }
    }
    m_names.prepend(fileName);
    while (m_names.size() > Limit)
        m_names.removeLast();
}

void RecentFiles::setAll(const QStringList &names)
{
    m_names = names.mid(0, Limit);
}

QString RecentFiles::caption(int index, const QString &fileName)
{
    // Indexes 0 to 9 use digits, and from 10 the offset moves to capital letters: 10 + 55 = 65 is
    // 'A', so 14 gives 'E'.
    const QChar key = index < 10 ? QChar(u'0' + index) : QChar(index + 55);
    return QLatin1Char('&') + key + QLatin1Char(' ') + fileName;
}

QString RecentFiles::nameFromCaption(const QString &caption)
{
    // Skips the '&', the key character and the space that caption puts in front of the name.
    return caption.mid(3);
}

} // namespace scrivlet

namespace scrivlet {

QString FilePropertiesText(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Файл \"") + path + QStringLiteral("\" не найден.");
    const QFile::Permissions p = info.permissions();
    auto bits = [p](QFile::Permission r, QFile::Permission w, QFile::Permission x) {
        return QString(QLatin1Char(p & r ? 'r' : '-')) + QLatin1Char(p & w ? 'w' : '-') +
               QLatin1Char(p & x ? 'x' : '-');
    };
    // Three rwx triplets for owner, group and others, for example "rw-r--r--".
    const QString perms = bits(QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner) +
                          bits(QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup) +
                          bits(QFile::ReadOther, QFile::WriteOther, QFile::ExeOther);
    QStringList lines;
    lines << QStringLiteral("Имя: ") + info.fileName()
          << QStringLiteral("Папка: ") + info.absolutePath()
          << QStringLiteral("Размер: ") + QLocale().toString(info.size()) + QStringLiteral(" байт")
          << QStringLiteral("Изменен: ") +
                 QLocale().toString(info.lastModified(), QLocale::LongFormat)
          << QStringLiteral("Права доступа: ") + perms
          << QStringLiteral("Владелец: ") + info.owner() + QLatin1Char(':') + info.group();
    return lines.join(QLatin1Char('\n'));
}

QString EncodingStatusText(TextEncoding encoding, bool bom)
{
    if (encoding == TextEncoding::Windows1251)
        return QStringLiteral("Windows-1251");
    return bom ? QStringLiteral("UTF-8 BOM") : QStringLiteral("UTF-8");
}

QString LineBreaksStatusText(LineBreaks breaks)
{
    switch (breaks) {
    case LineBreaks::CrLf:
        return QStringLiteral("CR LF");
    case LineBreaks::Mixed:
        return QStringLiteral("CR LF/LF");
    case LineBreaks::Lf:
        break;
    }
    // Lf, and any value the switch does not list, shows as "LF".
    return QStringLiteral("LF");
}

} // namespace scrivlet
