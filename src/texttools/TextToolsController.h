#pragma once

#include "RusCod.h"
#include "TagNavigation.h"
#include "workbench/Workbench.h"

#include <QObject>
#include <QPointer>

class QPlainTextEdit;
class QTabWidget;

namespace scrivlet {

class CommandRegistry;
class Workbench;

// The commands of the text tools: code pages, detection, statistics, string commands,
// extraction, line and tag navigation.
class TextToolsController : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    explicit TextToolsController(Workbench &bench, QObject *parent = nullptr);

    void updateActions() override;

    // The side panel page the reports go to.
    static constexpr const char *StatisticsPage = "TabSheetSniper5";

private:
    void connectCommands();
    void createStructMenu();

    // "Кодировка": one handler for the sixteen conversions.
    void cpageClick(RusCod::Operation operation);
    void speedButtonCodeClick();
    void speedButtonStatClick();
    void speedButtonStatClearClick();
    void oAntiSpamClick();
    void ecUpperClick();
    void ecLowerClick();
    void statN1Click();
    void statN2Click();
    void statN5Click();
    void statN3Click();
    void statN4Click();
    void statN6Click();
    void sGotoLineNumberClick();
    void ctMoveCurByTagsClick(TagMove move);

    // Brings the "Статистика" page to the front and puts the report there, replacing
    // whatever it showed.
    void showReport(const QString &text);
    // Replaces the current selection with its transform, as one undo step, and keeps the
    // new text selected.
    void transformSelection(QString (*transform)(QStringView));

    Workbench &m_bench;
    CommandRegistry &m_commands;
    QPlainTextEdit *m_memoStat = nullptr;
};

} // namespace scrivlet
