/*
 * Builds the style-rule panel: a selector box above a grid of property rows. Each row spans two
 * grid lines, with its insert button and tick box on the first and its value widgets on the
 * second. Every button only emits insertText, with text made from the current widget values. The
 * rows come from PropertyRows and are formatted by SingleDeclaration for one row or by WholeRule
 * for all ticked rows. The two colour rows pair a hex line edit with a box of named, desktop and
 * custom colours; picking one writes '#' plus its hex into the edit.
 */
#include "RuleBuilderPanel.h"

#include "StylixRules.h"

#include "platform/Prompter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Component names of each row's button and check box, in the order of the rows.
struct RowNames
{
    const char *button;
    const char *check;
};
// Indexed by row number alongside PropertyRows(), so the two must list rows in the same order.
constexpr RowNames kRowNames[RowCount] = {
    {"AFontSpeedButton", "FontCheckBox"},           {"AFSizeSpeedButton", "FSizeCheckBox"},
    {"FWeightSpeedButton", "FWeightCheckBox"},      {"AColorSpeedButton", "ColorCheckBox"},
    {"AColorBackSpeedButton", "ColorBackCheckBox"}, {"ATextDecSpeedButton", "TextDecCheckBox"},
    {"ATextAlSpeedButton", "TextAlCheckBox"},       {"TextTransSpeedButton", "TextTransCheckBox"},
    {"ABorderSpeedButton", "BorderCheckBox"},       {"ABorderStSpeedButton", "BorderStCheckBox"},
};

// Editable, so values outside the list can be typed. On an editable box setCurrentText puts
// current into the edit field whether or not it is among the choices.
QComboBox *editableBox(const QString &name, const QStringList &choices, const QString &current)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(choices);
    box->setCurrentText(current);
    return box;
}

QToolButton *smallButton(const QString &name, const QString &hint)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(QStringLiteral("+"));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// An invalid colour ("Другой...") gets a transparent, unframed swatch, so every item keeps the
// same icon width.
QIcon swatch(const QColor &color)
{
    QPixmap p(16, 12);
    p.fill(color.isValid() ? color : QColor(Qt::transparent));
    if (color.isValid()) {
        QPainter painter(&p);
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, 15, 11);
    }
    return QIcon(p);
}

// Each font name drawn in its own face, however the style draws the box's list.
class FontFaceDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The display text is a family name, so a font built from it draws each name in its own
        // face. Only the point size is taken from the style's option, so the list rows keep their
        // usual height.
        QFont face(index.data(Qt::DisplayRole).toString());
        face.setPointSizeF(option->font.pointSizeF());
        option->font = face;
    }
};

} // namespace

const QList<ColorChoice> &ColorChoices()
{
    static const QList<ColorChoice> choices = {
        {QStringLiteral("black"), QColor(0, 0, 0)},
        {QStringLiteral("maroon"), QColor(0x80, 0, 0)},
        {QStringLiteral("green"), QColor(0, 0x80, 0)},
        {QStringLiteral("olive"), QColor(0x80, 0x80, 0)},
        {QStringLiteral("navy"), QColor(0, 0, 0x80)},
        {QStringLiteral("purple"), QColor(0x80, 0, 0x80)},
        {QStringLiteral("teal"), QColor(0, 0x80, 0x80)},
        {QStringLiteral("gray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("silver"), QColor(0xC0, 0xC0, 0xC0)},
        {QStringLiteral("red"), QColor(0xFF, 0, 0)},
        {QStringLiteral("lime"), QColor(0, 0xFF, 0)},
        {QStringLiteral("yellow"), QColor(0xFF, 0xFF, 0)},
        {QStringLiteral("blue"), QColor(0, 0, 0xFF)},
        {QStringLiteral("fuchsia"), QColor(0xFF, 0, 0xFF)},
        {QStringLiteral("aqua"), QColor(0, 0xFF, 0xFF)},
        {QStringLiteral("white"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("Окно"), QColor(), QPalette::Window},
        {QStringLiteral("Текст окна"), QColor(), QPalette::WindowText},
        {QStringLiteral("Поле ввода"), QColor(), QPalette::Base},
        {QStringLiteral("Текст"), QColor(), QPalette::Text},
        {QStringLiteral("Кнопка"), QColor(), QPalette::Button},
        {QStringLiteral("Текст кнопки"), QColor(), QPalette::ButtonText},
        {QStringLiteral("Выделение"), QColor(), QPalette::Highlight},
        {QStringLiteral("Выделенный текст"), QColor(), QPalette::HighlightedText},
        {QStringLiteral("Подсказка"), QColor(), QPalette::ToolTipBase},
        {QStringLiteral("Другой..."), QColor()},
    };
    return choices;
}

QColor ChooseColor(Prompter &prompter, QWidget *parent, const QColor &initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setWindowTitle(QStringLiteral("Цвет"));
    // Any result other than Accepted returns a default QColor, which is invalid; callers test
    // isValid to detect a cancel.
    if (prompter.execDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.currentColor();
}

RuleBuilderPanel::RuleBuilderPanel(Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_prompter(prompter)
{
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Селектор"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    outer->addWidget(title);

    m_selector =
        editableBox(QStringLiteral("SelectComboBox"), SelectorChoices(), QStringLiteral("a"));
    outer->addWidget(m_selector);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    outer->addLayout(grid);
    const QList<PropertyRow> &rows = PropertyRows();
    for (int row = 0; row < RowCount; ++row) {
        const PropertyRow &r = rows[row];
        QToolButton *button =
            smallButton(QLatin1String(kRowNames[row].button), QStringLiteral("Вставить ") + r.name);
        auto *check = new QCheckBox(r.checkCaption);
        check->setObjectName(QLatin1String(kRowNames[row].check));
        m_checks << check;
        grid->addWidget(button, row * 2, 0);
        grid->addWidget(check, row * 2, 1, 1, 2);

        auto *values = new QHBoxLayout;
        values->setSpacing(2);
        // Each branch leaves here the widget that value(row) reads: the font box, the hex edit for
        // colour rows, or the editable combo. m_values is filled in row order, so its index is the
        // row number.
        QWidget *value = nullptr;
        if (row == RowFontFamily) {
            m_font = new QFontComboBox;
            m_font->setObjectName(r.valueBox);
            m_font->setFontFilters(QFontComboBox::ScalableFonts);
            // The delegate is parented to the box, and that parent is what deletes it.
            m_font->setItemDelegate(new FontFaceDelegate(m_font));
            value = m_font;
            values->addWidget(m_font, 1);
            QToolButton *next = smallButton(QStringLiteral("FontNextSpeedButton"),
                                            QStringLiteral("Вставить название шрифта"));
            next->setText(QStringLiteral("A"));
            values->addWidget(next);
            // This button inserts only the family name, while the row's own button inserts the
            // whole declaration.
            connect(next, &QToolButton::clicked, this,
                    [this] { emit insertText(m_font->currentText()); });
        } else if (row == RowColor || row == RowBackgroundColor) {
            auto *edit = new QLineEdit(r.defaultValue);
            edit->setObjectName(r.valueBox);
            // Sized to show '#' followed by eight hex digits.
            edit->setMinimumWidth(
                edit->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDDDD")));
            value = edit;
            values->addWidget(edit, 1);
            // The box writes into this edit when a colour is picked; the edit, not the box, holds
            // the row's value.
            QComboBox *box = makeColorBox(row == RowColor ? QStringLiteral("ColorComboBox")
                                                          : QStringLiteral("ColorBackComboBox"),
                                          edit);
            values->addWidget(box, 1);
            (row == RowColor ? m_colorEdit : m_colorBackEdit) = edit;
            (row == RowColor ? m_colorBox : m_colorBackBox) = box;
        } else {
            QComboBox *box = editableBox(r.valueBox, r.choices, r.defaultValue);
            value = box;
            values->addWidget(box, 1);
            if (row == RowFontSize) {
                // The unit box is read only by value(), which joins it to the size for this row.
                m_sizeUnit = editableBox(QStringLiteral("FizmComboBox"), FontSizeUnits(),
                                         QLatin1String(kDefaultFontSizeUnit));
                values->addWidget(m_sizeUnit, 1);
            }
        }
        m_values << value;
        grid->addLayout(values, row * 2 + 1, 1, 1, 2);
        // row is captured by value, so each button keeps its own row after the loop ends.
        connect(button, &QToolButton::clicked, this,
                [this, row] { emit insertText(declaration(row)); });
    }
    grid->setColumnStretch(2, 1);

    auto *add = new QPushButton(QStringLiteral("Добавить"));
    add->setObjectName(QStringLiteral("AddSelButton"));
    add->setToolTip(QStringLiteral("Вставить правило целиком"));
    connect(add, &QPushButton::clicked, this, [this] { emit insertText(wholeRule()); });
    outer->addWidget(add);
    outer->addStretch(1);
}

QComboBox *RuleBuilderPanel::makeColorBox(const QString &name, QLineEdit *edit)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    // The longest desktop colour's name would push the number out of sight.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    for (const ColorChoice &c : ColorChoices()) {
        // Desktop colours are read from the panel's palette now, only for the swatch;
        // onColorChosen reads them again when one is picked.
        const QColor shown =
            c.paletteRole >= 0 ? palette().color(QPalette::ColorRole(c.paletteRole)) : c.color;
        box->addItem(swatch(shown), c.caption);
    }
    // activated fires on every user pick, even of the current item, so choosing "Другой..." again
    // reopens the dialog. Programmatic index changes do not fire it.
    connect(box, &QComboBox::activated, this,
            [this, box, edit](int index) { onColorChosen(box, edit, index); });
    return box;
}

void RuleBuilderPanel::onColorChosen(QComboBox *, QLineEdit *edit, int index)
{
    if (index < 0 || index >= ColorChoices().size())
        return;
    const ColorChoice &c = ColorChoices()[index];
    QColor color = c.color;
    // A desktop colour is taken as it is now, as the palette has it.
    if (c.paletteRole >= 0)
        color = palette().color(QPalette::ColorRole(c.paletteRole));
    // A colour still invalid here ("Другой...") opens the dialog, starting from the colour the
    // edit's text names.
    if (!color.isValid())
        color = ChooseColor(m_prompter, this, QColor(edit->text()));
    // On cancel the edit keeps its text; otherwise it gets '#' followed by ColorToHex's text for
    // the colour.
    if (color.isValid())
        edit->setText(QLatin1Char('#') + ColorToHex(color));
}

// Any row other than RowColor yields the background colour's box.
QComboBox *RuleBuilderPanel::colorBox(int row) const
{
    return row == RowColor ? m_colorBox : m_colorBackBox;
}

QLineEdit *RuleBuilderPanel::colorEdit(int row) const
{
    return row == RowColor ? m_colorEdit : m_colorBackEdit;
}

QString RuleBuilderPanel::value(int row) const
{
    QWidget *w = m_values.at(row);
    QString text;
    // The widget type decides where the text comes from. Combo boxes, including the font box, give
    // currentText, and the colour rows' line edits give their text.
    if (auto *box = qobject_cast<QComboBox *>(w))
        text = box->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        text = edit->text();
    // The font size is the one row combined with a second widget: FontSizeValue joins its text
    // with the unit box's text.
    if (row == RowFontSize)
        return FontSizeValue(text, m_sizeUnit->currentText());
    return text;
}

QString RuleBuilderPanel::declaration(int row) const
{
    return SingleDeclaration(PropertyRows()[row].name, value(row));
}

QString RuleBuilderPanel::wholeRule() const
{
    QList<RuleDeclaration> ticked;
    for (int row = 0; row < RowCount; ++row) {
        // Unticked rows are left out and the rest keep row order. WholeRule still gets the
        // selector text when no row is ticked.
        if (m_checks[row]->isChecked())
            ticked << RuleDeclaration{PropertyRows()[row].name, value(row)};
    }
    return WholeRule(m_selector->currentText(), ticked);
}

} // namespace scrivlet
