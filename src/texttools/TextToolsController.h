#pragma once

#include "RusCod.h"
#include "TagNavigation.h"

#include <QObject>
#include <QPointer>

class QPlainTextEdit;
class QTabWidget;

namespace scrivlet {

class CommandRegistry;
class TextToolsHost;

// The commands of the text tools: code pages, detection, statistics, string commands,
// extraction, line and tag navigation.
class TextToolsController : public QObject
{
    Q_OBJECT
public:
    TextToolsController(TextToolsHost &host, CommandRegistry &commands, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommands();
    void createStructMenu();
    // The enabled state of the one button whose rule belongs here: the clear button works
    // only while the "Статистика" page is in view.
    void updateActions();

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

    TextToolsHost &m_host;
    CommandRegistry &m_commands;
    QPlainTextEdit *m_memoStat = nullptr;
    QPointer<QTabWidget> m_pageControl;
};

} // namespace scrivlet
