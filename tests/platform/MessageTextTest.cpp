/*
 * Checks that ElideLongWords shortens only whitespace-separated runs longer than the limit. Such a
 * run loses its middle to an ellipsis and keeps its start and end. A cut must never split a
 * surrogate pair.
 */
#include "platform/MessageText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace scrivlet {
namespace {

TEST(ElideLongWords, OnlyRunsLongerThanTheLimitLoseTheirMiddle)
{
    const QString longPath = QStringLiteral("/home/") + QString(300, QLatin1Char('x')) +
                             QStringLiteral("/страница.html");
    const QString text = QStringLiteral("Файл \"") + longPath +
                         QStringLiteral("\" не найден.\nКороткие слова остаются.");
    // The path of over 300 characters is a single run. The words around it, the quotes and the
    // newline pass through unchanged.
    const QString out = ElideLongWords(text, 40);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Файл \"/home/xxx")));
    EXPECT_TRUE(
        out.endsWith(QStringLiteral("/страница.html\" не найден.\nКороткие слова остаются.")));
    EXPECT_TRUE(out.contains(QChar(0x2026)));
    for (const QString &word : out.split(QRegularExpression(QStringLiteral("\\s"))))
        EXPECT_LE(word.size(), 40) << word.toStdString();

    EXPECT_EQ(ElideLongWords(QStringLiteral("a b\n c"), 40), QStringLiteral("a b\n c"));
    // A cut never leaves half of a character made of two UTF-16 units.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50);
    const QString cut = ElideLongWords(emoji, 20);
    // Every high surrogate must be followed by a low one, and every low one preceded by a high
    // one.
    for (qsizetype i = 0; i < cut.size(); ++i) {
        if (cut[i].isHighSurrogate()) {
            EXPECT_TRUE(i + 1 < cut.size() && cut[i + 1].isLowSurrogate());
        } else if (cut[i].isLowSurrogate()) {
            EXPECT_TRUE(i > 0 && cut[i - 1].isHighSurrogate());
        }
    }
}

} // namespace
} // namespace scrivlet
