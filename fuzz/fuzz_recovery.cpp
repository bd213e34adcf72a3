// The recovery file reader: whatever a crash or a disk leaves in the file is read without
// harm, and a text that was kept comes back exactly.
#include "FuzzCheck.h"

#include "documents/Recovery.h"
#include "platform/NativePath.h"

using namespace scrivlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    if (const std::optional<RecoveredText> text = RecoveryStore::parse(bytes)) {
        const QByteArray again = RecoveryStore::serialize(text->document, text->utf8, text->saved);
        FuzzCheck(RecoveryStore::parse(again).has_value(), "a text read is written readably");
    }
    // The input split into a name and a text: both come back byte for byte.
    const qsizetype cut = bytes.indexOf('\0');
    const QByteArray name = cut > 0 ? bytes.left(cut) : QByteArray("/doc.html");
    const QByteArray body = cut >= 0 ? bytes.mid(cut + 1) : bytes;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1797180312906, Qt::UTC);
    const auto back =
        RecoveryStore::parse(RecoveryStore::serialize(PathFromNative(name), body, when));
    FuzzCheck(back && back->utf8 == body && NativePath(back->document) == name &&
                  back->saved == when,
              "a kept text comes back exactly");
    return 0;
}
