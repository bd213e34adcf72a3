#pragma once

#include "workbench/Workbench.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace scrivlet {

class ProcessRunner;

// The menu "Утилиты" (the companion programs and Stylix) and the screenshot, the letter to
// the author and the program's site of the menu "?".
class UtilityCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    // openHelpIndex shows the help start page, the site's stand-in while no site is set.
    UtilityCommands(Workbench &bench, std::function<void()> openHelpIndex,
                    QObject *parent = nullptr);

    // A companion's item is enabled while its program is there, as found when the menu opened.
    void updateActions() override;

    // Tests start nothing outside, copy no real screen and fix the time.
    void setRunner(ProcessRunner *runner);
    void setGrab(std::function<QImage()> grab) { m_grab = std::move(grab); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Where the programs are looked for after the program folder: the executable's folder,
    // none while SCRIVLET_HOME names the program folder.
    void setExecutableFolder(const QString &folder) { m_executableFolder = folder; }

    // MUtilitesClick: which programs are there now.
    void findCompanions();
    // UCalculatorClick, UZoomClick, UGradientClick, URGBPixerClick, UCssClick.
    void startCompanion(const QString &command);
    // HScreenShotClick (the command runs it once its menu has left the screen): the file
    // written, empty when nothing was.
    QString takeScreenShot();
    // HEmailAuthorClick
    void mailAuthor();
    // HSaitAuthorClick
    void openSite();

private:
    QString companionPath(const QString &command) const;
    void error(const QString &text);

    Workbench &m_bench;
    std::function<void()> m_openHelpIndex;
    ProcessRunner *m_ownRunner = nullptr;
    ProcessRunner *m_runner = nullptr;
    std::function<QImage()> m_grab;
    std::function<QDateTime()> m_clock;
    QString m_executableFolder;
    QSet<QString> m_present;
};

} // namespace scrivlet
