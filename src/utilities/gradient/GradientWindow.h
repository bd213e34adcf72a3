#pragma once

#include "utilities/colorpicker/ColorText.h"

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace scrivlet {

// Text in a run of two or three colours: the HTML to paste into a page, its preview and a
// button that copies it.
class GradientWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GradientWindow(QWidget *parent = nullptr);

    void setText(const QString &text);
    // Two or three colours; a third one switches the middle colour on.
    void setColors(const QList<Rgb> &colors);
    QList<Rgb> colors() const;
    QString html() const;

public slots:
    void copyHtml();

private:
    void chooseColor(int index);
    void rebuild();

    QPlainTextEdit *m_text;
    QPushButton *m_buttons[3];
    QCheckBox *m_third;
    QTextBrowser *m_preview;
    QPlainTextEdit *m_html;
    Rgb m_colors[3] = {{0xd0, 0x10, 0x10}, {0x10, 0x30, 0xe0}, {0x10, 0xa0, 0x30}};
};

} // namespace scrivlet
