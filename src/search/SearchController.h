#pragma once

#include "workbench/Workbench.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace scrivlet {

class CommandRegistry;
class EditorControl;
class EditorFinder;
class Workbench;
class FindDialog;
class ReplaceDialog;
class WebFindBar;
class WebView;

// The "Поиск" menu: the find and replace dialogs, repeating the last search, the presets of
// "Примеры" and finding text on the page in the preview.
class SearchController : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    enum class Preset { DelFont, DelEmptyLines, DelUnnecessarySpaces, DelAllTags };
    enum class Mode { None, Find, Replace };

    // pageView gives the preview's web view when a page is loaded there, else nullptr.
    SearchController(Workbench &bench, std::function<WebView *()> pageView,
                     QObject *parent = nullptr);
    ~SearchController() override;

    // Enabled states of the commands owned here; called whenever the state changes and when a
    // menu opens.
    void updateActions() override;

    void sFindClick();
    void sReplaceClick();
    void sSearchAgainClick();
    void sExamplesClick(Preset preset);
    void speedButtonFindWebClick();

    // One run of each dialog with its present settings in the editor.
    void findNext(EditorControl &memo);
    void replaceNext(EditorControl &memo);

    Mode lastSearchMode() const { return m_lastSearchMode; }
    FindDialog &findDialog();
    ReplaceDialog &replaceDialog();
    // The bar over the page; nullptr until first opened.
    WebFindBar *webFindBar() const;

    // Puts the page's find bar where it belongs when it opens and whenever the page's area
    // changes size. By default it sits in the top right corner of the area the page scrolls
    // in.
    using FindBarPlacement = std::function<void(WebFindBar &bar, WebView &view)>;
    void setFindBarPlacement(FindBarPlacement placement) { m_placeBar = std::move(placement); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommands();
    void runReplaceDialog(const QString &initial, const std::optional<QString> &replacement,
                          bool regularExpressions);
    QString initialSearchText(EditorControl &memo) const;
    void notFound(const QString &what);
    bool checkExpression(const class TextSearch &search, const QString &what);
    void placeFindBar();

    Workbench &m_bench;
    CommandRegistry &m_commands;
    std::function<WebView *()> m_pageView;
    EditorFinder *m_finder = nullptr;
    QPointer<FindDialog> m_findDlg;
    QPointer<ReplaceDialog> m_replDlg;
    Mode m_lastSearchMode = Mode::None;
    QPointer<WebFindBar> m_findBar;
    QPointer<QWidget> m_barArea;
    FindBarPlacement m_placeBar;
};

} // namespace scrivlet
