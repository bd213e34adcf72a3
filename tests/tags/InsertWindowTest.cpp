// The small builders of the "Вставка" menu in the real main window: the colour code, the file
// name and the Flash object through their dialogs, the commentator and the meta tag, comment
// out and tag lines over the selected lines.
#include "support/WindowFixture.h"

#include "documents/EditorEntry.h"
#include "platform/EditorControl.h"
#include "tags/InsertCommands.h"

#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QtTest>

using namespace scrivlet;

class InsertWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void colourFileNameAndFlash();
    void commentatorAndMeta();
    void commentOutAndTagLines();
};

namespace {

EditorControl *openDoc(WindowFixture &f, const QByteArray &bytes)
{
    if (!f.docs().openDocument(f.env.writeDoc(QStringLiteral("a.html"), bytes)))
        return nullptr;
    return f.current()->memo;
}

} // namespace

void InsertWindowTest::colourFileNameAndFlash()
{
    WindowFixture f;
    // Without a document the menu is off and the commands do nothing.
    f.w().updateActions();
    QVERIFY(!f.w().menu(QStringLiteral("MInsert"))->menuAction()->isEnabled());
    f.command("IColorSelect")->trigger();
    QVERIFY(f.prompter.dialogsShown.isEmpty());

    EditorControl *m = openDoc(f, "<p style=\"color: X\">");
    QVERIFY(m);
    f.w().updateActions();
    QVERIFY(f.w().menu(QStringLiteral("MInsert"))->menuAction()->isEnabled());
    m->setSelectionRange(17, 18);
    QColor offered;
    f.prompter.onDialog = [&](QDialog &d) {
        auto *c = qobject_cast<QColorDialog *>(&d);
        if (!c)
            return 0;
        offered = c->currentColor();
        c->setCurrentColor(Qt::red);
        c->accept();
        return int(QDialog::Accepted);
    };
    f.command("IColorSelect")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("<p style=\"color: #ff0000\">"));
    // The dialog starts with the colour chosen last; cancelled, nothing changes.
    f.prompter.onDialog = [&](QDialog &d) {
        offered = static_cast<QColorDialog &>(d).currentColor();
        return int(QDialog::Rejected);
    };
    f.command("IColorSelect")->trigger();
    QCOMPARE(offered, QColor(Qt::red));
    QCOMPARE(m->documentText(), QStringLiteral("<p style=\"color: #ff0000\">"));

    m->setSelectionRange(0, int(m->documentText().size()));
    f.prompter.openAnswers << QStringList{f.env.docs() + QStringLiteral("/img/Logo.GIF")};
    f.command("IFileSelect")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("Logo.GIF"));
    QCOMPARE(f.prompter.openFilters.value(0), QStringList{QStringLiteral("Все файлы (*)")});

    m->setSelectionRange(0, int(m->documentText().size()));
    f.prompter.openAnswers << QStringList{f.env.docs() + QStringLiteral("/Intro.SWF")};
    f.command("IFlash")->trigger();
    const QString flash = m->documentText();
    QVERIFY(flash.startsWith(QStringLiteral("<object classid=")));
    QVERIFY(flash.contains(QStringLiteral("  <param name=\"src\" value=\"Intro.SWF\">")));
    QVERIFY(flash.endsWith(QStringLiteral("</object>")));
    QCOMPARE(flash.count(QLatin1Char('\n')), 3);
    // From now on the file name dialog offers the Flash filter first.
    f.prompter.openAnswers << QStringList{};
    f.command("IFileSelect")->trigger();
    QCOMPARE(f.prompter.openFilters.value(2).value(0), QStringLiteral("Flash - ролик (*.swf)"));
    QCOMPARE(m->documentText(), flash);
    QCOMPARE(f.prompter.unexpected, 0);
}

void InsertWindowTest::commentatorAndMeta()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "");
    QVERIFY(m);
    f.command("ISelectDateTimeNow")->trigger();
    const QString comment = m->documentText();
    QVERIFY(comment.startsWith(QStringLiteral("<!-- Комментарий вставлен ")));
    QVERIFY(comment.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    m->setSelectionRange(0, int(comment.size()));
    f.command("IMetaGen")->trigger();
    QCOMPARE(m->documentText(),
             QStringLiteral("<meta name=\"Generator\" content=\"Scrivlet v1.7\">"));
}

void InsertWindowTest::commentOutAndTagLines()
{
    WindowFixture f;
    EditorControl *m = openDoc(f, "one\ntwo\nthree\nfour\n");
    QVERIFY(m);
    m->setWordWrapOn(true);
    // The caret in a line and nothing selected: that line.
    m->setSelectionRange(5, 5);
    f.command("ISelectTextRem")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("one\n<!-- two -->\nthree\nfour\n"));
    QCOMPARE(m->selectionStart(), 5);
    QCOMPARE(m->selectionLength(), 0);
    QVERIFY(m->wordWrapOn());
    f.command("EUndo")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("one\ntwo\nthree\nfour\n"));

    // Three whole lines with the last break: the comment closes on the fourth line; the
    // selection keeps its numbers; one undo takes it back.
    m->setSelectionRange(0, 14);
    f.command("PRem")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("<!-- one\ntwo\nthree\nfour -->\n"));
    QCOMPARE(m->selectionStart(), 0);
    QCOMPARE(m->selectionLength(), 14);
    QVERIFY(m->wordWrapOn());
    f.command("EUndo")->trigger();
    QCOMPARE(m->documentText(), QStringLiteral("one\ntwo\nthree\nfour\n"));

    // Tag lines "<li>" / "</li>" over three lines; then the start only.
    m->setSelectionRange(0, 12);
    f.prompter.onDialog = [](QDialog &d) {
        d.findChild<QComboBox *>(QStringLiteral("EditTagBeginLine"))->setEditText("<li>");
        d.findChild<QComboBox *>(QStringLiteral("EditTagEndLine"))->setEditText("</li>");
        return int(QDialog::Accepted);
    };
    f.command("ITagLine")->trigger();
    QCOMPARE(m->documentText(),
             QStringLiteral("<li>one</li>\n<li>two</li>\n<li>three</li>\nfour\n"));
    f.command("EUndo")->trigger();
    m->setSelectionRange(0, 12);
    QString startedWith;
    f.prompter.onDialog = [&](QDialog &d) {
        auto *begin = d.findChild<QComboBox *>(QStringLiteral("EditTagBeginLine"));
        startedWith = begin->currentText() +
                      d.findChild<QComboBox *>(QStringLiteral("EditTagEndLine"))->currentText();
        begin->setEditText("<li>");
        return int(QDialog::Accepted);
    };
    f.command("ITagLine")->trigger();
    QCOMPARE(startedWith, QString());
    QCOMPARE(m->documentText(), QStringLiteral("<li>one\n<li>two\n<li>three\nfour\n"));
    // Cancelled: nothing changes.
    f.prompter.onDialog = [](QDialog &) { return int(QDialog::Rejected); };
    const QString before = m->documentText();
    f.command("ITagLine")->trigger();
    QCOMPARE(m->documentText(), before);
    QVERIFY(m->wordWrapOn());
}

QTEST_MAIN(InsertWindowTest)
#include "InsertWindowTest.moc"
