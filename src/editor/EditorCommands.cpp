#include "EditorCommands.h"

#include "EditorHost.h"
#include "platform/EditorControl.h"
#include "shell/CommandRegistry.h"
#include "shell/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace scrivlet {

EditorCommands::EditorCommands(EditorHost &host, CommandRegistry &commands, QObject *parent)
    : QObject(parent), m_host(host), m_commands(commands)
{
    auto on = [this](const char *id, auto handler) {
        connect(m_commands.action(QLatin1String(id)), &QAction::triggered, this, handler);
    };
    auto editor = [this](void (QsciScintilla::*slot)()) {
        return [this, slot] {
            if (EditorControl *e = m_host.currentEditor())
                (e->*slot)();
        };
    };
    for (const char *id : {"EUndo", "ToolButton11"})
        on(id, editor(&QsciScintilla::undo));
    for (const char *id : {"EReDo", "ToolButton13"})
        on(id, editor(&QsciScintilla::redo));
    for (const char *id : {"ECut", "ToolButton7", "PCut"})
        on(id, editor(&QsciScintilla::cut));
    for (const char *id : {"ECopy", "ToolButton8", "PCopy"})
        on(id, editor(&QsciScintilla::copy));
    for (const char *id : {"EPaste", "ToolButton9", "PPaste"})
        on(id, editor(&QsciScintilla::paste));
    for (const char *id : {"ESelectAll", "PSelectAll"}) {
        on(id, [this] {
            if (EditorControl *e = m_host.currentEditor())
                e->selectAll(true);
        });
    }
    on("OWordWrap", [this](bool on) {
        if (EditorControl *e = m_host.currentEditor()) {
            e->setWordWrapOn(on);
            m_host.updateStatus();
        }
    });
}

void EditorCommands::setUpEditor(EditorControl *) {}

void EditorCommands::updateActions()
{
    EditorControl *e = m_host.currentEditor();
    const bool d = e != nullptr;
    const bool selection = d && e->hasSelectedText();
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const bool clipText = d && clip && clip->hasText();
    auto enable = [this](std::initializer_list<const char *> ids, bool on) {
        for (const char *id : ids) {
            if (QAction *a = m_commands.find(QLatin1String(id)))
                a->setEnabled(on);
        }
    };
    enable({"EUndo"}, d && e->isUndoAvailable());
    enable({"EReDo"}, d && e->isRedoAvailable());
    enable({"ECut", "ECopy", "EIndent", "EUndent", "PCut", "PCopy"}, selection);
    enable({"EPaste", "PPaste"}, clipText);
    enable({"OGroupedUndo", "OUndoAfterSave"}, d);
    m_commands.action(QStringLiteral("OWordWrap"))->setChecked(d && e->wordWrapOn());
}

} // namespace scrivlet
