/*
 * Registers the help and to-do commands and opens help pages through xdg-open, run by a
 * ProcessRunner. When that opener fails to start or ends with an error, the page is shown instead
 * in a window with a web view, made on first need. m_browsing holds the page whose opener is being
 * watched, and either outcome handler clears it. The user help menu is built from the user help
 * rows at construction and again after its dialog closes. To-do windows and the help window are
 * top-level, hidden by saveAtExit() and deleted here in the destructor.
 */
#include "HelpCommands.h"

#include "HelpCommandTargets.h"
#include "ToDoWindow.h"
#include "UserHelp.h"
#include "UserHelpDialog.h"
#include "documents/DocumentController.h"
#include "platform/CommandRegistry.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/ShellRun.h"
#include "platform/WebView.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

#include <utility>

namespace scrivlet {

HelpCommands::HelpCommands(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench)
{
    setObjectName(QStringLiteral("HelpCommands"));
    m_ownRunner = new ProcessRunner(this);
    // The own runner stays a child of this object even after setRunner() switches to another
    // runner.
    setRunner(m_ownRunner);

    CommandRegistry &c = m_bench.commands();
    c.on(QStringLiteral("OToDo"), this, [this] { openToDo(); });
    c.on(QStringLiteral("HHelpIndex"), this, [this] { openHelpIndex(); });
    for (const HelpDocument &d : HelpDocuments()) {
        // A per-document copy, captured by value, so each command opens its own file.
        const QString file = QLatin1String(d.file);
        c.on(QLatin1String(d.command), this,
             [this, file] { m_bench.documents().openDocumentAndPreview(ProgramFolder() + file); });
    }
    c.on(QStringLiteral("HUserHelp"), this, [this] { editUserHelp(); });

    QString error;
    // At construction, a read error is handed to reportAtStart() instead of a message box.
    rebuildUserHelpMenu(&error);
    if (!error.isEmpty())
        m_bench.reportAtStart(error);
}

HelpCommands::~HelpCommands()
{
    // Top-level windows of their own (each has its taskbar button): nobody else owns them.
    for (const QPointer<ToDoWindow> &w : std::as_const(m_toDo))
        delete w.data();
    delete m_helpWindow.data();
}

void HelpCommands::updateActions()
{
    // Enabled only while there is a current editor entry.
    m_bench.commands()
        .action(QStringLiteral("OToDo"))
        ->setEnabled(m_bench.currentEntry() != nullptr);
}

void HelpCommands::saveAtExit(QStringList *errors)
{
    Q_UNUSED(errors);
    for (const QPointer<ToDoWindow> &w : std::as_const(m_toDo)) {
        if (w)
            w->hide();
    }
    if (m_helpWindow)
        m_helpWindow->hide();
}

ToDoWindow *HelpCommands::openToDo()
{
    // No parent, so the window is top-level; it is kept in m_toDo for hiding and deletion.
    auto *w = new ToDoWindow(m_bench);
    // Centred over the main window.
    const QRect main = m_bench.dialogParent()->window()->frameGeometry();
    // For a main window centred at (600,400), a 400×300 window moves to (400,250).
    w->move(main.center() - QPoint(w->width() / 2, w->height() / 2));
    m_toDo << w;
    w->show();
    return w;
}

void HelpCommands::setRunner(ProcessRunner *runner)
{
    // Drops the old runner's connections to this object, so its results no longer reach the
    // handlers below.
    if (m_runner)
        disconnect(m_runner, nullptr, this, nullptr);
    m_runner = runner;
    // A handler that ends with an error found no browser for the page: show it ourselves.
    connect(m_runner, &ProcessRunner::finished, this, [this](const ProcessResult &result) {
        // Clearing before the check means only the first outcome of a watched start can open the
        // fallback window.
        const QString page = std::exchange(m_browsing, QString());
        if (!page.isEmpty() && (result.crashed || result.exitCode != 0))
            showHelpPage(page);
    });
    connect(m_runner, &ProcessRunner::failed, this, [this](const QString &) {
        const QString page = std::exchange(m_browsing, QString());
        if (!page.isEmpty())
            showHelpPage(page);
    });
}

void HelpCommands::openInBrowser(const QString &address)
{
    // A detached start is not watched: only a failure to launch it falls back to the window.
    if (m_runner->isRunning()) {
        // The handler of an earlier page still runs (its browser in the foreground): this one
        // goes to a handler of its own.
        if (!m_runner->startDetached(QStringLiteral("xdg-open"), {address}))
            showHelpPage(address);
        return;
    }
    // Set before the start so that either outcome handler finds the page.
    m_browsing = address;
    m_runner->start(QStringLiteral("xdg-open"), {address});
}

void HelpCommands::openHelpIndex()
{
    const QString index = ProgramFolder() + QLatin1String(kHelpIndex);
    // A missing index gets an error message and no opener is started.
    if (!QFileInfo::exists(index)) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   ShellRunMessage(index, QString(), 2)
                                       .replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return;
    }
    openInBrowser(index);
}

void HelpCommands::openHelpTopic(int topic)
{
    openInBrowser(HelpTopicAddress(ProgramFolder(), topic));
}

void HelpCommands::showHelpPage(const QString &address)
{
    // Made once and reused; its only WebView is found again by findChild below.
    if (!m_helpWindow) {
        auto *w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QStringLiteral("HelpWindow"));
        w->setWindowTitle(QStringLiteral("Справка Scrivlet"));
        auto *layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new WebView(w);
        view->setObjectName(QStringLiteral("HelpWebView"));
        layout->addWidget(view);
        w->resize(800, 600);
        m_helpWindow = w;
    }
    m_helpWindow->findChild<WebView *>()->navigate(address);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

QMenu *HelpCommands::userHelpMenu() const
{
    return m_bench.commands().action(QStringLiteral("HListUserHelp"))->menu();
}

void HelpCommands::rebuildUserHelpMenu(QString *error)
{
    QMenu *menu = userHelpMenu();
    // Earlier items are removed first, so a rebuild never duplicates them.
    menu->clear();
    for (const UserHelpEntry &e : ParseUserHelp(ReadUserHelpRows(ProgramFolder(), error))) {
        if (e.separator) {
            menu->addSeparator();
            continue;
        }
        // A row with neither caption nor file (an empty line) has nothing to show.
        if (e.caption.isEmpty() && e.file.isEmpty())
            continue;
        QString shown = e.caption.isEmpty() ? e.file : e.caption;
        // Qt reads "&" as a mnemonic marker and text after a tab as a shortcut, so both are
        // neutralised.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
        QAction *a = menu->addAction(shown);
        a->setToolTip(e.file);
        a->setStatusTip(e.file);
        const QString file = e.file;
        connect(a, &QAction::triggered, this, [this, file] { openUserHelpFile(file); });
    }
}

void HelpCommands::openUserHelpFile(const QString &file)
{
    // A help file that does not open is the desktop's to say; we stay silent.
    if (!file.isEmpty())
        ShellRun(*m_runner, file, QString(), QString());
}

void HelpCommands::editUserHelp()
{
    {
        UserHelpDialog dialog(
            m_bench.prompter(), ProgramFolder(), m_bench.messageTitle(true),
            [this](const QString &file) { openUserHelpFile(file); }, m_bench.dialogParent());
        m_bench.prompter().execDialog(dialog);
    }
    QString error;
    // After the dialog, a read error is shown in a message box.
    rebuildUserHelpMenu(&error);
    if (!error.isEmpty())
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), error);
}

} // namespace scrivlet
