#pragma once

#include <QByteArray>

namespace scrivlet {

// The Chromium switches the preview's engine starts with when the user has set none of their
// own (QTWEBENGINE_CHROMIUM_FLAGS unset). The preview shows one local page at a time, so:
//   --renderer-process-limit=1   every view shares one renderer process; a page that takes
//                                it down shows the "show again" panel in each view
//   --enable-low-end-device-mode smaller budgets for decoded pictures, tiles and script heaps;
//                                what a page looks like does not change
//   --no-zygote                  only when the sandbox is off anyway: the zygote exists to
//                                start sandboxed renderers, without a sandbox each is started
//                                directly (the engine refuses this switch with a sandbox)
QByteArray PreviewEngineSwitches(bool sandboxOff);

// Puts those switches into QTWEBENGINE_CHROMIUM_FLAGS unless the user set the variable; before
// the engine starts.
void UsePreviewEngineSwitches();

} // namespace scrivlet
