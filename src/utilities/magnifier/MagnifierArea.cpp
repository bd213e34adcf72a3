#include "utilities/magnifier/MagnifierArea.h"

#include <algorithm>

namespace scrivlet {

int ZoomAfterWheel(int zoom, int angleDelta)
{
    // Touchpads send many small deltas; any movement is one step, so the zoom never races.
    const int step = angleDelta > 0 ? 1 : angleDelta < 0 ? -1 : 0;
    return std::clamp(zoom + step, kMinZoom, kMaxZoom);
}

QRect MagnifiedArea(const QPoint &pointer, const QSize &view, int zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    int w = std::max(1, view.width() / zoom);
    int h = std::max(1, view.height() / zoom);
    w |= 1;
    h |= 1;
    return QRect(pointer.x() - w / 2, pointer.y() - h / 2, w, h);
}

} // namespace scrivlet
