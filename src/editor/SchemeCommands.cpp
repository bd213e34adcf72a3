#include "SchemeCommands.h"

#include "EditorHost.h"
#include "platform/EditorControl.h"
#include "shell/CommandRegistry.h"

#include <QAction>
#include <QMenu>

namespace scrivlet {

SchemeCommands::SchemeCommands(EditorHost &host, CommandRegistry &commands, QObject *parent)
    : QObject(parent), m_host(host), m_commands(commands)
{
}

void SchemeCommands::setUpEditor(EditorControl *) {}

void SchemeCommands::updateActions()
{
    const bool d = m_host.currentEditor() != nullptr;
    m_commands.action(QStringLiteral("OEditorOptions"))->setEnabled(d);
    // The "Подсветка" submenu is the window's; its items follow the document.
    for (const char *id : {"OP1WebDocuments", "OP2Plaintext", "OP3SQL"})
        m_commands.action(QLatin1String(id))->setEnabled(d);
}

} // namespace scrivlet
