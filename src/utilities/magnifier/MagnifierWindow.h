#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QSpinBox;
class QTimer;

namespace scrivlet {

class MagnifierView;

// The screen around the mouse pointer, enlarged, with the colour of the pixel under it.
// Read again on a timer; the wheel or the spin box sets the zoom.
class MagnifierWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MagnifierWindow(QWidget *parent = nullptr);

    int zoom() const;
    void setZoom(int zoom);
    // The colour line as shown: "#rrggbb", or empty while nothing has been read.
    QString colorText() const;
    QString messageText() const;

    // One reading of the screen around the pointer; the timer calls it.
    void refresh();
    // Shows an image already read, centred on the pixel in its middle; a null one means the
    // screen could not be read.
    void showArea(const QImage &area);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    MagnifierView *m_view;
    QSpinBox *m_zoom;
    QLabel *m_swatch;
    QLabel *m_color;
    QLabel *m_position;
    QLabel *m_message;
    QTimer *m_timer;
};

} // namespace scrivlet
