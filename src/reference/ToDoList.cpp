/*
 * Prepares the to-do list's text. It splits an account's full name into the header's names, writes
 * the header, converts file bytes to editor text with LF breaks and back to UTF-8 with CR LF, and
 * formats lunar-day strings.
 */
#include "ToDoList.h"

#include "platform/TextCodec.h"

#include <QRegularExpression>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace scrivlet {

ToDoAuthor AuthorFromFullName(const QString &fullName)
{
    // Only the part before the first comma is the name, and words are split on any run of white
    // space. So "A  B\tC, office" gives first "A", middle "B" and last "C", and "A B C D" gives
    // last "C D".
    const QString name = fullName.section(QLatin1Char(','), 0, 0);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.split(blanks, Qt::SkipEmptyParts);
    ToDoAuthor a;
    if (words.isEmpty())
        return a;
    a.first = words.first();
    if (words.size() == 2)
        a.last = words.at(1);
    if (words.size() >= 3) {
        a.middle = words.at(1);
        a.last = words.mid(2).join(QLatin1Char(' '));
    }
    return a;
}

ToDoAuthor AccountAuthor()
{
    const passwd *pw = ::getpwuid(::getuid());
    // With no user-database entry, or no comment field in it, all three names come back empty.
    if (!pw || !pw->pw_gecos)
        return {};
    return AuthorFromFullName(QString::fromLocal8Bit(pw->pw_gecos));
}

QString ToDoHeader(const ToDoAuthor &author)
{
    // A middle name shrinks to its first letter and ". ", so {A, B, C} signs as "A B. C" and {A,
    // "", C} as "A C".
    const QString middleInitial =
        author.middle.isEmpty() ? QString() : author.middle.left(1) + QStringLiteral(". ");
    const QString rule = QString(70, QLatin1Char('-')) + QLatin1Char('\n');
    return QStringLiteral("// История всех обновлений и изменений\n"
                          "// файл ведется с\n"
                          "// автор листа: ") +
           author.first + QLatin1Char(' ') + middleInitial + author.last + QLatin1Char('\n') +
           rule +
           QStringLiteral("Условные обозначения\n"
                          "[+] - добавленное\n"
                          "[-] - удаленное\n"
                          "[*] - исправленное, обновленное и просто информация\n"
                          "[?] - непонятные ошибки и ситуации\n"
                          "[^] - в разработке\n"
                          "[>] - планы на будущее\n"
                          "[...] - мысли, рассуждения вслух...\n") +
           rule + QLatin1Char('\n');
}

QString ToDoTextFromBytes(const QByteArray &bytes)
{
    QString text = TextCodec::decode(bytes).text;
    // CR LF is replaced before lone CR; in the other order, each CR LF would become two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray ToDoFileBytes(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString out = text;
    if (!out.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
    // The final break is added before the replacement so it becomes CR LF too: "a\nb" gives
    // "a\r\nb\r\n".
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out.toUtf8();
}

QString LunarDayPanelText(int day)
{
    // For example, 29 gives "29 лунный день".
    return QString::number(day) + QStringLiteral(" лунный день");
}

QString LunarDayInsertText(int day)
{
    return QLatin1Char('(') + QString::number(day) + QStringLiteral(" л.д.)");
}

} // namespace scrivlet
