#pragma once

#include <QImage>
#include <QWidget>

namespace scrivlet {

// The screen as it was when the pick began, shown full-screen and still, so menus and hover
// effects do not change under the pointer; a click picks a pixel, Esc gives up.
class FrozenScreen : public QWidget
{
    Q_OBJECT
public:
    FrozenScreen(const QImage &shot, const QRect &screenGeometry);

signals:
    void picked(unsigned int argb);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QImage m_shot;
};

} // namespace scrivlet
