/*
 * Reads and extends the user's script list, and writes script files under "Scripts/" in the
 * program folder. LoadScriptList reads the list file, and ParseScriptList picks the names from
 * lines starting with '#'. SaveScript checks the name, writes the script's file, then reads the
 * list's raw bytes and writes them back with AppendScriptEntry's new line. The file names are
 * relative and the caller's program folder is put directly in front of them, so that folder must
 * end with a separator.
 */
#include "reference/ScriptList.h"

#include "platform/FileRead.h"
#include "platform/SafeWrite.h"
#include "platform/TextCodec.h"
#include "reference/DataFiles.h"

namespace scrivlet {

QString ScriptListFileName()
{
    return QStringLiteral("Scripts/scripts.dat");
}

QString ScriptFileName(const QString &name)
{
    return QStringLiteral("Scripts/") + name + QStringLiteral(".jsl");
}

// The name is the text after the first blank: "# My script" gives "My script", "#a b" gives "b",
// and "#Backup", which has no blank, gives "#Backup" itself. Lines not starting with '#' are
// skipped.
QStringList ParseScriptList(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        names << (blank < 0 ? line : line.mid(blank + 1));
    }
    return names;
}

ScriptListRead LoadScriptList(const QString &programFolder)
{
    ScriptListRead out;
    const DataFileText file = ReadDataFile(programFolder + ScriptListFileName());
    out.ok = file.ok;
    out.error = file.error;
    if (file.ok)
        out.names = ParseScriptList(file.text.split(QLatin1Char('\n')));
    return out;
}

// The checks run in this order, so a name with both '/' and a leading dot gets the '/' message. An
// empty name passes all of them.
QString ScriptNameProblem(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QStringLiteral("Имя скрипта не может содержать символ «/» или нулевой символ: "
                              "скрипт хранится в каталоге Scripts. Скрипт не сохранен.");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Имя скрипта не может начинаться с точки. Скрипт не сохранен.");
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return QStringLiteral("Имя скрипта должно быть одной строкой. Скрипт не сохранен.");
    return {};
}

QString ScriptSaveName(const QString &typed)
{
    if (typed.isEmpty())
        return typed;
    // toUpper may give more than one character (ß): the first letter's whole upper form.
    return typed.left(1).toUpper() + typed.mid(1);
}

// Chooses the break before the entry: none for an empty list, nothing extra when the list already
// ends with CR or LF, otherwise CR LF if the list contains any CR LF and LF if it does not. For
// example, "# A\r\n# B" with the name "C" becomes "# A\r\n# B\r\n# C".
QByteArray AppendScriptEntry(const QByteArray &list, const QString &name)
{
    const QByteArray entry = QStringLiteral("# ").append(name).toUtf8();
    if (list.isEmpty())
        return entry;
    if (!TextCodec::isValidUtf8(list)) {
        // A hand-made list in Windows-1251 becomes UTF-8, as every data file we write.
        QString text = TextCodec::decodeDataFile(list);
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        return TextCodec::encodeDataFile(text) + entry;
    }
    // A file that already ends with a break gets no empty line before the entry.
    if (list.endsWith('\n') || list.endsWith('\r'))
        return list + entry;
    return list + (list.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n")) + entry;
}

bool SaveScript(const QString &programFolder, const QString &name, const QString &text,
                QString *error)
{
    const QString problem = ScriptNameProblem(name);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    // The script file is written before the list is touched, so if a later step fails, the script
    // file stays on disk and false is returned.
    const QString scriptPath = programFolder + ScriptFileName(name);
    QString why;
    if (!WriteFileSafely(scriptPath, text.toUtf8(), &why)) {
        if (error)
            *error = QStringLiteral("Не удалось записать файл «%1»: %2").arg(scriptPath, why);
        return false;
    }
    const QString listPath = programFolder + ScriptListFileName();
    QByteArray list;
    // A missing list is not an error: list stays empty, and the new list file holds the entry
    // alone.
    const ReadResult read = ReadRegularFile(listPath, &list);
    if (read.status != ReadStatus::Ok && read.status != ReadStatus::Missing) {
        // Writing the list anew would lose the lines we could not read.
        if (error)
            *error = ReadDataFile(listPath).error;
        return false;
    }
    if (!WriteFileSafely(listPath, AppendScriptEntry(list, name), &why)) {
        if (error)
            *error = QStringLiteral("Не удалось записать файл «%1»: %2").arg(listPath, why);
        return false;
    }
    return true;
}

} // namespace scrivlet
