#pragma once

#include "reference/InspectorRules.h"
#include "workbench/Workbench.h"

#include <QDialog>
#include <QObject>

class QButtonGroup;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace scrivlet {

// "Инспектор тега": a tag's description file, shown whole and read-only.
class TagDescriptionWindow : public QDialog
{
    Q_OBJECT
public:
    TagDescriptionWindow(const QString &text, QWidget *parent = nullptr);
};

// The side panel's "Инспектор" tab: the tag tree from "Inspector/htmlins.dat", read once at
// start, a leaf inserted on double click in the chosen letter case, the description window,
// and "Проверить в инспекторе" for the selected text.
class InspectorPage : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    static constexpr const char *PageId = "TabSheetSniper6";

    InspectorPage(Workbench &bench, QObject *parent = nullptr);

    // "Проверить в инспекторе" waits for a selection.
    void updateActions() override;

    void insertLeaf();      // double click
    void showDescription(); // SpeedButtonHtmlFullIns
    void lookUpSelection(); // OInspector, PInspector
    LetterCase letterCase() const;

private:
    void itemClicked(QTreeWidgetItem *item);
    // The description button follows whether the file "Inspector/<name>.tag" is there.
    void enableDescriptionFor(const QString &name);

    Workbench &m_bench;
    QTreeWidget *m_tree = nullptr;
    QButtonGroup *m_case = nullptr;
    QToolButton *m_description = nullptr;
};

} // namespace scrivlet
