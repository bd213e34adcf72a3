/*
 * Builds the gradient window. The text is typed into one box and two or three colours are chosen
 * with buttons. Every change calls rebuild, which runs GradientHtml and puts the result into a
 * rich-text preview and into a read-only source box, whose text the copy button places on the
 * clipboard. m_colors holds start, end and middle in that order, while colors() and the button row
 * present them as start, middle, end. The middle colour counts only while the three-colour box is
 * ticked.
 */
#include "utilities/gradient/GradientWindow.h"

#include "utilities/gradient/TextGradient.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// The button shows its colour as its own background, with a caption that stays readable.
void Paint(QPushButton *button, const Rgb &colour)
{
    // Weights of 299, 587 and 114 per mille give a brightness in 0..255000; below 128000 the
    // caption turns white. Pure red, for example, gives 76245, so its caption is white.
    const bool dark = colour.r * 299 + colour.g * 587 + colour.b * 114 < 128000;
    button->setStyleSheet(
        QStringLiteral("background: %1; color: %2; padding: 4px 10px")
            .arg(HexColor(colour), dark ? QStringLiteral("white") : QStringLiteral("black")));
}

} // namespace

GradientWindow::GradientWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GradientWindow"));
    setWindowTitle(QStringLiteral("Градиент текста"));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("GradientText"));
    m_text->setPlainText(QStringLiteral("Градиент текста"));
    m_text->setMaximumHeight(80);
    // Every edit of the text rebuilds the HTML; setText passes through here too, since
    // setPlainText emits textChanged.
    connect(m_text, &QPlainTextEdit::textChanged, this, &GradientWindow::rebuild);

    const QString captions[3] = {QStringLiteral("Начальный цвет…"),
                                 QStringLiteral("Конечный цвет…"), QStringLiteral("Средний цвет…")};
    auto *colorsRow = new QHBoxLayout;
    // Button i edits m_colors[i]: 0 is the start, 1 the end, 2 the middle. The lambda captures i
    // by value, so each button keeps its own index.
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(captions[i], this);
        m_buttons[i]->setObjectName(QStringLiteral("Color%1").arg(i + 1));
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { chooseColor(i); });
        Paint(m_buttons[i], m_colors[i]);
    }
    m_third = new QCheckBox(QStringLiteral("Три цвета"), this);
    m_third->setObjectName(QStringLiteral("ThreeColors"));
    connect(m_third, &QCheckBox::toggled, this, [this](bool on) {
        m_buttons[2]->setVisible(on);
        rebuild();
    });
    // The middle button starts hidden to match the unticked box. The row order start, box, middle,
    // end places it between the other two on screen.
    m_buttons[2]->setVisible(false);
    colorsRow->addWidget(m_buttons[0]);
    colorsRow->addWidget(m_third);
    colorsRow->addWidget(m_buttons[2]);
    colorsRow->addWidget(m_buttons[1]);
    colorsRow->addStretch();

    m_preview = new QTextBrowser(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    QFont large = m_preview->font();
    large.setPointSize(large.pointSize() * 2);
    m_preview->setFont(large);
    m_html = new QPlainTextEdit(this);
    m_html->setObjectName(QStringLiteral("Html"));
    m_html->setReadOnly(true);
    auto *copy = new QPushButton(QStringLiteral("Копировать HTML"), this);
    copy->setObjectName(QStringLiteral("CopyHtml"));
    connect(copy, &QPushButton::clicked, this, &GradientWindow::copyHtml);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Текст:"), this));
    layout->addWidget(m_text);
    layout->addLayout(colorsRow);
    layout->addWidget(new QLabel(QStringLiteral("Как это выглядит:"), this));
    layout->addWidget(m_preview, 1);
    layout->addWidget(new QLabel(QStringLiteral("HTML:"), this));
    layout->addWidget(m_html, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(copy);
    layout->addLayout(bottom);
    resize(560, 480);
    // The starting text was set before the textChanged connection, so this first rebuild is what
    // fills the preview and the HTML box.
    rebuild();
}

void GradientWindow::setText(const QString &text)
{
    m_text->setPlainText(text);
}

void GradientWindow::setColors(const QList<Rgb> &colors)
{
    // Fewer than two colours leave everything unchanged. Otherwise the first and last become start
    // and end and the second becomes the middle; any further colours are ignored.
    if (colors.size() < 2)
        return;
    m_colors[0] = colors.front();
    m_colors[1] = colors.back();
    if (colors.size() > 2)
        m_colors[2] = colors[1];
    for (int i = 0; i < 3; ++i)
        Paint(m_buttons[i], m_colors[i]);
    // setChecked emits toggled only when the state changes, so the explicit rebuild below is still
    // needed when the state stays the same.
    m_third->setChecked(colors.size() > 2);
    rebuild();
}

QList<Rgb> GradientWindow::colors() const
{
    // The middle colour sits between start and end in the list that GradientHtml receives.
    if (m_third->isChecked())
        return {m_colors[0], m_colors[2], m_colors[1]};
    return {m_colors[0], m_colors[1]};
}

QString GradientWindow::html() const
{
    return m_html->toPlainText();
}

void GradientWindow::copyHtml()
{
    QApplication::clipboard()->setText(html());
}

void GradientWindow::chooseColor(int index)
{
    const Rgb &old = m_colors[index];
    // The dialog opens on the current colour; its title is the button caption without its last
    // character, the trailing ellipsis.
    const QColor chosen = QColorDialog::getColor(QColor(old.r, old.g, old.b), this,
                                                 m_buttons[index]->text().chopped(1));
    // Cancelling the dialog returns an invalid colour, which leaves everything as it was.
    if (!chosen.isValid())
        return;
    m_colors[index] = {chosen.red(), chosen.green(), chosen.blue()};
    Paint(m_buttons[index], m_colors[index]);
    rebuild();
}

void GradientWindow::rebuild()
{
    // The source box and the preview always get the same HTML string.
    const QString html = GradientHtml(m_text->toPlainText(), colors());
    m_html->setPlainText(html);
    m_preview->setHtml(html);
}

} // namespace scrivlet
