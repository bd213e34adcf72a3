#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Types as the keyboard does: one key press and release per character, Cyrillic included
// (QTest's own helpers know only ASCII).
inline void pressKey(QWidget &w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString &t = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, mods, t);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, t);
    QApplication::sendEvent(&w, &release);
}

inline void typeText(QWidget &w, const QString &s)
{
    for (QChar c : s) {
        if (c == QLatin1Char('\n')) {
            pressKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            continue;
        }
        if (c == QLatin1Char('\t')) {
            pressKey(w, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            continue;
        }
        const int k = c.unicode() < 128 ? c.toUpper().unicode() : 0;
        pressKey(w, k, Qt::NoModifier, QString(c));
    }
}
