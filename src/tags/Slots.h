#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace scrivlet {

// The text rules of the three slots on the side panel's "Слоты" tab. Slot contents live only
// while the program runs; nothing here is saved.

// Slots 1 and 2 keep a history: a text goes to the top of the list unless the list already
// holds it, compared without regard to letter case (an empty text counts too).
void RememberSlotText(QStringList &history, const QString &text);

// What inserting slot 3 puts in place of the selection, or why nothing goes in.
struct SlotInsertion
{
    bool ok = false;
    QString text;  // line breaks "\n", the editor puts in the document's own
    QString error; // Russian, naming the field, ready to show; set when !ok
};

// Slot 3: with the loop off, the text once. With it on, `countText` (the count field) read as
// a whole number and the text put in that many times one after another, each followed by a
// line break when `eachOnNewLine` (the style button) is down; a count of 0 or less puts in
// nothing. A count that is not a whole number gives a message and inserts nothing, and so does
// a repetition too long to be held, rather than the program running out of memory.
SlotInsertion Slot3Insertion(const QString &slotText, bool loop, QStringView countText,
                             bool eachOnNewLine);

// The hint of the count field, which the message names.
QString LoopCountFieldName();

// The captions of the seven date items at `when`, in menu order:
// "dd.MM.yyyy hh:mm", "dd.MM.yy", the day with the month's name in the genitive and the year
// followed by " г.", the month's name and the year with " г.", "hh:mm", "hh:mm:ss", and the
// hour 01..12 with the minutes and "AM" or "PM". Month names are Russian, the interface's
// language, whatever the system locale.
QStringList SlotDateCaptions(const QDateTime &when);

// The text a date item gives slot 1: the caption, or with "Вставить в комментарий" marked
// "<!-- " + caption + "-->" (no blank before the closing mark).
QString SlotDateText(const QString &caption, bool inComment);

} // namespace scrivlet
