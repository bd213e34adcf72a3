#pragma once

#include <QColor>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;

namespace scrivlet {

class Prompter;

// The "Селектор" page: the selector box and the ten property rows. Each row's small button
// writes its one declaration, "Добавить" the whole rule of the ticked rows; the window puts
// the text in at the caret.
class RuleBuilderPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RuleBuilderPanel(Prompter &prompter, QWidget *parent = nullptr);

    // The whole rule and one row's declaration, as the buttons insert them.
    QString wholeRule() const;
    QString declaration(int row) const;
    // The row's value as it goes into the text.
    QString value(int row) const;

    QComboBox *selectorBox() const { return m_selector; }
    QCheckBox *checkBox(int row) const { return m_checks.at(row); }
    QFontComboBox *fontBox() const { return m_font; }
    QComboBox *colorBox(int row) const;
    QLineEdit *colorEdit(int row) const;

signals:
    void insertText(const QString &text);

private:
    QComboBox *makeColorBox(const QString &name, QLineEdit *edit);
    void onColorChosen(QComboBox *box, QLineEdit *edit, int index);

    Prompter &m_prompter;
    QComboBox *m_selector = nullptr;
    QFontComboBox *m_font = nullptr;
    QComboBox *m_sizeUnit = nullptr;
    QComboBox *m_colorBox = nullptr;
    QComboBox *m_colorBackBox = nullptr;
    QLineEdit *m_colorEdit = nullptr;
    QLineEdit *m_colorBackEdit = nullptr;
    QList<QCheckBox *> m_checks;
    // The widget whose text is each row's value (the size box for the font size).
    QList<QWidget *> m_values;
};

// The colours a colour box offers: the sixteen basic ones, then the desktop's own colours
// (resolved when chosen), then "Другой..." for the colour dialog.
struct ColorChoice
{
    QString caption;
    QColor color; // invalid for a desktop colour and for "Другой..."
    int paletteRole = -1;
};
const QList<ColorChoice> &ColorChoices();

// Shows the colour dialog through the prompter; an invalid colour when it was cancelled.
QColor ChooseColor(Prompter &prompter, QWidget *parent, const QColor &initial);

} // namespace scrivlet
