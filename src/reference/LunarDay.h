#pragma once

#include <QString>

#include <optional>

namespace scrivlet {

// The day of the moon's cycle on a date given as "dd.mm.yyyy", by the table method the to-do
// list has always used: the new moon of the month from per-digit tables of the year, then the
// distance of the day from it. No wrap at the end: a month whose new moon falls early gives 31
// or 32 on its last days. Empty when the text is not a complete date of that form.
std::optional<int> LunarDay(const QString &date);

} // namespace scrivlet
