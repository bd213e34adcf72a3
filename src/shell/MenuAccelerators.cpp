/*
 * Opens a top-level menu of the main window's bar on Alt plus a letter, on either keyboard layout.
 * The constructor installs the filter on the whole application. eventFilter takes the typed
 * letter, or the key's Latin or Cyrillic letter, maps it through russianOnKey and compares it with
 * the lower-cased letter after & in each visible, enabled bar title. On a match it activates that
 * menu, selects its first usable item and consumes the key.
 */
#include "MenuAccelerators.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace scrivlet {

MenuAccelerators::MenuAccelerators(QMenuBar *bar) : QObject(bar), m_bar(bar)
{
    qApp->installEventFilter(this);
}

QChar MenuAccelerators::russianOnKey(QChar latin)
{
    // Both strings list the same 33 letter keys in the same order, so an index in one names the
    // same key in the other. For example, "d" sits at index 14 and gives "в", which opens "&Вид".
    static const QString latinKeys = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`");
    static const QString russian = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё");
    const qsizetype at = latinKeys.indexOf(latin.toLower());
    return at < 0 ? latin.toLower() : russian.at(at);
}

bool MenuAccelerators::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_bar->window() || QApplication::activePopupWidget())
        return false;
    // The letter typed, or the key's own letter when Alt gave no text.
    QChar typed;
    if (key->text().size() == 1 && key->text().at(0).isLetter())
        typed = key->text().at(0);
    else if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        typed = QChar(key->key());
    else if (key->key() >= 0x0410 && key->key() <= 0x044F)
        typed = QChar(key->key());
    if (typed.isNull())
        return false;
    const QChar letter = russianOnKey(typed);
    for (QAction *a : m_bar->actions()) {
        const QString title = a->text();
        const qsizetype amp = title.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= title.size() || !a->isVisible() || !a->isEnabled())
            continue;
        if (title.at(amp + 1).toLower() != letter)
            continue;
        m_bar->setActiveAction(a);
        // Opened from the keyboard: the first item is selected, so Return acts at once.
        if (QMenu *menu = a->menu()) {
            for (QAction *item : menu->actions()) {
                if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                    menu->setActiveAction(item);
                    break;
                }
            }
        }
        return true;
    }
    return false;
}

} // namespace scrivlet
