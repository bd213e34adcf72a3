/*
 * Builds the side panel's tag inspector tab and runs it: a tag tree read from the program folder,
 * three letter-case buttons and a description button. A click on a node enables the button when a
 * matching description file exists. A double click or Enter puts the current leaf into the current
 * editor in the chosen case. The two lookup commands search the tree for the selected text and are
 * enabled only while the current editor has a selection.
 */
#include "reference/InspectorPage.h"

#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "reference/DataFiles.h"
#include "workbench/SidePanel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <tuple>

namespace scrivlet {

// A fixed 494 by 280 window with only a title, a system menu and a close button, holding one
// read-only, always-scrolling text box that fills it edge to edge.
TagDescriptionWindow::TagDescriptionWindow(const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormHtmlInspector"));
    setWindowTitle(QStringLiteral("Инспектор тега"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("MemoHtmlFormInspector"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(text);
    layout->addWidget(memo);
    setFixedSize(494, 280);
}

InspectorPage::InspectorPage(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench)
{
    // The tab is added only when the side panel has no page under this id; otherwise the existing
    // page gets the layout.
    QWidget *page = bench.sidePanel().page(QLatin1String(PageId));
    if (!page)
        page = bench.sidePanel().addPage(QLatin1String(PageId), QStringLiteral("Инспектор"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);

    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(QStringLiteral("TreeViewSniperHtml"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setUniformRowHeights(true);
    layout->addWidget(m_tree, 1);

    auto *choices = new QWidget(page);
    auto *choiceLayout = new QVBoxLayout(choices);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    choiceLayout->setSpacing(0);
    m_case = new QButtonGroup(this);
    const std::tuple<const char *, const char *, LetterCase> radios[] = {
        {"RadioButtonHtmlUpAll", "Все заглавными", LetterCase::AllUpper},
        {"RadioButtonHtmlIsAs", "Все строчными", LetterCase::AsStored},
        {"RadioButtonHtmlUpFir", "Первый символ заглавный", LetterCase::FirstUpper},
    };
    for (const auto &[name, caption, which] : radios) {
        auto *radio = new QRadioButton(QString::fromUtf8(caption), choices);
        radio->setObjectName(QLatin1String(name));
        // Each button's id is its LetterCase value, which letterCase() casts back from the checked
        // id.
        m_case->addButton(radio, int(which));
        choiceLayout->addWidget(radio);
    }
    // With one button checked from the start in this exclusive group, checkedId() always names a
    // LetterCase and never returns -1.
    m_case->button(int(LetterCase::AsStored))->setChecked(true);

    auto *row = new QHBoxLayout;
    row->addWidget(choices, 1);
    m_description = new QToolButton(page);
    m_description->setObjectName(QStringLiteral("SpeedButtonHtmlFullIns"));
    m_description->setToolTip(QStringLiteral("Описание тега в отдельном окне"));
    m_description->setIcon(QIcon::fromTheme(QStringLiteral("help-browser")));
    m_description->setIconSize(QSize(22, 22));
    // Stays disabled until a click or a lookup finds a description file for the current node.
    m_description->setEnabled(false);
    row->addWidget(m_description, 0, Qt::AlignTop);
    layout->addLayout(row);

    // A tag with parts is a folder, anything else a page.
    const QIcon group = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon item = QIcon::fromTheme(QStringLiteral("text-html"));
    const InspectorTree tree = LoadInspectorTree(ProgramFolder());
    // The file gives a flat list with a level per node. parents holds the chain of items above the
    // next node, cut down to node.level, so level 0 goes to the top. Levels 0, 1, 1, 0 put the
    // second and third nodes under the first and the fourth back at the top.
    QList<QTreeWidgetItem *> parents;
    for (qsizetype i = 0; i < tree.nodes.size(); ++i) {
        const TreeLine &node = tree.nodes[i];
        parents.resize(node.level);
        auto *it =
            parents.isEmpty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.last());
        it->setText(0, node.text);
        it->setIcon(0, HasChildren(tree.nodes, i) ? group : item);
        parents << it;
    }
    // A read error is reported once the window is up, and the nodes read before it stay in the
    // tree.
    if (!tree.error.isEmpty())
        bench.reportAtStart(tree.error);

    connect(m_tree, &QTreeWidget::itemClicked, this, &InspectorPage::itemClicked);
    // insertLeaf takes no argument: it works on the current item, which the double click has just
    // made current.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &InspectorPage::insertLeaf);
    // Enter does what a double click does, so the tree works from the keyboard too: a leaf
    // goes into the document, a group opens or closes.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // WidgetShortcut fires only while the tree has focus, so Enter typed in the editor is not
        // caught here.
        auto *enter = new QShortcut(QKeySequence(key), m_tree, nullptr, nullptr,
                                    Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            QTreeWidgetItem *item = m_tree->currentItem();
            if (item && item->childCount() > 0)
                item->setExpanded(!item->isExpanded());
            else
                insertLeaf();
        });
    }
    connect(m_description, &QToolButton::clicked, this, &InspectorPage::showDescription);
    for (const char *id : {"OInspector", "PInspector"})
        bench.commands().on(QLatin1String(id), this, [this] { lookUpSelection(); });
}

void InspectorPage::updateActions()
{
    const EditorControl *e = m_bench.currentEditor();
    // No editor, or an editor without selected text, leaves both commands disabled.
    const bool selection = e && e->hasSelectedText();
    for (const char *id : {"OInspector", "PInspector"})
        m_bench.commands().action(QLatin1String(id))->setEnabled(selection);
}

LetterCase InspectorPage::letterCase() const
{
    return LetterCase(m_case->checkedId());
}

void InspectorPage::enableDescriptionFor(const QString &name)
{
    // For "center" this checks "Inspector/center.tag" under the program folder; a folder of that
    // name does not count.
    m_description->setEnabled(QFileInfo(ProgramFolder() + DescriptionFileName(name)).isFile());
}

void InspectorPage::itemClicked(QTreeWidgetItem *item)
{
    // Every node has its first and last character stripped here, so a leaf can enable the button
    // too if a file matches the stripped text.
    if (item)
        enableDescriptionFor(InnerName(item->text(0)));
}

void InspectorPage::insertLeaf()
{
    EditorControl *memo = m_bench.currentEditor();
    QTreeWidgetItem *item = m_tree->currentItem();
    // A group, a missing editor or no current item does nothing; otherwise the leaf text, shaped
    // by the checked case, replaces the editor's selection.
    if (!memo || !item || item->childCount() > 0)
        return;
    memo->replaceSelection(ShapeLeaf(item->text(0), letterCase()));
}

void InspectorPage::showDescription()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    // Even with the button enabled, only a tag node with children other than "html" opens a
    // window; anything else returns silently.
    if (!item || !OpensDescription(item->text(0), item->childCount() > 0))
        return;
    // The file may have gone since the button was enabled: then no window, only the reason.
    const DataFileText file =
        ReadDataFile(ProgramFolder() + DescriptionFileName(InnerName(item->text(0))));
    if (!file.ok) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), file.error);
        return;
    }
    // The window lives on the stack and runs modally through the prompter, so it is gone once
    // execDialog returns.
    TagDescriptionWindow window(file.text, m_bench.dialogParent());
    m_bench.prompter().execDialog(window);
}

void InspectorPage::lookUpSelection()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    const QString selected = memo->selectionText();
    m_bench.sidePanel().show(QLatin1String(PageId));
    // "Center" becomes "<center>". The iterator walks every item depth first and the first exact
    // match wins, so a later item with the same text is never reached.
    const QString target = InspectorTarget(selected);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->text(0) != target)
            continue;
        m_tree->setCurrentItem(*it);
        m_tree->scrollToItem(*it);
        // File names here heed letter case: the node's own (lower-case) name finds the file.
        enableDescriptionFor(InnerName(target));
        // Focus moves to the tree so that Enter can insert or toggle the found node at once.
        m_tree->setFocus();
        return;
    }
    // When nothing matches, the tree's current item stays as it was; the message names the
    // selection lowered and trimmed, although the search used it untrimmed.
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                               TagNotFoundMessage(selected));
}

} // namespace scrivlet
