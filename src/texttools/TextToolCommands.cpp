#include "TextToolCommands.h"

namespace scrivlet {

bool IsTextCommand(const QString &)
{
    return false;
}

int RunTextCommand(const QString &, const QStringList &, QTextStream &, QTextStream &err)
{
    err << "not ready yet\n";
    return 2;
}

} // namespace scrivlet
