#pragma once

#include "workbench/Workbench.h"

#include <QObject>

class QFrame;
class QTreeWidget;

namespace scrivlet {

enum class RefTab;

// The side panel's "Палитры" and "Символы" tabs: the built-in colour and character trees, the
// colour swatch, insertion on double click, and "Определить цвет" from the editor's pop-up.
class PalettePages : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    static constexpr const char *PalettesPage = "TabSheetSniper2";
    static constexpr const char *SymbolsPage = "TabSheetSniper3";

    PalettePages(Workbench &bench, QObject *parent = nullptr);

    // "Определить цвет" waits for a selection.
    void updateActions() override;

    // Shared by both trees: what goes in depends on the tab in front.
    void insertSelectedNode();
    void defineColour(); // PDefineColor
    // Shows the colour of a code beginning with "#"; false (with the reason shown) when the
    // text after "#" is no colour code.
    bool setSwatch(const QString &code);

private:
    RefTab tabInFront() const;

    Workbench &m_bench;
    QTreeWidget *m_colours = nullptr;
    QTreeWidget *m_symbols = nullptr;
    QFrame *m_swatch = nullptr;
};

} // namespace scrivlet
