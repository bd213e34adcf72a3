/*
 * Runs the colour picker window: a swatch and two read-only fields show the current colour as HTML
 * hex and CSS rgb text, each field with a copy button. A pick starts in startPick, which hides the
 * window and, after a delay, reads the screen under the pointer. It continues in pickFrom, which
 * either shows an error or opens a FrozenScreen on the shot. That screen's picked or cancelled
 * signal leads to finishPick, which brings the window back. m_frozen is a QPointer, so it turns
 * null again once the frozen screen is deleted on close; while it is set, no second pick starts.
 */
#include "utilities/colorpicker/ColorPickerWindow.h"

#include "utilities/ScreenPixels.h"
#include "utilities/colorpicker/FrozenScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace scrivlet {

ColorPickerWindow::ColorPickerWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColorPickerWindow"));
    setWindowTitle(QStringLiteral("Пипетка"));

    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("Swatch"));
    m_swatch->setFixedSize(72, 72);
    m_swatch->setFrameShape(QFrame::Box);
    m_hex = new QLineEdit(this);
    m_hex->setObjectName(QStringLiteral("HexText"));
    m_hex->setReadOnly(true);
    m_rgb = new QLineEdit(this);
    m_rgb->setObjectName(QStringLiteral("RgbText"));
    m_rgb->setReadOnly(true);
    auto *copyHex = new QPushButton(QStringLiteral("Копировать"), this);
    copyHex->setObjectName(QStringLiteral("CopyHex"));
    connect(copyHex, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_hex->text()); });
    auto *copyRgb = new QPushButton(QStringLiteral("Копировать"), this);
    copyRgb->setObjectName(QStringLiteral("CopyRgb"));
    connect(copyRgb, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_rgb->text()); });
    auto *pick = new QPushButton(QStringLiteral("Выбрать"), this);
    pick->setObjectName(QStringLiteral("Pick"));
    pick->setToolTip(QStringLiteral("Снять экран и щёлкнуть по нужной точке; Esc — отмена"));
    connect(pick, &QPushButton::clicked, this, &ColorPickerWindow::startPick);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #b00000"));
    m_message->hide();

    // The swatch spans both rows of column 0; each row holds a caption, its text field and its
    // copy button.
    auto *grid = new QGridLayout;
    grid->addWidget(m_swatch, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("HTML:"), this), 0, 1);
    grid->addWidget(m_hex, 0, 2);
    grid->addWidget(copyHex, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("CSS:"), this), 1, 1);
    grid->addWidget(m_rgb, 1, 2);
    grid->addWidget(copyRgb, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_message);
    layout->addWidget(pick, 0, Qt::AlignLeft);
    layout->addStretch();
    // setColor writes to m_hex, m_rgb and m_swatch, so it can only run once all three exist; white
    // is the starting colour.
    setColor({255, 255, 255});
    resize(380, 160);
}

void ColorPickerWindow::setColor(const Rgb &colour)
{
    m_hex->setText(HexColor(colour));
    m_rgb->setText(CssRgb(colour));
    // The swatch is coloured through its style sheet, using the same #rrggbb text the HTML field
    // shows.
    m_swatch->setStyleSheet(QStringLiteral("background: %1").arg(HexColor(colour)));
}

QString ColorPickerWindow::hexText() const
{
    return m_hex->text();
}
QString ColorPickerWindow::rgbText() const
{
    return m_rgb->text();
}
QString ColorPickerWindow::messageText() const
{
    // While the label is hidden, any text left from an earlier failure is not reported.
    return m_message->isHidden() ? QString() : m_message->text();
}

void ColorPickerWindow::startPick()
{
    // A pick that is already open is not restarted; m_frozen stays set until the frozen screen is
    // destroyed.
    if (m_frozen)
        return;
    hide();
    // The window manager needs a moment to take this window off the screen before the shot.
    QTimer::singleShot(300, this, [this] {
        // The screen under the pointer is the one read. With no screen at all, the geometry is
        // empty and a null image goes to pickFrom, which reports the screen as unreadable.
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect geometry = screen ? screen->geometry() : QRect();
        pickFrom(geometry.isEmpty() ? QImage() : GrabScreenArea(geometry), geometry);
    });
}

void ColorPickerWindow::pickFrom(const QImage &shot, const QRect &screenGeometry)
{
    // A null shot means the screen could not be read, so the window comes back showing the message
    // instead of a frozen screen.
    if (shot.isNull()) {
        m_message->setText(ScreenUnreadableMessage());
        m_message->show();
        show();
        return;
    }
    m_message->hide();
    // Created without a parent, the frozen screen is a top-level window of its own, covering the
    // screen's geometry.
    m_frozen = new FrozenScreen(shot, screenGeometry);
    // A pick sets the colour before the window returns, so the fields already show it when the
    // window reappears.
    connect(m_frozen, &FrozenScreen::picked, this, [this](unsigned int argb) {
        setColor(RgbFromArgb(argb));
        finishPick();
    });
    connect(m_frozen, &FrozenScreen::cancelled, this, &ColorPickerWindow::finishPick);
    m_frozen->show();
    m_frozen->activateWindow();
    m_frozen->setFocus();
}

// Both picked and cancelled end here, showing and activating the window again after startPick hid
// it.
void ColorPickerWindow::finishPick()
{
    show();
    activateWindow();
}

} // namespace scrivlet
