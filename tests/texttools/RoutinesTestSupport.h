/*
 * Readable gtest failure output for QString and QStringList, quoted and bracketed, plus a _q
 * literal building a QString from a u"..." string and its length.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure output for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", " : "");
        PrintTo(list[i], os);
    }
    *os << ']';
}

inline QString operator""_q(const char16_t *s, std::size_t n)
{
    return QString::fromUtf16(s, qsizetype(n));
}
