#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>
#include <iconv.h>

// glibc's own code pages, as the reference our tables are checked against. Without ok, a
// failed conversion fails the test; with it, *ok tells.
inline QByteArray runIconv(const char *to, const char *from, const QByteArray &in,
                           bool *ok = nullptr)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return {};
    }
    QByteArray src = in;
    QByteArray out(in.size() * 4 + 16, Qt::Uninitialized);
    char *inPtr = src.data();
    char *outPtr = out.data();
    size_t inLeft = static_cast<size_t>(src.size());
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    const bool converted = r != static_cast<size_t>(-1);
    if (ok)
        *ok = converted;
    else if (!converted)
        ADD_FAILURE() << "iconv failed from " << from << " to " << to;
    out.resize(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

// Text in one of glibc's code pages.
inline QByteArray encoded(const char *codePage, const QString &text)
{
    return runIconv(codePage, "UTF-8", text.toUtf8());
}
