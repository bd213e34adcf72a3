#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace scrivlet {

// The calculator: one line for the expression, typed or built with the buttons; Enter works
// it out, Esc clears it, the result shows in decimal and hexadecimal.
class CalculatorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget *parent = nullptr);

    QString expression() const;
    QString resultText() const;
    QString hexText() const;
    QString errorText() const;
    bool hasMemory() const { return m_hasMemory; }
    double memory() const { return m_memory; }

public slots:
    void calculate();
    void clearAll();
    void memoryClear();
    void memoryRecall();
    void memoryAdd();
    void memorySubtract();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void insertText(const QString &text);
    // The value of the line for M+ and M-; none (and the reason shown) when it has none.
    bool currentValue(double *value);
    void showMemory();

    QLineEdit *m_display;
    QLabel *m_result;
    QLabel *m_hex;
    QLabel *m_error;
    QLabel *m_memoryMark;
    double m_memory = 0;
    bool m_hasMemory = false;
};

} // namespace scrivlet
