#include "utilities/colorpicker/ColorPickerWindow.h"
#include "utilities/CompanionStart.h"

int main(int argc, char **argv)
{
    return scrivlet::RunCompanion<scrivlet::ColorPickerWindow>(
        argc, argv, QStringLiteral("scrivlet-colorpicker"), QStringLiteral("Пипетка"),
        QStringLiteral("Пипетка: цвет любой точки экрана в виде #rrggbb и rgb()."));
}
