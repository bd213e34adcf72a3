#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace scrivlet {

// The longest hand-over message, line feed included.
inline constexpr int kHandOverMaxBytes = 64 * 1024;

// The hand-over message: the file name's bytes (raw bytes of a name that is not UTF-8 kept)
// and a line feed. Nothing when the name cannot travel as one line: a line feed or a NUL in
// it, or too long.
std::optional<QByteArray> HandOverMessage(const QString &fileName);

// The file name in a message; nothing unless the bytes are exactly one such line.
std::optional<QString> ParseHandOverMessage(QByteArrayView bytes);

} // namespace scrivlet
