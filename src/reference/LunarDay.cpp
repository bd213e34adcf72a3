/*
 * Turns a fixed-form date into a day number. Table values picked by the year's digits and the
 * month are summed, corrected and brought down by fixed steps, and the day's distance from that
 * result gives the answer.
 */
#include "LunarDay.h"

#include <cmath>

namespace scrivlet {

namespace {

constexpr double kThousands[] = {0, 13.9, 27.7, 12.1, 25.9, 10.3, 24.2};
constexpr double kHundreds[] = {0, 4.3, 8.7, 13.0, 17.4, 21.7, 26.0, 0.8, 5.2, 9.5};
constexpr double kTens[] = {0, 9.3, 18.6, 27.9, 7.6, 16.9, 26.2, 6.0, 15.3, 24.6};
constexpr double kUnits[] = {0, 18.6, 7.8, 26.4, 15.5, 4.6, 23.3, 12.4, 1.5, 20.2};
constexpr double kMonths[] = {13.4, 11.9, 24.2, 22.6, 22.0, 20.6,
                              20.0, 18.4, 17.0, 16.6, 15.1, 14.8};

// Reads count decimal digits starting at from; the caller has already checked the length, and any
// non-digit empties the whole result.
std::optional<int> digits(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

std::optional<int> LunarDay(const QString &date)
{
    // The day only has to be two digits; the month must be 1 to 12.
    if (date.size() != 10 || date.at(2) != QLatin1Char('.') || date.at(5) != QLatin1Char('.'))
        return std::nullopt;
    const std::optional<int> d = digits(date, 0, 2);
    const std::optional<int> m = digits(date, 3, 2);
    std::optional<int> year = digits(date, 6, 4);
    if (!d || !m || !year || *m < 1 || *m > 12)
        return std::nullopt;
    // January and February belong to the previous year's cycle; the borrow runs through the
    // digits, so 0000 becomes 9999.
    int y = *year;
    if (*m <= 2)
        y = (y + 9999) % 10000;
    // "10.01.1000" works with 0999, so the digits are 0, 9, 9 and 9.
    const int y1 = y / 1000, y2 = y / 100 % 10, y3 = y / 10 % 10, y4 = y % 10;

    double n = 0;
    // The thousands table covers the digits 0 to 6; a larger digit adds nothing.
    if (y1 <= 6)
        n += kThousands[y1];
    n += kHundreds[y2] + kTens[y3] + kUnits[y4] + kMonths[*m - 1];
    const int r = (10 * y3 + y4) % 4;
    n += r == 1 ? 0.2 : r == 2 ? 0.5 : r == 3 ? 0.8 : 0.0;
    n += std::round(0.75 * (10 * y1 + y2) - 1.625);
    for (double step : {118.1, 88.6, 59.1, 29.5}) {
        // Each step is subtracted at most once, largest first, and only while n exceeds it.
        if (n > step)
            n -= step;
    }
    n = std::round(n * 10) / 10;

    // n is already rounded to one decimal. A negative distance wraps by 29.5, and floor plus one
    // maps a distance from 0 up to just under 1 to day 1.
    double x = *d + 0.5 - n;
    if (x < 0)
        x += 29.5;
    return int(std::floor(x)) + 1;
}

} // namespace scrivlet
