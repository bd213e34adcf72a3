#pragma once

#include "workbench/Workbench.h"

#include <QObject>
#include <QSize>

#include <functional>

class QScrollArea;
class QSplitter;
class QWidget;

namespace scrivlet {

class CommandRegistry;
class Workbench;
class PixelRuler;
class PreviewController;
enum class PaneScroll;

// How preview and editor share the window: both (mode 0), browser only (1), editor only (2);
// the splitter keeping the editor's pixel height; the fixed-size scroll mode; focus moves.
class PaneLayout : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    enum Mode { Both = 0, BrowserOnly = 1, EditorOnly = 2 };

    struct Widgets
    {
        QSplitter *splitter = nullptr;  // preview above, editor part below
        QWidget *preview = nullptr;     // the whole preview area
        QWidget *editorPart = nullptr;  // tabs, tool bar and editors
        QWidget *tabRow = nullptr;      // what stays of the editor part in browser-only mode
        QScrollArea *pane = nullptr;    // the web view's scroll area
        PixelRuler *ruler = nullptr;
    };
    PaneLayout(Workbench &bench, Widgets widgets, PreviewController &preview,
               QObject *parent = nullptr);

    // The layout commands are enabled in the normal layout, the scroll commands in the
    // scroll mode, the focus move with a page and a document.
    void updateActions() override;

    Mode mode() const { return m_mode; }
    int editorHeight() const { return m_editorHeight; }
    // At start-up: the stored editor height (pixels) and the stored mode.
    void restore(int editorHeight, bool heightStored, int mode);

    void minToolButtonClick();
    void maxToolButtonClick();
    // Records the editor height and renews the percent hint.
    void splitterMoved();
    // Keeps the editor part at its height after the window changed size (mode 0 only).
    void redock();
    void moveSplitter(bool up);
    void setScrollMode(bool on);
    bool scrollMode() const { return m_scrollMode; }
    // The fixed page size changed (or the view was created): size it again.
    void applyScrollMode();
    void scroll(PaneScroll step);
    void changeFocus();
    QString splitterHint() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditorPartShrunk(bool shrunk);
    void giveAllButTabRowToPreview();
    void setButtonPictures();
    void focusAfterLeaving();
    bool hasDocument() const;
    bool editorHasFocus() const;

    Widgets m_w;
    Workbench &m_bench;
    PreviewController &m_preview;
    CommandRegistry &m_commands;
    Mode m_mode = Both;
    int m_editorHeight = 0;
    bool m_editorHadFocus = false;
    bool m_scrollMode = false;
    int m_savedH = 0;
    int m_savedV = 0;
    bool m_redocking = false;
};

} // namespace scrivlet
