#pragma once

#include <QObject>

namespace scrivlet {

class CommandRegistry;
class EditorControl;
class EditorHost;

// The highlighting schemes and what hangs on them: the change of scheme, the editor options
// dialog, printing, export to HTML and RTF, code templates (Ctrl+J) and auto-correct.
class SchemeCommands : public QObject
{
    Q_OBJECT
public:
    SchemeCommands(EditorHost &host, CommandRegistry &commands, QObject *parent = nullptr);

    // A new document editor joins (called once per editor, before it is shown).
    void setUpEditor(EditorControl *editor);
    // Enabled states, check marks and captions of the commands owned here; the window
    // calls it whenever its state changes and when a menu opens.
    void updateActions();

private:
    EditorHost &m_host;
    CommandRegistry &m_commands;
};

} // namespace scrivlet
