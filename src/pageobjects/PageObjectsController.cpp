/*
 * Opens page object windows for the current document from two commands, holding a guarded pointer
 * to each window it opened. When a document tab closes, every live window is told to forget that
 * entry; when the controller is destroyed, it deletes the windows still alive. All windows share
 * one process runner that the controller creates as its own Qt child.
 */
#include "PageObjectsController.h"

#include "PageObjectWindow.h"
#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/ProcessRunner.h"

#include <QAction>
#include <QScreen>
#include <QWidget>

namespace scrivlet {

PageObjectsController::PageObjectsController(Workbench &bench, SearchController &search,
                                             QObject *parent)
    : QObject(parent), m_bench(bench), m_search(search), m_ownRunner(new ProcessRunner(this)),
      m_runner(m_ownRunner)
{
    // Both command ids open a window for the current entry.
    for (const char *id : {"OTavolo", "toExtBrowserToolButton"})
        bench.commands().on(QLatin1String(id), this, [this] { openWindow(); });
    // A closed tab takes nothing of a window along: the window just stops writing into it.
    connect(&bench.documents(), &DocumentController::closing, this, [this](EditorEntry *entry) {
        for (const QPointer<PageObjectWindow> &w : std::as_const(m_windows)) {
            if (w)
                w->forgetDocument(entry);
        }
    });
}

PageObjectsController::~PageObjectsController()
{
    // Windows already destroyed leave a null QPointer, and deleting null does nothing.
    for (const QPointer<PageObjectWindow> &w : std::as_const(m_windows))
        delete w.data();
}

void PageObjectsController::updateActions()
{
    // Both commands are enabled only while an entry is current.
    const bool d = m_bench.currentEntry() != nullptr;
    for (const char *id : {"OTavolo", "toExtBrowserToolButton"})
        m_bench.commands().action(QLatin1String(id))->setEnabled(d);
}

PageObjectWindow *PageObjectsController::openWindow()
{
    EditorEntry *entry = m_bench.currentEntry();
    if (!entry)
        return nullptr;
    auto *window = new PageObjectWindow(m_bench, m_search, entry, *m_runner);
    m_windows << window;
    // Centred on the main window before it is maximised, so it comes back there when restored.
    const QWidget *main = m_bench.dialogParent();
    // Three quarters of the main window's size, so the restored window fits inside it.
    window->resize(main->size() * 3 / 4);
    window->move(main->geometry().center() - window->rect().center());
    window->showMaximized();
    return window;
}

} // namespace scrivlet
