// The hand-over line a later start sends: anything that arrives on the socket is read without
// harm, and a name that was sent comes out the same.
#include "FuzzCheck.h"

#include "platform/HandOverMessage.h"
#include "platform/NativePath.h"

using namespace scrivlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    if (const std::optional<QString> name = ParseHandOverMessage(bytes)) {
        const std::optional<QByteArray> again = HandOverMessage(*name);
        FuzzCheck(again && *again == bytes, "a name read from a message is sent the same way");
    }
    // Any name, as the file system gives it, travels whole or not at all.
    const QString name = PathFromNative(bytes);
    if (const std::optional<QByteArray> message = HandOverMessage(name)) {
        const std::optional<QString> back = ParseHandOverMessage(*message);
        FuzzCheck(back && NativePath(*back) == bytes, "a sent name arrives byte for byte");
    }
    return 0;
}
