#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace scrivlet {

// A screen colour without QtGui, so its texts are tested with the rest of the logic.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// From a QRgb-style 0xAARRGGBB value; alpha is dropped.
Rgb RgbFromArgb(unsigned int argb);

// "#1a2b3c": lower case, as style sheets usually write it.
QString HexColor(const Rgb &colour);

// "rgb(26, 43, 60)".
QString CssRgb(const Rgb &colour);

// Reads "#rrggbb" or "#rgb"; none for anything else.
std::optional<Rgb> ParseHexColor(const QString &text);

// The colour at t in 0..1 along the stops, evenly spaced; t outside is clamped.
Rgb ColorAlong(const QList<Rgb> &stops, double t);

} // namespace scrivlet
