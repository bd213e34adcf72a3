// "Настройки" in the real main window: the integer fields, the page size, the keys, the title
// page, the browser search and the desktop registrations, with a home of the test's own.
#include "support/WindowFixture.h"

#include "prefs/DesktopIntegration.h"
#include "prefs/PreferencesDialog.h"
#include "preview/PaneLayout.h"
#include "preview/PreviewController.h"
#include "shell/AppSettings.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace scrivlet;

// Each slot builds its own WindowFixture, installs a prompter.onDialog hook that scripts whatever
// dialog the triggered command opens, then checks the settings and window state once the hook has
// returned its result.
class PreferencesWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void integerFieldsRefuseText();
    void pageSizeAndGeneralSettingsApply();
    void keyGivenTwiceAsksAndSurvivesARestart();
    void titleKeepsTheProgramName();
    void autoSearchFillsTheFreeRows();
    void integrationActsOnlyOnChangedBoxes();
    void everyPageIsShown();
};

namespace {

// Looks a child widget up by object name and warns with that name when none exists, so the log
// names the widget before the caller uses the returned pointer.
template <typename T> T *child(QDialog &d, const char *name)
{
    T *w = d.findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no %s", name);
    return w;
}

// Shows the dialog as the user has it: a real window with the focus inside.
bool showForReal(QDialog &d)
{
    d.show();
    d.activateWindow();
    // A false return fails the caller's QVERIFY; the dialog must be active before any focus check
    // can mean anything.
    if (!QTest::qWaitForWindowActive(&d))
        return false;
    // The main window may take the activation back once; the focus only moves inside the
    // window that holds it.
    QApplication::setActiveWindow(&d);
    // Polls with qWaitFor's default timeout until the dialog holds the activation again, which the
    // later QApplication::focusWidget comparison depends on.
    return QTest::qWaitFor([&] { return d.isActiveWindow(); });
}

// Clicks the dialog's OK button and returns whatever result() holds right after the click; the
// hooks hand this value back as the dialog's exit code.
int pressOk(QDialog &d)
{
    child<QPushButton>(d, "OkButton")->click();
    return d.result();
}

// Searches column 0 for an exact caption match and returns -1 when no row has it; every row is
// expected to have an item in column 0.
int rowOf(QTableWidget *grid, const QString &caption)
{
    for (int i = 0; i < grid->rowCount(); ++i) {
        if (grid->item(i, 0)->text() == caption)
            return i;
    }
    return -1;
}

// Every file under the folders, with its bytes and its age.
QMap<QString, QString> Files(const QStringList &roots)
{
    // Keyed by path; each value is the file's bytes followed by its modification time to the
    // millisecond, so a rewrite with identical contents still changes the value.
    QMap<QString, QString> out;
    for (const QString &root : roots) {
        // Hidden entries are included and subfolders are walked, so dot-files under the home are
        // compared too.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out.insert(path, QString::fromUtf8(TestEnvironment::read(path)) +
                                 QFileInfo(path).lastModified().toString(Qt::ISODateWithMs));
        }
    }
    return out;
}

} // namespace

void PreferencesWindowTest::integerFieldsRefuseText()
{
    WindowFixture f;
    bool checked = false;
    // The hook runs in place of the dialog's own event loop; ret starts as Rejected so an early
    // return still yields a result.
    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        // The immediately invoked lambda gives QVERIFY and QCOMPARE a void function to return
        // from, so a failed check ends only this block and the hook still returns ret.
        [&] {
            QVERIFY(showForReal(d));
            child<QTabWidget>(d, "OptPageControl")->setCurrentIndex(PreferencesDialog::General);
            auto *delay = child<QLineEdit>(d, "ARDelayEdit");
            // A valid edit to another field; since OK is refused later, the extension must still
            // read "html" afterwards.
            child<QLineEdit>(d, "HTMLDefaultExtEdit")->setText(QStringLiteral("htm"));
            delay->setFocus();
            // The first non-digit in "12a" is at index 2, the position the parser reports as
            // faulty.
            delay->setText(QStringLiteral("12a"));
            // The focus moves on as Tab moves it.
            child<QLineEdit>(d, "HTMLDefaultExtEdit")->setFocus(Qt::TabFocusReason);
            // Leaving the field raises exactly one error prompt before anything else is asked.
            QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("Ошибка ввода целого числа.")});
            QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Error);
            // Focus goes back to the faulty field with the bad character selected: for "12a" the
            // selection starts at 2 and holds "a".
            QCOMPARE(QApplication::focusWidget(), delay);
            QCOMPARE(delay->selectionStart(), 2);
            QCOMPARE(delay->selectedText(), QStringLiteral("a"));
            // OK while the field holds no number: the message again, the dialog stays.
            const int result = pressOk(d);
            // A second entry in asked shows that OK validated the field again and repeated the
            // message.
            QCOMPARE(f.prompter.asked.size(), 2);
            QVERIFY(d.isVisible());
            // If a check returns early from the inner lambda, checked stays false and the QVERIFY
            // after the trigger fails.
            checked = true;
            // OK left the dialog open, so the hook hides it itself before returning.
            d.hide();
            ret = result;
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    QVERIFY(checked);
    // Nothing typed in the refused dialog reached the settings: the delay keeps 1500 and the
    // extension keeps "html".
    QCOMPARE(f.w().settings().value(setting::ARDelay), 1500);
    QCOMPARE(f.w().settings().value(setting::HTMLDefaultExt), QStringLiteral("html"));

    // The next show starts from the program's state, not from what was typed.
    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        [&] {
            QCOMPARE(child<QLineEdit>(d, "ARDelayEdit")->text(), QStringLiteral("1500"));
            // " 300 " would parse, because blanks are allowed around a number, but the hook
            // returns Rejected without pressing OK, so the setting stays 1500.
            child<QLineEdit>(d, "ARDelayEdit")->setText(QStringLiteral(" 300 "));
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    QCOMPARE(f.w().settings().value(setting::ARDelay), 1500);
}

void PreferencesWindowTest::pageSizeAndGeneralSettingsApply()
{
    WindowFixture f;
    const QString a = f.env.writeDoc(QStringLiteral("a.html"), "<html><body>a</body></html>");
    QVERIFY(f.docs().openDocumentAndPreview(a));
    // Creating the preview's web view can be slow, so the wait allows up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(f.w().preview().existingView() != nullptr, 30000);
    f.command("VScrollBox")->trigger();
    QScrollArea *pane = f.w().preview().pane();
    // The pane's widget starts at 800x600; the preset chosen in the dialog must change it after
    // OK.
    QTRY_COMPARE(pane->widget()->size(), QSize(800, 600));

    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        [&] {
            // These edits happen before the dialog is shown; the preset fills the width edit with
            // 1024, and the height reaches ScrollBoxHeight, as checked after OK.
            child<QPushButton>(d, "ScrollBox1024x768Button")->click();
            QCOMPARE(child<QLineEdit>(d, "ScrollBoxWidthEdit")->text(), QStringLiteral("1024"));
            child<QCheckBox>(d, "Allow1copyCheckBox")->setChecked(false);
            child<QCheckBox>(d, "DelBakFilesCheckBox")->setChecked(false);
            // The size limit of the automatic preview, typed and taken by OK.
            QVERIFY(showForReal(d));
            child<QTabWidget>(d, "OptPageControl")->setCurrentIndex(PreferencesDialog::General);
            auto *limit = child<QLineEdit>(d, "PreviewMaxKBEdit");
            // The limit loaded into the field before any edit is 4096.
            QCOMPARE(limit->text(), QStringLiteral("4096"));
            limit->setFocus();
            limit->setText(QStringLiteral("8192"));
            ret = pressOk(d);
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    // OK applies every edit at once: the typed limit, the pane resized to the preset, the stored
    // height and the unchecked box.
    QCOMPARE(f.w().settings().value(setting::PreviewMaxKB), 8192);
    QCOMPARE(pane->widget()->size(), QSize(1024, 768));
    QCOMPARE(f.w().settings().value(setting::ScrollBoxHeight), 768);
    QCOMPARE(f.w().settings().value(setting::DelBakFiles), false);
    // Read by the next start before any window: written at once.
    QCOMPARE(f.env.rawSettings().value(QStringLiteral("Allow1copy")).toBool(), false);
}

void PreferencesWindowTest::keyGivenTwiceAsksAndSurvivesARestart()
{
    WindowFixture f;
    // This text is expected from each conflict prompt; it names the key and the command that
    // already holds it.
    const QString question = QStringLiteral("Ключ \"F6\" уже существует.\n(Команда \"Открыть To "
                                            "Do лист\")\n\nУстановить ключ?");
    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        [&] {
            child<QTabWidget>(d, "OptPageControl")->setCurrentIndex(PreferencesDialog::Shortcuts);
            auto *grid = child<QTableWidget>(d, "SStringGrid");
            QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Команды"));
            QStringList captions;
            for (int i = 0; i < grid->rowCount(); ++i)
                captions << grid->item(i, 0)->text();
            QStringList sorted = captions;
            // QString ordering compares UTF-16 code units, so the grid's captions must already be
            // in that order.
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(captions, sorted);
            const int todo = rowOf(grid, QStringLiteral("Открыть To Do лист"));
            // The To Do row starts with F6, so giving F6 to "Обновить" has to conflict with it.
            QCOMPARE(grid->item(todo, 1)->text(), QStringLiteral("F6"));
            const int refresh = rowOf(grid, QStringLiteral("Обновить"));
            QVERIFY(refresh >= 0);
            // Selecting a row loads its current shortcut, F5, into the capture widget.
            grid->setCurrentCell(refresh, 0);
            auto *capture = child<QKeySequenceEdit>(d, "SHotKey");
            QCOMPARE(capture->keySequence(), QKeySequence(Qt::Key_F5));
            // Clearing first makes F6 the only key recorded, rather than a second key after F5.
            capture->clear();
            QTest::keyClick(capture, Qt::Key_F6);
            QCOMPARE(capture->keySequence(), QKeySequence(Qt::Key_F6));

            // No keeps everything as it was.
            f.prompter.answers.enqueue(Prompter::No);
            // Apply asks the queued question; the No answer leaves the row on F5.
            child<QPushButton>(d, "SApplyButton")->click();
            QCOMPARE(grid->item(refresh, 1)->text(), QStringLiteral("F5"));
            f.prompter.answers.enqueue(Prompter::Yes);
            child<QPushButton>(d, "SApplyButton")->click();
            // With Yes both rows show F6: the older holder keeps its key as well.
            QCOMPARE(grid->item(refresh, 1)->text(), QStringLiteral("F6"));
            QCOMPARE(grid->item(todo, 1)->text(), QStringLiteral("F6"));

            // The plain field reads key names; a name of no key clears the shortcut.
            child<QCheckBox>(d, "SAutoCheckBox")->setChecked(false);
            auto *plain = child<QLineEdit>(d, "SHotKeyEdit");
            QVERIFY(!plain->isHidden() && capture->isHidden());
            QCOMPARE(plain->text(), QStringLiteral("F6"));
            const int save = rowOf(grid, QStringLiteral("Сохранить все и Обновить"));
            grid->setCurrentCell(save, 0);
            plain->setText(QStringLiteral("ctrl+shift+f9"));
            child<QPushButton>(d, "SApplyButton")->click();
            // Lower-case input comes back in the canonical spelling "Ctrl+Shift+F9".
            QCOMPARE(grid->item(save, 1)->text(), QStringLiteral("Ctrl+Shift+F9"));
            plain->setText(QStringLiteral("Нет такой"));
            child<QPushButton>(d, "SApplyButton")->click();
            QCOMPARE(grid->item(save, 1)->text(), QString());
            child<QCheckBox>(d, "SAutoCheckBox")->setChecked(true);
            ret = pressOk(d);
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    // Exactly two prompts, for the No and the Yes; the Ctrl+Shift+F9 apply and the clearing apply
    // asked nothing.
    QCOMPARE(f.prompter.texts(), QStringList({question, question}));
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Warning);
    QCOMPARE(f.prompter.asked[0].buttons, Prompter::Yes | Prompter::No);
    // Both commands report F6 as assigned right after OK.
    QCOMPARE(f.w().commands().assignedShortcut(QStringLiteral("VRefresh")),
             QKeySequence(Qt::Key_F6));
    QCOMPARE(f.w().commands().assignedShortcut(QStringLiteral("OToDo")), QKeySequence(Qt::Key_F6));

    // After a restart: the first command in menu order holds the key and F6 runs it.
    QVERIFY(f.close());
    f.open();
    QCOMPARE(f.w().commands().assignedShortcut(QStringLiteral("VRefresh")),
             QKeySequence(Qt::Key_F6));
    QCOMPARE(f.w().commands().assignedShortcut(QStringLiteral("OToDo")), QKeySequence(Qt::Key_F6));
    QCOMPARE(f.command("VRefresh")->shortcut(), QKeySequence(Qt::Key_F6));
    // The cleared shortcut also stays empty after the restart.
    QVERIFY(f.w().commands().assignedShortcut(QStringLiteral("VSaveAllAndRefresh")).isEmpty());
    // Shown on both, held by the first.
    QVERIFY(f.command("OToDo")->shortcut().isEmpty());
}

void PreferencesWindowTest::titleKeepsTheProgramName()
{
    WindowFixture f;
    // The program name starts off, so the test can see the rules force it on.
    f.w().settings().set(setting::PNVisible, false);
    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        [&] {
            auto *pn = child<QCheckBox>(d, "TPNVisibleCheckBox");
            auto *bf = child<QCheckBox>(d, "TBFVisibleCheckBox");
            auto *ef = child<QCheckBox>(d, "TEFVisibleCheckBox");
            // At first the program-name box is unchecked but editable, and the version box, which
            // follows it, is disabled.
            QVERIFY(!pn->isChecked() && pn->isEnabled());
            QVERIFY(!child<QCheckBox>(d, "TPNVersionCheckBox")->isEnabled());
            // With BF off, its type radios and the browser radio are disabled; the program name is
            // untouched while EF stays on.
            bf->setChecked(false);
            QVERIFY(!child<QRadioButton>(d, "TBFTypeRadio0")->isEnabled());
            QVERIFY(!child<QRadioButton>(d, "TFFBrowserRadioButton")->isEnabled());
            QVERIFY(!pn->isChecked());
            ef->setChecked(false);
            // With both BF and EF off the program name is forced on and locked, the version box
            // enables and the place radios disable, matching TitleRules(false, false, false).
            QVERIFY(pn->isChecked());
            QVERIFY(!pn->isEnabled());
            QVERIFY(child<QCheckBox>(d, "TPNVersionCheckBox")->isEnabled());
            QVERIFY(!child<QRadioButton>(d, "TPNFirstRadioButton")->isEnabled());
            child<QCheckBox>(d, "TPNVersionCheckBox")->setChecked(true);
            ret = pressOk(d);
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    QVERIFY(f.w().settings().value(setting::PNVisible));
    QVERIFY(!f.w().settings().value(setting::BFVisible));
    QVERIFY(!f.w().settings().value(setting::EFVisible));
    // The title keeps only the program name with its version, the one part still on.
    QCOMPARE(f.w().windowTitle(), QStringLiteral("Scrivlet v1.7"));
}

void PreferencesWindowTest::autoSearchFillsTheFreeRows()
{
    WindowFixture f;
    const QString bin = f.env.root() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    for (const char *name : {"opera", "chromium"}) {
        const QString path = bin + QLatin1Char('/') + QLatin1String(name);
        TestEnvironment::write(path, "#!/bin/true\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // PATH is replaced by this single folder, so the search can only find these two; the old value
    // is restored after the dialog.
    qputenv("PATH", QFile::encodeName(bin));
    SettingsModel &s = f.w().settings();
    // Row 1 is taken by name and path and row 3 by name only, so the search may only fill rows 2
    // and 4.
    s.set(setting::B1BrName, QStringLiteral("Мой"));
    s.set(setting::B1PathToBr, QStringLiteral("/opt/my/browser"));
    s.set(setting::B3BrName, QStringLiteral("Другой"));
    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        [&] {
            auto *search = child<QPushButton>(d, "BAutoSearchButton");
            QVERIFY(search->isEnabled());
            // Found browsers go in the fixed search order, chromium first, into the first free row
            // (2), and opera into the next (4).
            search->click();
            QCOMPARE(child<QLineEdit>(d, "B2BrNameEdit")->text(), QStringLiteral("chromium"));
            QCOMPARE(child<QLineEdit>(d, "B2PathToBrEdit")->text(),
                     bin + QStringLiteral("/chromium"));
            QCOMPARE(child<QLineEdit>(d, "B4BrNameEdit")->text(), QStringLiteral("opera"));
            // With no free row left the button disables; clearing row 3's name frees a row and
            // enables it again.
            QVERIFY(!search->isEnabled());
            child<QLineEdit>(d, "B3BrNameEdit")->clear();
            QVERIFY(search->isEnabled());
            ret = pressOk(d);
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    qputenv("PATH", path);
    QCOMPARE(s.value(setting::B2BrName), QStringLiteral("chromium"));
    QCOMPARE(s.value(setting::B4PathToBr), bin + QStringLiteral("/opera"));
    // The cleared name is saved empty, and row 1's path, which the search never touched, is kept.
    QCOMPARE(s.value(setting::B3BrName), QString());
    QCOMPARE(s.value(setting::B1PathToBr), QStringLiteral("/opt/my/browser"));
}

void PreferencesWindowTest::integrationActsOnlyOnChangedBoxes()
{
    WindowFixture f;
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString home = qEnvironmentVariable("HOME");
    SettingsStore store;
    // A second DesktopIntegration besides the dialog's own registers OpenWith and Desktop in
    // advance, so the dialog must open with those two boxes checked.
    DesktopIntegration d(DesktopPlaces::current(), QCoreApplication::applicationFilePath(), store);
    QVERIFY(d.add(DesktopIntegration::Registration::OpenWith));
    QVERIFY(d.add(DesktopIntegration::Registration::Desktop));
    const QStringList roots{data, config + QStringLiteral("/mimeapps.list"), home};
    const QStringList watched{data, home};
    // The data and home trees are snapshotted whole; the config folder is compared through
    // mimeapps.list alone.
    const auto before = Files(watched);
    const QByteArray mimeApps = TestEnvironment::read(config + QStringLiteral("/mimeapps.list"));
    QTest::qWait(20); // an age written again would differ

    f.prompter.onDialog = [&](QDialog &dlg) {
        int ret = QDialog::Rejected;
        [&] {
            QVERIFY(child<QCheckBox>(dlg, "EditWithCheckBox")->isChecked());
            QVERIFY(child<QCheckBox>(dlg, "DesktopCheckBox")->isChecked());
            QVERIFY(!child<QCheckBox>(dlg, "StartMenuCheckBox")->isChecked());
            // Besides mirroring what is registered, the dialog keeps the ViewSource and Programs
            // boxes disabled.
            QVERIFY(!child<QCheckBox>(dlg, "ViewSourceCheckBox")->isEnabled());
            QVERIFY(!child<QCheckBox>(dlg, "ProgramsCheckBox")->isEnabled());
            ret = pressOk(dlg);
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    // OK with no box changed must write no file: contents and modification times compare equal.
    QCOMPARE(Files(watched), before);
    QCOMPARE(TestEnvironment::read(config + QStringLiteral("/mimeapps.list")), mimeApps);

    // A changed box runs its operation.
    f.prompter.onDialog = [&](QDialog &dlg) {
        int ret = QDialog::Rejected;
        [&] {
            child<QCheckBox>(dlg, "DesktopCheckBox")->setChecked(false);
            child<QCheckBox>(dlg, "StartMenuCheckBox")->setChecked(true);
            ret = pressOk(dlg);
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    // Only the changed boxes act: Desktop is removed, StartMenu is added, and OpenWith stays
    // registered.
    QVERIFY(!d.isRegistered(DesktopIntegration::Registration::Desktop));
    QVERIFY(d.isRegistered(DesktopIntegration::Registration::StartMenu));
    QVERIFY(d.isRegistered(DesktopIntegration::Registration::OpenWith));
    QCOMPARE(f.prompter.unexpected, 0);
}

void PreferencesWindowTest::everyPageIsShown()
{
    // SCRIVLET_SHOTS=folder keeps a picture of each page there.
    const QString shots = qEnvironmentVariable("SCRIVLET_SHOTS");
    WindowFixture f;
    QStringList pages;
    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        [&] {
            // The dialog is shown without waiting for activation; processEvents after each tab
            // switch lets the page lay out before it is grabbed.
            d.show();
            auto *tabs = child<QTabWidget>(d, "OptPageControl");
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                pages << tabs->tabText(i);
                if (!shots.isEmpty())
                    d.grab().save(shots + QStringLiteral("/page%1.png").arg(i));
            }
            d.hide();
        }();
        return ret;
    };
    f.command("OGeneralPreferences")->trigger();
    // Tab captions in this exact order.
    QCOMPARE(pages,
             QStringList({"Общие", "Заголовок", "Горячие клавиши", "Броузера", "Интеграция"}));
    // The whole walk opened the TOptForm dialog once.
    QCOMPARE(f.prompter.dialogsShown, QStringList{QStringLiteral("TOptForm")});
    // "Броузер: Редактировать список" opens the same dialog on its browser page.
    int page = -1;
    f.prompter.onDialog = [&](QDialog &d) {
        int ret = QDialog::Rejected;
        // The hook only reads the tab that is current when the dialog opens.
        [&] { page = child<QTabWidget>(d, "OptPageControl")->currentIndex(); }();
        return ret;
    };
    f.command("FBEditBrowserList")->trigger();
    QCOMPARE(page, int(PreferencesDialog::Browsers));
}

QTEST_MAIN(PreferencesWindowTest)
#include "PreferencesWindowTest.moc"
