#pragma once

#include "workbench/Workbench.h"

#include <QObject>
#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

namespace scrivlet {

// The side panel's "Слоты" tab: two one-line slots with a history, a multi-line slot that can
// go in many times in a row, the date menu that fills slot 1, and "Добавить в слот" from the
// editor's pop-up menu. Slot contents live as long as the window; nothing is saved.
class SlotsPage : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    // Fills the page "TabSheetSlots" and takes in its tool bar "ToolBarSlots", which holds the
    // three insert commands.
    SlotsPage(Workbench &bench, QObject *parent = nullptr);

    // The insert buttons need a document; "Добавить в слот" a selection, and a slot that
    // holds something is marked.
    void updateActions() override;

    // n: 1..3
    void insertSlot(int n);
    void addSelectionToSlot(int n);
    void clearAllSlots();
    void setWordWrap(bool on);
    void setLoop(bool on);
    // The date items show the time the menu opened at.
    void fillDateCaptions();
    void chooseDate(int index);

private:
    QComboBox *slotBox(int n) const { return n == 1 ? m_slot1 : m_slot2; }
    // The slot's history gets its present text (unless it holds it in some letter case); the
    // text in the box stays.
    void remember(QComboBox *box, const QString &text);
    QToolButton *toggle(QToolBar *bar, const char *name, const QString &hint, const char *icon);

    Workbench &m_bench;
    QComboBox *m_slot1 = nullptr;
    QComboBox *m_slot2 = nullptr;
    QPlainTextEdit *m_slot3 = nullptr;
    QToolButton *m_wordWrap = nullptr;
    QToolButton *m_loop = nullptr;
    QToolButton *m_loopStyle = nullptr;
    QLineEdit *m_loopCount = nullptr;
    QMenu *m_dateMenu = nullptr;
    QAction *m_inComment = nullptr;
    QList<QAction *> m_dates;
    QStringList m_dateCaptions;
};

} // namespace scrivlet
