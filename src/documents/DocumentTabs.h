#pragma once

#include <QObject>
#include <QTabBar>

class QStackedWidget;

namespace scrivlet {

class Workbench;
class EditorEntry;

// The row of file tabs. It never changes the selected tab by itself; every change goes
// through DocumentTabs so the current document follows.
class FileTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit FileTabBar(QWidget *parent = nullptr);

signals:
    void tabPressed(int index, bool shift);
    void contextMenuAt(const QPoint &globalPos);
    // A middle click on a tab (pressed and released on the same one): close it.
    void tabMiddleClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_middlePressed = -1;
};

// The open documents: one tab per entry, the tab order is the entry order.
class DocumentTabs : public QObject
{
    Q_OBJECT
public:
    DocumentTabs(Workbench &bench, FileTabBar *tabs, QStackedWidget *editors,
                 QObject *parent = nullptr);
    ~DocumentTabs() override;

    EditorEntry *current() const { return m_current; }
    int count() const;
    int selectedIndex() const;
    EditorEntry *entryAt(int index) const;

    // Selects the tab of this file (true when a new entry was made for it); *entry is its entry.
    bool findOrAddEntry(const QString &fileName, EditorEntry **entry);
    // The entry holding this file under any of its names, or none.
    EditorEntry *entryFor(const QString &fileName) const;
    // Selects the tab of an entry; false when it has none.
    bool selectEntry(EditorEntry *entry);
    void rememberActiveTab();
    void activateSelectedTab();
    void closeActiveEntry();
    void selectFileNumber(int number);
    void refreshTabCaption();
    // The "*" marker of every tab follows its editor's modified flag.
    void refreshModifiedMarkers();

    void selectPrevious(); // "Следующий" in "Стать на файле": to the left, wrapping
    void selectNext();   // "Предыдущий": to the right, wrapping
    void movePrevious(); // move the selected tab one place left, wrapping
    void moveNext();

    FileTabBar *tabBar() const { return m_tabs; }

signals:
    // A new entry's editor: the parts that set up editors (keys, menus, schemes) do it now.
    void editorCreated(EditorEntry *entry);
    // Another document became the current one (nullptr: none is left).
    void currentChanged(EditorEntry *entry);
    void textChanged(EditorEntry *entry);
    // The caret moved or the selection changed.
    void selectionChanged(EditorEntry *entry);
    // The entry's tab is about to go; the entry is deleted right after.
    void entryClosing(EditorEntry *entry);

private:
    void onTabPressed(int index, bool shift);
    void setCaption(int index);

    Workbench &m_bench;
    FileTabBar *m_tabs;
    QStackedWidget *m_editors;
    EditorEntry *m_current = nullptr;
    int m_previousIndex = -1;
};

} // namespace scrivlet
