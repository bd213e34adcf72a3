/*
 * Builds the caption and value rows of the file properties dialog from stat and QFileInfo, with
 * sizes and dates written in Russian, and formats a mode's permission bits.
 */
#include "FileProperties.h"

#include "platform/NativePath.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <sys/stat.h>

namespace scrivlet {

QString PermissionsText(unsigned mode)
{
    static const char letters[] = "rwxrwxrwx";
    QString bits;
    for (int i = 0; i < 9; ++i)
        bits += (mode & (0400u >> i)) ? QLatin1Char(letters[i]) : QLatin1Char('-');
    // 07777 drops the file type bits and keeps setuid, setgid and sticky: mode 0100644 gives
    // "rw-r--r-- (644)", and 0104755 gives "rwxr-xr-x (4755)".
    return bits + QStringLiteral(" (") + QString::number(mode & 07777u, 8) + QLatin1Char(')');
}

QList<QPair<QString, QString>> FilePropertyRows(const QString &path)
{
    struct stat st;
    // A path that stat cannot read gives no rows at all.
    if (path.isEmpty() || ::stat(NativePath(path).constData(), &st) != 0)
        return {};
    const QFileInfo info(path);
    const QLocale locale(QLocale::Russian, QLocale::Russia);
    const auto when = [&locale](const QDateTime &t) {
        // A date the file system does not give shows as "неизвестно".
        return t.isValid() ? locale.toString(t, QStringLiteral("d MMMM yyyy, HH:mm:ss"))
                           : QStringLiteral("неизвестно");
    };
    QString kind;
    if (S_ISDIR(st.st_mode)) {
        kind = QStringLiteral("папка");
    } else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
        kind = type.comment().isEmpty()
                   ? type.name()
                   : type.comment() + QStringLiteral(" (") + type.name() + QLatin1Char(')');
    }
    const qint64 size = qint64(st.st_size);
    return {
        {QStringLiteral("Имя:"), info.fileName()},
        {QStringLiteral("Папка:"), info.absolutePath()},
        {QStringLiteral("Размер:"), locale.toString(size) + QStringLiteral(" байт")},
        {QStringLiteral("Тип:"), kind},
        {QStringLiteral("Создан:"), when(info.birthTime())},
        {QStringLiteral("Изменен:"), when(info.lastModified())},
        {QStringLiteral("Открыт:"), when(info.lastRead())},
        {QStringLiteral("Права доступа:"), PermissionsText(st.st_mode)},
        {QStringLiteral("Владелец:"), info.owner() + QLatin1Char(':') + info.group()},
    };
}

} // namespace scrivlet
