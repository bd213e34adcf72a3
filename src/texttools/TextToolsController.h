#pragma once

#include <QObject>

namespace scrivlet {

class CommandRegistry;
class TextToolsHost;

// The commands of the text tools: code pages, detection, statistics, string commands,
// extraction, line and tag navigation.
class TextToolsController : public QObject
{
    Q_OBJECT
public:
    TextToolsController(TextToolsHost &host, CommandRegistry &commands, QObject *parent = nullptr);

private:
    TextToolsHost &m_host;
    CommandRegistry &m_commands;
};

} // namespace scrivlet
