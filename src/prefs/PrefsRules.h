#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace scrivlet {

// An integer field's text read as a signed integer: blanks around it, an optional sign, then
// decimal digits that fit in 32 bits.
struct IntegerField
{
    std::optional<int> value;
    // Where the text stops being an integer (the character to select); -1 when it is one.
    int badIndex = -1;
};
IntegerField ParseIntegerField(const QString &text);

// What the title page allows for the state of its three "Вкл" boxes.
struct TitleEnabling
{
    bool programNameOn = false;      // the box as it must be
    bool programNameEnabled = false; // the user may switch it off
    bool versionEnabled = false;
    bool placeEnabled = false; // "В начале" / "В конце"
    bool browserTypesEnabled = false;
    bool editorTypesEnabled = false;
    bool firstFileEnabled = false;
};
// Both file parts off turn the program name on and keep it on: the title never ends up empty.
TitleEnabling TitleRules(bool programName, bool browserFile, bool editorFile);

// A menu caption as the shortcut list shows it: without the accelerator mark ("&&" is a
// literal "&").
QString CaptionWithoutMark(const QString &caption);

// The browsers looked for by "АвтоПоиск", in this order.
QStringList KnownBrowserPrograms();
struct FoundBrowser
{
    QString name;
    QString path;
};
// The known browsers installed in the folders of `pathVariable` (PATH's form), in the order
// above; each found once, in the first folder that has it as an executable file.
QList<FoundBrowser> FindBrowsers(const QString &pathVariable);

} // namespace scrivlet
