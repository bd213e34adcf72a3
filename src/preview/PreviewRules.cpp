#include "PreviewRules.h"

#include <QUrl>

#include <cmath>

namespace scrivlet {

QString UrlToFileName(const QString &address)
{
    const QLatin1String scheme("file:///");
    if (!address.startsWith(scheme, Qt::CaseSensitive))
        return {};
    QString rest = address.mid(scheme.size());
    // Fragment first, then query, both before any escape is decoded: "%23" is a "#" of the name.
    if (const qsizetype hash = rest.indexOf(QLatin1Char('#')); hash >= 0)
        rest.truncate(hash);
    if (const qsizetype query = rest.indexOf(QLatin1Char('?')); query >= 0)
        rest.truncate(query);
    // Escapes are decoded from UTF-8 bytes, so escaped Cyrillic letters come back whole.
    return QUrl::fromPercentEncoding((QLatin1Char('/') + rest).toUtf8());
}

void AddToUrlHistory(QStringList &history, const QString &address)
{
    if (address.isEmpty())
        return;
    QString entry = address;
    // Only the first case-insensitive match is taken out, and it keeps its own spelling. With
    // ["Example.org", "b"] and "example.org", the result is ["Example.org", "b"].
    for (qsizetype i = 0; i < history.size(); ++i) {
        if (history[i].compare(address, Qt::CaseInsensitive) == 0) {
            entry = history.takeAt(i);
            break;
        }
    }
    history.prepend(entry);
    // Trims from the oldest end until at most kUrlHistoryLimit entries remain.
    while (history.size() > kUrlHistoryLimit)
        history.removeLast();
}

bool AboveAutoPreviewLimit(qint64 bytes, int limitKb)
{
    // The multiplication is done in 64 bits. With a limit of 4096, a page of exactly 4194304 bytes
    // is not above the limit, and 4194305 is.
    return limitKb > 0 && bytes > qint64(limitKb) * 1024;
}

namespace {

// "4 096": thousands apart, as Russian text writes them.
QString Grouped(qint64 n)
{
    QString digits = QString::number(n);
    // Inserts a blank before every third digit from the right. The loop stops when the character
    // before is not a digit, so 4096 gives "4 096" and -123 stays "-123" with no blank after the
    // sign.
    for (qsizetype at = digits.size() - 3; at > 0 && digits.at(at - 1).isDigit(); at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

} // namespace

QString LargePageNotice(qint64 bytes, int limitKb)
{
    constexpr qint64 Mb = 1024 * 1024;
    // From 1 MiB up, the size is shown in megabytes with one decimal and a comma (21495808 bytes
    // gives "20,5"). Below that, kilobytes are rounded up, so 1025 bytes count as 2.
    const QString size = bytes >= Mb ? QString::number(double(bytes) / Mb, 'f', 1)
                                               .replace(QLatin1Char('.'), QLatin1Char(',')) +
                                           QStringLiteral(" МБ")
                                     : Grouped((bytes + 1023) / 1024) + QStringLiteral(" КБ");
    return QStringLiteral("Страница велика для автоматического просмотра: ") + size +
           QStringLiteral(" (предел ") + Grouped(limitKb) + QStringLiteral(" КБ).");
}

QString SplitterPercentHint(int previewHeight, int editorHeight)
{
    const int total = previewHeight + editorHeight;
    // A zero total gives "0%" instead of dividing by zero. For 1 and 7, the share is 12.5, which
    // gives "12%".
    const double share = total > 0 ? 100.0 * previewHeight / total : 0.0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return QString::number(static_cast<int>(std::nearbyint(share))) + QLatin1Char('%');
}

bool IsVertical(PaneScroll step)
{
    // Relies on the declaration order: the six vertical steps come first and end at End.
    return step <= PaneScroll::End;
}

int ScrolledPosition(PaneScroll step, int position, int pane, int range)
{
    // Integer tenth: a pane of 250 gives 25. Line steps move by a tenth, and page steps keep a
    // tenth of overlap. From position 100, PageDown gives 325 and PageUp gives -125, which the
    // scroll bar then clamps.
    const int tenth = pane / 10;
    switch (step) {
    case PaneScroll::Up:
    case PaneScroll::Left:
        return position - tenth;
    case PaneScroll::Down:
    case PaneScroll::Right:
        return position + tenth;
    case PaneScroll::PageUp:
    case PaneScroll::HorzPageUp:
        return position + tenth - pane;
    case PaneScroll::PageDown:
    case PaneScroll::HorzPageDown:
        return position + pane - tenth;
    case PaneScroll::Home:
    case PaneScroll::HorzHome:
        return 0;
    case PaneScroll::End:
    case PaneScroll::HorzEnd:
        return range;
    }
    // Reached only for a value outside the twelve enumerators, and leaves the position unchanged.
    return position;
}

} // namespace scrivlet
