/*
 * Arranges the preview above the editor part in a splitter and switches among three modes. In the
 * both mode each part is shown. In browser-only mode the editor part is reduced to its tab row,
 * and in editor-only mode the preview is hidden. In the both mode the editor part's pixel height
 * is remembered: splitterMoved records it, and redock, run after each splitter resize, sets the
 * sizes back to it. The constructor wires the layout, scroll and focus commands. The scroll mode
 * swaps the resizable pane for a fixed-size page with scroll bars. Mode changes call the
 * workbench's updateActions so command states follow.
 */
#include "PaneLayout.h"

#include "PixelRuler.h"
#include "PreviewController.h"
#include "PreviewRules.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/SettingsModel.h"
#include "platform/WebView.h"
#include "shell/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>

namespace scrivlet {

PaneLayout::PaneLayout(Workbench &bench, Widgets widgets, PreviewController &preview,
                       QObject *parent)
    : QObject(parent), m_w(widgets), m_bench(bench), m_preview(preview),
      m_commands(bench.commands())
{
    // The preview takes what the window gains or loses; the editor part keeps its height.
    m_w.splitter->setStretchFactor(0, 1);
    m_w.splitter->setStretchFactor(1, 0);
    // The filter receives the splitter's resize events, which eventFilter turns into a queued
    // redock.
    m_w.splitter->installEventFilter(this);
    connect(m_w.splitter, &QSplitter::splitterMoved, this, [this] { splitterMoved(); });
    // Scroll bars are shown only in the scroll mode, where applyScrollMode turns them on.
    m_w.pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_w.pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_w.pane->setWidgetResizable(true);
    // The ruler follows the horizontal scroll so that its scale lines up with the page.
    connect(m_w.pane->horizontalScrollBar(), &QScrollBar::valueChanged, m_w.ruler,
            &PixelRuler::setOrigin);

    auto on = [this](const char *id, std::function<void()> handler) {
        m_commands.on(QLatin1String(id), this, std::move(handler));
    };
    on("CMinToolButton", [this] { minToolButtonClick(); });
    on("CMaxToolButton", [this] { maxToolButtonClick(); });
    on("CMUp", [this] { moveSplitter(true); });
    on("CMDown", [this] { moveSplitter(false); });
    on("VChangeFocus", [this] { changeFocus(); });
    const std::pair<const char *, PaneScroll> steps[] = {
        {"CBUp", PaneScroll::Up},
        {"CBDown", PaneScroll::Down},
        {"CBPgUp", PaneScroll::PageUp},
        {"CBPgDn", PaneScroll::PageDown},
        {"CBHome", PaneScroll::Home},
        {"CBEnd", PaneScroll::End},
        {"CBHorzLeft", PaneScroll::Left},
        {"CBHorzRight", PaneScroll::Right},
        {"CBHorzPgUp", PaneScroll::HorzPageUp},
        {"CBHorzPgDn", PaneScroll::HorzPageDown},
        {"CBHorzHome", PaneScroll::HorzHome},
        {"CBHorzEnd", PaneScroll::HorzEnd},
    };
    // A structured binding cannot be captured by a lambda before C++20, so each step is copied
    // into s and every lambda holds its own value.
    for (const auto &[id, step] : steps) {
        const PaneScroll s = step;
        on(id, [this, s] { scroll(s); });
    }
    // A view made later starts in the current scroll mode.
    connect(&m_preview, &PreviewController::viewCreated, this, [this] { applyScrollMode(); });
    connect(&m_preview, &PreviewController::viewFocusLost, this, [this] {
        // Only when the focus went nowhere (a tool bar, the splitter): a click into the address
        // box or a dialog keeps it.
        QTimer::singleShot(0, this, [this] {
            // Runs after the focus change has settled. If any widget holds focus, or no document
            // is open, nothing is done. Otherwise the editor is tried first, and the preview takes
            // focus only if the editor still has none.
            if (QApplication::focusWidget() || !hasDocument())
                return;
            if (!editorHasFocus())
                m_bench.focusEditor();
            if (!editorHasFocus())
                m_preview.focusPreview();
        });
    });
    setButtonPictures();
}

void PaneLayout::restore(int editorHeight, bool heightStored, int mode)
{
    // A stored height is applied through redock; without one, the splitter's current layout is
    // recorded as the height to keep.
    if (heightStored && editorHeight > 0) {
        m_editorHeight = editorHeight;
        redock();
    } else {
        splitterMoved();
    }
    // Starts from the both mode so that the click handlers switch from it as a user click would,
    // recording where the focus was.
    m_mode = Both;
    if (mode == BrowserOnly)
        minToolButtonClick();
    else if (mode == EditorOnly)
        maxToolButtonClick();
}

QString PaneLayout::splitterHint() const
{
    // Handle 1 is the one between the preview and the editor part; QSplitter never shows handle 0.
    return m_w.splitter->handle(1)->toolTip();
}

void PaneLayout::splitterMoved()
{
    // Only the both mode records heights. In the other modes the editor part's height is the tab
    // row's or the whole splitter's, not a height to return to.
    if (m_mode != Both)
        return;
    m_editorHeight = m_w.editorPart->height();
    m_w.splitter->handle(1)->setToolTip(
        SplitterPercentHint(m_w.preview->height(), m_w.editorPart->height()));
}

void PaneLayout::redock()
{
    // m_redocking keeps this call from running again while it is setting the sizes.
    if (m_mode != Both || m_redocking)
        return;
    // Until the window has been laid out once there is no height to keep yet.
    if (m_editorHeight <= 0) {
        if (m_w.editorPart->height() > 0 && m_w.splitter->isVisible())
            splitterMoved();
        return;
    }
    m_redocking = true;
    // The handle's width is subtracted so that the two sizes fill the rest, and the stored height
    // is clamped into 0..total. Example: a 600-pixel splitter, a 5-pixel handle and a stored 700
    // give total 595 and the sizes {0, 595}.
    const int total = m_w.splitter->height() - m_w.splitter->handleWidth();
    const int editor = qBound(0, m_editorHeight, qMax(0, total));
    m_w.splitter->setSizes({total - editor, editor});
    m_redocking = false;
    // splitterMoved overwrites m_editorHeight with the height actually given, so the stored value
    // is kept here in order to put it back.
    const int kept = m_editorHeight;
    splitterMoved();
    // A window too small for the stored height shrinks the part for now, not for good.
    if (m_w.editorPart->height() < kept)
        m_editorHeight = kept;
}

bool PaneLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_w.splitter && event->type() == QEvent::Resize) {
        // Queued, so the splitter already has its new size when the sizes are worked out.
        QTimer::singleShot(0, this, [this] {
            if (m_mode == Both)
                redock();
            else if (m_mode == BrowserOnly)
                giveAllButTabRowToPreview();
        });
    }
    return QObject::eventFilter(watched, event);
}

void PaneLayout::moveSplitter(bool up)
{
    if (m_mode != Both)
        return;
    const int editor = m_w.editorPart->height();
    if (up) {
        // Up grows the editor by 10 pixels and is refused when the preview would drop to 90 or
        // less. Down shrinks it by 10 and is refused at 30 or less. Example: editor 200 and
        // preview 300 become 210 over 290 after an up step.
        if (m_w.preview->height() - 10 <= 90)
            return;
        m_editorHeight = editor + 10;
    } else {
        if (editor - 10 <= 30)
            return;
        m_editorHeight = editor - 10;
    }
    const int total = m_w.preview->height() + editor;
    m_w.splitter->setSizes({total - m_editorHeight, m_editorHeight});
    splitterMoved();
}

void PaneLayout::setEditorPartShrunk(bool shrunk)
{
    // Everything below the tab row goes away; the row itself stays at the bottom.
    for (QObject *child : m_w.editorPart->children()) {
        // Hides every child widget except the tab row; top-level windows parented here are left
        // alone.
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w != m_w.tabRow && !w->isWindow())
            w->setVisible(!shrunk);
    }
    if (shrunk) {
        // The fixed height pins the editor part to the tab row. Unshrinking restores the minimum
        // of 30 and lifts the maximum.
        m_w.editorPart->setFixedHeight(m_w.tabRow->height());
        giveAllButTabRowToPreview();
    } else {
        m_w.editorPart->setMinimumHeight(30);
        m_w.editorPart->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void PaneLayout::giveAllButTabRowToPreview()
{
    const int row = m_w.tabRow->height();
    const int total = m_w.splitter->height() - m_w.splitter->handleWidth();
    // qMax keeps the preview's size from going negative when the splitter is smaller than the tab
    // row.
    m_w.splitter->setSizes({qMax(0, total - row), row});
}

void PaneLayout::setButtonPictures()
{
    QAction *min = m_commands.action(QStringLiteral("MinToolButton"));
    QAction *max = m_commands.action(QStringLiteral("MaxToolButton"));
    QStyle *style = QApplication::style();
    // Each button shows a restore picture while its own mode is on, and a minimize or maximize
    // picture otherwise.
    min->setIcon(style->standardIcon(m_mode == BrowserOnly ? QStyle::SP_TitleBarNormalButton
                                                           : QStyle::SP_TitleBarMinButton));
    max->setIcon(style->standardIcon(m_mode == EditorOnly ? QStyle::SP_TitleBarNormalButton
                                                          : QStyle::SP_TitleBarMaxButton));
}

void PaneLayout::focusAfterLeaving()
{
    // m_editorHadFocus is set only when the both mode is left.
    if (m_editorHadFocus)
        m_bench.focusEditor();
    else
        m_preview.focusPreview();
}

void PaneLayout::minToolButtonClick()
{
    QAction *min = m_commands.action(QStringLiteral("MinToolButton"));
    // A second click in browser-only mode returns to both. The editor part is unshrunk, the handle
    // shown and focus put back. The stored height is then reapplied by redock.
    if (m_mode == BrowserOnly) {
        m_mode = Both;
        setEditorPartShrunk(false);
        m_w.splitter->handle(1)->show();
        focusAfterLeaving();
        redock();
        setButtonPictures();
        min->setToolTip(QStringLiteral("Свернуть"));
        m_bench.updateActions();
        return;
    }
    // Focus is recorded only when leaving the both mode; switching straight from editor-only keeps
    // the earlier record.
    if (m_mode == Both)
        m_editorHadFocus = hasDocument() && editorHasFocus();
    m_w.splitter->handle(1)->hide();
    // Both parts are shown, since the editor-only mode may have hidden the preview.
    m_w.preview->show();
    m_w.editorPart->show();
    setEditorPartShrunk(true);
    m_mode = BrowserOnly;
    setButtonPictures();
    m_preview.focusPreview();
    min->setToolTip(QStringLiteral("Развернуть"));
    m_bench.updateActions();
}

void PaneLayout::maxToolButtonClick()
{
    QAction *max = m_commands.action(QStringLiteral("MaxToolButton"));
    if (m_mode == EditorOnly) {
        m_mode = Both;
        m_w.preview->show();
        m_w.splitter->handle(1)->show();
        focusAfterLeaving();
        redock();
        setButtonPictures();
        max->setToolTip(QStringLiteral("Развернуть"));
        m_bench.updateActions();
        return;
    }
    if (m_mode == Both)
        m_editorHadFocus = hasDocument() && editorHasFocus();
    // Unshrinks the editor part first, in case the previous mode was browser-only.
    setEditorPartShrunk(false);
    m_bench.focusEditor();
    m_w.splitter->handle(1)->hide();
    m_w.editorPart->show();
    m_w.preview->hide();
    m_mode = EditorOnly;
    setButtonPictures();
    max->setToolTip(QStringLiteral("Свернуть"));
    m_bench.updateActions();
}

void PaneLayout::setScrollMode(bool on)
{
    QScrollArea *pane = m_w.pane;
    // Leaving the scroll mode saves the scroll position, which applyScrollMode restores when the
    // mode is turned on again.
    if (!on && m_scrollMode) {
        m_savedH = pane->horizontalScrollBar()->value();
        m_savedV = pane->verticalScrollBar()->value();
    }
    m_scrollMode = on;
    applyScrollMode();
    m_bench.updateActions();
}

void PaneLayout::applyScrollMode()
{
    QScrollArea *pane = m_w.pane;
    if (m_scrollMode) {
        pane->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 9px; }"
                                           "QScrollBar:horizontal { height: 9px; }"));
        // The page widget is given the configured fixed size instead of following the pane's size.
        pane->setWidgetResizable(false);
        if (QWidget *w = pane->widget())
            w->resize(QSize(m_bench.settings().value(setting::ScrollBoxWidth),
                            m_bench.settings().value(setting::ScrollBoxHeight)));
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pane->horizontalScrollBar()->setValue(m_savedH);
        pane->verticalScrollBar()->setValue(m_savedV);
    } else {
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setStyleSheet(QString());
        pane->setWidgetResizable(true);
    }
}

void PaneLayout::scroll(PaneScroll step)
{
    // The scroll commands do nothing outside the scroll mode.
    if (!m_scrollMode)
        return;
    QWidget *viewport = m_w.pane->viewport();
    QScrollBar *bar = IsVertical(step) ? m_w.pane->verticalScrollBar()
                                       : m_w.pane->horizontalScrollBar();
    const int extent = IsVertical(step) ? viewport->height() : viewport->width();
    // ScrolledPosition gets three values: the bar's current value, the viewport's height or width
    // along the step's direction, and the bar's maximum.
    bar->setValue(ScrolledPosition(step, bar->value(), extent, bar->maximum()));
}

void PaneLayout::changeFocus()
{
    if (!hasDocument())
        return;
    // Toggles focus between editor and preview; when focus is anywhere else, the editor gets it.
    if (editorHasFocus())
        m_preview.focusPreview();
    else
        m_bench.focusEditor();
}

bool PaneLayout::hasDocument() const
{
    return m_bench.currentEntry() != nullptr;
}

bool PaneLayout::editorHasFocus() const
{
    const EditorControl *e = m_bench.currentEditor();
    return e && e->hasFocus();
}

void PaneLayout::updateActions()
{
    const bool normal = m_mode == Both;
    m_commands.action(QStringLiteral("VChangeFocus"))
        ->setEnabled(m_preview.pageLoaded() && hasDocument() && normal);
    m_commands.action(QStringLiteral("CMoveSplitter"))->setEnabled(normal);
    m_commands.action(QStringLiteral("CMoveScrollBox"))
        ->setEnabled(m_bench.settings().value(setting::VScrollBox));
}

} // namespace scrivlet
