#include "UtilityCommands.h"

#include "ScreenShot.h"
#include "UtilityTargets.h"
#include "platform/CommandRegistry.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SettingsModel.h"
#include "platform/SettingsStore.h"
#include "platform/ShellRun.h"
#include "shell/AppSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>

namespace scrivlet {

namespace {
constexpr int kMenuGoneMs = 300;
} // namespace

UtilityCommands::UtilityCommands(Workbench &bench, std::function<void()> openHelpIndex,
                                 QObject *parent)
    : QObject(parent), m_bench(bench), m_openHelpIndex(std::move(openHelpIndex)),
      m_grab(&GrabPrimaryScreen), m_clock(&QDateTime::currentDateTime)
{
    // An installed program keeps its data apart from the executables, so the companions are
    // looked for beside our own executable too; a program folder set by SCRIVLET_HOME
    // (tests, portable use) is the only place.
    if (qEnvironmentVariableIsEmpty("SCRIVLET_HOME"))
        m_executableFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    setObjectName(QStringLiteral("UtilityCommands"));
    m_ownRunner = new ProcessRunner(this);
    m_runner = m_ownRunner;

    CommandRegistry &c = m_bench.commands();
    for (const CompanionProgram &p : CompanionPrograms()) {
        const QString command = QLatin1String(p.command);
        c.on(command, this, [this, command] { startCompanion(command); });
    }
    c.on(QStringLiteral("HScreenShot"), this, [this] {
        // The menu that gave the command is still on the screen: the copy waits until it
        // has gone and the window under it is painted again.
        QTimer::singleShot(kMenuGoneMs, this, [this] { takeScreenShot(); });
    });
    c.on(QStringLiteral("HEmailAuthor"), this, [this] { mailAuthor(); });
    c.on(QStringLiteral("HSaitAuthor"), this, [this] { openSite(); });

    // The programs are looked for as the menu opens, not at every change of state.
    const QString first = QLatin1String(CompanionPrograms().constFirst().command);
    for (QObject *o : c.action(first)->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(o)) {
            connect(menu, &QMenu::aboutToShow, this, [this] {
                findCompanions();
                updateActions();
            });
        }
    }
    findCompanions();
}

void UtilityCommands::setRunner(ProcessRunner *runner)
{
    m_runner = runner ? runner : m_ownRunner;
}

void UtilityCommands::findCompanions()
{
    m_present.clear();
    for (const CompanionProgram &p : CompanionPrograms()) {
        if (!companionPath(QLatin1String(p.command)).isEmpty())
            m_present.insert(QLatin1String(p.command));
    }
}

void UtilityCommands::updateActions()
{
    CommandRegistry &c = m_bench.commands();
    for (const CompanionProgram &p : CompanionPrograms()) {
        const QString command = QLatin1String(p.command);
        c.action(command)->setEnabled(m_present.contains(command));
    }
}

QString UtilityCommands::companionPath(const QString &command) const
{
    for (const CompanionProgram &p : CompanionPrograms()) {
        if (command == QLatin1String(p.command)) {
            // The program folder first, then the folder of our own executable.
            QStringList folders{ProgramFolder()};
            if (!m_executableFolder.isEmpty() && !folders.contains(m_executableFolder))
                folders << m_executableFolder;
            return FindCompanion(folders, QLatin1String(p.file));
        }
    }
    return {};
}

void UtilityCommands::startCompanion(const QString &command)
{
    const QString path = companionPath(command);
    if (path.isEmpty())
        return;
    // As the menu always did: no arguments, no folder, and a failure shows nothing.
    ShellRun(*m_runner, path, QString(), QString());
}

void UtilityCommands::error(const QString &text)
{
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), text);
}

QString UtilityCommands::takeScreenShot()
{
    // The screen is copied before the question, so the input box is not in the picture.
    const QImage image = m_grab();
    const QDateTime taken = m_clock();
    if (image.isNull()) {
        error(QStringLiteral("Не удалось скопировать экран. Снимок экрана не записан."));
        return {};
    }
    const std::optional<QString> answer = m_bench.prompter().inputText(
        QStringLiteral("Качество рисунка"), QStringLiteral("Введите процент качества рисунка."),
        QStringLiteral("70"));
    if (!answer)
        return {};
    const std::optional<int> quality = ParseJpegQuality(*answer);
    if (!quality) {
        error(QStringLiteral("«%1» — не процент качества: введите целое число от 1 до 100.\n"
                             "Снимок экрана не записан.")
                  .arg(*answer));
        return {};
    }
    const QString folder = ScreenShotFolder(ProgramFolder());
    const QString path = folder + ScreenShotFileName(taken);
    QString why;
    if (!QDir().mkpath(folder)) {
        why = QStringLiteral("не удалось создать папку %1").arg(QDir::toNativeSeparators(folder));
    } else if (WriteJpeg(image, path, *quality, &why)) {
        m_bench.setStatusMessage(QStringLiteral("Снимок экрана: ") +
                                 QDir::toNativeSeparators(path));
        return path;
    }
    error(QStringLiteral("Не удалось записать снимок экрана в файл %1:\n%2")
              .arg(QDir::toNativeSeparators(path), why));
    return {};
}

void UtilityCommands::mailAuthor()
{
    const QString address = m_bench.settings().value(setting::AuthorMail).trimmed();
    if (address.isEmpty()) {
        m_bench.prompter().message(
            Prompter::Icon::Information, m_bench.messageTitle(false),
            QStringLiteral("Адрес почты автора не задан. Впишите его в параметр AuthorMail "
                           "файла настроек:\n%1")
                .arg(QDir::toNativeSeparators(m_bench.store().fileName())));
        return;
    }
    // The mail program's own failure is not reported, as before.
    ShellRun(*m_runner, AuthorMailUrl(address, m_clock()).toString(QUrl::FullyEncoded), QString(),
             QString());
}

void UtilityCommands::openSite()
{
    const QString site = m_bench.settings().value(setting::SiteURL).trimmed();
    if (site.isEmpty()) {
        if (m_openHelpIndex)
            m_openHelpIndex();
        return;
    }
    ShellRun(*m_runner, site, QString(), QString());
}

} // namespace scrivlet
