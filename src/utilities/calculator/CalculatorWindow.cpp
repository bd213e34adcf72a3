/*
 * Builds the calculator's window: a line that holds the expression, labels for the result, its
 * hexadecimal form, the memory and the last error, and a grid of buttons that mostly insert text
 * into the line. Evaluate works out the line; calculate shows the result and replaces the line
 * with the number, so the next operation goes on from it. The memory keys evaluate the line as it
 * stands, and an error message goes away as soon as the line is edited or text is inserted.
 */
#include "utilities/calculator/CalculatorWindow.h"

#include "utilities/calculator/Expression.h"

#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivlet {

CalculatorWindow::CalculatorWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalculatorWindow"));
    setWindowTitle(QStringLiteral("Калькулятор"));

    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("Display"));
    m_display->setAlignment(Qt::AlignRight);
    m_display->setPlaceholderText(QStringLiteral("Например: (12 + 4) * 16"));
    // A fixed-pitch font, 4 points larger than the system one, gives every digit the same width.
    QFont big = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    big.setPointSize(big.pointSize() + 4);
    m_display->setFont(big);
    connect(m_display, &QLineEdit::returnPressed, this, &CalculatorWindow::calculate);
    // Only editing by hand clears the message this way; setText from calculate does not emit
    // textEdited.
    connect(m_display, &QLineEdit::textEdited, this, [this] { m_error->clear(); });

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("Result"));
    m_result->setAlignment(Qt::AlignRight);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_hex = new QLabel(this);
    m_hex->setObjectName(QStringLiteral("Hex"));
    m_hex->setAlignment(Qt::AlignRight);
    m_hex->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("Error"));
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    m_error->setWordWrap(true);
    m_memoryMark = new QLabel(this);
    m_memoryMark->setObjectName(QStringLiteral("MemoryMark"));

    auto *grid = new QGridLayout;
    // Each button becomes a child of the window and a cell of the grid; action is any callable
    // that connect takes, and tip and span default to no tooltip and one column.
    auto add = [this, grid](const QString &caption, int row, int column, auto action,
                            const QString &tip = {}, int span = 1) {
        auto *button = new QPushButton(caption, this);
        // The line keeps the keyboard: a button pressed with the mouse never takes it away.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(tip);
        connect(button, &QPushButton::clicked, this, action);
        grid->addWidget(button, row, column, 1, span);
        return button;
    };
    add(
        QStringLiteral("MC"), 0, 0, [this] { memoryClear(); }, QStringLiteral("Очистить память"));
    add(
        QStringLiteral("MR"), 0, 1, [this] { memoryRecall(); },
        QStringLiteral("Вставить число из памяти"));
    add(
        QStringLiteral("M+"), 0, 2, [this] { memoryAdd(); },
        QStringLiteral("Прибавить результат к памяти"));
    add(
        QStringLiteral("M-"), 0, 3, [this] { memorySubtract(); },
        QStringLiteral("Вычесть результат из памяти"));
    add(
        QStringLiteral("C"), 1, 0, [this] { clearAll(); }, QStringLiteral("Очистить (Esc)"));
    add(QStringLiteral("("), 1, 1, [this] { insertText(QStringLiteral("(")); });
    add(QStringLiteral(")"), 1, 2, [this] { insertText(QStringLiteral(")")); });
    add(
        QStringLiteral("←"), 1, 3, [this] { m_display->backspace(); },
        QStringLiteral("Стереть знак (Backspace)"));
    // The digit pad fills rows 2 to 5 of the grid; ',' is a decimal separator that the parser
    // reads as '.', and '%' inserts a per cent sign that the parser turns into a share.
    const char *keys[4][4] = {
        {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ",", "%", "+"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QString key = QString::fromLatin1(keys[r][c]);
            add(key, r + 2, c, [this, key] { insertText(key); });
        }
    }
    // '=' spans all four columns of row 6, below the pad.
    add(
        QStringLiteral("="), 6, 0, [this] { calculate(); }, QStringLiteral("Вычислить (Enter)"), 4);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_display);
    layout->addWidget(m_result);
    layout->addWidget(m_hex);
    layout->addWidget(m_memoryMark);
    layout->addLayout(grid);
    layout->addWidget(m_error);
    layout->addStretch();
    // The line starts with the focus, so typing goes straight into it.
    m_display->setFocus();
    // Fills the memory label at once, so it is not blank before the first memory key.
    showMemory();
}

QString CalculatorWindow::expression() const
{
    return m_display->text();
}
QString CalculatorWindow::resultText() const
{
    return m_result->text();
}
QString CalculatorWindow::hexText() const
{
    return m_hex->text();
}
QString CalculatorWindow::errorText() const
{
    return m_error->text();
}

void CalculatorWindow::calculate()
{
    const QString typed = m_display->text();
    const Evaluation e = Evaluate(typed);
    if (!e.ok) {
        // What was typed stays, so the mistake can be put right rather than typed again.
        m_error->setText(e.error);
        return;
    }
    m_error->clear();
    const QString number = FormatNumber(e.value);
    // The result repeats the trimmed expression, e.g. "(12 + 4) * 16 = 256".
    m_result->setText(typed.trimmed() + QStringLiteral(" = ") + number);
    const std::optional<QString> hex = HexText(e.value);
    // HexText gives none for fractions and for magnitudes beyond 2^53, so 2.5 shows the dash.
    m_hex->setText(hex ? QStringLiteral("Шестнадцатеричное: ") + *hex
                       : QStringLiteral("Шестнадцатеричное: — (не целое число)"));
    // setText leaves the cursor at the end, so typing "/4" after 256 gives "256/4" and then 64.
    m_display->setText(number);
}

void CalculatorWindow::clearAll()
{
    // The memory is kept; only MC clears it.
    m_display->clear();
    m_result->clear();
    m_hex->clear();
    m_error->clear();
}

bool CalculatorWindow::currentValue(double *value)
{
    // Evaluates the line without changing it or the result label; on failure the error is shown
    // and *value stays as it was.
    const Evaluation e = Evaluate(m_display->text());
    if (!e.ok) {
        m_error->setText(e.error);
        return false;
    }
    *value = e.value;
    return true;
}

void CalculatorWindow::memoryClear()
{
    m_memory = 0;
    m_hasMemory = false;
    showMemory();
}

void CalculatorWindow::memoryRecall()
{
    // With nothing stored, MR does nothing; otherwise the number goes in at the cursor, e.g.
    // memory -3 after "2*" gives "2*-3", which the parser reads as a unary minus.
    if (m_hasMemory)
        insertText(FormatNumber(m_memory));
}

void CalculatorWindow::memoryAdd()
{
    double value = 0;
    if (!currentValue(&value))
        return;
    // The first M+ after MC adds to 0, because memoryClear resets m_memory as well as the flag.
    m_memory += value;
    m_hasMemory = true;
    showMemory();
}

void CalculatorWindow::memorySubtract()
{
    double value = 0;
    if (!currentValue(&value))
        return;
    m_memory -= value;
    m_hasMemory = true;
    showMemory();
}

void CalculatorWindow::showMemory()
{
    m_memoryMark->setText(m_hasMemory ? QStringLiteral("Память: ") + FormatNumber(m_memory)
                                      : QStringLiteral("Память пуста"));
}

void CalculatorWindow::insertText(const QString &text)
{
    // QLineEdit::insert replaces any selection; giving the focus back lets the keyboard go on
    // after a button click.
    m_error->clear();
    m_display->insert(text);
    m_display->setFocus();
}

void CalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc clears the line, the result and the error from anywhere in the window; the memory is
    // kept.
    if (event->key() == Qt::Key_Escape) {
        clearAll();
        return;
    }
    // Enter needs no case here: the line answers it and then lets the key travel on, and
    // working it out twice would show "20 = 20".
    // Typing while the line lacks the focus still goes to the line.
    if (!event->text().isEmpty() && event->text().front().isPrint()) {
        insertText(event->text());
        return;
    }
    // Keys without printable text, such as arrows or Backspace while the line lacks the focus, get
    // QWidget's default handling.
    QWidget::keyPressEvent(event);
}

} // namespace scrivlet
