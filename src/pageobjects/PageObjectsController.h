#pragma once

#include "workbench/Workbench.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace scrivlet {

class PageObjectWindow;
class ProcessRunner;
class SearchController;

// "Открыть броузер Tavolo" and its header button: each run opens a new page object window for
// the current document. The windows live until the program ends; closing one only hides it.
class PageObjectsController : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    PageObjectsController(Workbench &bench, SearchController &search, QObject *parent = nullptr);
    ~PageObjectsController() override;

    void updateActions() override;

    // toExtBrowserToolButtonClick: a new window for the current document; nullptr without one.
    PageObjectWindow *openWindow();
    const QList<QPointer<PageObjectWindow>> &windows() const { return m_windows; }
    // Opening pictures outside; tests put a scripted runner here.
    void setRunner(ProcessRunner *runner) { m_runner = runner; }

private:
    Workbench &m_bench;
    SearchController &m_search;
    ProcessRunner *m_ownRunner = nullptr;
    ProcessRunner *m_runner = nullptr;
    QList<QPointer<PageObjectWindow>> m_windows;
};

} // namespace scrivlet
