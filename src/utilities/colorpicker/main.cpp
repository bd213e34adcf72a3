#include "utilities/CompanionStart.h"
#include "utilities/colorpicker/ColorPickerWindow.h"

int main(int argc, char **argv)
{
    return scrivlet::RunCompanion<scrivlet::ColorPickerWindow>(
        argc, argv, QStringLiteral("scrivlet-colorpicker"), QStringLiteral("Пипетка"),
        QStringLiteral("Пипетка: цвет любой точки экрана в виде #rrggbb и rgb()."));
}
