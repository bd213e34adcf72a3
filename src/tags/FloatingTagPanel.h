#pragma once

#include "TagInsertion.h"
#include "workbench/Workbench.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace scrivlet {

// "Плавающая панель вставки тегов": a tool window above every other window with 41 snippet
// buttons on four tabs, a line for any typed snippet and four options kept in the settings
// store. Made once with the main window, then only shown and hidden; it owns the two commands
// that show it.
class FloatingTagPanel : public QWidget, public WorkbenchPart
{
    Q_OBJECT
public:
    FloatingTagPanel(Workbench &bench, QWidget *mainWindow);

    // "Плавающая панель тегов" (menu and tool button) need a current document.
    void updateActions() override;
    // The program ends with the panel open: its options are kept as a close would keep them.
    void saveAtExit(QStringList *errors) override;

    // Shows the panel, not modal, and brings it to the front.
    void showPanel();
    // Button 1..41 as if clicked.
    void pressButton(int number);
    // The panel's rule for a snippet against the current document's selection.
    void insTager(const QString &text);
    // The options as their menu marks stand now.
    PanelOptions options() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildTab(PanelTab tab);
    void insert(const TagInsertion &insertion);
    void insertLine();
    void popUpOptions();
    void optionClicked(int option);
    void showMarks();
    PanelState state() const;

    Workbench &m_bench;
    PanelOptions m_options;
    QCheckBox *m_http = nullptr;
    QComboBox *m_target = nullptr;
    QLineEdit *m_line = nullptr;
    QMenu *m_optionsMenu = nullptr;
    QAction *m_marks[4] = {};
};

} // namespace scrivlet
