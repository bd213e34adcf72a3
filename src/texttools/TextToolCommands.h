#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace scrivlet {

// The text commands of scrivlet-tools: links, mailto, emails, strip-tags, tags, country, stats.
bool IsTextCommand(const QString &command);

// Runs one text command with its arguments (the command name not included). Files are read by
// the document encoding rule; results go to out as UTF-8. Returns 0 on success, 1 when a file
// cannot be read, 2 for a missing or superfluous argument; the reason goes to err.
int RunTextCommand(const QString &command, const QStringList &arguments, QTextStream &out,
                   QTextStream &err);

} // namespace scrivlet
