#pragma once

#include "utilities/colorpicker/ColorText.h"
#include "utilities/colorpicker/FrozenScreen.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace scrivlet {

// Picks the colour of any pixel on the screen and shows it as "#rrggbb" and "rgb(r, g, b)",
// each with a button that copies it.
class ColorPickerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPickerWindow(QWidget *parent = nullptr);

    void setColor(const Rgb &colour);
    QString hexText() const;
    QString rgbText() const;
    QString messageText() const;
    // The frozen screen while a pick is open; null otherwise.
    FrozenScreen *frozenScreen() const { return m_frozen; }

public slots:
    // Hides this window, reads the screen and opens the frozen copy to click on.
    void startPick();
    // The second half of a pick, with the screen as read (null when it could not be read).
    void pickFrom(const QImage &shot, const QRect &screenGeometry);

private:
    void finishPick();

    QLabel *m_swatch;
    QLineEdit *m_hex;
    QLineEdit *m_rgb;
    QLabel *m_message;
    QPointer<FrozenScreen> m_frozen;
};

} // namespace scrivlet
