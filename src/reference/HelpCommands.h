#pragma once

#include "workbench/Workbench.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QMenu;

namespace scrivlet {

class ProcessRunner;
class ToDoWindow;

// Notes and help: the to-do windows ("Открыть To Do лист"), the user's own help files (their
// dialog and the menu "Выбор справки пользователя") and the program's help in the menu "?".
class HelpCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    // Fills the user help menu; a list that cannot be read is reported once the window is up.
    HelpCommands(Workbench &bench, QObject *parent = nullptr);
    ~HelpCommands() override;

    // The to-do list needs a document; the help commands are always there.
    void updateActions() override;
    // To-do windows still on screen go with the main window.
    void saveAtExit(QStringList *errors) override;

    // Tests start nothing outside: they hand in a scripted runner.
    void setRunner(ProcessRunner *runner);

    // SpeedButtonToDoClick: every use opens another window.
    ToDoWindow *openToDo();
    const QList<QPointer<ToDoWindow>> &toDoWindows() const { return m_toDo; }

    // HHelpIndexClick: the start page in the desktop's browser, or in a window of ours when
    // no browser can be started.
    void openHelpIndex();
    // A numbered help topic (67 the page object window, 69 the style sheet editor).
    void openHelpTopic(int topic);
    QWidget *helpWindow() const { return m_helpWindow; }

    // HUserHelpClick: the dialog, then the menu again whatever the answer.
    void editUserHelp();
    // UnVis3Click
    void openUserHelpFile(const QString &file);
    void rebuildUserHelpMenu(QString *error = nullptr);

private:
    // Shows a page of the program's help in our own window.
    void showHelpPage(const QString &address);
    // The desktop's browser, and our own window when it has none: the handler is waited for,
    // since it only tells whether a browser took the page when it ends.
    void openInBrowser(const QString &address);
    QMenu *userHelpMenu() const;

    Workbench &m_bench;
    ProcessRunner *m_ownRunner = nullptr;
    ProcessRunner *m_runner = nullptr;
    QString m_browsing; // the page the handler is opening
    QList<QPointer<ToDoWindow>> m_toDo;
    QPointer<QWidget> m_helpWindow;
};

} // namespace scrivlet
