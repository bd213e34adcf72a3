/*
 * Reads a file whole and reports success, a missing file or an error text, decoding the bytes only
 * when the read succeeded.
 */
#include "reference/DataFiles.h"

#include "platform/FileRead.h"
#include "platform/TextCodec.h"

namespace scrivlet {

DataFileText ReadDataFile(const QString &path)
{
    DataFileText out;
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(path, &bytes);
    out.ok = read.status == ReadStatus::Ok;
    out.missing = read.status == ReadStatus::Missing;
    out.error = ReadFailureText(path, read);
    // On any failure, the text stays empty.
    if (out.ok)
        out.text = TextCodec::decodeDataFile(bytes);
    return out;
}

} // namespace scrivlet
