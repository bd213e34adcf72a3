#pragma once

#include <QWidget>

class QDateEdit;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace scrivlet {

class EditorControl;
class Workbench;

// "To Do лист": a small editor for the change log "ToDoList.txt" kept beside the edited file,
// with a header, the date, the time, smileys and the lunar day of a chosen date. Each window
// keeps its own text, date and status; closing it only hides it.
class ToDoWindow : public QWidget
{
    Q_OBJECT
public:
    // Loads the list of the current document's folder when there is one.
    explicit ToDoWindow(Workbench &bench, QWidget *parent = nullptr);

    EditorControl *editor() const { return m_editor; }
    // 0: the lunar day of the date field, 1: what the last command did.
    QString statusText(int panel) const;

    // The tool bar's commands, by their buttons.
    void openAuthorNotes();                                        // ToolButtonToDo12
    void openList();                                               // ToolButtonToDo5
    void saveBesideDocument();                                     // ToolButtonToDo1
    void saveListAs();                                             // ToolButtonToDo6
    void setWordWrap(bool on);                                     // ToolButtonoDo12
    void insertHeader();                                           // ToolButtonToDo3
    void insertDate();                                             // ToolButtonToDo7
    void insertTime();                                             // ToolButtonToDo10
    void insertLunarDay();                                         // ToolButtonToDo9
    void insertSmile(const QString &smile, const QString &status); // ToolButtonToDo8
    void clearList();                                              // ToolButtonToDo4

private:
    // The folder of the current document's file, with a trailing '/'; empty without one.
    QString documentFolder() const;
    void insert(const QString &text);
    bool loadFile(const QString &path);
    // Writes the list; a failure is said in a message and the status stays.
    bool saveTo(const QString &path);
    void showLunarDay();
    void setStatus(const QString &text);
    void showEditorMenu(const QPoint &pos);
    QToolButton *addButton(const char *name, const QString &hint, const char *icon,
                           const QString &text);

    Workbench &m_bench;
    EditorControl *m_editor = nullptr;
    QDateEdit *m_date = nullptr;
    QLabel *m_panels[2] = {};
    QMenu *m_editorMenu = nullptr;
    QToolBar *m_bar = nullptr;
};

} // namespace scrivlet
