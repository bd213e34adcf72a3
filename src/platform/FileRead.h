#pragma once

#include <QByteArray>
#include <QString>

namespace scrivlet {

// Reading a document or a data file whole. Only regular files are read: a FIFO would block
// the window in open() and a device such as /dev/zero never ends.
enum class ReadStatus {
    Ok,
    Missing,    // nothing by that name
    Directory,  // a folder
    NotRegular, // a FIFO, socket or device
    Failed,     // it exists but could not be read (access, I/O, out of memory)
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Failed;
    QString error; // the system's reason when status is Failed
};

// What kind of thing the name stands for (following symlinks), without opening it.
ReadStatus ProbeRegularFile(const QString &path);

// Reads the whole file into *bytes (left empty on failure). The name is checked again on
// the open descriptor, so a file swapped for a FIFO in between is refused too.
ReadResult ReadRegularFile(const QString &path, QByteArray *bytes);

// Why a data file of the program could not be read, for its messages: "Файл «…» не найден."
// and the like; empty when the read succeeded.
QString ReadFailureText(const QString &path, const ReadResult &read);

// The Russian text for a system error number, for messages ("На диске нет места").
QString SystemErrorText(int errorNumber);

} // namespace scrivlet
