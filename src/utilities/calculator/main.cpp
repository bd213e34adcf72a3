/*
 * Entry point of the calculator: passes its arguments and three texts to RunCompanion for
 * CalculatorWindow and returns its result.
 */
#include "utilities/CompanionStart.h"
#include "utilities/calculator/CalculatorWindow.h"

int main(int argc, char **argv)
{
    return scrivlet::RunCompanion<scrivlet::CalculatorWindow>(
        argc, argv, QStringLiteral("scrivlet-calc"), QStringLiteral("Калькулятор"),
        QStringLiteral(
            "Калькулятор: скобки, проценты, память и шестнадцатеричный вид результата."));
}
