#pragma once

#include <QString>

class QColor;

namespace scrivlet {

// "#rrggbb" in lower case, as pages write colours.
QString ColorToHex(const QColor &color);

} // namespace scrivlet
