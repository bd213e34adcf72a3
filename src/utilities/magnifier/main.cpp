/*
 * Starts the magnifier companion by handing its window type, identifier, caption and description
 * to RunCompanion.
 */
#include "utilities/CompanionStart.h"
#include "utilities/magnifier/MagnifierWindow.h"

int main(int argc, char **argv)
{
    return scrivlet::RunCompanion<scrivlet::MagnifierWindow>(
        argc, argv, QStringLiteral("scrivlet-magnifier"), QStringLiteral("Лупа"),
        QStringLiteral("Лупа: участок экрана у указателя мыши в увеличении и цвет точки под ним."));
}
