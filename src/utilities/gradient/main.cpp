#include "utilities/CompanionStart.h"
#include "utilities/gradient/GradientWindow.h"

int main(int argc, char **argv)
{
    return scrivlet::RunCompanion<scrivlet::GradientWindow>(
        argc, argv, QStringLiteral("scrivlet-gradient"), QStringLiteral("Градиент текста"),
        QStringLiteral("Градиент текста: текст в переходе двух или трёх цветов в виде HTML."));
}
