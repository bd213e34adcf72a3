/*
 * Formats a colour as lower-case "#rrggbb" text for pages.
 */
#include "ColorToHex.h"

#include <QColor>

namespace scrivlet {

QString ColorToHex(const QColor &color)
{
    return color.name(QColor::HexRgb).toLower();
}

} // namespace scrivlet
