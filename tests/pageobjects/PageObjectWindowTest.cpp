// The page object window in the real main window, with real local pages and the real engine.
#include "support/ScriptedRunner.h"
#include "support/WindowFixture.h"

#include "pageobjects/PageObjectWindow.h"
#include "pageobjects/PageObjectsController.h"
#include "platform/TextCodec.h"
#include "platform/WebView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace scrivlet;

namespace {

// Upper bound in milliseconds for every wait on the web engine and its callbacks, so a load that
// never finishes fails its check after 30 seconds instead of hanging the run.
constexpr int Wait = 30000;

// A GIF of one colour, w x h: each pixel a literal code after a clear code every two pixels,
// so the codes stay three bits wide.
QByteArray TinyGif(int w, int h)
{
    QByteArray gif("GIF89a");
    // Writes v as two bytes, low byte first, the byte order GIF uses for every 16-bit field.
    const auto u16 = [&gif](int v) {
        gif += char(v & 0xff);
        gif += char(v >> 8);
    };
    u16(w);
    u16(h);
    gif += char(0x80); // a colour table of two entries
    // Background colour index and pixel aspect ratio, both zero.
    gif += '\0';
    gif += '\0';
    gif += QByteArray("\x20\x80\x20\xff\xff\xff", 6);
    // The image separator, followed by the image's left, top, width and height.
    gif += ',';
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    // A packed field of zero: no local colour table and no interlacing.
    gif += '\0';
    gif += char(2); // minimum code size
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Packs each 3-bit code above the bits still pending, starting from the least significant bit
    // as GIF requires, and moves out whole bytes as soon as eight bits are waiting.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    // For 3 x 2 the loop sends 4 0 0 4 0 0 4 0 0, and the end code makes ten codes of 30 bits:
    // three bytes leave inside put and the last six bits are flushed after the loop, giving four
    // data bytes.
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            put(4);
        put(0);
    }
    // With a minimum code size of 2 the clear code is 4 and the end-of-information code is 5.
    put(5);
    if (count > 0)
        data += char(bits & 0xff);
    // All codes go into one sub-block whose length is a single byte, so w * h must keep the data
    // below 256 bytes; each pair of pixels takes nine bits.
    gif += char(data.size());
    gif += data;
    // A zero-length sub-block ends the image data, and ';' ends the file.
    gif += '\0';
    gif += ';';
    return gif;
}

// Runs a script in the view's page and spins the event loop until the result callback arrives; the
// callback writes into these locals by reference, which is why the function waits instead of
// returning at once. Returns the string "timeout" if no result comes within Wait.
QVariant Eval(WebView *v, const QString &script)
{
    QVariant out;
    bool done = false;
    v->runJavaScript(script, [&](const QVariant &r) {
        out = r;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, Wait))
        return QStringLiteral("timeout");
    return out;
}

// Paths of the two pages MakeSite writes, as returned by writeDoc.
struct Site
{
    QString index;
    QString next;
};

// A small site: a page with a picture on disk and one missing, a mail link, an anchor, a link
// whose file name holds "name", a link to a page on disk and one to a missing page.
Site MakeSite(const TestEnvironment &env, const QByteArray &bytes = {})
{
    // Only a.gif and next.htm are written beside this page, so gone.gif, filename.htm and
    // missing.htm have no file on disk; the script sets data-ran on the root element so
    // loadingSwitches can tell whether page scripts ran.
    const QByteArray body =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
        "<p id=\"w\">старое слово</p>\n"
        "<img id=\"pic\" src=\"img/a.gif\" alt=\"a\"><img src=\"img/gone.gif\">\n"
        "<a href=\"mailto:me\">m</a><a name=\"top\"></a><a href=\"filename.htm\">f</a>\n"
        "<a href=\"next.htm\">n</a><a href=\"missing.htm\">x</a>\n"
        "<script>document.documentElement.setAttribute('data-ran', '1')</script>"
        "</body></html>\n";
    Site s;
    // Given bytes replace only the index page; the picture and next.htm are written either way.
    s.index = env.writeDoc(QStringLiteral("site/index.html"), bytes.isEmpty() ? body : bytes);
    env.writeDoc(QStringLiteral("site/img/a.gif"), TinyGif(3, 2));
    s.next = env.writeDoc(QStringLiteral("site/next.htm"), "<html><body>next</body></html>");
    return s;
}

// Opens the window through the main window's command and takes the newest window the controller
// holds, then waits until the page has loaded and its source has been read, so the object list is
// built. Returns nullptr on any failure, which each test checks with QVERIFY.
PageObjectWindow *OpenWindow(WindowFixture &f)
{
    f.command("OTavolo")->trigger();
    auto *c = f.w().findChild<PageObjectsController *>();
    if (!c || c->windows().isEmpty())
        return nullptr;
    PageObjectWindow *w = c->windows().last();
    if (!QTest::qWaitFor(
            [w] { return w->view()->readyState() == WebView::Complete && !w->source().isEmpty(); },
            Wait))
        return nullptr;
    return w;
}

struct Row
{
    QString caption;
    QString type;
    bool red;
};

// Reads the object list's top-level rows as caption, type and whether column 0 is drawn red, the
// mark for a file missing on disk.
QList<Row> Rows(PageObjectWindow *w)
{
    QList<Row> rows;
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("agListViewObj"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows << Row{item->text(0), item->text(1), item->foreground(0).color() == Qt::red};
    }
    return rows;
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so the
// signal is emitted by hand to make the window rebuild its list. As the tests use it, 0 is all
// objects, 1 pictures and 2 links.
void Choose(PageObjectWindow *w, int choice)
{
    auto *box = w->findChild<QComboBox *>(QStringLiteral("ComboBoxSelectObj"));
    box->setCurrentIndex(choice);
    emit box->activated(choice);
}

// Makes current the first row whose caption and type both match, since one caption could appear
// under two types; fails the test when no row matches.
void Select(PageObjectWindow *w, const QString &caption, const QString &type)
{
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("agListViewObj"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->text(0) == caption && item->text(1) == type) {
            list->setCurrentItem(item);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no row ") + caption));
}

QString Label(PageObjectWindow *w, const char *name)
{
    return w->findChild<QLabel *>(QLatin1String(name))->text();
}

} // namespace

// QtTest runs these slots in declaration order; each builds its own WindowFixture, so nothing
// carries over between them.
class PageObjectWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void objectPanelAndInventory();
    void findOpenAndReadErrors();
    void loadingSwitches();
    void designModeRoundTrip();
};

void PageObjectWindowTest::objectPanelAndInventory()
{
    WindowFixture f;
    // Both commands stay disabled until a document is open in the editor.
    QVERIFY(!f.command("OTavolo")->isEnabled());
    QVERIFY(!f.command("toExtBrowserToolButton")->isEnabled());
    const Site site = MakeSite(f.env);
    QVERIFY(f.docs().openDocument(site.index));
    QVERIFY(f.command("OTavolo")->isEnabled());
    QVERIFY(f.command("toExtBrowserToolButton")->isEnabled());
    ScriptedRunner runner;
    // Set before the window opens so the external viewer click below is recorded in runner.calls
    // instead of launching a program.
    f.w().findChild<PageObjectsController *>()->setRunner(&runner);
    PageObjectWindow *w = OpenWindow(f);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Tavolo v 1.5"));
    QCOMPARE(w->statusText(), site.index);

    auto *panel = w->findChild<QWidget *>(QStringLiteral("PanelProcess"));
    QVERIFY(!panel->isVisible());
    w->findChild<QAction *>(QStringLiteral("MMPViewPanel"))->trigger();
    QVERIFY(panel->isVisible());
    // From MakeSite: two pictures, with gone.gif lacking both alt and a file; of the five a tags
    // only next.htm and missing.htm count as links, and missing.htm is not on disk.
    QCOMPARE(Label(w, "LabelInventory"),
             QStringLiteral("Картинок: 2 (без alt: 1, нет файла: 1), ссылок: 2 (битых: 1)"));

    // Pictures only, in page order; the one with no file gets the type "нет файла" and a red
    // caption.
    Choose(w, 1);
    QList<Row> rows = Rows(w);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].caption, QStringLiteral("img/a.gif"));
    QCOMPARE(rows[0].type, QStringLiteral("Картинка"));
    QVERIFY(!rows[0].red);
    QCOMPARE(rows[1].caption, QStringLiteral("img/gone.gif"));
    QCOMPARE(rows[1].type, QStringLiteral("нет файла"));
    QVERIFY(rows[1].red);

    // Selecting the picture shows its size read from the file, 3 by 2 as TinyGif wrote it, and
    // enables the external viewer.
    Select(w, QStringLiteral("img/a.gif"), QStringLiteral("Картинка"));
    QCOMPARE(Label(w, "LabelImdSize"), QStringLiteral("Ширина: 3, Высота: 2"));
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("ImagePreView"))->isVisible());
    auto *external = w->findChild<QToolButton *>(QStringLiteral("SBViewImgExt"));
    QVERIFY(external->isEnabled());
    external->click();
    QCOMPARE(runner.calls.size(), 1);
    QVERIFY(runner.calls[0].arguments.contains(f.env.docs() + QStringLiteral("/site/img/a.gif")));
    // A picture missing on disk has no size, no preview and nothing to open externally.
    Select(w, QStringLiteral("img/gone.gif"), QStringLiteral("нет файла"));
    QCOMPARE(Label(w, "LabelImdSize"), QStringLiteral("Отсутствует картинка на диске"));
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("ImagePreView"))->isVisible());
    QVERIFY(!external->isEnabled());

    // filename.htm counts as an anchor because its file name holds "name", and with no name= to
    // read its caption is empty, which sorts first.
    Choose(w, 2);
    rows = Rows(w);
    QStringList seen;
    for (const Row &r : rows)
        seen << r.caption + QLatin1Char('|') + r.type +
                    (r.red ? QStringLiteral("|red") : QString());
    // Sorted by the first column.
    QCOMPARE(seen,
             (QStringList{QStringLiteral("|Якорь"), QStringLiteral("me|Почтовая ссылка"),
                          QStringLiteral("missing.htm|нет файла|red"),
                          QStringLiteral("next.htm|Гиперссылка"), QStringLiteral("top|Якорь")}));
    Select(w, QStringLiteral("top"), QStringLiteral("Якорь"));
    // Rows that are not pictures leave the size label empty.
    QCOMPARE(Label(w, "LabelImdSize"), QString());

    Choose(w, 0);
    // All objects: two pictures, five links and the page's one script tag.
    QCOMPARE(Rows(w).size(), 2 + 5 + 1);

    // Closing only hides the window; the main window's end still ends the program.
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("MMAFrame"))->isChecked());
}

void PageObjectWindowTest::findOpenAndReadErrors()
{
    WindowFixture f;
    const Site site = MakeSite(f.env);
    QVERIFY(f.docs().openDocument(site.index));
    PageObjectWindow *w = OpenWindow(f);
    QVERIFY(w);

    // The picture's tag is found in the editor through the find dialog.
    Choose(w, 1);
    Select(w, QStringLiteral("img/a.gif"), QStringLiteral("Картинка"));
    // With the picture selected, Find selects its whole tag in the editor.
    w->toolButtonFindObjClick();
    QCOMPARE(f.current()->memo->selectionText(),
             QStringLiteral("<img id=\"pic\" src=\"img/a.gif\" alt=\"a\">"));

    // A linked page opens in the editor.
    Choose(w, 2);
    Select(w, QStringLiteral("next.htm"), QStringLiteral("Гиперссылка"));
    // Opening the link loads next.htm into a new tab, which becomes current.
    w->toolButton2Click();
    QCOMPARE(f.current()->fileName, site.next);
    QCOMPARE(f.tabs().count(), 2);

    // A picture tag left open: the rows before it stay, the status says so.
    const QString broken = f.env.writeDoc(QStringLiteral("site/broken.html"),
                                          "<img src=\"img/a.gif\"><a href=x.htm>x</a><img src=y");
    w->view()->navigate(broken);
    // Waiting for text only the new page holds makes sure the source is no longer the index
    // page's.
    QVERIFY(QTest::qWaitFor([w] { return w->source().contains(QStringLiteral("src=y")); }, Wait));
    QCOMPARE(w->statusText(), broken);
    Choose(w, 0);
    // The third tag has no closing ">": the picture scan stops there with a.gif found, the link
    // scan still finds x.htm, and the error shows on the status line.
    QCOMPARE(Rows(w).size(), 2);
    QCOMPARE(w->statusText(), QStringLiteral("Ошибка чтения объектов"));

    // A missing page keeps the source and the list.
    w->view()->navigate(f.env.docs() + QStringLiteral("/site/none.html"));
    QVERIFY(QTest::qWaitFor([w] { return w->view()->readyState() == WebView::Complete; }, Wait));
    // A short pause gives a late load or list rebuild time to appear before the rows are counted.
    QTest::qWait(200);
    QCOMPARE(Rows(w).size(), 2);

    // The help items go to the program folder's pages in this window.
    QVERIFY(QDir().mkpath(f.env.programFolder() + QStringLiteral("Help")));
    f.env.write(f.env.programFolder() + QStringLiteral("Help/user.html"),
                "<html><body>users</body></html>");
    // The help item loads the program folder's Help/user.html into this window's view, not into
    // the editor.
    w->findChild<QAction *>(QStringLiteral("MMIUser"))->trigger();
    QVERIFY(QTest::qWaitFor([w] { return w->source().contains(QStringLiteral("users")); }, Wait));
    QVERIFY(w->statusText().endsWith(QStringLiteral("/Help/user.html")));
}

void PageObjectWindowTest::loadingSwitches()
{
    WindowFixture f;
    const Site site = MakeSite(f.env);
    QVERIFY(f.docs().openDocument(site.index));
    PageObjectWindow *w = OpenWindow(f);
    QVERIFY(w);
    const QString width = QStringLiteral("document.getElementById('pic').naturalWidth");
    // 3 is the width TinyGif gave a.gif; the check retries because the picture may decode after
    // the page reports it is complete.
    QTRY_COMPARE_WITH_TIMEOUT(Eval(w->view(), width).toInt(), 3, Wait);

    auto *pictures = w->findChild<QAction *>(QStringLiteral("MMAImage"));
    auto *button = w->findChild<QToolButton *>(QStringLiteral("ToolButtonImage"));
    QVERIFY(pictures->isChecked() && button->isChecked());
    // documentComplete marks the end of the reload each switch starts.
    QSignalSpy reloaded(w->view(), &WebView::documentComplete);
    // Turning pictures off reloads the page without them, so naturalWidth reads 0; the tool button
    // follows the menu action.
    pictures->trigger();
    QVERIFY(!button->isChecked());
    QVERIFY(reloaded.wait(Wait));
    QTest::qWait(300);
    QCOMPARE(Eval(w->view(), width).toInt(), 0);
    // Clicking the button acts the same way, and the menu item follows.
    button->click();
    QVERIFY(pictures->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(Eval(w->view(), width).toInt(), 3, Wait);

    // Sounds: the page's audio is muted.
    QWebEnginePage *page = w->view()->engineView()->page();
    // The sound switch mutes the engine's page and unchecks the menu item.
    QVERIFY(!page->isAudioMuted());
    w->findChild<QToolButton *>(QStringLiteral("ToolButtonSound"))->click();
    QVERIFY(page->isAudioMuted());
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("MMASound"))->isChecked());
    // Lets any reload the sound switch started finish, so the script check runs in a settled page.
    QTRY_VERIFY_WITH_TIMEOUT(w->view()->readyState() == WebView::Complete, Wait);
    QTest::qWait(500);

    // Scripts off: the page's own script does not run after the reload.
    const QString ran = QStringLiteral("document.documentElement.getAttribute('data-ran')");
    QCOMPARE(Eval(w->view(), ran).toString(), QStringLiteral("1"));
    reloaded.clear();
    w->findChild<QAction *>(QStringLiteral("MMAScript"))->trigger();
    QVERIFY(!w->findChild<QToolButton *>(QStringLiteral("ToolButtonScript"))->isChecked());
    QVERIFY(reloaded.wait(Wait));
    // After scripts are turned off and the page reloads, the attribute the page's script set is
    // absent, so Eval returns null.
    QVERIFY(Eval(w->view(), ran).isNull());
    // Checked, "Раскладка фреймов" keeps frames from loading.
    QVERIFY(w->view()->downloadOptions().frames);
    w->findChild<QAction *>(QStringLiteral("MMAFrame"))->trigger();
    QVERIFY(!w->view()->downloadOptions().frames);
}

void PageObjectWindowTest::designModeRoundTrip()
{
    WindowFixture f;
    // A Windows-1251 page with CR LF breaks: the write keeps both.
    QByteArray bytes = TextCodec::encodeCp1251(QStringLiteral(
        "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1251\"><title>t</title></head>"
        "\r\n<body>\r\n<p id=\"w\">старое слово</p>\r\n<img id=\"pic\" src=\"img/a.gif\">\r\n"
        "</body></html>\r\n"));
    // Two tabs: other.html first, then the site's index, which is current when the window opens
    // and so becomes the window's document.
    const Site site = MakeSite(f.env, bytes);
    const QByteArray otherBytes = "<html><body><p>other</p></body></html>\n";
    const QString other = f.env.writeDoc(QStringLiteral("other.html"), otherBytes);
    QVERIFY(f.docs().openDocument(other));
    EditorEntry *otherDoc = f.current();
    QVERIFY(f.docs().openDocument(site.index));
    EditorEntry *doc = f.current();
    PageObjectWindow *w = OpenWindow(f);
    QVERIFY(w);

    auto *save = w->findChild<QToolButton *>(QStringLiteral("ToolButtonSaveConstr"));
    QVERIFY(!save->isEnabled());
    QSignalSpy reloaded(w->view(), &WebView::documentComplete);
    // The design button enables save and reloads the page; the check then waits for designMode to
    // read "on".
    w->findChild<QToolButton *>(QStringLiteral("ToolButtonOpenEBrow"))->click();
    QVERIFY(save->isEnabled());
    QVERIFY(reloaded.wait(Wait));
    QTRY_COMPARE_WITH_TIMEOUT(Eval(w->view(), QStringLiteral("document.designMode")).toString(),
                              QStringLiteral("on"), Wait);
    // Edits the paragraph through the page, as typing in design mode would.
    Eval(w->view(), QStringLiteral("document.getElementById('w').textContent = 'новое слово'"));

    // Another tab is current now: the window still writes into its own document.
    QVERIFY(f.tabs().selectEntry(otherDoc));
    QCOMPARE(f.current(), otherDoc);
    QSignalSpy written(w, &PageObjectWindow::writtenToEditor);
    save->click();
    QVERIFY(written.wait(Wait));
    // The signal's argument is true when the write succeeded.
    QCOMPARE(written.last().at(0).toBool(), true);
    QVERIFY(f.prompter.asked.isEmpty());
    QVERIFY(doc->memo->documentText().contains(QStringLiteral("новое слово")));
    // The written document is also saved: no longer modified, and on disk in Windows-1251 with
    // every "\n" inside a "\r\n" pair.
    QVERIFY(!doc->memo->isModified());
    const QByteArray file = TestEnvironment::read(site.index);
    QVERIFY(file.contains(TextCodec::encodeCp1251(QStringLiteral("новое слово"))));
    QCOMPARE(file.count("\n"), file.count("\r\n"));
    QVERIFY(file.count("\r\n") >= 3);
    // The bak copy still holds the page as it was opened.
    QVERIFY(TestEnvironment::read(doc->bakFileName)
                .contains(TextCodec::encodeCp1251(QStringLiteral("старое слово"))));
    // Neither the current tab's text nor its file changed.
    QCOMPARE(f.current()->memo->documentText(), QString::fromUtf8(otherBytes));
    QCOMPARE(TestEnvironment::read(other), otherBytes);

    // Unsaved edits are asked about; No keeps them.
    doc->memo->setSelectionRange(0, 0);
    doc->memo->replaceSelection(QStringLiteral("<!-- kept -->"));
    QVERIFY(doc->memo->isModified());
    // The answer is queued before the click that asks.
    f.prompter.answers << Prompter::No;
    save->click();
    QCOMPARE(f.prompter.asked.size(), 1);
    // The question names the file whose edits are at stake.
    QVERIFY(f.prompter.asked[0].text.contains(site.index));
    // Gives a write time to arrive, if one were coming, before the text is checked.
    QTest::qWait(300);
    QVERIFY(doc->memo->documentText().startsWith(QStringLiteral("<!-- kept -->")));
    // Yes lets the write replace the edited text.
    f.prompter.answers << Prompter::Yes;
    save->click();
    QVERIFY(written.wait(Wait));
    QVERIFY(!doc->memo->documentText().contains(QStringLiteral("kept")));

    // Once its tab has closed, the window writes nowhere.
    QVERIFY(f.tabs().selectEntry(doc));
    f.prompter.answers << Prompter::No;
    QVERIFY(f.docs().closeDocument());
    QCOMPARE(f.tabs().count(), 1);
    // The file as it stands after the close is the baseline for the last check.
    const QByteArray restored = TestEnvironment::read(site.index);
    save->click();
    // With its tab closed the window has no document: it says so on the status line and changes no
    // file and no tab.
    QCOMPARE(w->statusText(), QStringLiteral("В редакторе не загружен ни один файл"));
    QTest::qWait(300);
    QCOMPARE(TestEnvironment::read(site.index), restored);
    QCOMPARE(f.current()->memo->documentText(), QString::fromUtf8(otherBytes));
}

int main(int argc, char **argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    PageObjectWindowTest test;
    // argc and argv go to qExec so QtTest's command line options apply.
    return QTest::qExec(&test, argc, argv);
}

#include "PageObjectWindowTest.moc"
