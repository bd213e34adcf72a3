/*
 * Builds the side panel's script tab and connects it to the script list and the editor. A click
 * reads that script's file into the read-only text box. A double click or Enter puts that box's
 * text over the editor's selection, so what is inserted is whatever was shown last. Saving takes
 * the selection, writes it through SaveScript and reloads the list. The refresh button's enabled
 * state follows the panel's front tab through frontTabChanged and updateActions.
 */
#include "reference/ScriptsPage.h"

#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "reference/DataFiles.h"
#include "reference/ScriptList.h"
#include "workbench/SidePanel.h"

#include <QAction>
#include <QListWidget>
#include <QShortcut>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Object name of the slots tab; when it comes to the front, frontTabChanged leaves the refresh
// flag unchanged.
const QString SlotsPageId = QStringLiteral("TabSheetSlots");

} // namespace

ScriptsPage::ScriptsPage(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench)
{
    // Reuses the side panel's page with this id if it already exists; otherwise a new page is
    // added.
    QWidget *page = bench.sidePanel().page(QLatin1String(PageId));
    if (!page)
        page = bench.sidePanel().addPage(QLatin1String(PageId), QStringLiteral("Скрипты"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("ListBoxScript"));
    // Stretch factors 3 and 2 give the list three fifths of the free height and the text box two
    // fifths.
    layout->addWidget(m_list, 3);
    m_memo = new QPlainTextEdit(page);
    m_memo->setObjectName(QStringLiteral("MemoScript"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_memo, 2);

    // If the list cannot be read at start, it stays empty and its message goes to reportAtStart
    // instead of a dialog.
    const ScriptListRead read = LoadScriptList(ProgramFolder());
    if (read.ok)
        m_list->addItems(read.names);
    else
        bench.reportAtStart(read.error);

    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showScript(m_list->row(item)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ScriptsPage::insertScript);
    // Enter inserts the script under the list's cursor, shown first as a click shows it.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // WidgetShortcut makes Enter act only while the list has focus. If showScript returns
        // false (no current row or an unreadable file), nothing is inserted.
        auto *enter =
            new QShortcut(QKeySequence(key), m_list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            if (showScript(m_list->currentRow()))
                insertScript();
        });
    }
    connect(&bench.sidePanel(), &SidePanel::changed, this, &ScriptsPage::frontTabChanged);
    CommandRegistry &c = bench.commands();
    // The menu, pop-up and header-button commands all share one save routine, and both refresh
    // commands share refresh.
    for (const char *id : {"FSaveScript", "PSaveMacros", "SpeedButtonUserScript"})
        c.on(QLatin1String(id), this, [this] { saveAsScript(); });
    for (const char *id : {"ORefScr", "SpeedButtonRefScr"})
        c.on(QLatin1String(id), this, [this] { refresh(); });
}

void ScriptsPage::updateActions()
{
    CommandRegistry &c = m_bench.commands();
    const EditorControl *e = m_bench.currentEditor();
    c.action(QStringLiteral("FSaveScript"))->setEnabled(e != nullptr);
    c.action(QStringLiteral("SpeedButtonUserScript"))->setEnabled(e != nullptr);
    // PSaveMacros, the pop-up's command, also needs selected text, while the menu command and the
    // button only need an open editor.
    c.action(QStringLiteral("PSaveMacros"))->setEnabled(e && e->hasSelectedText());
    c.action(QStringLiteral("SpeedButtonRefScr"))->setEnabled(m_refreshEnabled);
}

void ScriptsPage::frontTabChanged()
{
    // Only the tab in front counts, not whether the panel is shown; the slots tab leaves the
    // button as it was.
    QWidget *page = m_bench.sidePanel().page(QLatin1String(PageId));
    // The page's parent is expected to be the panel's QStackedWidget. If it is not, or nothing is
    // in front, the flag keeps its old value.
    auto *stack = page ? qobject_cast<QStackedWidget *>(page->parentWidget()) : nullptr;
    QWidget *front = stack ? stack->currentWidget() : nullptr;
    if (!front || front->objectName() == SlotsPageId)
        return;
    m_refreshEnabled = front == page;
    updateActions();
}

bool ScriptsPage::refresh()
{
    const ScriptListRead read = LoadScriptList(ProgramFolder());
    if (!read.ok) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), read.error);
        return false;
    }
    // The list is cleared only after a successful read. The shown text is cleared with it, since
    // it may belong to a script that is no longer listed.
    m_list->clear();
    m_list->addItems(read.names);
    m_memo->clear();
    return true;
}

bool ScriptsPage::showScript(int row)
{
    // A row out of range, such as -1 when the list has no current row, gives no item and false.
    QListWidgetItem *item = m_list->item(row);
    if (!item)
        return false;
    const QString name = item->text();
    const DataFileText file = ReadDataFile(ProgramFolder() + ScriptFileName(name));
    if (!file.ok) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Внимание!\n\nОтсутствует файл ") + name +
                                       QStringLiteral(".jsl в каталоге Scripts"));
        return false;
    }
    m_memo->setPlainText(file.text);
    return true;
}

void ScriptsPage::insertScript()
{
    // With no open editor nothing happens. The text comes from the box as last shown and is not
    // read from disk again.
    if (EditorControl *memo = m_bench.currentEditor())
        memo->replaceSelection(m_memo->toPlainText());
}

void ScriptsPage::saveAsScript()
{
    EditorControl *memo = m_bench.currentEditor();
    if (memo) {
        m_bench.sidePanel().show(QLatin1String(PageId));
        const std::optional<QString> typed = m_bench.prompter().inputText(
            QStringLiteral("Сохранение пользовательского скрипта"),
            QStringLiteral("Введите имя сохраняемого скрипта"), QString());
        // Cancelling, an empty name, an empty selection or a failed save all return without
        // reloading the list; with no editor at all, the method only reloads it.
        if (!typed || typed->isEmpty())
            return;
        const QString text = memo->selectionText();
        if (text.isEmpty())
            return;
        QString error;
        if (!SaveScript(ProgramFolder(), ScriptSaveName(*typed), text, &error)) {
            m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), error);
            return;
        }
    }
    refresh();
}

} // namespace scrivlet
