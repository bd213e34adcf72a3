#include "TextToolCommands.h"

#include "Extraction.h"
#include "FileStatistics.h"
#include "StringRoutines.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace scrivlet {

namespace {

enum ExitCode { Success = 0, FileError = 1, UsageError = 2 };

std::optional<QString> readDocument(const QString &path, QTextStream &err)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        err << "scrivlet-tools: " << path << ": это папка, а не файл\n";
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        err << "scrivlet-tools: не удалось прочитать файл " << path << ": " << file.errorString()
            << '\n';
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        err << "scrivlet-tools: ошибка чтения файла " << path << ": " << file.errorString() << '\n';
        return std::nullopt;
    }
    return TextCodec::decode(bytes).text;
}

void printLines(const QStringList &lines, QTextStream &out)
{
    for (const QString &line : lines)
        out << line << '\n';
}

} // namespace

bool IsTextCommand(const QString &command)
{
    static const QStringList commands = {
        QStringLiteral("links"),      QStringLiteral("mailto"), QStringLiteral("emails"),
        QStringLiteral("strip-tags"), QStringLiteral("tags"),   QStringLiteral("country"),
        QStringLiteral("stats"),
    };
    return commands.contains(command);
}

int RunTextCommand(const QString &command, const QStringList &arguments, QTextStream &out,
                   QTextStream &err)
{
    if (!IsTextCommand(command)) {
        err << "scrivlet-tools: неизвестная команда " << command << '\n';
        return UsageError;
    }
    const bool country = command == QLatin1String("country");
    const char *what = country ? "имя узла" : "имя файла";
    if (arguments.isEmpty()) {
        err << "scrivlet-tools: команде " << command << " нужно " << what << '\n';
        return UsageError;
    }
    if (arguments.size() > 1) {
        err << "scrivlet-tools: команде " << command << " нужно одно " << what
            << ", лишнее: " << arguments.mid(1).join(u' ') << '\n';
        return UsageError;
    }
    const QString &argument = arguments.front();
    out.setEncoding(QStringConverter::Utf8);

    if (country) {
        const QString zone = DomainZoneCode(argument);
        if (zone == QLatin1String("0"))
            out << "0\n";
        else
            out << zone << '\t' << CountryOfZone(zone) << '\n';
        out.flush();
        return Success;
    }

    const std::optional<QString> text = readDocument(argument, err);
    if (!text)
        return FileError;
    if (command == QLatin1String("links"))
        printLines(ExtractLinks(*text), out);
    else if (command == QLatin1String("mailto"))
        printLines(ExtractMailtoAddresses(*text), out);
    else if (command == QLatin1String("emails"))
        printLines(ExtractEmailAddresses(*text), out);
    else if (command == QLatin1String("strip-tags"))
        out << StripTags(*text);
    else if (command == QLatin1String("tags"))
        out << CollectTags(*text);
    else
        out << FileStatisticsReport(QFileInfo(argument).absoluteFilePath(), *text, {},
                                    QLocale::system())
            << '\n';
    out.flush();
    return Success;
}

} // namespace scrivlet
