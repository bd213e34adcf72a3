#include "CommandLine.h"

#include "platform/FileOps.h"
#include "platform/NativePath.h"

#include <QRegularExpression>

namespace scrivlet {

QString LocalPathFromFileUrl(const QString &text)
{
    if (!text.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return text;
    QString rest = text.mid(7);
    const qsizetype cut = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        rest.truncate(cut);
    // "file://host/path": only the local host is ours; another host's file is no local path.
    if (!rest.startsWith(QLatin1Char('/'))) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString host = rest.left(slash < 0 ? rest.size() : slash);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return text;
        rest = slash >= 0 ? rest.mid(slash) : QString();
    }
    // %FF and the like are bytes of the name, UTF-8 or not.
    return PathFromNative(QByteArray::fromPercentEncoding(NativePath(rest)));
}

QString CommandLineFileName(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};
    const QString first = LocalPathFromFileUrl(arguments.constFirst());
    if (arguments.size() == 1 || (PathExists(first) && !IsDirectory(first)))
        return first.trimmed().isEmpty() ? QString() : first;
    return LocalPathFromFileUrl(arguments.join(QLatin1Char(' ')).trimmed());
}

} // namespace scrivlet
