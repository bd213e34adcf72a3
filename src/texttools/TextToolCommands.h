#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace scrivlet {

// The text commands of scrivlet-tools: links, mailto, emails, strip-tags, tags, country, stats.
bool IsTextCommand(const QString &command);

// Runs one text command with its arguments (the command name not included). Files are read by
// the document encoding rule; results go to out as UTF-8 as they are found. Returns 0 on
// success, 1 when a file cannot be read or the results cannot be written (out's device
// reports why), 2 for a missing or superfluous argument; the reason goes to err.
int RunTextCommand(const QString &command, const QStringList &arguments, QTextStream &out,
                   QTextStream &err);

// Reads a file named on the command line whole. Only regular files are read: a FIFO would wait
// for a writer and a device such as /dev/zero never ends. On failure *message holds the
// Russian reason, ready to print after the program's name.
std::optional<QByteArray> ReadCommandLineFile(const QString &path, QString *message);

// The message for results that could not be written, with the system's reason.
QString WriteFailedMessage(const QString &reason);

} // namespace scrivlet
