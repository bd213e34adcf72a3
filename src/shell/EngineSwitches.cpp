/*
 * Builds the preview engine's Chromium switch string and puts it into the environment, unless the
 * user already set that variable.
 */
#include "EngineSwitches.h"

#include <QtGlobal>

#include <unistd.h>

namespace scrivlet {

QByteArray PreviewEngineSwitches(bool sandboxOff)
{
    QByteArray switches = "--renderer-process-limit=1 --enable-low-end-device-mode";
    if (sandboxOff)
        switches += " --no-zygote";
    return switches;
}

void UsePreviewEngineSwitches()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        return;
    // The sandbox counts as off when running with effective uid 0 or when
    // QTWEBENGINE_DISABLE_SANDBOX is set to a non-empty value.
    const bool sandboxOff =
        geteuid() == 0 || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", PreviewEngineSwitches(sandboxOff));
}

} // namespace scrivlet
