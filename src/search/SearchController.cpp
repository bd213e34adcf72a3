/*
 * Connects the search commands to the find and replace dialogs, the editor finder and the web page
 * find bar. The find and replace dialogs are created on first use and kept, so their history and
 * options carry over between runs. m_lastSearchMode records which dialog the last run came from,
 * so "search again" can repeat it without showing anything. findNext() selects one match.
 * replaceNext() covers single replacements, prompted runs and bulk replace-all inside one undo
 * action. The web find bar is laid over the top right of the page's scroll area and placed again
 * whenever that area is resized.
 */
#include "SearchController.h"

#include "FindDialog.h"
#include "ReplaceDialog.h"
#include "WebFindBar.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "platform/WebView.h"
#include "search/EditorFind.h"
#include "text/TextSearch.h"
#include "workbench/Workbench.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QAction>
#include <QEvent>

namespace scrivlet {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Each entry ties a command id to a preset and the search and replacement texts it opens the
// replace dialog with, with regular expressions switched on.
struct PresetData
{
    const char *id;
    SearchController::Preset preset;
    const char *expression;
    const char *replacement;
};

constexpr PresetData kPresets[] = {
    {"SEDelFont", SearchController::Preset::DelFont, "<(F|f)(O|o)(N|n)(T|t)([^>]*>)", ""},
    {"SEDelEmptyLines", SearchController::Preset::DelEmptyLines, "\\n{2,}", "\\n"},
    {"SEDelUnnecessarySpaces", SearchController::Preset::DelUnnecessarySpaces, "\" \"{2,}", " "},
    {"SEDelAllTags", SearchController::Preset::DelAllTags, "<([^>]*>)", ""},
};

} // namespace

SearchController::SearchController(Workbench &bench, std::function<WebView *()> pageView,
                                   QObject *parent)
    : QObject(parent), m_bench(bench), m_commands(bench.commands()),
      m_pageView(std::move(pageView)), m_finder(new EditorFinder(this))
{
    connectCommands();
}

SearchController::~SearchController()
{
    // Dialogs that were never opened are null here.
    delete m_findDlg;
    delete m_replDlg;
}

void SearchController::connectCommands()
{
    auto on = [this](const char *id, std::function<void()> handler) {
        m_commands.on(QLatin1String(id), this, std::move(handler));
    };
    on("SFind", [this] { sFindClick(); });
    on("SSearchAgain", [this] { sSearchAgainClick(); });
    on("SSearchWeb", [this] { speedButtonFindWebClick(); });
    on("SReplace", [this] { sReplaceClick(); });
    for (const PresetData &p : kPresets)
        on(p.id, [this, preset = p.preset] { sExamplesClick(preset); });
}

void SearchController::updateActions()
{
    // "Искать дальше" needs a search to repeat.
    if (QAction *a = m_commands.find(QStringLiteral("SSearchAgain")))
        a->setEnabled(m_lastSearchMode != Mode::None);
    // Find and replace (and their buttons) need a document.
    const bool d = m_bench.currentEntry() != nullptr;
    m_commands.action(QStringLiteral("SFind"))->setEnabled(d);
    m_commands.action(QStringLiteral("SReplace"))->setEnabled(d);
}

FindDialog &SearchController::findDialog()
{
    // Created once and kept, so the history and kept options live as long as the controller.
    if (!m_findDlg)
        m_findDlg = new FindDialog(m_bench.dialogParent());
    return *m_findDlg;
}

ReplaceDialog &SearchController::replaceDialog()
{
    if (!m_replDlg)
        m_replDlg = new ReplaceDialog(m_bench.dialogParent());
    return *m_replDlg;
}

QString SearchController::initialSearchText(EditorControl &memo) const
{
    // A selection over several lines is no search text.
    const QString selected = memo.selectionText();
    // A selection that spans lines does not fill the search box. The empty text then leaves the
    // box to prepare()'s rules.
    if (selected.contains(u'\n') || selected.contains(u'\r'))
        return {};
    return selected;
}

void SearchController::sFindClick()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    FindDialog &dialog = findDialog();
    if (dialog.execute(m_bench.prompter(), initialSearchText(*memo)) != SearchDialog::Ok)
        return;
    // Set only after OK, so a cancelled dialog keeps the previous mode for "search again".
    m_lastSearchMode = Mode::Find;
    updateActions();
    // The dialog may have closed the document (it cannot, but a test may).
    if (EditorControl *now = m_bench.currentEditor())
        findNext(*now);
}

void SearchController::sReplaceClick()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    runReplaceDialog(initialSearchText(*memo), std::nullopt, false);
}

void SearchController::sExamplesClick(Preset preset)
{
    if (!m_bench.currentEditor())
        return;
    for (const PresetData &p : kPresets) {
        // Every entry with this preset opens the dialog.
        if (p.preset == preset)
            runReplaceDialog(QString::fromUtf8(p.expression), QString::fromUtf8(p.replacement),
                             true);
    }
}

void SearchController::runReplaceDialog(const QString &initial,
                                        const std::optional<QString> &replacement,
                                        bool regularExpressions)
{
    ReplaceDialog &dialog = replaceDialog();
    // Starts from the options of the last accepted run. A preset only forces regular expressions
    // on.
    SearchOptions options = dialog.options();
    if (regularExpressions)
        options.regularExpressions = true;
    // Ok and ReplaceAll both go on. replaceNext() reads which one from the dialog's mode.
    if (dialog.execute(m_bench.prompter(), initial, replacement, options) == SearchDialog::Cancel)
        return;
    m_lastSearchMode = Mode::Replace;
    updateActions();
    if (EditorControl *memo = m_bench.currentEditor())
        replaceNext(*memo);
}

void SearchController::sSearchAgainClick()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // Repeats with the text and options the dialog kept, without showing it.
    if (m_lastSearchMode == Mode::Find)
        findNext(*memo);
    else if (m_lastSearchMode == Mode::Replace)
        replaceNext(*memo);
}

void SearchController::notFound(const QString &what)
{
    m_bench.prompter().message(Prompter::Icon::Information, m_bench.messageTitle(false),
                               quoted(what) + QStringLiteral(" не найден"));
}

bool SearchController::checkExpression(const TextSearch &search, const QString &what)
{
    if (search.isValid())
        return true;
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                               QStringLiteral("Ошибка в регулярном выражении ") + quoted(what) +
                                   QStringLiteral(": ") + search.errorString());
    return false;
}

namespace {

SearchStart startFor(const SearchDialog &dialog, EditorControl &memo, QStringView text)
{
    // Gathers everything SearchStartOffset needs: scope and origin choices, the selection with its
    // text, the text length and the last match.
    SearchStart in;
    in.selectedScope = dialog.selectedScope();
    in.entireOrigin = dialog.entireOrigin();
    in.selectionStart = memo.selectionStart();
    in.selectionEnd = memo.selectionEnd();
    in.selectionText = text.mid(in.selectionStart, in.selectionEnd - in.selectionStart).toString();
    in.textLength = text.size();
    in.lastFound = dialog.lastFound();
    in.lastEmptyMatchAt = dialog.lastEmptyMatchAt();
    return in;
}

} // namespace

void SearchController::findNext(EditorControl &memo)
{
    FindDialog &dialog = findDialog();
    const QString what = dialog.searchText();
    const TextSearch search(what, dialog.options());
    if (!checkExpression(search, what))
        return;
    const QStringView text = m_finder->text(memo);
    const SearchStart in = startFor(dialog, memo, text);
    const qsizetype from = SearchStartOffset(in, search.options());
    // A selected scope is searched as if the text ended with it.
    const qsizetype limit = in.selectedScope ? in.selectionEnd : -1;
    const SearchMatch m = search.find(text, from, limit);
    // A match found before the selection's start lies outside the selected scope. This mainly
    // happens searching upwards.
    if (!m.isValid() || (in.selectedScope && m.start < in.selectionStart)) {
        notFound(what);
        return;
    }
    // The match's start is passed along. setLastFound() keeps it only when the match is empty.
    dialog.setLastFound(text.mid(m.start, m.length()).toString(), m.start);
    // After a hit, a whole-text search from its start turns into a search from the cursor, so the
    // next run moves on.
    dialog.continueFromCursor();
    memo.setSelectionRange(static_cast<int>(m.start), static_cast<int>(m.end));
    m_bench.updateStatus();
}

void SearchController::replaceNext(EditorControl &memo)
{
    ReplaceDialog &dialog = replaceDialog();
    const QString what = dialog.searchText();
    const QString replacement = dialog.replaceText();
    const TextSearch search(what, dialog.options());
    if (!checkExpression(search, what))
        return;
    const bool backwards = search.options().backwards;
    const bool promptBox = dialog.promptOnReplace();
    // An "Все" answer switches prompting off for the rest of this run only. promptBox is put back
    // at the end.
    bool prompting = promptBox;
    bool all = dialog.replaceAllMode();

    const SearchStart in = startFor(dialog, memo, m_finder->text(memo));
    const bool scoped = in.selectedScope;
    const qsizetype s = in.selectionStart;
    qsizetype e = in.selectionEnd;
    qsizetype from = SearchStartOffset(in, search.options());
    // Matches end at or before it: the scope's end, and upwards also the start of the last
    // replacement, so a match never reaches into text the run put in (as replace all does).
    qsizetype limit = scoped ? e : -1;

    bool updating = false;
    auto suspend = [&] {
        if (!updating) {
            memo.beginUpdate();
            updating = true;
        }
    };
    // Redrawing is suspended only for replacements that will not stop to ask.
    if (all && !prompting)
        suspend();
    // Every replacement of the run is one undo step; a run that replaces nothing leaves no
    // record.
    memo.beginUndoAction();

    bool exhausted = false;
    bool found = false;
    int silent = 0;
    qsizetype replaced = 0;
    for (;;) {
        // Once prompting is off, the remaining matches from `from` go to one bulk replacement and
        // the loop ends.
        if (all && !prompting) {
            // A replace all over a big page takes a while; show it.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const ReplaceAllResult r =
                m_finder->replaceAll(memo, search, replacement, from, scoped ? s : 0, limit);
            QApplication::restoreOverrideCursor();
            if (r.count > 0) {
                dialog.setLastFound(r.lastMatchText, r.lastMatch.start);
                found = true;
            }
            silent += r.count;
            replaced += r.count;
            exhausted = true;
            break;
        }
        const QStringView text = m_finder->text(memo);
        const SearchMatch m = search.find(text, from, limit);
        // No further match, or one before a selected scope, ends the run as exhausted.
        if (!m.isValid() || (scoped && m.start < s)) {
            exhausted = true;
            break;
        }
        memo.setSelectionRange(static_cast<int>(m.start), static_cast<int>(m.end));
        dialog.setLastFound(text.mid(m.start, m.length()).toString(), m.start);
        found = true;
        const QString with = search.replacementFor(m, replacement);
        if (prompting) {
            ReplaceQuestion question(m_bench.messageTitle(false),
                                     QStringLiteral("Замена ") + quoted(what) +
                                         QStringLiteral(" на ") + quoted(with) +
                                         QStringLiteral(" ?"),
                                     m_bench.dialogParent());
            const int answer = m_bench.prompter().execDialog(question);
            if (answer == ReplaceQuestion::All) {
                // The same match is found again and replaced, with the rest, without asking.
                prompting = false;
                all = true;
                dialog.setPromptOnReplace(false);
                suspend();
                // `from` is left as it was, so the next pass finds this same match again and hands
                // it to the bulk branch with the rest.
                continue;
            }
            if (answer == ReplaceQuestion::No) {
                if (!all)
                    break;
                // Skips the declined match without replacing it: upwards to one step before its
                // start, downwards to its end, or one step on past an empty match.
                from = backwards        ? TextSearch::step(text, m.start, true)
                       : m.length() > 0 ? m.end
                                        : TextSearch::step(text, m.end, false);
                continue;
            }
            // Any answer other than Yes, Cancel included, stops the run.
            if (answer != ReplaceQuestion::Yes)
                break; // Cancel ends the run at once.
        }
        m_finder->replaceSelection(memo, with);
        ++replaced;
        // The selected scope's end moves by the change in length. Example: scope end 20, a
        // 3-character match replaced by 5 gives an end of 22.
        if (scoped)
            e += with.size() - m.length();
        // Upwards, the next match must end at or before this replacement's start, so it never
        // reaches into the inserted text.
        limit = backwards ? m.start : (scoped ? e : -1);
        if (backwards)
            memo.setSelectionRange(static_cast<int>(m.start), static_cast<int>(m.start));
        // Outside "all" mode a run replaces at most one match.
        if (!all)
            break;
        const qsizetype afterInsert = m.start + with.size();
        from = backwards ? TextSearch::step(m_finder->text(memo), m.start, true)
                         : afterInsert + (m.length() == 0 ? 1 : 0);
    }

    if (found)
        dialog.continueFromCursor();
    // The undo action is closed, and the suspended update ended, on every path out of the loop.
    memo.endUndoAction();
    if (updating)
        memo.endUpdate();
    dialog.setPromptOnReplace(promptBox);
    m_bench.updateStatus();
    if (all)
        m_bench.setStatusMessage(QStringLiteral("Произведено замен: %1").arg(replaced));
    // A prompted run that reaches the end always says "not found". A bulk run says so only if it
    // replaced nothing.
    if (exhausted && (prompting || silent == 0))
        notFound(what);
}

void SearchController::speedButtonFindWebClick()
{
    WebView *view = m_pageView ? m_pageView() : nullptr;
    if (!view)
        return;
    if (!m_findBar) {
        // Made once without a parent. placeFindBar() gives it one.
        m_findBar = new WebFindBar;
    }
    // Bound to the current page view each time it is opened.
    m_findBar->setView(view);
    placeFindBar();
    m_findBar->open();
}

WebFindBar *SearchController::webFindBar() const
{
    return m_findBar;
}

void SearchController::placeFindBar()
{
    WebView *view = m_findBar ? m_findBar->view() : nullptr;
    if (!view)
        return;
    if (m_placeBar) {
        // A placement hook, when set, replaces the default placement below entirely.
        m_placeBar(*m_findBar, *view);
        return;
    }
    // Over the top right corner of the area the page scrolls in, so it stays in sight however
    // the page is scrolled.
    QWidget *area = view->parentWidget();
    // Walks up from the view's parent to the first scroll area. Without one, the bar goes over the
    // view's parent.
    for (QWidget *w = area; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea *>(w)) {
            area = w;
            break;
        }
    }
    if (!area)
        return;
    if (m_findBar->parentWidget() != area) {
        const bool visible = m_findBar->isVisible();
        // setParent() hides a widget, so its visibility is put back afterwards.
        m_findBar->setParent(area);
        m_findBar->setVisible(visible);
    }
    if (m_barArea != area) {
        if (m_barArea)
            m_barArea->removeEventFilter(this);
        m_barArea = area;
        // The filter is moved to the new area, so only that area's resizes place the bar again.
        area->installEventFilter(this);
    }
    m_findBar->adjustSize();
    QRect inside = area->rect();
    if (auto *scroll = qobject_cast<QAbstractScrollArea *>(area))
        inside = scroll->viewport()->geometry();
    const QSize size = m_findBar->sizeHint().boundedTo(inside.size());
    // QRect::right() is inclusive, hence the -1. Example: a viewport whose right edge is x = 799
    // and a bar 200 wide gives a bar from x = 600 to 799.
    m_findBar->setGeometry(QRect(inside.topRight() - QPoint(size.width() - 1, 0), size));
    m_findBar->raise();
}

bool SearchController::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the bar in the top right corner as the area changes size. The event is still passed
    // on.
    if (watched == m_barArea && event->type() == QEvent::Resize)
        placeFindBar();
    return QObject::eventFilter(watched, event);
}

} // namespace scrivlet
