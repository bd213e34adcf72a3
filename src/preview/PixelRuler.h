#pragma once

#include <QWidget>

namespace scrivlet {

// The ruler strip over the preview: a pixel scale across the pane's width, a long tick and the
// number every 100 pixels, a middle tick every 50 and a short one every 10.
class PixelRuler : public QWidget
{
    Q_OBJECT
public:
    explicit PixelRuler(QWidget *parent = nullptr);

    // The scale starts at this many pixels left of the strip (the page's horizontal scroll).
    void setOrigin(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_origin = 0;
};

} // namespace scrivlet
