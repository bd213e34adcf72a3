#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace scrivlet {

// The options the quick view's list offers, in its order; the words in angle brackets are
// for the user to overwrite.
const QStringList &TidyOptionList();

// The command box after the option list's text changed to `option`: " -" and the option
// appended, on every change, a typed key as well as a pick; an empty text appends nothing.
QString AppendTidyOption(const QString &commandBox, const QString &option);

// The command box split into arguments the way a shell splits words: blanks separate, single
// quotes keep everything, double quotes keep everything but \" and \\, a backslash outside
// quotes keeps the next character. Nothing else means anything: no variables, no commands,
// no ';' or '|', since no shell ever sees the text.
QStringList SplitCommandLine(const QString &text);

// The checker's arguments: the command box's words, then "-f" and the log, then the document,
// each of the last two whole, whatever blanks or letters they hold.
QStringList TidyArguments(const QString &commandBox, const QString &logPath,
                          const QString &documentPath);

// The log the checker wrote: UTF-8 when it is valid UTF-8 (what the checker writes here),
// else DOS 866, the code page of its console days.
QString DecodeTidyLog(QByteArrayView bytes);

// A log line "line 12 column 5 - Warning: ...": its line and column (1-based); false for any
// other line.
bool ParseTidyLogLine(const QString &text, int *line, int *column);

} // namespace scrivlet
