#pragma once

#include <QString>
#include <QStringList>

namespace scrivlet {

// The file named on the command line (arguments without the program): the first argument
// when it names an existing file; otherwise all arguments joined by single blanks, so an
// unquoted path with blanks is taken whole. A file:// address becomes its local path.
QString CommandLineFileName(const QStringList &arguments);

// A local path for a file:// address (every percent escape decoded; query and fragment
// dropped); other text comes back unchanged.
QString LocalPathFromFileUrl(const QString &text);

} // namespace scrivlet
