#pragma once

#include <QString>

#include <optional>

namespace scrivlet {

// The value of one line typed into the calculator, or why it has none.
struct Evaluation
{
    bool ok = false;
    double value = 0;
    // Russian, for the window: "Деление на ноль", "Непарная скобка", ...
    QString error;
};

// Evaluates numbers (a comma or a point before the fraction, 0x1F in hexadecimal), brackets,
// + - * /, unary minus and per cent. "x%" alone is x/100; after + or - it is that share of
// what stands before it, so "200 + 10%" is 220 and "200 - 10%" is 180.
Evaluation Evaluate(const QString &expression);

// The number as the display shows it: up to 15 significant digits, no exponent for everyday
// sizes, "-0" shown as "0".
QString FormatNumber(double value);

// The whole number in upper-case hexadecimal ("FF", "-1A"); none for a fraction or a number
// too large to hold exactly.
std::optional<QString> HexText(double value);

} // namespace scrivlet
