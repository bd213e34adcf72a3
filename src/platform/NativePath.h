#pragma once

#include <QByteArray>
#include <QString>

namespace scrivlet {

// File names on Linux are bytes. Qt turns bytes that are not UTF-8 into U+FFFD and can then
// no longer find the file; we keep every such byte as the lone surrogate U+DC00 + byte (U+DC80 to
// U+DCFF), so the name goes back to the very same bytes.
QByteArray NativePath(const QString &path);
QString PathFromNative(const QByteArray &bytes);

// True when the name holds a byte that is not UTF-8 (Qt's own file classes cannot reach it).
bool HasRawBytes(const QString &path);

} // namespace scrivlet
