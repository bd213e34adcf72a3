// The outside browsers, the file under the caret and the picture wrapper page in the real main
// window; outside programs are scripted, the preview is the real browser engine.
#include "support/ScriptedRunner.h"
#include "support/WindowFixture.h"

#include "platform/WebView.h"
#include "preview/BrowserCommands.h"
#include "preview/FileUnderCaret.h"
#include "preview/PreviewController.h"
#include "shell/AppSettings.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

using namespace scrivlet;

// Program launches go to a ScriptedRunner and are recorded in runner.calls; prompts and dialogs go
// through the fixture's prompter.
class BrowsersWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void browserMenuFollowsTheList();
    void browsersGetTheDocumentOrTheAddress();
    void missingBrowserIsReported();
    void browserListIsEdited();
    void fileUnderCaret_data();
    void fileUnderCaret();
    void picturesInThePreview();
    void wrapperPageShowsThePictureAndNoMarkup();
    void filePropertiesDialog();
};

namespace {

// The limit in milliseconds for anything that waits on the web engine.
constexpr int Wait = 30000;

// Bundles one fixture wired to a ScriptedRunner, with helpers to place the caret, refresh the
// preview menu and query the preview page.
struct Browsers
{
    // The runner outlives the window that uses it.
    ScriptedRunner runner;
    // Declared after the runner, so it is destroyed first, because members are destroyed in
    // reverse order.
    WindowFixture f;

    // The runner is set before any test step, so every launch is recorded.
    Browsers() { f.w().browsers().setRunner(&runner); }

    // Opens the document with the caret where "|" stands in the mark (found in the text
    // without its "|"), the editor holding the focus.
    EditorControl *open(const QString &relative, const QByteArray &bytes, const QString &mark)
    {
        if (!f.docs().openDocument(f.env.writeDoc(relative, bytes)))
            return nullptr;
        EditorControl *memo = f.current()->memo;
        QString plain = mark;
        // bar is the caret offset inside the mark: for "pa|ge.htm", bar is 2, the text searched is
        // "page.htm", and the caret lands between "pa" and "ge" of the first match.
        const qsizetype bar = plain.indexOf(QLatin1Char('|'));
        plain.remove(bar, 1);
        const qsizetype at = memo->documentText().indexOf(plain);
        if (at < 0)
            return nullptr;
        memo->setSelectionRange(int(at + bar), int(at + bar));
        // The window is activated and the editor focused because the caret commands act on the
        // focused editor; with the address box focused, COBrowser looks for nothing.
        f.w().activateWindow();
        memo->setFocus();
        QCoreApplication::processEvents();
        return memo;
    }

    void openMenu()
    {
        QMenu *m = f.w().menu(QStringLiteral("FPreviewinBrowser"));
        // Emitting aboutToShow runs the menu's update without popping it up; the tests call this
        // after every change before reading visibility or enabled state.
        emit m->aboutToShow();
    }

    WebView *view() { return f.w().preview().existingView(); }
    bool loaded()
    {
        // The view is null until a preview exists; this waits up to Wait for it to exist and
        // report Complete.
        return QTest::qWaitFor(
            [this] { return view() && view()->readyState() == WebView::Complete; }, Wait);
    }

    // A script run in the page, its answer as text.
    QString eval(const QString &script)
    {
        QString result;
        bool done = false;
        // runJavaScript answers asynchronously; the callback fills result and done while qWaitFor
        // processes events.
        view()->runJavaScript(script, [&](const QVariant &v) {
            result = v.toString();
            done = true;
        });
        // On timeout "<timeout>" comes back, which matches no expected answer.
        return QTest::qWaitFor([&] { return done; }, Wait) ? result : QStringLiteral("<timeout>");
    }

    QString wrapper() const { return f.env.programFolder() + QStringLiteral("image.html"); }
    void installWrapper() const
    {
        // SCRIVLET_BIN_DIR is joined to the literal at compile time; the built image.html is
        // copied next to the program.
        QFile::copy(QStringLiteral(SCRIVLET_BIN_DIR "/image.html"), wrapper());
    }
};

// Writes an executable shell script under the test root, under a name that may contain a blank,
// and returns its path.
QString browserScript(const TestEnvironment &env, const QString &name)
{
    const QString path = env.root() + QLatin1Char('/') + name;
    TestEnvironment::write(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void writePicture(const QString &path, int width)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The width is set by the caller so the page can check naturalWidth; the height is always 7.
    QImage image(width, 7, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

void BrowsersWindowTest::browserMenuFollowsTheList()
{
    Browsers b;
    WindowFixture &f = b.f;
    // A name containing "&" checks that captions double it so it shows literally.
    f.w().settings().set(setting::B2BrName, QStringLiteral("Tom & Jerry"));
    f.w().settings().set(setting::B2PathToBr, QStringLiteral("/usr/bin/tj"));
    b.openMenu();
    // Slot 1 is empty: only the second pair shows; with no document and no page both are
    // disabled, like the default items.
    QVERIFY(!f.command("FB1BrName")->isVisible());
    QVERIFY(!f.command("FB1BrNameWeb")->isVisible());
    QVERIFY(f.command("FB2BrName")->isVisible());
    QVERIFY(f.command("FB2BrNameWeb")->isVisible());
    QVERIFY(!f.command("FB3BrName")->isVisible());
    // The visible item's caption doubles the "&"; the hidden FB1 item keeps its default caption.
    QCOMPARE(f.command("FB2BrName")->text(), QStringLiteral("(Текст) Броузер2: Tom && Jerry"));
    QCOMPARE(f.command("FB2BrNameWeb")->text(), QStringLiteral("(Web) Броузер2: Tom && Jerry"));
    QCOMPARE(f.command("FB1BrName")->text(), QStringLiteral("(Text) Browser1:"));
    for (const char *id :
         {"FBDefaultBrowser1", "FB2BrName", "FBDefaultBrowser1Web", "FB2BrNameWeb"})
        QVERIFY2(!f.command(id)->isEnabled(), id);
    QVERIFY(f.command("FBEditBrowserList")->isEnabled());
    QVERIFY(!f.command("COpenFileUnderCursor")->isEnabled());

    // A document: the text items; the web items wait for a page.
    QVERIFY(b.open("a.html", "<p>a</p>", "|<p>"));
    b.openMenu();
    QVERIFY(f.command("FBDefaultBrowser1")->isEnabled());
    QVERIFY(f.command("FB2BrName")->isEnabled());
    QVERIFY(!f.command("FB2BrNameWeb")->isEnabled());
    QVERIFY(f.command("COpenFileUnderCursor")->isEnabled());

    // The order, the separators and the shortcuts.
    QStringList layout;
    // Each action becomes "objectName shortcut", or "-" for a separator; the edit item has no
    // shortcut, hence its trailing blank.
    for (QAction *a : f.w().menu(QStringLiteral("FPreviewinBrowser"))->actions())
        layout << (a->isSeparator() ? QStringLiteral("-")
                                    : a->objectName() + u' ' + a->shortcut().toString());
    QCOMPARE(layout, QStringList({"FBDefaultBrowser1 Ctrl+Shift+0", "-", "FB1BrName Ctrl+Shift+1",
                                  "FB2BrName Ctrl+Shift+2", "FB3BrName Ctrl+Shift+3",
                                  "FB4BrName Ctrl+Shift+4", "-", "FBDefaultBrowser1Web Ctrl+Alt+0",
                                  "-", "FB1BrNameWeb Ctrl+Alt+1", "FB2BrNameWeb Ctrl+Alt+2",
                                  "FB3BrNameWeb Ctrl+Alt+3", "FB4BrNameWeb Ctrl+Alt+4", "-",
                                  "FBEditBrowserList "}));

    // The name goes away: the item hides and keeps its caption.
    f.w().settings().set(setting::B2BrName, QString());
    b.openMenu();
    QVERIFY(!f.command("FB2BrName")->isVisible());
    QCOMPARE(f.command("FB2BrName")->text(), QStringLiteral("(Текст) Броузер2: Tom && Jerry"));
}

void BrowsersWindowTest::browsersGetTheDocumentOrTheAddress()
{
    Browsers b;
    WindowFixture &f = b.f;
    // The browser's path contains a blank as well, so it is given as a single program path.
    const QString browser = browserScript(f.env, QStringLiteral("my browser"));
    f.w().settings().set(setting::B3BrName, QStringLiteral("Mine"));
    f.w().settings().set(setting::B3PathToBr, browser);

    // No document: the shortcut does nothing.
    f.command("FB3BrName")->trigger();
    f.command("FBDefaultBrowser1")->trigger();
    QVERIFY(b.runner.calls.isEmpty());

    QVERIFY(b.open("my page.html", "<p>a</p>", "|<p>"));
    const QString doc = f.current()->fileName;
    f.command("FB3BrName")->trigger();
    f.command("FBDefaultBrowser1")->trigger();
    QCOMPARE(b.runner.calls.size(), 2);
    // The file name with its blank is one argument.
    QCOMPARE(b.runner.calls[0].program, browser);
    QCOMPARE(b.runner.calls[0].arguments, QStringList{doc});
    // The default-browser item goes through xdg-open with the same single argument.
    QCOMPARE(b.runner.calls[1].program, QStringLiteral("xdg-open"));
    QCOMPARE(b.runner.calls[1].arguments, QStringList{doc});

    // The web items pass the preview's address.
    f.w().preview().showInPreview(doc);
    QVERIFY(b.loaded());
    b.openMenu();
    QVERIFY(f.command("FB3BrNameWeb")->isEnabled());
    QVERIFY(f.command("FBDefaultBrowser1Web")->isEnabled());
    b.runner.calls.clear();
    f.command("FB3BrNameWeb")->trigger();
    f.command("FBDefaultBrowser1Web")->trigger();
    // The web items pass the preview's address fully encoded: the blank in "my page.html" becomes
    // %20.
    const QString address = QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded);
    QCOMPARE(b.runner.calls.size(), 2);
    QCOMPARE(b.runner.calls[0].arguments, QStringList{address});
    QCOMPARE(b.runner.calls[1].program, QStringLiteral("xdg-open"));
    QCOMPARE(b.runner.calls[1].arguments, QStringList{address});
    QCOMPARE(f.prompter.asked.size(), 0);
}

void BrowsersWindowTest::missingBrowserIsReported()
{
    Browsers b;
    WindowFixture &f = b.f;
    const QString missing = f.env.root() + QStringLiteral("/no-such-browser");
    f.w().settings().set(setting::B1BrName, QStringLiteral("Gone"));
    f.w().settings().set(setting::B1PathToBr, missing);
    QVERIFY(b.open("a.html", "<p>a</p>", "|<p>"));
    f.command("FB1BrName")->trigger();
    // Nothing is launched; one error prompt with only OK names the file, an empty path and error
    // code 2.
    QVERIFY(b.runner.calls.isEmpty());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QCOMPARE(f.prompter.asked[0].buttons, int(Prompter::Ok));
    QCOMPARE(f.prompter.asked[0].text,
             QStringLiteral("FileName: '") + missing +
                 QStringLiteral("'\nPath: ''\n\nError code: 2 (The specified file was not "
                                "found.)"));
}

void BrowsersWindowTest::browserListIsEdited()
{
    Browsers b;
    WindowFixture &f = b.f;
    f.w().settings().set(setting::B1BrName, QStringLiteral("First"));
    f.w().settings().set(setting::B1PathToBr, QStringLiteral("/usr/bin/first"));
    // The list is the preferences dialog's browser page; Cancel keeps it.
    int page = -1;
    // The hook edits a field and returns Rejected without pressing OK.
    f.prompter.onDialog = [&page](QDialog &d) {
        page = d.findChild<QTabWidget *>(QStringLiteral("OptPageControl"))->currentIndex();
        d.findChild<QLineEdit *>(QStringLiteral("B1BrNameEdit"))->setText(QStringLiteral("X"));
        return int(QDialog::Rejected);
    };
    f.command("FBEditBrowserList")->trigger();
    // Index 3 is the browser page, the fourth tab.
    QCOMPARE(page, 3);
    QCOMPARE(f.prompter.dialogsShown, QStringList{QStringLiteral("TOptForm")});
    QCOMPARE(f.w().settings().value(setting::B1BrName), QStringLiteral("First"));

    // "..." chooses the program, starting where the row's path is; the fields are kept as
    // typed.
    const QString chosen = browserScript(f.env, QStringLiteral("links2"));
    // The queued answer for the file chooser that B3OpenButton opens; it fills row 3's path.
    f.prompter.openAnswers.enqueue({chosen});
    QStringList shown;
    f.prompter.onDialog = [&shown](QDialog &d) {
        shown << d.findChild<QLineEdit *>(QStringLiteral("B1BrNameEdit"))->text()
              << d.findChild<QLineEdit *>(QStringLiteral("B1PathToBrEdit"))->text();
        d.findChild<QPushButton *>(QStringLiteral("B3OpenButton"))->click();
        d.findChild<QLineEdit *>(QStringLiteral("B3BrNameEdit"))->setText(QStringLiteral("links2"));
        d.findChild<QLineEdit *>(QStringLiteral("B1BrNameEdit"))->setText(QString());
        d.findChild<QLineEdit *>(QStringLiteral("B4BrNameEdit"))->setText(QStringLiteral("W3"));
        d.findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        return d.result();
    };
    f.command("FBEditBrowserList")->trigger();
    // Read before any edit, so these are the stored values.
    QCOMPARE(shown, QStringList({"First", "/usr/bin/first"}));
    SettingsModel &s = f.w().settings();
    // Clearing only the name keeps the stored path, and the row's menu item hides.
    QCOMPARE(s.value(setting::B1BrName), QString());
    QCOMPARE(s.value(setting::B1PathToBr), QStringLiteral("/usr/bin/first"));
    QCOMPARE(s.value(setting::B3BrName), QStringLiteral("links2"));
    QCOMPARE(s.value(setting::B3PathToBr), chosen);
    QCOMPARE(s.value(setting::B4BrName), QStringLiteral("W3"));
    QVERIFY(!f.command("FB1BrName")->isVisible());
    QCOMPARE(f.command("FB3BrName")->text(), QStringLiteral("(Текст) Броузер3: links2"));
    // Row 4 got a name but no path, and its web item still shows.
    QVERIFY(f.command("FB4BrNameWeb")->isVisible());
    QCOMPARE(f.prompter.unexpected, 0);

    // Kept in the settings file at exit.
    QVERIFY(f.close());
    // The chosen path is found in the settings file under the key B3PathToBr.
    QCOMPARE(f.env.rawSettings().value(QStringLiteral("B3PathToBr")).toString(), chosen);
}

void BrowsersWindowTest::fileUnderCaret_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("command");
    // "open:" the document the editor opens, "shell:" what the desktop is asked to open,
    // "say:" the message; %D is the document's folder.
    QTest::addColumn<QString>("expected");

    const QByteArray href = "<p><a href=\"page.htm#top\">x</a></p>\n";
    const QByteArray img = "<img src=pic.gif alt=\"\">\n";
    QTest::newRow("quoted href, editor") << href << "pa|ge.htm"
                                         << "COEditor"
                                         << "open:page.htm";
    QTest::newRow("quoted href, shell") << href << "pa|ge.htm"
                                        << "COShell"
                                        << "shell:file://%D/page.htm#top";
    QTest::newRow("unquoted src, shell") << img << "pic|.gif"
                                         << "COShell"
                                         << "shell:%D/pic.gif";
    QTest::newRow("unquoted href, editor")
        << QByteArray("<a href=page.htm target=_top>") << "page.h|tm"
        << "COEditor"
        << "open:page.htm";
    // %20 is decoded, so the editor opens "my page.htm", which fileUnderCaret creates.
    QTest::newRow("escaped blank, editor")
        << QByteArray("<a href=\"my%20page.htm\">") << "my%20|page"
        << "COEditor"
        << "open:my page.htm";
    // With CR LF endings the name still ends before "\r", and a caret at the end of the name still
    // picks it.
    QTest::newRow("bare name on its line, CR LF")
        << QByteArray("first\r\npage.htm\r\nlast\r\n") << "page.htm|"
        << "COEditor"
        << "open:page.htm";
    QTest::newRow("bare name on its line, shell")
        << QByteArray("first\npage.htm\nlast\n") << "|page.htm"
        << "COShell"
        << "shell:%D/page.htm";
    // A caret between two blanks finds no name for any of the three commands.
    for (const char *command : {"COEditor", "COBrowser", "COShell"}) {
        QTest::addRow("blank between words, %s", command)
            << QByteArray("one  two\n") << "one | two" << command
            << "say:Где Вы видете здесь файл?";
    }
    // gone.htm is never created, so the message names its full path.
    QTest::newRow("missing file") << QByteArray("<a href=\"gone.htm\">") << "go|ne"
                                  << "COBrowser"
                                  << "say:Файл \"%D/gone.htm\" не найден.";
    // Web addresses reach the shell unchanged, query and fragment included.
    QTest::newRow("web address, shell")
        << QByteArray("<a href=\"https://example.org/a?b=1#c\">") << "exa|mple"
        << "COShell"
        << "shell:https://example.org/a?b=1#c";
    // Other schemes are refused; the message quotes the address as "javascript:go", without the
    // parentheses.
    QTest::newRow("other address, shell")
        << QByteArray("<a href=\"javascript:go()\">") << "java|script"
        << "COShell"
        << "say:Адрес \"javascript:go\" не передается другой программе: открываются только "
           "файлы и адреса http, https, ftp и mailto.";
}

void BrowsersWindowTest::fileUnderCaret()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, mark);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    Browsers b;
    WindowFixture &f = b.f;
    // page.htm, "my page.htm" and pic.gif exist next to index.html; gone.htm deliberately does
    // not.
    const QString folder = f.env.docs() + QStringLiteral("/site");
    f.env.writeDoc(QStringLiteral("site/page.htm"), "<p>page</p>");
    f.env.writeDoc(QStringLiteral("site/my page.htm"), "<p>my page</p>");
    f.env.writeDoc(QStringLiteral("site/pic.gif"), "GIF89a");
    QVERIFY(b.open(QStringLiteral("site/index.html"), text, mark));
    expected.replace(QStringLiteral("%D"), folder);

    f.command(command.toLatin1().constData())->trigger();
    const QString kind = expected.section(u':', 0, 0);
    const QString what = expected.section(u':', 1);
    if (kind == QLatin1String("open")) {
        // A successful open makes the new document current in a second tab.
        QCOMPARE(f.current()->fileName, folder + u'/' + what);
        QCOMPARE(f.tabs().count(), 2);
    } else if (kind == QLatin1String("shell")) {
        QCOMPARE(b.runner.calls.size(), 1);
        QCOMPARE(b.runner.calls[0].program, QStringLiteral("xdg-open"));
        QCOMPARE(b.runner.calls[0].arguments, QStringList{what});
        // Launches run from the document's folder, given with a trailing slash.
        QCOMPARE(b.runner.calls[0].folder, folder + u'/');
    } else {
        QCOMPARE(f.prompter.texts(), QStringList{what});
        QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
        QCOMPARE(f.tabs().count(), 1);
    }
    if (kind != QLatin1String("shell"))
        QVERIFY(b.runner.calls.isEmpty());
    // No row leaves a preview view behind, whichever command it used.
    QVERIFY(!f.w().preview().existingView());
}

void BrowsersWindowTest::picturesInThePreview()
{
    Browsers b;
    WindowFixture &f = b.f;
    const QString folder = f.env.docs() + QStringLiteral("/site");
    writePicture(folder + QStringLiteral("/img/logo.png"), 5);
    f.env.writeDoc(QStringLiteral("site/page.htm"), "<p>page</p>");
    const QByteArray text = "<a href=\"img/logo.png\"><a href=\"page.htm#top\">\n";
    QVERIFY(b.open(QStringLiteral("site/index.html"), text, "lo|go"));
    const QString picture = folder + QStringLiteral("/img/logo.png");

    // Ctrl+Enter in the address box is the box's own: nothing is looked for.
    auto *address = f.w().findChild<QComboBox *>(QStringLiteral("IEAddressBrow"));
    address->setFocus();
    f.command("COBrowser")->trigger();
    QCOMPARE(f.prompter.asked.size(), 0);
    f.current()->memo->setFocus();

    // Without the wrapper page the command names the page it looked for.
    f.command("COBrowser")->trigger();
    QCOMPARE(f.prompter.texts(),
             QStringList{QStringLiteral("Может не оказаться \"") + b.wrapper() + u'"'});
    // The failed attempt also creates no preview view.
    QVERIFY(!f.w().preview().existingView());

    // The wrapper page with the picture's address after "?".
    b.installWrapper();
    f.command("COBrowser")->trigger();
    QVERIFY(b.loaded());
    // The address is the wrapper's file URL, "?", then the picture's file URL;
    // PictureWrapperAddress builds the same string.
    QCOMPARE(b.view()->locationUrl(),
             QStringLiteral("file://") + b.wrapper() + QStringLiteral("?file://") + picture);
    QCOMPARE(b.view()->locationUrl(), PictureWrapperAddress(b.wrapper(), picture));

    // The picture alone.
    f.w().settings().set(setting::SimpleImgToBr, true);
    f.command("COBrowser")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(b.view()->locationUrl(), QStringLiteral("file://") + picture, Wait);

    // A page goes to the preview without its anchor.
    EditorControl *memo = f.current()->memo;
    // Puts the caret two characters into "page.htm", inside the second link.
    memo->setSelectionRange(int(text.indexOf("page.htm")) + 2, int(text.indexOf("page.htm")) + 2);
    f.command("COBrowser")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(b.view()->locationUrl(),
                              QStringLiteral("file://") + folder + QStringLiteral("/page.htm"),
                              Wait);
    // Across all these steps only the missing-wrapper message was asked.
    QCOMPARE(f.prompter.asked.size(), 1);
}

void BrowsersWindowTest::wrapperPageShowsThePictureAndNoMarkup()
{
    Browsers b;
    WindowFixture &f = b.f;
    b.installWrapper();
    writePicture(f.env.docs() + QStringLiteral("/site/a b.png"), 37);
    // The source holds "%20", and the wrapper address keeps it encoded.
    QVERIFY(b.open(QStringLiteral("site/index.html"), "<img src=\"a%20b.png\">", "a%20|b"));
    f.command("COBrowser")->trigger();
    QVERIFY(b.loaded());
    QVERIFY(b.view()->locationUrl().endsWith(QStringLiteral("?file://") + f.env.docs() +
                                             QStringLiteral("/site/a%20b.png")));
    // Returns the first image's natural width, or "none" when there is no image; 37 matches the
    // width written, which shows the picture loaded.
    const QString naturalWidth =
        QStringLiteral("(function(){var i=document.querySelector('img');return "
                       "i?String(i.naturalWidth):'none';})()");
    QTRY_COMPARE_WITH_TIMEOUT(b.eval(naturalWidth), QStringLiteral("37"), Wait);
    // The page title is the decoded file name.
    QTRY_COMPARE_WITH_TIMEOUT(b.view()->title(), QStringLiteral("a b.png"), Wait);

    // Markup in the address stays text: no script of it runs, no element of it appears.
    f.w().preview().showInPreview(
        QStringLiteral("file://") + b.wrapper() +
        QStringLiteral("?file:///x\"><script>document.title='pwned'</script><b id=bold>"));
    QVERIFY(b.loaded());
    // The probe joins the script count, whether #bold exists, the image count and the title; only
    // the first three fields are compared, the title separately.
    const QString probe = QStringLiteral(
        "[document.scripts.length, document.getElementById('bold') ? 'bold' : 'none',"
        " document.images.length, document.title].join(' ')");
    QTRY_COMPARE_WITH_TIMEOUT(b.eval(probe).section(u' ', 0, 2), QStringLiteral("1 none 1"), Wait);
    QVERIFY(b.view()->title() != QLatin1String("pwned"));
}

void BrowsersWindowTest::filePropertiesDialog()
{
    Browsers b;
    WindowFixture &f = b.f;
    // "<p>12345</p>" is 12 bytes, the size the third label must start with.
    const QString path = f.env.writeDoc(QStringLiteral("info/страница.html"), "<p>12345</p>");
    QVERIFY(f.docs().openDocument(path));
    QStringList values;
    f.prompter.onDialog = [&values](QDialog &d) {
        // Reads Property0, Property1 and so on until the first missing label; nine are expected.
        for (int i = 0;; ++i) {
            auto *l = d.findChild<QLabel *>(QStringLiteral("Property") + QString::number(i));
            if (!l)
                break;
            values << l->text();
        }
        return int(QDialog::Accepted);
    };
    f.command("ToolButton16")->trigger();
    QCOMPARE(f.prompter.dialogsShown, QStringList{"FilePropertiesForm"});
    QCOMPARE(values.size(), 9);
    QCOMPARE(values[0], QStringLiteral("страница.html"));
    QCOMPARE(values[1], f.env.docs() + QStringLiteral("/info"));
    QVERIFY(values[2].startsWith(QStringLiteral("12 байт")));
    QVERIFY(values[3].contains(QStringLiteral("text/html")));

    // A file that is gone shows nothing, as the desktop's sheet would.
    QFile::remove(path);
    f.command("ToolButton16")->trigger();
    // Still one dialog in total, and no message was asked for the missing file.
    QCOMPARE(f.prompter.dialogsShown.size(), 1);
    QCOMPARE(f.prompter.asked.size(), 0);
}

QTEST_MAIN(BrowsersWindowTest)
#include "BrowsersWindowTest.moc"
