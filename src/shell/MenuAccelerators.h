#pragma once

#include <QObject>

class QMenuBar;

namespace scrivlet {

// Alt with a menu's accelerator letter opens that menu on either keyboard layout: the Russian
// letter itself, or the Latin letter on the same key (Alt+A for "Файл"), as users switching
// layouts expect. Keys the shortcuts take never get here.
class MenuAccelerators : public QObject
{
    Q_OBJECT
public:
    explicit MenuAccelerators(QMenuBar *bar);

    // The Russian letter on the key of a Latin letter ("a" → "ф"), lower case; the letter
    // itself when it is no Latin letter.
    static QChar russianOnKey(QChar latin);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenuBar *m_bar;
};

} // namespace scrivlet
