#include "EngineSwitches.h"

namespace scrivlet {

QByteArray PreviewEngineSwitches(bool sandboxOff)
{
    QByteArray switches = "--renderer-process-limit=1 --enable-low-end-device-mode";
    if (sandboxOff)
        switches += " --no-zygote";
    return switches;
}

} // namespace scrivlet
