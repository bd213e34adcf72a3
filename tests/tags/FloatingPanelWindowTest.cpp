// The floating tag panel in the real main window: its buttons against the current document's
// selection, the options pop-up and its marks kept across a restart, and no document at all.
#include "support/WindowFixture.h"

#include "platform/EditorControl.h"
#include "tags/FloatingTagPanel.h"
#include "tags/TagInsertion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace scrivlet;

class FloatingPanelWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void windowHoldsEveryButtonInOrder();
    void buttonsWorkOnTheSelection();
    void singleTagOptionAndAlignment();
    void linkButtonWithHttpAndTarget();
    void marksComeBackAfterRestart();
    void withoutDocumentNothingHappens();
};

namespace {

FloatingTagPanel *panel(WindowFixture &f)
{
    return f.w().findChild<FloatingTagPanel *>(QStringLiteral("TFormInsertTag"));
}

template <typename T> T *part(WindowFixture &f, const QString &name)
{
    FloatingTagPanel *p = panel(f);
    return p ? p->findChild<T *>(name) : nullptr;
}

void press(WindowFixture &f, int number)
{
    auto *b = part<QToolButton>(f, QStringLiteral("SpeedButton") + QString::number(number));
    QVERIFY2(b, qPrintable(QString::number(number)));
    b->click();
}

QAction *option(WindowFixture &f, int n)
{
    return part<QAction>(f, QStringLiteral("POpt") + QString::number(n));
}

QList<bool> marks(WindowFixture &f)
{
    QList<bool> out;
    for (int n = 1; n <= 4; ++n)
        out << option(f, n)->isChecked();
    return out;
}

// A document holding `text` with [start, end) selected, and the panel shown over it.
EditorControl *openWith(WindowFixture &f, const QString &text, int start, int end)
{
    if (!f.docs().openDocument(f.env.writeDoc(QStringLiteral("page.html"), text.toUtf8())))
        return nullptr;
    EditorControl *m = f.current()->memo;
    m->setSelectionRange(start, end);
    f.command("VBarTag")->trigger();
    return m;
}

} // namespace

void FloatingPanelWindowTest::windowHoldsEveryButtonInOrder()
{
    WindowFixture f;
    FloatingTagPanel *p = panel(f);
    QVERIFY(p);
    QVERIFY(!p->isVisible());
    QCOMPARE(p->windowTitle(), QStringLiteral("Плавающая панель вставки тегов"));
    QVERIFY(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(p->windowType(), Qt::Tool);

    auto *pages = part<QTabWidget>(f, QStringLiteral("PageControlTag"));
    QVERIFY(pages);
    QCOMPARE(pages->count(), 4);
    const QStringList captions = {"Текст", "Графика и ссылки", "Таблица и списки", "Форма"};
    const PanelTab tabs[] = {PanelTab::Text, PanelTab::GraphicsAndLinks, PanelTab::TablesAndLists,
                             PanelTab::Form};
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), "")));
    f.command("ToolButton38")->trigger();
    QVERIFY(p->isVisible());
    int found = 0;
    for (int t = 0; t < 4; ++t) {
        QCOMPARE(pages->tabText(t), captions[t]);
        QCOMPARE(pages->widget(t)->objectName(), QStringLiteral("TabSheetTag%1").arg(t + 1));
        pages->setCurrentIndex(t); // laid out only once shown
        QCoreApplication::processEvents();
        // The buttons stand as listed: left to right, a later row below.
        QPoint last(-1, -1);
        for (const int n : PanelTabLayout(tabs[t])) {
            if (n == 0)
                continue;
            const PanelButton &info = PanelButtons()[n - 1];
            auto *b = part<QToolButton>(f, QStringLiteral("SpeedButton%1").arg(n));
            QVERIFY2(b, qPrintable(QString::number(n)));
            QCOMPARE(b->parentWidget(), pages->widget(t));
            QCOMPARE(b->toolTip(), info.hint);
            QVERIFY(!b->text().isEmpty());
            const QPoint at = b->pos();
            QVERIFY2(at.y() > last.y() || (at.y() == last.y() && at.x() > last.x()),
                     qPrintable(QString::number(n)));
            // The caption fits its button.
            QVERIFY(b->width() >= b->fontMetrics().horizontalAdvance(b->text()));
            last = at;
            ++found;
        }
    }
    QCOMPARE(found, PanelButtonCount);
    auto *target = part<QComboBox>(f, QStringLiteral("ComboBoxTarget"));
    QVERIFY(target->isEditable());
    QCOMPARE(target->currentText(), QString());
    QCOMPARE(target->count(), 4);
    QCOMPARE(target->itemText(3), QStringLiteral(" target=\"_top\""));
    QCOMPARE(target->parentWidget(), pages->widget(1));
    QVERIFY(!part<QCheckBox>(f, QStringLiteral("CheckBoxHttp"))->isChecked());
    QCOMPARE(part<QToolButton>(f, QStringLiteral("SpeedButtonOption"))->toolTip(),
             QStringLiteral("Настройка вставки тегов"));
    // The options pop up beside the pointer, without waiting for an answer.
    part<QToolButton>(f, QStringLiteral("SpeedButtonOption"))->click();
    auto *menu = part<QMenu>(f, QStringLiteral("PopupMenuOptions"));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 5);
    QVERIFY(menu->actions().at(2)->isSeparator());
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Закрывающий тег  </p>"));
    menu->hide();
    QVERIFY(f.prompter.asked.isEmpty());
}

void FloatingPanelWindowTest::buttonsWorkOnTheSelection()
{
    WindowFixture f;
    EditorControl *m = openWith(f, QStringLiteral("one word two"), 4, 8);
    QVERIFY(m);
    press(f, 3);
    QCOMPARE(m->documentText(), QStringLiteral("one <b>word</b> two"));
    QCOMPARE(m->selectionStart(), 15);
    QCOMPARE(m->selectionLength(), 0);
    // The comment is built around the selection whatever the options.
    m->setSelectionRange(4, 15);
    press(f, 13);
    QCOMPARE(m->documentText(), QStringLiteral("one <!-- <b>word</b> --> two"));
    // The whole table replaces the selection, line breaks as the document has them.
    m->setSelectionRange(0, 3);
    press(f, 20);
    QCOMPARE(m->documentText(),
             QStringLiteral("<table width=\"\" border=\"\" cellspacing=\"\" cellpadding=\"\">\n"
                            " <tr>\n  <td></td>\n </tr>\n</table> <!-- <b>word</b> --> two"));

    // A typed pair wraps like a built-in one; the line keeps its text; an empty line does
    // nothing.
    m->setSelectionRange(int(m->documentText().size()) - 3, int(m->documentText().size()));
    auto *line = part<QLineEdit>(f, QStringLiteral("EditInsertTag"));
    line->setText(QStringLiteral("<em class=\"x\"></em>"));
    part<QToolButton>(f, QStringLiteral("SpeedButtonInsertEdit"))->click();
    QVERIFY(m->documentText().endsWith(QStringLiteral("--> <em class=\"x\">two</em>")));
    QCOMPARE(line->text(), QStringLiteral("<em class=\"x\"></em>"));
    const QString before = m->documentText();
    line->clear();
    m->selectAll();
    part<QToolButton>(f, QStringLiteral("SpeedButtonInsertEdit"))->click();
    QCOMPARE(m->documentText(), before);
    QVERIFY(f.prompter.asked.isEmpty());
}

void FloatingPanelWindowTest::singleTagOptionAndAlignment()
{
    WindowFixture f;
    EditorControl *m = openWith(f, QStringLiteral("abc"), 0, 3);
    QVERIFY(m);
    QCOMPARE(marks(f), QList<bool>({false, true, true, false}));
    // On: a single tag replaces the selection.
    press(f, 11);
    QCOMPARE(m->documentText(), QStringLiteral("<br>"));
    // Off: it goes in front and the block stays; so does the paragraph without its end tag.
    option(f, 2)->trigger();
    QCOMPARE(marks(f), QList<bool>({false, false, true, false}));
    m->selectAll();
    press(f, 27);
    QCOMPARE(m->documentText(), QStringLiteral("<hr><br>"));
    m->setSelectionRange(4, 8);
    press(f, 10);
    QCOMPARE(m->documentText(), QStringLiteral("<hr><p><br>"));
    QCOMPARE(m->selectionStart(), 11); // after the block, as if both were put in its place
    // The closing paragraph makes a pair.
    option(f, 1)->trigger();
    m->setSelectionRange(7, 11);
    press(f, 10);
    QCOMPARE(m->documentText(), QStringLiteral("<hr><p><p><br></p>"));

    // Alignment: div while the third item is marked; the fourth takes its mark; clicking the
    // marked one leaves both clear and "p" is used.
    m->selectAll();
    press(f, 6);
    QVERIFY(m->documentText().startsWith(QStringLiteral("<div align=\"center\"><hr>")));
    option(f, 4)->trigger();
    QCOMPARE(marks(f), QList<bool>({true, false, false, true}));
    m->selectAll();
    press(f, 7);
    QVERIFY(m->documentText().startsWith(QStringLiteral("<p align=\"left\"><div")));
    option(f, 3)->trigger();
    QCOMPARE(marks(f), QList<bool>({true, false, true, false}));
    option(f, 3)->trigger();
    QCOMPARE(marks(f), QList<bool>({true, false, false, false}));
    m->selectAll();
    press(f, 9);
    QVERIFY(m->documentText().startsWith(QStringLiteral("<p align=\"justify\"><p align")));
    QVERIFY(m->documentText().endsWith(QStringLiteral("</div></p></p>")));
}

void FloatingPanelWindowTest::linkButtonWithHttpAndTarget()
{
    WindowFixture f;
    EditorControl *m = openWith(f, QStringLiteral("site"), 0, 4);
    QVERIFY(m);
    auto *http = part<QCheckBox>(f, QStringLiteral("CheckBoxHttp"));
    auto *target = part<QComboBox>(f, QStringLiteral("ComboBoxTarget"));
    const struct
    {
        bool http;
        int item; // -1: typed
        const char *typed;
        const char *expected;
    } cases[] = {
        {false, -1, "", "<a href=\"\">site</a>"},
        {true, -1, "", "<a href=\"http://\">site</a>"},
        {true, 0, "", "<a href=\"http://\" target=\"_blank\">site</a>"},
        {false, 3, "", "<a href=\"\" target=\"_top\">site</a>"},
        {true, -1, " rel=\"next\"", "<a href=\"http://\" rel=\"next\">site</a>"},
    };
    for (const auto &c : cases) {
        m->setText(QStringLiteral("site"));
        m->selectAll();
        http->setChecked(c.http);
        if (c.item >= 0) {
            target->setCurrentIndex(c.item);
        } else {
            target->setCurrentIndex(-1);
            target->setEditText(QString::fromUtf8(c.typed));
        }
        press(f, 17);
        QCOMPARE(m->documentText(), QString::fromUtf8(c.expected));
    }
}

void FloatingPanelWindowTest::marksComeBackAfterRestart()
{
    WindowFixture f;
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), "")));
    f.command("VBarTag")->trigger();
    for (int n : {1, 2, 4})
        option(f, n)->trigger();
    const QList<bool> changed = {true, false, false, true};
    QCOMPARE(marks(f), changed);
    panel(f)->close();
    QVERIFY(!panel(f)->isVisible());
    // Written at once, as Booleans under the main key.
    {
        QSettings raw = f.env.rawSettings();
        QCOMPARE(raw.value("FltagPopt1").toString(), QStringLiteral("1"));
        QCOMPARE(raw.value("FltagPopt2").toString(), QStringLiteral("0"));
        QCOMPARE(raw.value("FltagPopt3").toString(), QStringLiteral("0"));
        QCOMPARE(raw.value("FltagPopt4").toString(), QStringLiteral("1"));
    }
    QVERIFY(f.close());
    f.open();
    QVERIFY(!panel(f)->isVisible());
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("b.html"), "")));
    f.command("ToolButton38")->trigger();
    QCOMPARE(marks(f), changed);

    // Every show reads the store again; a value that is no Boolean ends the reading and the
    // later marks stay as they are.
    panel(f)->close();
    {
        QSettings raw = f.env.rawSettings();
        raw.setValue("FltagPopt1", 0);
        raw.setValue("FltagPopt2", "нет");
        raw.setValue("FltagPopt3", 1);
        raw.sync();
    }
    f.close();
    f.open();
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("c.html"), "")));
    f.command("VBarTag")->trigger();
    QCOMPARE(marks(f), QList<bool>({false, true, true, false}));
    QVERIFY(f.prompter.asked.isEmpty());
}

void FloatingPanelWindowTest::withoutDocumentNothingHappens()
{
    WindowFixture f;
    QVERIFY(!f.command("VBarTag")->isEnabled());
    QVERIFY(!f.command("ToolButton38")->isEnabled());
    EditorControl *m = openWith(f, QStringLiteral("first"), 0, 5);
    QVERIFY(m);
    QVERIFY(f.command("VBarTag")->isEnabled());
    QVERIFY(f.command("ToolButton38")->isEnabled());
    // The panel acts on whichever document is current at the click.
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("second.html"), "second")));
    EditorControl *second = f.current()->memo;
    second->selectAll();
    press(f, 4);
    QCOMPARE(second->documentText(), QStringLiteral("<i>second</i>"));
    QCOMPARE(m->documentText(), QStringLiteral("first"));

    f.prompter.answers.enqueue(Prompter::Button::No); // close without saving
    QVERIFY(f.docs().closeAllDocuments());
    QVERIFY(!f.current());
    // The panel stays open; its buttons and its line wait for a document.
    QVERIFY(panel(f)->isVisible());
    QVERIFY(!f.command("VBarTag")->isEnabled());
    for (int n = 1; n <= PanelButtonCount; ++n)
        press(f, n);
    part<QLineEdit>(f, QStringLiteral("EditInsertTag"))->setText(QStringLiteral("<br>"));
    part<QToolButton>(f, QStringLiteral("SpeedButtonInsertEdit"))->click();
    QVERIFY(!f.current());
    QCOMPARE(f.prompter.asked.size(), 1);
}

QTEST_MAIN(FloatingPanelWindowTest)
#include "FloatingPanelWindowTest.moc"
