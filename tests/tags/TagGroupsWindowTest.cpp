// The tag tool bar in the real main window: group menus from their files, the favourites menu
// rebuilt as it opens, adding to it, opening a favourite, and the organizer.
#include "support/WindowFixture.h"

#include "documents/EditorEntry.h"
#include "documents/FilePane.h"
#include "platform/EditorControl.h"
#include "tags/TagGroupCommands.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace scrivlet;

// Qt Test runs each private slot as a test case; a slot whose name ends in _data supplies rows for
// the slot of the same name, so groupLinesOnTheRealEditor runs once per row.
class TagGroupsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void groupMenuInsertsItsLine();
    void favouritesAddedTwiceShowTwiceAndOpen();
    void organizerEdges();
    void groupLinesOnTheRealEditor_data();
    void groupLinesOnTheRealEditor();
    void hostileGroupFileLoadsAndInsertsItsBytes();
};

namespace {

// Looks the menu up by object name among the main window's children; findChild returns null when
// nothing matches, which most tests check with QVERIFY before using it.
QMenu *menu(WindowFixture &f, const QString &name)
{
    return f.w().findChild<QMenu *>(name);
}

// Drops separators so that indexes count only real entries, whatever separators the menu holds
// between them.
QList<QAction *> items(QMenu *m)
{
    QList<QAction *> out;
    for (QAction *a : m->actions()) {
        if (!a->isSeparator())
            out << a;
    }
    return out;
}

} // namespace

void TagGroupsWindowTest::groupMenuInsertsItsLine()
{
    // Closing the window before the write and opening it after makes the new window read
    // TagGroup2.dat as it starts, so the menu reflects the file written here.
    WindowFixture f;
    f.close();
    // A group file with a separator, an empty line, a pair, a single tag and a bad byte.
    TestEnvironment::write(f.env.programFolder() + "Tags/TagGroup2.dat",
                           "<b></b>\r\n-\r\n\r\n<hr>\r\n<font color=\"red\"></font>\r\nx\xff\r\n");
    f.open();
    QMenu *group = menu(f, QStringLiteral("MenuTagGroup2"));
    QVERIFY(group);
    // Six lines give six actions: the "-" line becomes the separator at index 1, the empty line an
    // action with empty text at index 2, and the trailing CRLF adds no seventh.
    QCOMPARE(group->actions().size(), 6);
    QVERIFY(group->actions().at(1)->isSeparator());
    QCOMPARE(group->actions().at(2)->text(), QString());
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), "word")));
    EditorControl *m = f.current()->memo;
    // Selecting "word" (0..4) and triggering the pair wraps it: 3 + 4 + 4 = 11 characters, and the
    // caret lands at 11, right after what went in.
    m->setSelectionRange(0, 4);
    group->actions().at(0)->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("<b>word</b>"));
    QCOMPARE(m->selectionStart(), 11);
    // Range 3..7 is "word" inside the <b> pair, so the font pair nests inside it, its attribute
    // kept in the opening tag.
    m->setSelectionRange(3, 7);
    group->actions().at(4)->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("<b><font color=\"red\">word</font></b>"));
    // With the whole text selected, the single tag <hr> replaces everything instead of wrapping
    // it.
    m->setSelectionRange(0, int(m->documentText().size()));
    group->actions().at(3)->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("<hr>"));
    // Nothing is selected now and the caret sits after <hr>, so the last line goes in there; the
    // line's byte that is not UTF-8 arrives as the character the expected string shows instead of
    // failing the load.
    group->actions().at(5)->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("<hr>xя"));
    // An empty prompter log means none of these steps asked the user anything.
    QVERIFY(f.prompter.asked.isEmpty());
}

void TagGroupsWindowTest::favouritesAddedTwiceShowTwiceAndOpen()
{
    WindowFixture f;
    const QString page = f.env.writeDoc(QStringLiteral("site/fav.html"), "<p>fav</p>");
    QVERIFY(f.docs().openDocument(page));
    // Adding the same open page twice keeps both entries; the list holds duplicates.
    f.command("AddFavoritList")->trigger();
    f.command("AddFavoritList")->trigger();
    QMenu *fav = menu(f, QStringLiteral("FavoritList"));
    QVERIFY(fav);
    // Emitting aboutToShow directly triggers the rebuild that opening the menu would.
    emit fav->aboutToShow();
    const QList<QAction *> shown = items(fav);
    // Three real entries: the organizer command first, then one per stored line.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0]->text(), QStringLiteral("Организовать избранное"));
    QCOMPARE(shown[1]->text(), page);
    QCOMPARE(shown[2]->text(), page);

    // With no document open and the file pane pointed elsewhere, choosing a favourite opens the
    // page and moves the file pane to the page's own folder.
    QVERIFY(f.docs().closeDocument());
    f.w().filePane()->setFolder(f.env.docs());
    shown[1]->trigger();
    QVERIFY(f.current());
    QCOMPARE(f.current()->fileName, page);
    QCOMPARE(f.w().filePane()->folder(), QFileInfo(page).absolutePath());
    QVERIFY(f.prompter.asked.isEmpty());

    // Without the file the menu says why each time it opens, and adding creates it again.
    QFile::remove(f.env.programFolder() + "Favorites.dat");
    emit fav->aboutToShow();
    // After the organizer entry, the rebuild shows one disabled entry naming the missing
    // Favorites.dat.
    QCOMPARE(items(fav).size(), 2);
    QVERIFY(!items(fav)[1]->isEnabled());
    QVERIFY(items(fav)[1]->text().contains(QStringLiteral("Favorites.dat")));
    f.command("AddFavoritList")->trigger();
    emit fav->aboutToShow();
    // The rebuild replaces the earlier entries rather than adding to them, and the new file holds
    // one line, so one page shows.
    QCOMPARE(items(fav).size(), 2);
    QCOMPARE(items(fav)[1]->text(), page);
}

void TagGroupsWindowTest::organizerEdges()
{
    WindowFixture f;
    // Four favourites give the organizer rows /a to /d to move and delete.
    TestEnvironment::write(f.env.programFolder() + "Favorites.dat", "/a\r\n/b\r\n/c\r\n/d\r\n");
    QStringList seen;
    QStringList afterDeleteFirst;
    int selectedAfterDeleteThird = -2;
    bool nothingSelected = false;
    // The dialog is driven from inside this hook, and what it shows is copied into locals for
    // checking after the dialog has returned.
    f.prompter.onDialog = [&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("ListBoxFavorit"));
        auto press = [&](const char *name) {
            d.findChild<QPushButton *>(QLatin1String(name))->click();
        };
        auto rows = [&] {
            QStringList r;
            for (int i = 0; i < list->count(); ++i)
                r << list->item(i)->text();
            return r;
        };
        seen = rows();
        // Nothing selected: each command says so and changes nothing.
        press("DelItemFav");
        press("UpItemFav");
        press("DownItemFav");
        list->setCurrentRow(0);
        press("UpItemFav"); // the top row stays, silently
        list->setCurrentRow(3);
        press("DownItemFav"); // the bottom row stays, silently
        list->setCurrentRow(1);
        // Moving row 1 down swaps /b and /c, giving /a /c /b /d.
        press("DownItemFav");
        list->setCurrentRow(2);
        press("DelItemFav"); // row 3 deleted: row 2 selected
        selectedAfterDeleteThird = list->currentRow();
        list->setCurrentRow(0);
        // This leaves /c /d, which is what the saved file starts with.
        press("DelItemFav"); // the first row deleted: nothing selected
        afterDeleteFirst = rows();
        nothingSelected = list->selectedItems().isEmpty();
        // The separator goes in as "-" after the last row, and saving writes the rows with CRLF
        // line ends.
        press("SeprItemFav");
        press("SaveItemFav");
        return d.result();
    };
    QMenu *fav = menu(f, QStringLiteral("FavoritList"));
    emit fav->aboutToShow();
    // Index 0 is the organizer entry; triggering it opens the dialog the hook drives.
    fav->actions().at(0)->trigger();
    QCOMPARE(seen, QStringList({"/a", "/b", "/c", "/d"}));
    // Only the three presses made with nothing selected asked something; the moves at the top and
    // bottom edges asked nothing.
    QCOMPARE(f.prompter.asked.size(), 3);
    QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Не выбрана ссылка!"));
    // Deleting index 2 of four rows moves the selection to index 1, the row above.
    QCOMPARE(selectedAfterDeleteThird, 1);
    QCOMPARE(afterDeleteFirst, QStringList({"/c", "/d"}));
    QVERIFY(nothingSelected);
    QCOMPARE(TestEnvironment::read(f.env.programFolder() + "Favorites.dat"),
             QByteArray("/c\r\n/d\r\n-\r\n"));
}

// Each row gives a group line, the selected text and the whole document afterwards; the brackets
// around the selection show that text outside it is left alone.
void TagGroupsWindowTest::groupLinesOnTheRealEditor_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");
    QTest::newRow("pair") << "<b></b>" << "слово" << "[<b>слово</b>]";
    QTest::newRow("pair, nothing selected") << "<b></b>" << "" << "[<b></b>]";
    QTest::newRow("single tag replaces") << "<hr>" << "слово" << "[<hr>]";
    QTest::newRow("attribute in the first tag")
        << "<font color=\"red\"></font>" << "x" << "[<font color=\"red\">x</font>]";
    // The selection goes right after the first tag only, even when the line holds several nested
    // opening tags.
    QTest::newRow("nested table line") << "<table><tr><td></td></tr></table>" << "x"
                                       << "[<table>x<tr><td></td></tr></table>]";
    QTest::newRow("empty line deletes the selection") << "" << "x" << "[]";
}

// The rule as the menus apply it: on the real editor, the caret right after what went in.
void TagGroupsWindowTest::groupLinesOnTheRealEditor()
{
    QFETCH(QString, line);
    QFETCH(QString, selection);
    QFETCH(QString, result);
    WindowFixture f;
    QVERIFY(f.docs().openDocument(
        f.env.writeDoc(QStringLiteral("a.html"), ("[" + selection + "]").toUtf8())));
    EditorControl *m = f.current()->memo;
    // The document is "[" + selection + "]", so the selection runs from 1 to just before "]"; an
    // empty selection is a caret at 1.
    m->setSelectionRange(1, 1 + int(selection.size()));
    // Calling TagGroupCommands directly runs the insertion the group menus use, on the real
    // editor.
    f.w().findChild<TagGroupCommands *>()->insertTagText(line);
    QCOMPARE(m->documentText(), result);
    // The caret sits just before the final "]", right after the inserted text: "[<b>слово</b>]"
    // has 14 characters, so the caret is at 13.
    QCOMPARE(m->selectionStart(), int(result.size()) - 1);
    QCOMPARE(m->selectionLength(), 0);
}

// A 1 MB line, NUL bytes and bytes that are not UTF-8: the menu loads at once and its items
// put their text in unchanged.
void TagGroupsWindowTest::hostileGroupFileLoadsAndInsertsItsBytes()
{
    WindowFixture f;
    f.close();
    // A 1 MB line of 'a', then a line holding a NUL byte and a line of two bytes that are not
    // UTF-8; the explicit length 16 keeps the NUL, where a plain C string would end.
    const QByteArray big(1024 * 1024, 'a');
    TestEnvironment::write(f.env.programFolder() + "Tags/TagGroup5.dat",
                           big + QByteArray("\r\nnul\0byte\r\n\xC0\xFF\r\n", 16));
    f.open();
    QMenu *group = menu(f, QStringLiteral("MenuTagGroup5"));
    // Three lines give three actions; the final CRLF adds none.
    QCOMPARE(group->actions().size(), 3);
    QVERIFY(f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), "")));
    EditorControl *m = f.current()->memo;
    group->actions().at(1)->trigger();
    // fromLatin1 with length 8 builds the expected text with its NUL intact.
    QCOMPARE(m->documentText(), QString::fromLatin1("nul\0byte", 8));
    group->actions().at(2)->trigger();
    // Nothing is selected, so the two-byte line goes in after the first text.
    QCOMPARE(m->documentText(), QString::fromLatin1("nul\0byte", 8) + QStringLiteral("Ая"));
    // With everything selected, the 1 MB line, which holds no tag, replaces the whole text, so
    // only its length is compared.
    m->setSelectionRange(0, int(m->documentText().size()));
    group->actions().at(0)->trigger();
    QCOMPARE(m->documentText().size(), big.size());
    QVERIFY(f.prompter.asked.isEmpty());
}

// QTEST_MAIN supplies main(), which creates the application and runs every slot; the .moc include
// is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TagGroupsWindowTest)
#include "TagGroupsWindowTest.moc"
