/*
 * Each run of non-blank characters longer than maxChars is cut to its start, an ellipsis and its
 * end; every blank and every shorter run is copied unchanged.
 */
#include "MessageText.h"

#include <algorithm>

namespace scrivlet {

QString ElideLongWords(const QString &text, int maxChars)
{
    // keep is the number of characters around the ellipsis. With maxChars 90, keep is 89, so 44 go
    // on the left and 45 on the right, which makes 90 with the ellipsis.
    const int keep = std::max(2, maxChars - 1);
    QString out;
    out.reserve(text.size());
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        const QStringView run = QStringView(text).mid(runStart, end - runStart);
        if (run.size() > maxChars) {
            QStringView left = run.left(keep / 2);
            QStringView right = run.right(keep - keep / 2);
            // Never split a character made of two UTF-16 units.
            if (!left.isEmpty() && left.back().isHighSurrogate())
                left.chop(1);
            if (!right.isEmpty() && right.front().isLowSurrogate())
                right = right.mid(1);
            out += left;
            out += QChar(0x2026);
            out += right;
        } else {
            out += run;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) {
            flush(i);
            out += text[i];
            runStart = i + 1;
        }
    }
    flush(text.size());
    return out;
}

} // namespace scrivlet
