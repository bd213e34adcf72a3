#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace scrivlet {

// Writing a whole file so that a crash, a full disk or a failed write never costs the user
// the old content. Names may hold bytes that are not UTF-8 (see NativePath.h).
//
// A file is normally replaced: a complete new file beside it, with the old one's owner, group
// and permissions, renamed over it. Where that would change the file (more than one hard
// link, an owner or group we may not give, a folder we may not write) it is written in place:
// the space is reserved first, a complete copy of the old bytes is kept until the new ones are
// on disk, and a failed write puts the old bytes back. A symlink is written through to its
// target. *error gets the system's reason in Russian ("На диске нет места").
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies src over dst byte for byte (through a temporary file, so dst is whole or untouched)
// and gives the copy src's modification time, so both have equal ages right after.
bool CopyFileKeepingAge(const QString &src, const QString &dst, QString *error = nullptr);

// True when the path is a symlink or a file with more than one hard link: renaming over it
// would split it from its other names.
bool IsLinkedFile(const QString &path);

// What a name stood for when a document was opened or last written, so a save can tell that
// someone put another file or a link in its place meanwhile.
struct FileIdentity
{
    bool exists = false;
    bool symlink = false;          // the name itself is a symbolic link
    quint64 device = 0, inode = 0; // of what the name reaches (a link's target); 0 when nothing
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity IdentifyFile(const QString &path);

enum class WriteResult { Written, Failed, IdentityChanged };

// Writes as WriteFileSafely does, but first checks that the name still is what `expected`
// describes (a file or a link, and the same device and inode); otherwise writes nothing and
// returns IdentityChanged. When `expected.symlink` is false nothing is ever written through a
// link, even one put there between the check and the write. expected.exists == false: the
// file may be new (save as), but an existing link is never written through.
// A replacing write gives the name a new inode: identify the file again after writing.
WriteResult WriteDocumentFile(const QString &path, const QByteArray &bytes,
                              const FileIdentity &expected, QString *error);

// A copy of a document's old bytes left behind by an in-place write that never finished (the
// program was killed or the machine stopped). The document may hold a mix of old and new
// bytes; the copy holds the whole old content.
struct PendingWrite
{
    QString document;
    QString oldBytesCopy;
};

// Every such copy, found through the records kept in $XDG_STATE_HOME/scrivlet/ (by default
// ~/.local/state/scrivlet/). A write still running in another instance is not listed.
QList<PendingWrite> PendingInPlaceWrites();

// Removes the copy and its record (after the user restored the document or let it be).
bool DiscardPendingWrite(const PendingWrite &pending);

} // namespace scrivlet
