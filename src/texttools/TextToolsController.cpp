#include "TextToolsController.h"

namespace scrivlet {

TextToolsController::TextToolsController(TextToolsHost &host, CommandRegistry &commands,
                                         QObject *parent)
    : QObject(parent), m_host(host), m_commands(commands)
{
}

} // namespace scrivlet
