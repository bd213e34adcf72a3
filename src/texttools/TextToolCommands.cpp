/*
 * Runs the command-line text tools. RunTextCommand checks the command name and its single
 * argument. For "country" it looks up the domain zone; otherwise it reads and decodes the file and
 * hands the text to an extraction, tag or statistics routine. Results go to out as UTF-8 and
 * diagnostics to err. After the argument checks, each path ends in finish, which flushes and turns
 * the stream status into the exit code. Exit codes are 0 for success, 1 for a read or write
 * failure and 2 for a usage error reported before any output.
 */
#include "TextToolCommands.h"

#include "Extraction.h"
#include "FileStatistics.h"
#include "StringRoutines.h"
#include "platform/FileRead.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace scrivlet {

namespace {

enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

bool written(const QTextStream &out)
{
    return out.status() == QTextStream::Ok;
}

// A long result goes out in pieces, so the stream never holds a second copy of it.
bool writeText(QStringView text, QTextStream &out)
{
    // Pieces are 65536 units long, and the loop stops early once the stream reports an error.
    constexpr qsizetype kPiece = 1 << 16;
    for (qsizetype at = 0; at < text.size() && written(out);) {
        qsizetype n = std::min(kPiece, text.size() - at);
        // If a piece would end between the halves of a pair and text remains, it takes one more
        // unit: 65536 becomes 65537.
        if (at + n < text.size() && text[at + n - 1].isHighSurrogate())
            ++n; // a surrogate pair stays whole
        out << text.mid(at, n);
        at += n;
    }
    return written(out);
}

// One result a line, each written as it is found; a failed write ends the run.
ExtractionSink lineWriter(QTextStream &out)
{
    // out is captured by reference, so the sink must not outlive the stream. Its return value is
    // the stream status after the line is written.
    return [&out](QStringView line) {
        out << line << '\n';
        return written(out);
    };
}

// Flushes the results and tells whether all of them reached their file.
int finish(QTextStream &out, QTextStream &err)
{
    out.flush();
    if (written(out))
        return Success;
    // Without a device there is no reason to give, so the message ends without a colon.
    err << "scrivlet-tools: "
        << WriteFailedMessage(out.device() ? out.device()->errorString() : QString()) << '\n';
    return Failure;
}

} // namespace

// message is written only on failure, so the caller must pass a non-null pointer whenever a
// failure is possible; on success it is left untouched.
std::optional<QByteArray> ReadCommandLineFile(const QString &path, QString *message)
{
    QByteArray bytes;
    const ReadResult r = ReadRegularFile(path, &bytes);
    const QString name = QStringLiteral("«") + path + QStringLiteral("»");
    switch (r.status) {
    case ReadStatus::Ok:
        return bytes;
    case ReadStatus::NotRegular:
        *message = name + QStringLiteral(" — это не обычный файл.");
        break;
    case ReadStatus::Directory:
        *message = name + QStringLiteral(" — это папка, а не файл.");
        break;
    // A missing file is reported with the system's own text for ENOENT, so it reads like the other
    // system errors.
    case ReadStatus::Missing:
        *message = QStringLiteral("не удалось прочитать файл ") + name + QStringLiteral(": ") +
                   SystemErrorText(ENOENT);
        break;
    case ReadStatus::Failed:
        *message =
            QStringLiteral("не удалось прочитать файл ") + name + QStringLiteral(": ") + r.error;
        break;
    }
    return std::nullopt;
}

QString WriteFailedMessage(const QString &reason)
{
    QString text = QStringLiteral("не удалось записать результат");
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

bool IsTextCommand(const QString &command)
{
    // Built once, on the first call; RunTextCommand goes on only for names in this list.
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
    // For "country" the argument is a host name, not a file, so it never reaches
    // ReadCommandLineFile.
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
    // Set before the first write, so every result line goes out as UTF-8.
    out.setEncoding(QStringConverter::Utf8);

    if (country) {
        const QString zone = DomainZoneCode(argument);
        // When DomainZoneCode gives "0", only "0" is printed and CountryOfZone is not called;
        // otherwise the zone and the country are separated by a tab.
        if (zone == QLatin1String("0"))
            out << "0\n";
        else
            out << zone << '\t' << CountryOfZone(zone) << '\n';
        return finish(out, err);
    }

    QString text;
    {
        // The raw bytes live only inside this block, so they are freed before the decoded text is
        // processed.
        QString message;
        const std::optional<QByteArray> bytes = ReadCommandLineFile(argument, &message);
        if (!bytes) {
            err << "scrivlet-tools: " << message << '\n';
            return Failure;
        }
        text = TextCodec::decode(*bytes).text;
    }
    if (command == QLatin1String("links"))
        ForEachLink(text, lineWriter(out));
    else if (command == QLatin1String("mailto"))
        ForEachMailtoAddress(text, lineWriter(out));
    else if (command == QLatin1String("emails"))
        ForEachEmailAddress(text, lineWriter(out));
    else if (command == QLatin1String("strip-tags"))
        writeText(StripTags(text), out);
    else if (command == QLatin1String("tags"))
        writeText(CollectTags(text), out);
    else
        out << FileStatisticsReport(QFileInfo(argument).absoluteFilePath(), text, {},
                                    QLocale::system())
            << '\n';
    return finish(out, err);
}

} // namespace scrivlet
