#pragma once

#include "workbench/Workbench.h"

#include <QObject>

class QListWidget;
class QPlainTextEdit;

namespace scrivlet {

// The side panel's "Скрипты" tab: the list from "Scripts/scripts.dat", the selected script's
// text, insertion on double click, "Сохранить как скрипт..." (menu, pop-up and header button)
// and the header's refresh button, which works only while this tab is in front.
class ScriptsPage : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    static constexpr const char *PageId = "TabSheetSniper4";

    ScriptsPage(Workbench &bench, QObject *parent = nullptr);

    // Saving needs a document (menu and button) or a selection (pop-up); refresh follows the
    // tab in front.
    void updateActions() override;

    // Reads the list anew; a failure is shown and the list stays as it was. True when read.
    bool refresh();
    bool showScript(int row); // a click on the list
    void insertScript();      // a double click
    void saveAsScript();      // FSaveScript, PSaveMacros, SpeedButtonUserScript

private:
    void frontTabChanged();

    Workbench &m_bench;
    QListWidget *m_list = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    bool m_refreshEnabled = false;
};

} // namespace scrivlet
