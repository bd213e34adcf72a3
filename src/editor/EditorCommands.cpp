/*
 * Connects the program's named commands to the current editor and keeps their enabled state, check
 * marks and undo captions in step with it. The constructor registers one handler per command id
 * with the command registry. Handlers wrapped by current act on m_bench.currentEditor() and do
 * nothing when no editor is current. Undo and redo, from the menus or from an editor's own keys,
 * both go through EUndoClick and EReDoClick. These ask UndoCommandTarget or RedoCommandTarget for
 * a target step under the grouped-undo option. updateActions only reads state and changes no text.
 */
#include "EditorCommands.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "shell/AppSettings.h"
#include "text/UndoHistory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <functional>

namespace scrivlet {

EditorCommands::EditorCommands(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench), m_commands(bench.commands())
{
    // Wired as each editor is created, so that editor's own undo and redo keys follow the same
    // grouping rule.
    connect(&m_bench.documents(), &DocumentController::editorCreated, this,
            [this](EditorEntry *e) { setUpEditor(e->memo); });
    auto on = [this](const char *id, std::function<void()> handler) {
        m_commands.on(QLatin1String(id), this, std::move(handler));
    };
    // The editor is looked up when the command fires, not when it is registered, and the work is
    // skipped when none is current.
    auto current = [this](auto work) {
        return [this, work] {
            if (EditorControl *e = m_bench.currentEditor())
                work(e);
        };
    };
    on("EUndo", current([this](EditorControl *e) { EUndoClick(e); }));
    on("EReDo", current([this](EditorControl *e) { EReDoClick(e); }));
    // The menu, tool bar and popup ids of one command share the same handler.
    for (const char *id : {"ECut", "ToolButton7", "PCut"})
        on(id, current([](EditorControl *e) { e->cut(); }));
    for (const char *id : {"ECopy", "ToolButton8", "PCopy"})
        on(id, current([](EditorControl *e) { e->copy(); }));
    for (const char *id : {"EPaste", "ToolButton9", "PPaste"})
        on(id, current([](EditorControl *e) { e->paste(); }));
    for (const char *id : {"ESelectAll", "PSelectAll"})
        on(id, current([](EditorControl *e) { e->selectAll(true); }));
    for (const char *id : {"EDeleteLine", "PDeleteLine"})
        on(id, current([](EditorControl *e) { e->deleteCaretLine(); }));
    on("EIndent", current([](EditorControl *e) { e->indentLines(); }));
    on("EUndent", current([](EditorControl *e) { e->unindentLines(); }));
    // The editor is given the toggle's new state rather than flipped, so the check mark and the
    // editor agree. With no current editor the toggle does nothing.
    m_commands.onToggled(QStringLiteral("OWordWrap"), this, [this](bool on) {
        if (EditorControl *e = m_bench.currentEditor()) {
            e->setWordWrapOn(on);
            m_bench.updateStatus();
        }
    });
    on("OShowAllChars",
       current([](EditorControl *e) { e->setShowSpecialChars(!e->showsSpecialChars()); }));
    // Ten bookmark slots, 0 to 9, each with a set command and a go command. n is captured by value
    // so each handler keeps its own slot.
    for (int n = 0; n <= 9; ++n) {
        const QByteArray set = "PTBmark" + QByteArray::number(n);
        const QByteArray go = "PGBmark" + QByteArray::number(n);
        on(set.constData(), [this, n] { bookmark(n, false); });
        on(go.constData(), [this, n] { bookmark(n, true); });
    }
}

void EditorCommands::setUpEditor(EditorControl *editor)
{
    // The editor's own undo and redo keys take the same way as the menu commands.
    connect(editor, &EditorControl::undoRequested, this, [this, editor] { EUndoClick(editor); });
    connect(editor, &EditorControl::redoRequested, this, [this, editor] { EReDoClick(editor); });
}

bool EditorCommands::groupedUndo() const
{
    // The checked state of a registered action wins; the stored setting is used only when no such
    // action exists.
    if (const QAction *a = m_commands.find(QStringLiteral("OGroupedUndo")))
        return a->isChecked();
    return m_bench.settings().value(setting::GroupedUndo);
}

void EditorCommands::EUndoClick(EditorControl *editor)
{
    if (!editor)
        return;
    const int target = UndoCommandTarget(editor->history(), groupedUndo());
    // A negative target means there is nothing to undo under the current grouping, yet the status
    // is still refreshed.
    if (target >= 0)
        editor->undoTo(target);
    m_bench.updateStatus();
}

void EditorCommands::EReDoClick(EditorControl *editor)
{
    if (!editor)
        return;
    const int target = RedoCommandTarget(editor->history(), groupedUndo());
    if (target >= 0)
        editor->redoTo(target);
    m_bench.updateStatus();
}

void EditorCommands::bookmark(int n, bool go)
{
    EditorControl *e = m_bench.currentEditor();
    if (!e)
        return;
    if (!go) {
        e->setBookmark(n);
    } else if (e->goToBookmark(n)) {
        e->setFocus();
        m_bench.updateStatus();
    }
}

void EditorCommands::updateActions()
{
    EditorControl *e = m_bench.currentEditor();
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
    const bool canUndo = d && e->isUndoAvailable();
    const bool canRedo = d && e->isRedoAvailable();
    enable({"EUndo"}, canUndo);
    enable({"EReDo"}, canRedo);
    if (QAction *a = m_commands.find(QStringLiteral("EUndo")))
        a->setText(UndoCaption(false, canUndo ? e->undoKind() : -1));
    if (QAction *a = m_commands.find(QStringLiteral("EReDo")))
        a->setText(UndoCaption(true, canRedo ? e->redoKind() : -1));
    // Cut, copy and the indent commands need a selection, while paste needs text on the clipboard.
    enable({"ECut", "ECopy", "EIndent", "EUndent", "PCut", "PCopy"}, selection);
    enable({"EPaste", "PPaste"}, clipText);
    enable({"OGroupedUndo", "OUndoAfterSave", "OWordWrap", "OShowAllChars"}, d);
    // The tool bar's cut, copy and paste are there as soon as a document is.
    enable({"ToolButton7", "ToolButton8", "ToolButton9"}, d);
    if (QAction *a = m_commands.find(QStringLiteral("OWordWrap")))
        a->setChecked(d && e->wordWrapOn());
}

} // namespace scrivlet
