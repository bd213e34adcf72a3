/*
 * Turns the slots' contents into the text that goes into a document. It covers the case-blind
 * history rule of slots 1 and 2, the repeated slot 3 text with its count parsed and its total size
 * capped, and the seven date captions with their comment wrapping. The functions share no state
 * and only return values.
 */
#include "tags/Slots.h"

namespace scrivlet {

namespace {

// Far below what a QString can hold, and far above anything typed into a page by hand.
constexpr qsizetype MaxLoopText = qsizetype(1) << 26;

// Indexed by month number minus one, so 0 is January; SlotDateCaptions reads this table and the
// nominative one with the same index.
const char *const MonthGenitive[12] = {"января",   "февраля", "марта",  "апреля",
                                       "мая",      "июня",    "июля",   "августа",
                                       "сентября", "октября", "ноября", "декабря"};
const char *const MonthNominative[12] = {"январь",   "февраль", "март",   "апрель",
                                         "май",      "июнь",    "июль",   "август",
                                         "сентябрь", "октябрь", "ноябрь", "декабрь"};

QString TwelveHourClock(QTime time)
{
    // Hours 0 and 12 both show as 12, and the AM or PM choice reads the 24-hour value: 00:05 gives
    // "12:05 AM", 13:40 gives "01:40 PM".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

} // namespace

void RememberSlotText(QStringList &history, const QString &text)
{
    if (!history.contains(text, Qt::CaseInsensitive))
        history.prepend(text);
}

QString LoopCountFieldName()
{
    return QStringLiteral("Количество вставок слота 3");
}

SlotInsertion Slot3Insertion(const QString &slotText, bool loop, QStringView countText,
                             bool eachOnNewLine)
{
    SlotInsertion out;
    if (!loop) {
        out.ok = true;
        out.text = slotText;
        return out;
    }
    bool isNumber = false;
    const qlonglong count = countText.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        out.error = QStringLiteral("Поле «%1»: «%2» — не целое число. Ничего не вставлено.")
                        .arg(LoopCountFieldName(), countText.toString());
        return out;
    }
    // One repetition's length. The cap divides instead of multiplying, so count * piece cannot
    // overflow. With a 10-character text on new lines, piece is 11 and at most 67108864 / 11 =
    // 6100805 repetitions pass.
    const qsizetype piece = slotText.size() + (eachOnNewLine ? 1 : 0);
    if (count > 0 && piece > 0 && count > MaxLoopText / piece) {
        out.error = QStringLiteral("Поле «%1»: %2 вставок — слишком много. Ничего не вставлено.")
                        .arg(LoopCountFieldName())
                        .arg(count);
        return out;
    }
    out.ok = true;
    // A count of 0 or less is still ok, with an empty text.
    if (count <= 0)
        return out;
    out.text.reserve(piece * count);
    for (qlonglong i = 0; i < count; ++i) {
        out.text += slotText;
        if (eachOnNewLine)
            out.text += QLatin1Char('\n');
    }
    return out;
}

QStringList SlotDateCaptions(const QDateTime &when)
{
    const QDate date = when.date();
    // date.month() is 1..12, so this is 0..11 for the name tables.
    const int month = date.month() - 1;
    const QString year = date.toString(QStringLiteral("yyyy"));
    return {
        when.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
        when.toString(QStringLiteral("dd.MM.yy")),
        date.toString(QStringLiteral("dd ")) + QString::fromUtf8(MonthGenitive[month]) +
            QLatin1Char(' ') + year + QStringLiteral(" г."),
        QString::fromUtf8(MonthNominative[month]) + QLatin1Char(' ') + year + QStringLiteral(" г."),
        when.toString(QStringLiteral("hh:mm")),
        when.toString(QStringLiteral("hh:mm:ss")),
        TwelveHourClock(when.time()),
    };
}

QString SlotDateText(const QString &caption, bool inComment)
{
    return inComment ? QStringLiteral("<!-- ") + caption + QStringLiteral("-->") : caption;
}

} // namespace scrivlet
