#include "SearchController.h"

#include "editor/EditorHost.h"
#include "shell/CommandRegistry.h"

#include <QAction>

namespace scrivlet {

SearchController::SearchController(EditorHost &host, CommandRegistry &commands,
                                   std::function<WebView *()> pageView, QObject *parent)
    : QObject(parent), m_host(host), m_commands(commands), m_pageView(std::move(pageView))
{
}

void SearchController::updateActions()
{
    // "Искать дальше" needs a search to repeat.
    if (QAction *a = m_commands.find(QStringLiteral("SSearchAgain")))
        a->setEnabled(false);
}

} // namespace scrivlet
