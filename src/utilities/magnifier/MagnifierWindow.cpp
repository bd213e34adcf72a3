/*
 * Runs the magnifier. Every 100 ms, and on each zoom change, refresh takes the pointer position
 * and asks MagnifiedArea for the screen rectangle that fits the view at the current zoom. It grabs
 * that rectangle and hands the image to showArea. showArea either shows the unreadable-screen
 * message, or passes the image to MagnifierView and shows the middle pixel's colour as #rrggbb
 * text and a swatch. The wheel changes the zoom through the spin box, whose valueChanged triggers
 * the next refresh.
 */
#include "utilities/magnifier/MagnifierWindow.h"

#include "utilities/ScreenPixels.h"
#include "utilities/colorpicker/ColorText.h"
#include "utilities/magnifier/MagnifierArea.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace scrivlet {

// Paints the area read from the screen, each pixel a square, and frames the middle one.
class MagnifierView : public QWidget
{
public:
    explicit MagnifierView(QWidget *parent) : QWidget(parent)
    {
        setMinimumSize(240, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setArea(const QImage &area)
    {
        m_area = area;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The background is filled first, so the margins around the centred image, and the whole
        // view when the area is null, show the window colour.
        p.fillRect(rect(), palette().window());
        if (m_area.isNull())
            return;
        // Whole-pixel squares, centred, so the middle pixel sits under the frame exactly.
        const int cell =
            std::max(1, std::min(width() / m_area.width(), height() / m_area.height()));
        const QSize drawn(m_area.width() * cell, m_area.height() * cell);
        const QRect target(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                           drawn);
        p.drawImage(target, m_area);
        // The middle cell is at index width/2, which is the exact centre for an odd width: 91
        // gives column 45, with 45 columns on each side.
        const QRect middle(target.left() + (m_area.width() / 2) * cell,
                           target.top() + (m_area.height() / 2) * cell, cell, cell);
        // A white square just around the cell and a black one a pixel further out keep the frame
        // visible on both light and dark pixels.
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(middle.adjusted(-1, -1, 0, 0));
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(middle.adjusted(-2, -2, 1, 1));
    }

private:
    QImage m_area;
};

MagnifierWindow::MagnifierWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MagnifierWindow"));
    setWindowTitle(QStringLiteral("Лупа"));

    m_view = new MagnifierView(this);
    m_zoom = new QSpinBox(this);
    m_zoom->setObjectName(QStringLiteral("Zoom"));
    // The spin box range is the same 2..8 that ZoomAfterWheel and MagnifiedArea clamp to.
    m_zoom->setRange(kMinZoom, kMaxZoom);
    m_zoom->setValue(4);
    m_zoom->setSuffix(QStringLiteral("×"));
    m_zoom->setToolTip(QStringLiteral("Увеличение; его меняет и колёсико мыши"));
    m_swatch = new QLabel(this);
    m_swatch->setFixedSize(24, 24);
    m_swatch->setFrameShape(QFrame::Box);
    m_color = new QLabel(this);
    m_color->setObjectName(QStringLiteral("ColorCode"));
    m_color->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = m_color->font();
    mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSize(mono.pointSize() + 2);
    m_color->setFont(mono);
    m_position = new QLabel(this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #b00000"));
    m_message->hide();

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Увеличение:"), this));
    row->addWidget(m_zoom);
    row->addSpacing(12);
    row->addWidget(m_swatch);
    row->addWidget(m_color);
    row->addStretch();
    row->addWidget(m_position);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_message);
    layout->addLayout(row);
    resize(360, 400);

    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &MagnifierWindow::refresh);
    // Changing the zoom reads the screen at once instead of waiting for the next tick.
    connect(m_zoom, &QSpinBox::valueChanged, this, &MagnifierWindow::refresh);
    // The timer starts here, so readings begin as soon as the event loop runs, whether or not the
    // window is visible.
    m_timer->start();
}

int MagnifierWindow::zoom() const
{
    return m_zoom->value();
}
void MagnifierWindow::setZoom(int zoom)
{
    m_zoom->setValue(zoom);
}
QString MagnifierWindow::colorText() const
{
    return m_color->text();
}
QString MagnifierWindow::messageText() const
{
    return m_message->isHidden() ? QString() : m_message->text();
}

void MagnifierWindow::refresh()
{
    const QPoint pointer = QCursor::pos();
    m_position->setText(QStringLiteral("%1, %2").arg(pointer.x()).arg(pointer.y()));
    // The area depends on the view's current size, so resizing the window changes how much of the
    // screen is shown at the same zoom.
    showArea(GrabScreenArea(MagnifiedArea(pointer, m_view->size(), zoom())));
}

void MagnifierWindow::showArea(const QImage &area)
{
    if (area.isNull()) {
        // On failure the view, the colour text and the swatch are cleared, so nothing from an
        // earlier reading is left on show.
        m_view->setArea({});
        m_color->clear();
        m_swatch->setStyleSheet({});
        m_message->setText(ScreenUnreadableMessage());
        m_message->show();
        return;
    }
    m_message->hide();
    m_view->setArea(area);
    // The pixel at width/2, height/2 is the one under the pointer, as MagnifiedArea centres an
    // odd-sized area on it.
    const Rgb colour = RgbFromArgb(area.pixel(area.width() / 2, area.height() / 2));
    m_color->setText(HexColor(colour));
    m_swatch->setStyleSheet(QStringLiteral("background: %1").arg(HexColor(colour)));
}

void MagnifierWindow::wheelEvent(QWheelEvent *event)
{
    // Only the vertical wheel delta is used. ZoomAfterWheel keeps the result in 2..8, and the spin
    // box's valueChanged then refreshes the view.
    setZoom(ZoomAfterWheel(zoom(), event->angleDelta().y()));
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
}

} // namespace scrivlet
