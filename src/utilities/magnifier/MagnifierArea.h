#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace scrivlet {

inline constexpr int kMinZoom = 2;
inline constexpr int kMaxZoom = 8;

// The zoom after one step of the mouse wheel (a positive delta enlarges), kept in 2..8.
int ZoomAfterWheel(int zoom, int angleDelta);

// The screen area a view of the given size shows at the given zoom, centred on the pointer;
// its width and height are odd so the pointer's pixel is the middle one.
QRect MagnifiedArea(const QPoint &pointer, const QSize &view, int zoom);

} // namespace scrivlet
