/*
 * Converts between packed pixel values, Rgb triples and their texts, and blends a colour along
 * evenly spaced stops for the gradient text.
 */
#include "utilities/colorpicker/ColorText.h"

#include <QtGlobal>

#include <algorithm>

namespace scrivlet {

Rgb RgbFromArgb(unsigned int argb)
{
    // Bits 16 to 23 are red, 8 to 15 green and 0 to 7 blue; anything above bit 23 is ignored.
    return {int((argb >> 16) & 0xff), int((argb >> 8) & 0xff), int(argb & 0xff)};
}

QString HexColor(const Rgb &colour)
{
    // Each channel is padded to two lower-case hex digits, so 10 becomes "0a".
    return QStringLiteral("#%1%2%3")
        .arg(colour.r, 2, 16, QLatin1Char('0'))
        .arg(colour.g, 2, 16, QLatin1Char('0'))
        .arg(colour.b, 2, 16, QLatin1Char('0'));
}

QString CssRgb(const Rgb &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.r).arg(colour.g).arg(colour.b);
}

std::optional<Rgb> ParseHexColor(const QString &text)
{
    const QString t = text.trimmed();
    // Only "#" followed by six or three characters gets past here; the loop then rejects any
    // character that is not a hex digit, in either form.
    if (!t.startsWith(QLatin1Char('#')) || (t.size() != 7 && t.size() != 4))
        return std::nullopt;
    uint value = 0;
    for (const QChar c : t.mid(1)) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + uint(digit);
    }
    // Six digits form 0xRRGGBB directly, so RgbFromArgb can split them, with nothing in the alpha
    // bits.
    if (t.size() == 7)
        return RgbFromArgb(value);
    // "#abc" doubles each digit: #aabbcc.
    const int r = int((value >> 8) & 0xf), g = int((value >> 4) & 0xf), b = int(value & 0xf);
    // 17 times a digit repeats it: 0xa gives 170, which is 0xaa.
    return Rgb{r * 17, g * 17, b * 17};
}

Rgb ColorAlong(const QList<Rgb> &stops, double t)
{
    if (stops.isEmpty())
        return {};
    if (stops.size() == 1)
        return stops.front();
    t = std::clamp(t, 0.0, 1.0);
    // With three stops and t = 0.75, scaled is 1.5, so the result lies halfway between stops 1 and
    // 2.
    const double scaled = t * double(stops.size() - 1);
    // At t = 1, scaled equals size - 1; capping from at size - 2 keeps from + 1 in range and gives
    // f = 1, which is exactly the last stop.
    const int from = std::min(int(scaled), int(stops.size()) - 2);
    const double f = scaled - from;
    const Rgb &a = stops[from];
    const Rgb &b = stops[from + 1];
    auto mix = [f](int x, int y) { return qRound(x + (y - x) * f); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

} // namespace scrivlet
