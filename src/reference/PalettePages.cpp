/*
 * Builds the side panel's Palettes and Symbols tabs, each a tree filled from a flat node list with
 * icons chosen by node kind. Clicking a colour code paints the swatch below the colour tree. A
 * double click or Enter on either tree puts the current entry's insertion text into the current
 * editor, with that text taken for whichever tab is in front. The PDefineColor command shows the
 * selected colour code in the swatch and is enabled only while the current editor has selected
 * text.
 */
#include "reference/PalettePages.h"

#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "reference/Palettes.h"
#include "workbench/SidePanel.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace scrivlet {

namespace {

// Reuses the side panel's page under this id, or adds one with the given caption.
QWidget *Page(Workbench &bench, const char *id, const char *caption)
{
    QWidget *page = bench.sidePanel().page(QLatin1String(id));
    return page ? page : bench.sidePanel().addPage(QLatin1String(id), QString::fromUtf8(caption));
}

QTreeWidget *NewTree(const char *name, QWidget *page)
{
    auto *tree = new QTreeWidget(page);
    tree->setObjectName(QLatin1String(name));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setUniformRowHeights(true);
    return tree;
}

// A small picture: the colour itself, or a character drawn in the middle.
QIcon ColourIcon(unsigned rgb)
{
    // A transparent 16 by 16 pixmap holding a 13 by 13 square outlined in grey.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x55, 0x57, 0x53));
    // A QColor built from a QRgb ignores its alpha, so the square is always opaque.
    p.setBrush(QColor(QRgb(rgb)));
    p.drawRect(1, 1, 13, 13);
    return QIcon(pixmap);
}

QIcon GlyphIcon(const QString &glyph, const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = QApplication::font();
    // Bold 13-pixel text in the application font, centred in the 16-pixel square.
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

void Fill(QTreeWidget *tree, const QList<RefNode> &nodes)
{
    const QIcon group = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    QList<QTreeWidgetItem *> parents;
    for (const RefNode &node : nodes) {
        // This is the same level walk as the inspector tree: parents is cut to the node's level,
        // and the new item hangs under the last item left, or at the top for level 0.
        parents.resize(node.level);
        auto *item =
            parents.isEmpty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.last());
        item->setText(0, node.text);
        switch (node.kind) {
        case RefNodeKind::Group:
            item->setIcon(0, group);
            break;
        case RefNodeKind::Colour:
            item->setIcon(0, ColourIcon(SwatchFromCode(node.text).rgb));
            item->setToolTip(0, node.text);
            break;
        case RefNodeKind::Character: {
            // The character the reference stands for; a blank shows as an open box.
            const QString glyph =
                QTextDocumentFragment::fromHtml(TreeInsertion(RefTab::Symbols, node.text))
                    .toPlainText()
                    .trimmed();
            item->setIcon(0, GlyphIcon(glyph.isEmpty() ? QStringLiteral("␣") : glyph,
                                       QColor(0x20, 0x4a, 0x87)));
            item->setToolTip(0, node.text);
            break;
        }
        case RefNodeKind::Zodiac:
            // U+2648 begins Unicode's run of zodiac symbols, so sign is an offset into it.
            item->setIcon(0,
                          GlyphIcon(QString(QChar(0x2648 + node.sign)), QColor(0x5c, 0x35, 0x66)));
            break;
        }
        parents << item;
    }
}

} // namespace

PalettePages::PalettePages(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench)
{
    QWidget *palettes = Page(bench, PalettesPage, "Палитры");
    auto *layout = new QVBoxLayout(palettes);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    m_colours = NewTree("TreeViewSniperColor", palettes);
    layout->addWidget(m_colours, 1);
    m_swatch = new QFrame(palettes);
    m_swatch->setObjectName(QStringLiteral("PanelSmpColor"));
    m_swatch->setFrameShape(QFrame::Panel);
    m_swatch->setFrameShadow(QFrame::Sunken);
    m_swatch->setFixedHeight(17);
    m_swatch->setAutoFillBackground(true);
    layout->addWidget(m_swatch);
    // The swatch exists before the tree is filled and connected.
    Fill(m_colours, ColourTree());

    QWidget *symbols = Page(bench, SymbolsPage, "Символы");
    auto *symbolLayout = new QVBoxLayout(symbols);
    symbolLayout->setContentsMargins(4, 2, 4, 4);
    m_symbols = NewTree("TreeViewSniperSymbol", symbols);
    symbolLayout->addWidget(m_symbols);
    Fill(m_symbols, SymbolTree());

    connect(m_colours, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // Only entries whose text begins with '#' paint the swatch; groups and other entries leave
        // it alone.
        if (item && item->text(0).startsWith(QLatin1Char('#')))
            setSwatch(item->text(0));
    });
    for (QTreeWidget *tree : {m_colours, m_symbols}) {
        // Both trees share one handler, which works on the tab in front rather than on the tree
        // that sent the signal.
        connect(tree, &QTreeWidget::itemDoubleClicked, this, &PalettePages::insertSelectedNode);
        // Enter does what a double click does: an entry goes into the document, a group
        // opens or closes.
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            // WidgetShortcut limits each Enter to its own tree while that tree has focus.
            auto *enter = new QShortcut(QKeySequence(key), tree, nullptr, nullptr,
                                        Qt::WidgetShortcut);
            connect(enter, &QShortcut::activated, this, [this, tree] {
                QTreeWidgetItem *item = tree->currentItem();
                if (item && item->childCount() > 0)
                    item->setExpanded(!item->isExpanded());
                else
                    insertSelectedNode();
            });
        }
    }
    bench.commands().on(QStringLiteral("PDefineColor"), this, [this] { defineColour(); });
}

void PalettePages::updateActions()
{
    const EditorControl *e = m_bench.currentEditor();
    m_bench.commands()
        .action(QStringLiteral("PDefineColor"))
        ->setEnabled(e && e->hasSelectedText());
}

RefTab PalettePages::tabInFront() const
{
    // The tab in front of the side panel's pages, shown or not.
    for (auto [id, tab] :
         {std::pair{PalettesPage, RefTab::Palettes}, std::pair{SymbolsPage, RefTab::Symbols}}) {
        QWidget *page = m_bench.sidePanel().page(QLatin1String(id));
        // A page counts as in front only when its parent is a QStackedWidget that is showing it;
        // otherwise the next page is tried, and if neither qualifies the result is RefTab::Other.
        auto *stack = page ? qobject_cast<QStackedWidget *>(page->parentWidget()) : nullptr;
        if (stack && stack->currentWidget() == page)
            return tab;
    }
    return RefTab::Other;
}

void PalettePages::insertSelectedNode()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    const RefTab tab = tabInFront();
    QTreeWidget *tree = tab == RefTab::Palettes ? m_colours : m_symbols;
    // With RefTab::Other the choice of tree does not matter: no item is taken and nothing is
    // inserted.
    QTreeWidgetItem *item = tab == RefTab::Other ? nullptr : tree->currentItem();
    if (!item)
        return;
    const QString text = TreeInsertion(tab, item->text(0));
    // An entry with no insertion text leaves the document alone.
    if (!text.isEmpty())
        memo->replaceSelection(text);
}

bool PalettePages::setSwatch(const QString &code)
{
    const Swatch swatch = SwatchFromCode(code);
    // A bad code only brings up the error message; the swatch keeps its colour and false is
    // returned.
    if (!swatch.ok) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), swatch.error);
        return false;
    }
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, QColor(QRgb(swatch.rgb)));
    m_swatch->setPalette(palette);
    // Six hex digits padded with leading zeros: an rgb of 255 shows as "#0000ff".
    m_swatch->setToolTip(QStringLiteral("#%1").arg(swatch.rgb, 6, 16, QLatin1Char('0')));
    return true;
}

void PalettePages::defineColour()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    const QString selected = memo->selectionText();
    // Text that does not start with '#' is refused before the panel is touched.
    if (!selected.startsWith(QLatin1Char('#'))) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   NoColourCodeMessage());
        return;
    }
    // The tab comes forward before the code is checked, so a bad code still brings the Palettes
    // tab to the front alongside the error.
    m_bench.sidePanel().show(QLatin1String(PalettesPage));
    setSwatch(selected);
}

} // namespace scrivlet
