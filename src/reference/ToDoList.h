#pragma once

#include <QByteArray>
#include <QString>

namespace scrivlet {

// The to-do list kept beside the edited file.
inline constexpr char kToDoFileName[] = "ToDoList.txt";

// The names the list's header signs with; any of them may be empty.
struct ToDoAuthor
{
    QString first;
    QString middle;
    QString last;
    bool operator==(const ToDoAuthor &) const = default;
};

// From an account's full name (the comment field of the user database, whose first comma
// starts the office and telephone fields): one word is the first name, two are first and
// last name, three are first, middle and last; more words than three leave the extra ones in
// the last name.
ToDoAuthor AuthorFromFullName(const QString &fullName);
// The running account's names.
ToDoAuthor AccountAuthor();

// The header that opens a to-do list: the author line, a legend of the marks between two rules
// of dashes and an empty line. Lines end with "\n".
QString ToDoHeader(const ToDoAuthor &author);

// A to-do file's text as the editor holds it (LF breaks), read as UTF-8 when it is UTF-8 and
// as Windows-1251 otherwise.
QString ToDoTextFromBytes(const QByteArray &bytes);
// And written back: UTF-8, every line ended by CR LF (the last one too; an empty text stays an
// empty file).
QByteArray ToDoFileBytes(const QString &text);

// What the status panel says about the lunar day of the date field.
QString LunarDayPanelText(int day);
// What goes into the text for it: "(29 л.д.)".
QString LunarDayInsertText(int day);

} // namespace scrivlet
