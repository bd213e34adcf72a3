#include "FileStatistics.h"

#include "platform/NativePath.h"

#include "StringRoutines.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

QString grouped(qint64 value, QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

// The locale's long time format without a time zone: file times are shown in local time.
QString longTimeFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar ch : format) {
        if (ch == u'\'')
            quoted = !quoted;
        if (!quoted && ch == u't')
            continue;
        out += ch;
    }
    return out.trimmed();
}

QString formattedTime(const QDateTime &time, const QLocale &locale)
{
    // The file time has two-second steps.
    const QTime exact = time.time();
    const QTime shown(exact.hour(), exact.minute(), exact.second() - exact.second() % 2);
    QString text = locale.toString(time.date(), QLocale::ShortFormat);
    if (shown != QTime(0, 0))
        text += u' ' + locale.toString(shown, longTimeFormat(locale));
    return text;
}

QString countLine(qint64 value, const QString &label, const QString &zeroLabel,
                  const QLocale &locale)
{
    if (value == 0)
        return QStringLiteral("0 - ") + zeroLabel;
    return grouped(value, locale) + QStringLiteral(" - ") + label;
}

} // namespace

FileFacts ReadFileFacts(const QString &path)
{
    FileFacts facts;
    struct stat st;
    const QByteArray native = NativePath(path);
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0)
        return facts;
    facts.exists = true;
    facts.size = st.st_size;
    facts.lastWrite = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                                     st.st_mtim.tv_nsec / 1000000);
    // Only a regular file has lines to count; a FIFO or a device is never read.
    if (!S_ISREG(st.st_mode))
        return facts;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return facts;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return facts;
    }
    char block[1 << 16];
    ssize_t got = 0;
    qint64 total = 0;
    qint64 lineFeeds = 0;
    while ((got = ::read(fd, block, sizeof block)) > 0 || (got < 0 && errno == EINTR)) {
        total += std::max<ssize_t>(got, 0);
        for (ssize_t i = 0; i < got; ++i)
            lineFeeds += block[i] == '\n';
    }
    ::close(fd);
    facts.lineCount = total == 0 ? 0 : 1 + lineFeeds;
    return facts;
}

CharacterCounts CountCharacters(QStringView selection, QStringView wholeText)
{
    CharacterCounts counts;
    counts.selected = CharacterCount(selection);
    counts.all = CharacterCount(wholeText);
    counts.selectedWithoutSpaces = counts.selected - selection.count(u' ');
    counts.allWithoutSpaces = counts.all - wholeText.count(u' ');
    return counts;
}

QString StatisticsReport(const QString &path, const FileFacts &file, const CharacterCounts &counts,
                         const QLocale &locale)
{
    const QFileInfo info(path);
    const QString missing = QStringLiteral("файл не найден на диске");
    QString folder = QDir::cleanPath(info.absolutePath());
    if (!folder.endsWith(u'/'))
        folder += u'/';

    // Only A-Z are lowered in the names shown; Cyrillic names keep their case.
    QStringList lines;
    lines << QStringLiteral("Статистика файла");
    lines << QStringLiteral("Имя файла: ") + ToLowerLatin(info.fileName());
    lines << QStringLiteral("Путь к файла: ") + ToLowerLatin(folder);
    lines << QStringLiteral("Время создания файла: ") +
                 (file.exists ? formattedTime(file.lastWrite, locale) : missing);
    lines << QStringLiteral("Размер файла в байтах: ") +
                 (file.exists ? grouped(file.size, locale) : missing);
    lines << countLine(file.lineCount, QStringLiteral("число строк в файле"),
                       QStringLiteral("строк в файле"), locale);
    lines << countLine(counts.selected, QStringLiteral("число выделенных символов с пробелами"),
                       QStringLiteral("выделенных символов с пробелами"), locale);
    lines << countLine(counts.all, QStringLiteral("число всех символов с пробелами"),
                       QStringLiteral("всех символов с пробелами"), locale);
    lines << countLine(counts.selectedWithoutSpaces,
                       QStringLiteral("число выделенных символов без пробелов"),
                       QStringLiteral("выделенных символов без пробелов"), locale);
    lines << countLine(counts.allWithoutSpaces, QStringLiteral("число всех символов без пробелов"),
                       QStringLiteral("всех символов без пробелов"), locale);
    return lines.join(QStringLiteral("\n\n"));
}

QString FileStatisticsReport(const QString &path, QStringView wholeText, QStringView selection,
                             const QLocale &locale)
{
    return StatisticsReport(path, ReadFileFacts(path), CountCharacters(selection, wholeText),
                            locale);
}

} // namespace scrivlet
