#pragma once

#include <QString>

namespace scrivlet {

// A message names files whose paths can be longer than the screen is wide; a run of more
// than maxChars characters without a blank loses its middle to "…" so the box stays on screen.
QString ElideLongWords(const QString &text, int maxChars = 90);

} // namespace scrivlet
