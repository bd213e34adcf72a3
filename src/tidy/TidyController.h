#pragma once

#include "workbench/Workbench.h"

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QLineEdit;
class QTimer;

namespace scrivlet {

class EditorEntry;
class ProcessRunner;
class StopSignMarks;
struct ProcessResult;

// The checker's part of the program: its configuration dialog, and on the quick view's tool
// bar the command box, the option list, the run, its log and the stop-sign marks.
class TidyController : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    explicit TidyController(Workbench &bench, QObject *parent = nullptr);
    ~TidyController() override;

    void updateActions() override;

    // How long a run may take before it is stopped (tests shorten it).
    void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }
    bool isRunning() const;
    StopSignMarks &marks() const { return *m_marks; }

    void configure(); // Tidy1Click
    void run();       // ComboEditTidyButtonClick
    void cancel();
    void showLog();         // ToolButton23Click
    void showCommandHelp(); // ToolButton33Click

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // A run ended: the log shown and the document reloaded, or the failure reported.
    void runFinished();

private:
    void optionTextChanged(const QString &text); // ComboBoxCommandTidyChange
    void processFinished(const ProcessResult &result);
    void processFailed(const QString &error);
    void endRun();
    bool loadLog(bool reportMissing, const QString &extra = QString());
    void showPane();
    // Moves the caret to the place a log line names; false when it names none.
    bool logDoubleClicked(int line);

    Workbench &m_bench;
    QLineEdit *m_commandBox = nullptr;
    QComboBox *m_options = nullptr;
    QAction *m_runAction = nullptr;
    QAction *m_cancelAction = nullptr;
    ProcessRunner *m_runner = nullptr;
    QTimer *m_limit = nullptr;
    StopSignMarks *m_marks = nullptr;
    int m_timeLimit = 60000;
    // The controls follow the checker found at start; the menu looks again as it opens.
    bool m_foundAtStart = false;
    bool m_foundForMenu = false;
    bool m_timedOut = false;
    bool m_cancelled = false;
    EditorEntry *m_runEntry = nullptr;
    bool m_runEntryWasReadOnly = false;
    // The document the log in the pane speaks of: double clicks go there.
    EditorEntry *m_logEntry = nullptr;
};

} // namespace scrivlet
