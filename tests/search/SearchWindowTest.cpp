// The "Поиск" menu in the real main window: the find and replace dialogs played by a script,
// repeating a search, the prompted replace, the presets on real pages, and the find bar over
// the page in the preview.
#include "support/WindowFixture.h"

#include "platform/WebView.h"
#include "preview/PreviewController.h"
#include "search/FindDialog.h"
#include "search/ReplaceDialog.h"
#include "search/SearchController.h"
#include "search/WebFindBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

using namespace scrivlet;

namespace {

// Timeout in milliseconds for page loading and for the asynchronous web find results.
constexpr int Wait = 30000;

// Like a findChild call, but a missing widget ends the run and the message names the dialog too.
template <typename T> T *child(QDialog &d, const char *name)
{
    T *w = d.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s in %s", name, qPrintable(d.objectName()));
    return w;
}

// Presses a button of the dialog as the user would; -1 when it is disabled.
int press(QDialog &d, const char *button)
{
    auto *b = child<QPushButton>(d, button);
    if (!b->isEnabled())
        return -1;
    // The result is reset first, so a button that does not end the dialog reports 0 rather than
    // the result of an earlier press.
    d.setResult(0);
    b->click();
    return d.result();
}

// Clicks only when the state differs, so the call sets the state rather than toggling it; a real
// click lets the dialog's handlers react.
void tick(QDialog &d, const char *box, bool on = true)
{
    QAbstractButton *b = child<QAbstractButton>(d, box);
    if (b->isChecked() != on)
        b->click();
}

// The dialogs the program shows, played in order; what they showed is kept for checks.
struct DialogScript
{
    using Step = std::function<int(QDialog &)>;
    // One step per dialog shown, taken from the front, so their order must match the order the
    // program opens dialogs.
    QList<Step> steps;
    // Object names of every dialog shown, including those with no step left.
    QStringList shown;
    // Text of each replace question, recorded before its step runs.
    QStringList questions;
    // Dialogs shown after the steps ran out; each of them gets 0 as its result.
    int unexpected = 0;

    // The handler keeps `this`, so the script must stay alive and in place while the prompter can
    // still show dialogs.
    explicit DialogScript(ScriptedPrompter &p)
    {
        p.onDialog = [this](QDialog &d) {
            shown << d.objectName();
            if (auto *q = qobject_cast<ReplaceQuestion *>(&d))
                questions << q->text();
            if (steps.isEmpty()) {
                ++unexpected;
                return 0;
            }
            return steps.takeFirst()(d);
        };
    }
    // Returns the script so several steps can be chained in one statement.
    DialogScript &then(Step step)
    {
        steps << std::move(step);
        return *this;
    }
};

// Types the search (and replacement) text, lets `setup` tick boxes, presses `button`.
DialogScript::Step fill(const QString &what, const char *button = "OkButton",
                        std::function<void(QDialog &)> setup = {},
                        std::optional<QString> replacement = std::nullopt)
{
    // Everything is captured by value because the step runs later, when the dialog is shown and
    // the arguments are long gone.
    return [=](QDialog &d) {
        child<QComboBox>(d, "FindHistoryBox")->setEditText(what);
        if (replacement)
            child<QComboBox>(d, "ReplHistoryBox")->setEditText(*replacement);
        if (setup)
            setup(d);
        return press(d, button);
    };
}

// The answer is returned as the dialog's result without touching any widget.
DialogScript::Step answer(ReplaceQuestion::Answer a)
{
    return [a](QDialog &) { return static_cast<int>(a); };
}

// Returns null when the document fails to open; otherwise the editor of the newly current
// document.
EditorControl *openDoc(WindowFixture &f, const QByteArray &bytes,
                       const QString &name = QStringLiteral("page.html"))
{
    if (!f.docs().openDocument(f.env.writeDoc(name, bytes)))
        return nullptr;
    return f.current()->memo;
}

// Dereferenced without a check: the main window is expected to own exactly this controller.
SearchController &search(WindowFixture &f)
{
    return *f.w().findChild<SearchController *>();
}

QStringList messages(const ScriptedPrompter &p)
{
    return p.texts();
}

using Span = std::pair<int, int>;
Span selection(EditorControl *m)
{
    return {m->selectionStart(), m->selectionEnd()};
}

} // namespace

// Each slot builds its own WindowFixture and, where dialogs come up, its own DialogScript.
class SearchWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void selectedWordIsFoundThenItsNextOccurrence();
    void multiLineSelectionIsNoSearchText();
    void dialogControlsFollowEachOther();
    void selectedScopeRepeatReportsNotFound();
    void backwardSearchFromTheEnd();
    void promptedReplaceAll_data();
    void promptedReplaceAll();
    void replaceOneAtATimeWithSearchAgain();
    void promptedRunUpwardsEndsAsReplaceAllDoes();
    void replaceAllIsOneUndoStep();
    void presetDelAllTagsEmptiesTheReplaceField();
    void presetsOnRealPages();
    void badExpressionIsReported();
    void findBarOnThePage();
    void oneReturnConfirmsADialogFilledFromTheSelection();
};

void SearchWindowTest::selectedWordIsFoundThenItsNextOccurrence()
{
    WindowFixture f;
    // Nothing to repeat yet, and nothing happens without a document.
    f.w().updateActions();
    QVERIFY(!f.command("SSearchAgain")->isEnabled());
    DialogScript script(f.prompter);
    // Without a document, "SFind" shows no dialog at all.
    f.command("SFind")->trigger();
    QVERIFY(script.shown.isEmpty());

    EditorControl *m = openDoc(f, "one two one two");
    QVERIFY(m);
    // Offsets 4..7 select the first "two" in "one two one two".
    m->setSelectionRange(4, 7);
    QString offered;
    script.then([&](QDialog &d) {
        offered = child<QComboBox>(d, "FindHistoryBox")->currentText();
        return press(d, "OkButton");
    });
    f.command("ToolButton4")->trigger();
    QCOMPARE(offered, QStringLiteral("two"));
    // "От курсора" finds the selected word itself.
    QCOMPARE(selection(m), Span(4, 7));
    f.w().updateActions();
    QVERIFY(f.command("SSearchAgain")->isEnabled());

    // The repeat goes on after the current match, to the second "two" at 12..15.
    f.command("SSearchAgain")->trigger();
    QCOMPARE(selection(m), Span(12, 15));
    QVERIFY(messages(f.prompter).isEmpty());
    // No third "two": a not-found message, and the selection stays on the last match.
    f.command("SSearchAgain")->trigger();
    QCOMPARE(messages(f.prompter), QStringList{QStringLiteral("\"two\" не найден")});
    QCOMPARE(selection(m), Span(12, 15));
    QCOMPARE(script.unexpected, 0);
}

void SearchWindowTest::multiLineSelectionIsNoSearchText()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "first line\nsecond line\n");
    DialogScript script(f.prompter);

    // A word through the replace dialog first, so it has a search text to keep.
    m->setSelectionRange(0, 5);
    script.then(fill(QStringLiteral("first"), "CancelButton"));
    f.command("SReplace")->trigger();

    // Offsets 3..14 cross the line break, so the find dialog opens with an empty text and OK
    // disabled.
    m->setSelectionRange(3, 14);
    QStringList history;
    bool okEnabled = true;
    script.then([&](QDialog &d) {
        history = search(f).findDialog().findHistory();
        okEnabled = child<QPushButton>(d, "OkButton")->isEnabled();
        return press(d, "CancelButton");
    });
    f.command("SFind")->trigger();
    QCOMPARE(history, QStringList{QString()});
    QVERIFY(!okEnabled);

    QString kept;
    script.then([&](QDialog &d) {
        kept = child<QComboBox>(d, "FindHistoryBox")->currentText();
        return press(d, "CancelButton");
    });
    // The replace dialog keeps its own search text, "first", apart from the find dialog's history.
    f.command("SReplace")->trigger();
    QCOMPARE(kept, QStringLiteral("first"));
    // Cancelled dialogs leave nothing to repeat.
    QCOMPARE(search(f).lastSearchMode(), SearchController::Mode::None);
    QCOMPARE(script.unexpected, 0);
}

void SearchWindowTest::dialogControlsFollowEachOther()
{
    WindowFixture f;
    openDoc(f, "abc");
    DialogScript script(f.prompter);
    // A failed check returns its own code instead of pressing OK; nothing is then replaced, and
    // the "ac" check below fails.
    script.then([&](QDialog &d) {
        auto *ok = child<QPushButton>(d, "OkButton");
        auto *all = child<QPushButton>(d, "ReplaceAllButton");
        child<QComboBox>(d, "FindHistoryBox")->setEditText(QString());
        if (ok->isEnabled() || all->isEnabled())
            return 10;
        child<QComboBox>(d, "FindHistoryBox")->setEditText(QStringLiteral("b"));
        if (!ok->isEnabled() || !all->isEnabled())
            return 11;
        // A regular expression disables the case and whole-word boxes.
        tick(d, "RegExBox");
        if (child<QCheckBox>(d, "UseCaseBox")->isEnabled() ||
            child<QCheckBox>(d, "WholeWordBox")->isEnabled())
            return 12;
        tick(d, "RegExBox", false);
        if (!child<QCheckBox>(d, "UseCaseBox")->isEnabled())
            return 13;
        // A selected scope forces the whole-area origin and disables the from-cursor origin.
        tick(d, "SelectedScope");
        if (!child<QRadioButton>(d, "EntireOrigin")->isChecked() ||
            child<QRadioButton>(d, "CursorOrigin")->isEnabled())
            return 14;
        tick(d, "GlobalScope");
        if (!child<QRadioButton>(d, "CursorOrigin")->isEnabled())
            return 15;
        // OK replaces the single "b" with the empty replacement, which leaves "ac".
        tick(d, "CursorOrigin");
        tick(d, "UseCaseBox");
        return press(d, "OkButton");
    });
    f.command("SReplace")->trigger();
    QCOMPARE(script.steps.size(), 0);
    QCOMPARE(f.prompter.texts().size(), 0); // replaced, no message
    QCOMPARE(f.current()->memo->documentText(), QStringLiteral("ac"));
    // The options are kept for the next opening; the histories hold both texts.
    QVERIFY(search(f).replaceDialog().options().matchCase);
    QCOMPARE(search(f).replaceDialog().replaceHistory(), QStringList{QString()});
    QCOMPARE(search(f).replaceDialog().findHistory(), QStringList{QStringLiteral("b")});
    QCOMPARE(search(f).lastSearchMode(), SearchController::Mode::Replace);
}

void SearchWindowTest::selectedScopeRepeatReportsNotFound()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "a x a x a");
    // In "a x a x a" the range 2..9 covers "x a x a", so the first "a" inside it is at 4..5.
    m->setSelectionRange(2, 9);
    DialogScript script(f.prompter);
    script.then(
        fill(QStringLiteral("a"), "OkButton", [](QDialog &d) { tick(d, "SelectedScope"); }));
    f.command("SFind")->trigger();
    QCOMPARE(selection(m), Span(4, 5));
    // The scope is now the match itself.
    f.command("SSearchAgain")->trigger();
    QCOMPARE(messages(f.prompter), QStringList{QStringLiteral("\"a\" не найден")});
    QCOMPARE(selection(m), Span(4, 5));

    // Backwards in a selection: the last match inside it, not one at its end.
    m->setSelectionRange(0, 8);
    script.then(fill(QStringLiteral("a"), "OkButton", [](QDialog &d) {
        tick(d, "SelectedScope");
        tick(d, "BackDirection");
    }));
    f.command("SFind")->trigger();
    QCOMPARE(selection(m), Span(4, 5));
}

void SearchWindowTest::backwardSearchFromTheEnd()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "ab ab ab");
    m->setSelectionRange(0, 0);
    DialogScript script(f.prompter);
    // Backwards over the whole area starts at the end of "ab ab ab", so the first match is 6..8
    // and each repeat steps one "ab" back.
    script.then(fill(QStringLiteral("ab"), "OkButton", [](QDialog &d) {
        tick(d, "BackDirection");
        tick(d, "EntireOrigin");
    }));
    f.command("SFind")->trigger();
    QCOMPARE(selection(m), Span(6, 8));
    f.command("SSearchAgain")->trigger();
    QCOMPARE(selection(m), Span(3, 5));
    f.command("SSearchAgain")->trigger();
    QCOMPARE(selection(m), Span(0, 2));
    // The fourth repeat runs out of matches and shows one message.
    f.command("SSearchAgain")->trigger();
    QCOMPARE(messages(f.prompter).size(), 1);

    // The repeats went on from the cursor; the whole area starts at the last character again,
    // so a match there is found.
    QVERIFY(child<QRadioButton>(search(f).findDialog(), "CursorOrigin")->isChecked());
    // Backwards from the whole area, the "b" at offset 7, the very last character, is found.
    script.then(fill(QStringLiteral("b"), "OkButton", [](QDialog &d) { tick(d, "EntireOrigin"); }));
    f.command("SFind")->trigger();
    QCOMPARE(selection(m), Span(7, 8));
}

void SearchWindowTest::promptedReplaceAll_data()
{
    // Answers are given in order, one per question; expected is the final text; notFound says
    // whether the run ends with the not-found message.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("notFound");
    using Q = ReplaceQuestion;
    // All after some Yes replaces the rest silently and ends without a message.
    QTest::newRow("yes yes all") << QList<int>{Q::Yes, Q::Yes, Q::All} << "b b b b b" << false;
    QTest::newRow("yes cancel") << QList<int>{Q::Yes, Q::Cancel} << "b a a a a" << false;
    QTest::newRow("no yes all") << QList<int>{Q::No, Q::Yes, Q::All} << "a b b b b" << false;
    // Five matches with an answer for each: the run ends by running out of matches, which brings
    // the message.
    QTest::newRow("every one asked")
        << QList<int>{Q::Yes, Q::No, Q::Yes, Q::No, Q::Yes} << "b a b a b" << true;
}

void SearchWindowTest::promptedReplaceAll()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, expected);
    QFETCH(bool, notFound);
    WindowFixture f;
    EditorControl *m = openDoc(f, "a a a a a");
    m->setSelectionRange(0, 0);
    DialogScript script(f.prompter);
    script.then(fill(
        QStringLiteral("a"), "ReplaceAllButton", [](QDialog &d) { tick(d, "PromptOnReplBox"); },
        QStringLiteral("b")));
    for (int a : answers)
        script.then(answer(static_cast<ReplaceQuestion::Answer>(a)));
    // "ToolButton3" opens the replace dialog, which is filled and confirmed with Replace All and
    // prompting on.
    f.command("ToolButton3")->trigger();

    QCOMPARE(m->documentText(), expected);
    QCOMPARE(f.w().statusPanelText(3),
             QStringLiteral("Произведено замен: %1").arg(expected.count(QLatin1Char('b'))));
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(script.steps.size(), 0);
    // value(0) gives an empty string when no question came, so the compare fails instead of
    // indexing past the end.
    QCOMPARE(script.questions.value(0), QStringLiteral("Замена \"a\" на \"b\" ?"));
    QCOMPARE(messages(f.prompter).size(), notFound ? 1 : 0);
    // The prompt box is as it was before the run.
    QVERIFY(search(f).replaceDialog().promptOnReplace());
    // One undo step takes the whole run back.
    f.command("EUndo")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("a a a a a"));
}

void SearchWindowTest::promptedRunUpwardsEndsAsReplaceAllDoes()
{
    // Upwards, a match may not reach into text just put in: "ab" becomes "a", and the "xa"
    // that now stands there is not one, asked or not.
    for (const bool prompted : {true, false}) {
        WindowFixture f;
        // Searching up from the end of "xab", "ab" at 1..3 is replaced first, giving "xa"; the
        // "xa" that now stands at 0..2 overlaps the new "a" and is not taken.
        EditorControl *m = openDoc(f, "xab");
        m->setSelectionRange(3, 3);
        DialogScript script(f.prompter);
        script.then(fill(
            QStringLiteral("ab|xa"), "ReplaceAllButton",
            [prompted](QDialog &d) {
                tick(d, "RegExBox");
                tick(d, "BackDirection");
                tick(d, "PromptOnReplBox", prompted);
            },
            QStringLiteral("a")));
        if (prompted) {
            script.then(answer(ReplaceQuestion::Yes));
            // Only one question comes in the prompted run, so the second queued answer is never
            // used.
            script.then(answer(ReplaceQuestion::Yes));
        }
        f.command("ToolButton3")->trigger();
        QCOMPARE(m->documentText(), QStringLiteral("xa"));
        QCOMPARE(script.questions.size(), prompted ? 1 : 0);
    }
}

void SearchWindowTest::replaceOneAtATimeWithSearchAgain()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "ax ax");
    m->setSelectionRange(0, 0);
    DialogScript script(f.prompter);
    // The regex "a(x)" with "[\1]" replaces its group into brackets; OK replaces only the first
    // match from the cursor.
    script.then(fill(
        QStringLiteral("a(x)"), "OkButton", [](QDialog &d) { tick(d, "RegExBox"); },
        QStringLiteral("[\\1]")));
    f.command("SReplace")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("[x] ax"));
    // Repeating after a replace replaces the next match too.
    f.command("SSearchAgain")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("[x] [x]"));
    QVERIFY(messages(f.prompter).isEmpty());
    f.command("SSearchAgain")->trigger();
    QCOMPARE(messages(f.prompter), QStringList{QStringLiteral("\"a(x)\" не найден")});

    // Prompted, No leaves the match selected and replaces nothing.
    m->setDocumentText(QStringLiteral("ax"));
    // The second fill gives no replacement text, so the replace field keeps what it already holds.
    script
        .then(fill(QStringLiteral("a(x)"), "OkButton",
                   [](QDialog &d) { tick(d, "PromptOnReplBox"); }))
        .then(answer(ReplaceQuestion::No));
    f.command("SReplace")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("ax"));
    QCOMPARE(selection(m), Span(0, 2));
    QCOMPARE(script.unexpected, 0);
}

void SearchWindowTest::replaceAllIsOneUndoStep()
{
    WindowFixture f;
    QByteArray text;
    // 300 lines, each with Cyrillic and an emoji, make a long run of replacements across
    // characters that take more than one UTF-16 unit.
    for (int i = 0; i < 300; ++i)
        text += "<p>строка " + QByteArray::number(i) + " 😀 ё</p>\n";
    EditorControl *m = openDoc(f, text);
    const QString before = m->documentText();
    DialogScript script(f.prompter);
    script.then(fill(
        QStringLiteral("строка"), "ReplaceAllButton", [](QDialog &d) { tick(d, "EntireOrigin"); },
        QStringLiteral("line")));
    f.command("SReplace")->trigger();
    QCOMPARE(m->documentText(), QString(before).replace(QStringLiteral("строка"), "line"));
    QVERIFY(messages(f.prompter).isEmpty());
    QVERIFY(m->isModified());
    QCOMPARE(f.w().statusPanelText(3), QStringLiteral("Произведено замен: 300"));

    m->setFocus();
    // A single Ctrl+Z restores the text and clears the modified flag.
    QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m->documentText(), before);
    QVERIFY(!m->isModified());

    // Nothing to replace: the message, and no undo record.
    script.then(fill(QStringLiteral("нет такого"), "ReplaceAllButton"));
    f.command("SReplace")->trigger();
    QCOMPARE(messages(f.prompter), QStringList{QStringLiteral("\"нет такого\" не найден")});
    QVERIFY(!m->isUndoAvailable());
}

void SearchWindowTest::presetDelAllTagsEmptiesTheReplaceField()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "<p>Hi <b>you</b></p>");
    DialogScript script(f.prompter);
    // Text typed into the replace field first, to show the preset replaces it.
    script.then(fill(QStringLiteral("zzz"), "OkButton", {}, QStringLiteral("typed before")));
    f.command("SReplace")->trigger();
    QCOMPARE(messages(f.prompter).size(), 1);

    QString what, with;
    bool regex = false;
    script.then([&](QDialog &d) {
        what = child<QComboBox>(d, "FindHistoryBox")->currentText();
        with = child<QComboBox>(d, "ReplHistoryBox")->currentText();
        regex = child<QCheckBox>(d, "RegExBox")->isChecked();
        tick(d, "EntireOrigin");
        return press(d, "ReplaceAllButton");
    });
    // The preset opens the replace dialog with a tag pattern, regex on and an empty replace field;
    // no further message comes from it.
    f.command("SEDelAllTags")->trigger();
    QCOMPARE(what, QStringLiteral("<([^>]*>)"));
    QCOMPARE(with, QString());
    QVERIFY(regex);
    QCOMPARE(m->documentText(), QStringLiteral("Hi you"));
    QCOMPARE(messages(f.prompter).size(), 1);
}

void SearchWindowTest::presetsOnRealPages()
{
    WindowFixture f;
    const QByteArray page =
        "<!DOCTYPE html>\r\n<html>\r\n<head><title>Прайс</title>\r\n\r\n</head>\r\n<body>\r\n"
        "\r\n\r\n\r\n<h1 class=\"x\">Цены</h1>\r\n<FONT color=red><p>Товар <b>один</b> —   "
        "<a href=\"a.html\">100 руб.</a></p></font>\r\n\r\n</body>\r\n</html>\r\n";
    // The page uses CRLF; the lines are taken from the editor text after loading, with empty ones
    // skipped.
    EditorControl *m = openDoc(f, page);
    const QStringList lines = m->documentText().split(u'\n', Qt::SkipEmptyParts);
    DialogScript script(f.prompter);
    auto wholeText = [](QDialog &d) {
        tick(d, "EntireOrigin");
        return press(d, "ReplaceAllButton");
    };

    script.then(wholeText);
    // Removing empty lines keeps every non-empty line in its order.
    f.command("SEDelEmptyLines")->trigger();
    QVERIFY(!m->documentText().contains(QStringLiteral("\n\n")));
    QCOMPARE(m->documentText().split(u'\n', Qt::SkipEmptyParts), lines);

    script.then(wholeText);
    // The opening FONT tag goes, so "<p>Товар" starts its line; the closing "</font>" stays.
    f.command("SEDelFont")->trigger();
    QVERIFY(m->documentText().contains(QStringLiteral("\n<p>Товар")));
    QVERIFY(m->documentText().contains(QStringLiteral("</p></font>")));

    script.then(wholeText);
    // The run of spaces after the dash collapses to one.
    f.command("SEDelUnnecessarySpaces")->trigger();
    QVERIFY(m->documentText().contains(QStringLiteral("</b> — <a")));

    script.then(wholeText);
    f.command("SEDelAllTags")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("\n\nПрайс\n\n\nЦены\nТовар один — 100 руб.\n\n\n"));
    QVERIFY(messages(f.prompter).isEmpty());
    QCOMPARE(script.unexpected, 0);
}

void SearchWindowTest::badExpressionIsReported()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "a(b");
    DialogScript script(f.prompter);
    script.then(fill(QStringLiteral("a(b"), "OkButton", [](QDialog &d) { tick(d, "RegExBox"); }));
    // "a(b" is not a valid expression: an error prompt appears and the text stays unchanged.
    f.command("SFind")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QVERIFY(f.prompter.asked[0].text.startsWith(QStringLiteral("Ошибка в регулярном выражении")));
    QCOMPARE(m->documentText(), QStringLiteral("a(b"));
}

void SearchWindowTest::findBarOnThePage()
{
    WindowFixture f;
    // No page: nothing opens.
    f.command("SpeedButtonFindWeb")->trigger();
    QVERIFY(!search(f).webFindBar());

    const QString file =
        f.env.writeDoc(QStringLiteral("page.html"),
                       "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head>"
                       "<body><p>Word and word, WORD.</p></body></html>");
    QVERIFY(f.docs().openDocumentAndPreview(file));
    WebView *v = f.w().preview().existingView();
    // The bar is only tried once the page has fully loaded.
    QVERIFY(v && QTest::qWaitFor([v] { return v->readyState() == WebView::Complete; }, Wait));

    f.command("SSearchWeb")->trigger();
    WebFindBar *bar = search(f).webFindBar();
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    // It sits over the page's area, in sight.
    QVERIFY(bar->parentWidget()->isAncestorOf(v));
    QVERIFY(bar->parentWidget()->rect().contains(bar->geometry()));

    auto *edit = bar->findChild<QLineEdit *>(QStringLiteral("WebFindEdit"));
    // Case-insensitive, "word" matches three times; Next and Previous move through them.
    QTest::keyClicks(edit, QStringLiteral("word"));
    QTRY_COMPARE_WITH_TIMEOUT(bar->statusText(), QStringLiteral("1 из 3"), Wait);
    bar->findChild<QPushButton *>(QStringLiteral("WebFindNext"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(bar->statusText(), QStringLiteral("2 из 3"), Wait);
    bar->findChild<QPushButton *>(QStringLiteral("WebFindPrevious"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(bar->statusText(), QStringLiteral("1 из 3"), Wait);
    // Case matching leaves only the lowercase "word"; then "wordx" matches nothing.
    bar->findChild<QCheckBox *>(QStringLiteral("WebFindCase"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(bar->statusText(), QStringLiteral("1 из 1"), Wait);
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(bar->statusText(), QStringLiteral("не найден"), Wait);

    // Escape hides the bar.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
}

int main(int argc, char **argv)
{
    // An own main instead of QTEST_MAIN, so PrepareWebEngine runs before the QApplication exists.
    PrepareWebEngine();
    QApplication app(argc, argv);
    SearchWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SearchWindowTest.moc"

// The text taken from the selection is shown selected, and the box completes inline from its
// history: Return must still press "OK" at once, not just accept the completion.
void SearchWindowTest::oneReturnConfirmsADialogFilledFromTheSelection()
{
    WindowFixture f;
    DialogScript script(f.prompter);
    EditorControl *m = openDoc(f, "two three; two; two three");
    QVERIFY(m);
    // The dialog is shown so the line edit can take focus; selecting all matches how the text from
    // the selection is offered, and a single Return key follows.
    auto pressReturn = [](QDialog &d) {
        d.setResult(0);
        d.show();
        QLineEdit *edit = child<QComboBox>(d, "FindHistoryBox")->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Return);
        const int result = d.result();
        d.hide();
        return result;
    };
    // Put "two three" into the find history first.
    m->setSelectionRange(0, 9);
    script.then(pressReturn);
    f.command("SFind")->trigger();
    QCOMPARE(selection(m), Span(0, 9));

    // Offsets 11..14 are "two", which the history could complete to "two three"; the selection
    // staying 11..14 shows Return searched for "two".
    m->setSelectionRange(11, 14);
    script.then(pressReturn);
    f.command("SFind")->trigger();
    QCOMPARE(script.shown.size(), 2);
    QCOMPARE(selection(m), Span(11, 14));

    int replaceResult = -1;
    // The step records what Return produced but gives Cancel back to the program, so nothing is
    // replaced.
    script.then([&](QDialog &d) {
        replaceResult = pressReturn(d);
        return int(SearchDialog::Cancel);
    });
    m->setSelectionRange(11, 14);
    f.command("SReplace")->trigger();
    QCOMPARE(replaceResult, int(SearchDialog::Ok));
    QCOMPARE(script.unexpected, 0);
}
