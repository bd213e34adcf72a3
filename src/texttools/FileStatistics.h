#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

// The "Статистика" report: facts about the document's file on disk and character counts of
// the editor's text.
namespace scrivlet {

struct FileFacts
{
    bool exists = false;
    qint64 size = 0;
    QDateTime lastWrite; // local time
    // 0 when the file cannot be read or is empty, else 1 plus its line feeds.
    qint64 lineCount = 0;
};

FileFacts ReadFileFacts(const QString &path);

struct CharacterCounts
{
    qint64 selected = 0;
    qint64 all = 0;
    qint64 selectedWithoutSpaces = 0;
    qint64 allWithoutSpaces = 0;
};

// Characters of the selection and of the whole text, with and without blanks (U+0020 only;
// tabs and line breaks count).
CharacterCounts CountCharacters(QStringView selection, QStringView wholeText);

// The report text, its lines separated by empty ones. Numbers carry the locale's thousands
// separator; the time is shown to two seconds, without the time part at exactly midnight.
QString StatisticsReport(const QString &path, const FileFacts &file, const CharacterCounts &counts,
                         const QLocale &locale);

// The report for a document: its file as it is on disk, its text as the editor holds it.
QString FileStatisticsReport(const QString &path, QStringView wholeText, QStringView selection,
                             const QLocale &locale);

} // namespace scrivlet
