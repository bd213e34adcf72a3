#include "FileStatistics.h"

#include "StringRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const QFileInfo info(path);
    if (!info.exists())
        return facts;
    facts.exists = true;
    facts.size = info.size();
    facts.lastWrite = info.lastModified();
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return facts;
    char block[4096];
    qint64 read = 0;
    qint64 total = 0;
    qint64 lineFeeds = 0;
    while ((read = file.read(block, sizeof block)) > 0) {
        total += read;
        for (qint64 i = 0; i < read; ++i)
            lineFeeds += block[i] == '\n';
    }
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
