// The menu "Утилиты", the screenshot, the letter to the author and the program's site in the
// real main window; outside programs are scripted and the screen is a picture of the test's.
#include "support/ScriptedRunner.h"
#include "support/WindowFixture.h"

#include "platform/ProgramFolder.h"
#include "reference/HelpCommands.h"
#include "shell/AppSettings.h"
#include "utilities/UtilityCommands.h"
#include "utilities/UtilityTargets.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace scrivlet;

// Each slot builds its own Utilities fixture, so no runner, clock, file or setting carries over
// from one slot to the next.
class UtilityWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyThePresentProgramsAreEnabled();
    void screenShotQualityAndName();
    void screenShotCancelAndBadAnswersWriteNothing();
    void screenShotWriteFailureNamesTheFile();
    void letterToTheAuthor();
    void siteOrHelpStartPage();
};

namespace {

// A fixed moment; the screenshot names and the date in the mail address are derived from it.
const QDateTime Taken(QDate(2004, 3, 3), QTime(14, 5, 9));

// Bundles the main window with scripted runners, a clock under the test's control and a fake
// screen grab, wired into the window's UtilityCommands by the constructor.
struct Utilities
{
    // The runners outlive the window that uses them.
    ScriptedRunner runner;
    ScriptedRunner helpRunner;
    QTemporaryDir noPrograms; // stands for the folder of our executable
    WindowFixture f;
    // The clock lambda reads this member on every call, so a test moves time by assigning to it.
    QDateTime now = Taken;

    // Every outside start goes to the scripted runner, so nothing real is launched. The executable
    // folder is empty, so no companion is found until a test writes one. Help commands get their
    // own runner so a help page can be told apart from a site.
    Utilities()
    {
        u().setRunner(&runner);
        u().setExecutableFolder(noPrograms.path() + QLatin1Char('/'));
        // Captures this, so the clock always reads the now of this fixture object.
        u().setClock([this] { return now; });
        u().setGrab([] { return screen(); });
        f.w().findChild<HelpCommands *>(QStringLiteral("HelpCommands"))->setRunner(&helpRunner);
    }

    UtilityCommands &u() { return f.w().utilities(); }

    // A busy picture, so the quality shows in the file's size.
    static QImage screen()
    {
        // The fixed seed 7 gives the same noisy picture on every run. OR-ing in 0xff000000 makes
        // every pixel opaque.
        QImage image(320, 240, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, random.generate() | 0xff000000u);
        }
        return image;
    }

    // The ScreenShot folder under the fixture's program folder, ending in a slash.
    QString shotFolder() const { return ScreenShotFolder(f.env.programFolder()); }
    QStringList shots() const
    {
        // Only files, sorted by name; since names carry the time, the first entry is the earliest
        // shot.
        return QDir(shotFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Emitting aboutToShow makes the commands recompute their enabled state without the menu
    // popping up.
    void openMenu() { emit f.w().menu(QStringLiteral("MUtilites"))->aboutToShow(); }
};

// A shell script marker plus the owner's execute bit make an entry that counts as a program.
void writeProgram(const QString &path)
{
    TestEnvironment::write(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Action names in menu order, matching the file table's order: calc, magnifier, gradient,
// colorpicker, stylix.
const char *const Companions[] = {"UCalculator", "UZoom", "UGradient", "URGBPixer", "UCss"};

// Returns the ids of the enabled actions joined by spaces, or an empty string when none is
// enabled.
QString enabledCompanions(WindowFixture &f)
{
    QStringList on;
    for (const char *id : Companions) {
        if (f.command(id)->isEnabled())
            on << QLatin1String(id);
    }
    return on.join(QLatin1Char(' '));
}

} // namespace

// A fresh fixture has no companion anywhere, so opening the menu leaves all five disabled.
void UtilityWindowTest::onlyThePresentProgramsAreEnabled()
{
    Utilities t;
    WindowFixture &f = t.f;
    t.openMenu();
    QCOMPARE(enabledCompanions(f), QString());

    // Only Stylix beside the program.
    const QString stylix = f.env.programFolder() + QStringLiteral("stylix");
    writeProgram(stylix);
    t.openMenu();
    QCOMPARE(enabledCompanions(f), QStringLiteral("UCss"));
    // The menu's order and separators are the table's.
    QStringList layout;
    // Separators are written as "-", so the joined text shows both the order and the groups.
    for (QAction *a : f.w().menu(QStringLiteral("MUtilites"))->actions())
        layout << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(layout.join(u' '), QStringLiteral("UCalculator - UZoom UGradient URGBPixer - UCss"));

    // Started by its path with no arguments and no folder, and forgotten.
    f.command("UCss")->trigger();
    // Exactly one start is recorded: the program's full path, no arguments, no working folder,
    // detached.
    QCOMPARE(t.runner.calls.size(), 1);
    QCOMPARE(t.runner.calls[0].program, stylix);
    QCOMPARE(t.runner.calls[0].arguments, QStringList());
    QCOMPARE(t.runner.calls[0].folder, QString());
    QVERIFY(t.runner.calls[0].detached);
    // A program that is not there starts nothing, and a failed start says nothing.
    t.u().startCompanion(QStringLiteral("UCalculator"));
    QCOMPARE(t.runner.calls.size(), 1);
    // The runner now reports a failed detached start, and the test checks that no message follows.
    t.runner.detachedSucceeds = false;
    f.command("UCss")->trigger();
    QCOMPARE(f.prompter.asked.size(), 0);

    // The companions beside our executable count too; the state follows the menu's opening.
    const QString beside = t.noPrograms.path() + QLatin1Char('/');
    writeProgram(beside + QStringLiteral("scrivlet-calc"));
    writeProgram(beside + QStringLiteral("scrivlet-magnifier"));
    writeProgram(beside + QStringLiteral("scrivlet-gradient"));
    writeProgram(beside + QStringLiteral("scrivlet-colorpicker"));
    // The programs written just now are not seen yet, because the states change only when the menu
    // opens.
    QCOMPARE(enabledCompanions(f), QStringLiteral("UCss"));
    t.openMenu();
    QCOMPARE(enabledCompanions(f), QStringLiteral("UCalculator UZoom UGradient URGBPixer UCss"));
    // Removing the file disables UCss at the next opening.
    QFile::remove(stylix);
    t.openMenu();
    QCOMPARE(enabledCompanions(f), QStringLiteral("UCalculator UZoom UGradient URGBPixer"));
    t.runner.detachedSucceeds = true;
    f.command("URGBPixer")->trigger();
    // The colour picker resolves to the file beside the executable.
    QCOMPARE(t.runner.calls.last().program, beside + QStringLiteral("scrivlet-colorpicker"));
}

void UtilityWindowTest::screenShotQualityAndName()
{
    Utilities t;
    WindowFixture &f = t.f;
    QVERIFY(!QFileInfo::exists(t.shotFolder()));

    // Counts the grabs, to show that the capture is deferred and then happens exactly once.
    int grabs = 0;
    t.u().setGrab([&grabs] {
        ++grabs;
        return Utilities::screen();
    });
    // The queued answer is read as the quality when the command asks for it.
    f.prompter.inputAnswers.enqueue(QStringLiteral("5"));
    f.command("HScreenShot")->trigger();
    // Not while the menu that gave the command may still be on the screen.
    QCOMPARE(grabs, 0);
    // QTRY_COMPARE spins the event loop until the deferred shot has written its file.
    QTRY_COMPARE(t.shots(), QStringList{QStringLiteral("shot_03-03-2004_14-05-09.jpg")});
    QCOMPARE(grabs, 1);
    // No message; the folder is made when missing.
    QCOMPARE(f.prompter.asked.size(), 0);

    // One second later gives a different name, so the second shot does not overwrite the first.
    t.now = Taken.addSecs(1);
    f.prompter.inputAnswers.enqueue(QStringLiteral("95"));
    // Called directly, the command returns the full path of the file it wrote.
    const QString fine = t.u().takeScreenShot();
    QCOMPARE(fine, t.shotFolder() + QStringLiteral("shot_03-03-2004_14-05-10.jpg"));
    QCOMPARE(t.shots().size(), 2);

    const qint64 small = QFileInfo(t.shotFolder() + t.shots()[0]).size();
    const qint64 large = QFileInfo(fine).size();
    // With random noise, quality 95 must take more than twice the bytes of quality 5; shots()[0]
    // is the 14-05-09 file taken at 5.
    QVERIFY2(small > 0 && large > 2 * small,
             qPrintable(QStringLiteral("%1 and %2 bytes").arg(small).arg(large)));

    // Real JPEG files of the whole picture.
    for (const QString &name : t.shots()) {
        QImageReader reader(t.shotFolder() + name);
        // The reader judges the format from the file's content, not from its .jpg extension.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(320, 240));
    }
}

void UtilityWindowTest::screenShotCancelAndBadAnswersWriteNothing()
{
    Utilities t;
    WindowFixture &f = t.f;
    // std::nullopt is the answer of a cancelled input dialog.
    f.prompter.inputAnswers.enqueue(std::nullopt);
    f.command("HScreenShot")->trigger();
    // Waits until the deferred command has taken the answer, then gives any late message 50 ms to
    // show.
    QTRY_VERIFY(f.prompter.inputAnswers.isEmpty());
    QTest::qWait(50);
    QVERIFY(f.prompter.asked.isEmpty());
    QVERIFY(!QFileInfo::exists(t.shotFolder()));

    // Each refused answer gives exactly one error message. The message starts with the answer in
    // «» and names the range 1 to 100, and no folder is made.
    for (const char *answer : {"", "abc", "0", "101", "7.5", "-70"}) {
        // Clears the recorded messages so each answer is checked on its own.
        f.prompter.clear();
        f.prompter.inputAnswers.enqueue(QString::fromLatin1(answer));
        QCOMPARE(t.u().takeScreenShot(), QString());
        QCOMPARE(f.prompter.asked.size(), 1);
        QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
        QVERIFY2(f.prompter.asked[0].text.contains(QStringLiteral("от 1 до 100")),
                 qPrintable(f.prompter.asked[0].text));
        QVERIFY2(f.prompter.asked[0].text.startsWith(
                     QStringLiteral("«%1»").arg(QString::fromLatin1(answer))),
                 answer);
        QVERIFY(!QFileInfo::exists(t.shotFolder()));
    }

    // A screen that could not be copied: said before any question.
    f.prompter.clear();
    // A null image is a failed copy of the screen: one message, no answer taken, no folder.
    t.u().setGrab([] { return QImage(); });
    QCOMPARE(t.u().takeScreenShot(), QString());
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.inputAnswers.isEmpty());
    QVERIFY(!QFileInfo::exists(t.shotFolder()));
}

void UtilityWindowTest::screenShotWriteFailureNamesTheFile()
{
    Utilities t;
    WindowFixture &f = t.f;
    // The message must carry the full path of the file that could not be written.
    const QString name = t.shotFolder() + QStringLiteral("shot_03-03-2004_14-05-09.jpg");

    // A file stands where the folder should be.
    TestEnvironment::write(f.env.programFolder() + QStringLiteral("ScreenShot"), "x");
    f.prompter.inputAnswers.enqueue(QStringLiteral("70"));
    QCOMPARE(t.u().takeScreenShot(), QString());
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY2(f.prompter.asked[0].text.contains(name), qPrintable(f.prompter.asked[0].text));

    // A folder we may not write in.
    QFile::remove(f.env.programFolder() + QStringLiteral("ScreenShot"));
    QVERIFY(QDir().mkpath(t.shotFolder()));
    // The owner keeps read and enter rights but loses write, so the folder exists but the file
    // cannot be created.
    QFile::setPermissions(t.shotFolder(), QFile::ReadOwner | QFile::ExeOwner);
    {
        ScopedFilePermissions asUser;
        f.prompter.clear();
        f.prompter.inputAnswers.enqueue(QStringLiteral("70"));
        QCOMPARE(t.u().takeScreenShot(), QString());
    }
    // Write permission is given back so the temporary directory can be removed afterwards.
    QFile::setPermissions(t.shotFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
    QVERIFY2(f.prompter.asked[0].text.contains(name), qPrintable(f.prompter.asked[0].text));
    // The failed write leaves no file behind.
    QCOMPARE(t.shots(), QStringList());
}

void UtilityWindowTest::letterToTheAuthor()
{
    Utilities t;
    WindowFixture &f = t.f;
    // No address yet: the user learns where to set it, and nothing starts.
    f.command("HEmailAuthor")->trigger();
    // Without an address nothing starts, and the single message names the AuthorMail setting.
    QVERIFY(t.runner.calls.isEmpty());
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY2(f.prompter.asked[0].text.contains(QStringLiteral("AuthorMail")),
             qPrintable(f.prompter.asked[0].text));

    f.w().settings().set(setting::AuthorMail, QStringLiteral("author@example.org"));
    f.command("HEmailAuthor")->trigger();
    QCOMPARE(t.runner.calls.size(), 1);
    // The address is opened with xdg-open, the fully encoded URL as its only argument. It is built
    // here from the same fixed time Taken.
    QCOMPARE(t.runner.calls[0].program, QStringLiteral("xdg-open"));
    const QString sent =
        AuthorMailUrl(QStringLiteral("author@example.org"), Taken).toString(QUrl::FullyEncoded);
    QCOMPARE(t.runner.calls[0].arguments, QStringList{sent});
    QVERIFY(sent.contains(QStringLiteral("subject=%D0%9F%D0%B8%D1%81%D1%8C%D0%BC%D0%BE")));
    // A successful start adds no message.
    QCOMPARE(f.prompter.asked.size(), 1);
}

void UtilityWindowTest::siteOrHelpStartPage()
{
    Utilities t;
    WindowFixture &f = t.f;
    // No site: the help start page instead.
    QDir().mkpath(f.env.programFolder() + QStringLiteral("Help"));
    TestEnvironment::write(f.env.programFolder() + QStringLiteral("Help/index.html"), "<p>");
    // The help runner opens the page's path, and the main runner stays unused.
    f.command("HSaitAuthor")->trigger();
    QVERIFY(t.runner.calls.isEmpty());
    QCOMPARE(t.helpRunner.calls.size(), 1);
    QCOMPARE(t.helpRunner.calls[0].arguments,
             QStringList{ProgramFolder() + QStringLiteral("Help/index.html")});

    // With SiteURL set, the main runner opens it with xdg-open, and the help runner's count stays
    // at one.
    f.w().settings().set(setting::SiteURL, QStringLiteral("https://scrivlet.example/"));
    f.command("HSaitAuthor")->trigger();
    QCOMPARE(t.runner.calls.size(), 1);
    QCOMPARE(t.runner.calls[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(t.runner.calls[0].arguments, QStringList{QStringLiteral("https://scrivlet.example/")});
    QCOMPARE(t.helpRunner.calls.size(), 1);
    QVERIFY(f.prompter.asked.isEmpty());
}

// Creates the application object and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(UtilityWindowTest)
#include "UtilityWindowTest.moc"
