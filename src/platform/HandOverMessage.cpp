/*
 * Builds and parses a one-line message made of a file name's native bytes followed by a line feed.
 * Both sides refuse a line feed or NUL inside the name and any message longer than
 * kHandOverMaxBytes.
 */
#include "HandOverMessage.h"

#include "NativePath.h"

namespace scrivlet {

std::optional<QByteArray> HandOverMessage(const QString &fileName)
{
    const QByteArray name = NativePath(fileName);
    // The +1 counts the trailing line feed, so the longest name that fits is one byte shorter than
    // the limit.
    if (name.contains('\n') || name.contains('\0') || name.size() + 1 > kHandOverMaxBytes)
        return std::nullopt;
    return name + '\n';
}

std::optional<QString> ParseHandOverMessage(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > kHandOverMaxBytes || !bytes.endsWith('\n'))
        return std::nullopt;
    // Removes the final line feed; any line feed still left means the bytes held more than one
    // line.
    const QByteArrayView name = bytes.chopped(1);
    if (name.contains('\n') || name.contains('\0'))
        return std::nullopt;
    return PathFromNative(name.toByteArray());
}

} // namespace scrivlet
