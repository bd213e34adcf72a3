#pragma once

#include "utilities/colorpicker/ColorText.h"

#include <QString>

namespace scrivlet {

// The text as HTML with one coloured span per letter, the colours running evenly along the
// stops from the first letter to the last. Blanks stay as they are, with no span and no share
// of the run; a line break becomes <br>. '<', '>' and '&' are escaped. A letter is what the
// reader sees as one: a base with its accents, an emoji with its modifiers.
QString GradientHtml(const QString &text, const QList<Rgb> &stops);

} // namespace scrivlet
