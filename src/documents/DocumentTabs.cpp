/*
 * Keeps a tab bar and a stack of editor widgets in step, one tab per open document, each tab's
 * data holding a pointer to its EditorEntry. Entries are created in findOrAddEntry and deleted in
 * closeActiveEntry or the destructor. m_current is the entry whose editor is shown. A selection
 * change runs rememberActiveTab, then setCurrentIndex, then activateSelectedTab, which skips the
 * work when neither the index nor the entry changed, and moves focus. FileTabBar takes over the
 * mouse, so presses reach DocumentTabs as signals instead of switching the tab directly.
 */
#include "DocumentTabs.h"

#include <utility>

#include "DocumentPaths.h"
#include "EditorEntry.h"
#include "platform/EditorControl.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStackedWidget>

namespace scrivlet {

FileTabBar::FileTabBar(QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("FileTabs"));
    // The bar never takes keyboard focus, so clicking a tab does not pull focus away from the
    // editor or the preview.
    setFocusPolicy(Qt::NoFocus);
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
}

void FileTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // A middle press only records the tab; the close request waits for the release.
        m_middlePressed = tabAt(event->position().toPoint());
        return;
    }
    // QTabBar's own press handling is never called, so a left press does not switch tabs by
    // itself; onTabPressed does the switch, or the Shift move.
    if (event->button() != Qt::LeftButton)
        return;
    const int index = tabAt(event->position().toPoint());
    if (index >= 0)
        emit tabPressed(index, event->modifiers() & Qt::ShiftModifier);
}

void FileTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::MiddleButton)
        return;
    // Reset to -1 on every middle release, so the signal fires only when the press and the release
    // land on the same tab.
    const int index = std::exchange(m_middlePressed, -1);
    if (index >= 0 && index == tabAt(event->position().toPoint()))
        emit tabMiddleClicked(index);
}

// Empty handlers: dragging does not reorder tabs, and the wheel does not switch them.
void FileTabBar::mouseMoveEvent(QMouseEvent *) {}

void FileTabBar::wheelEvent(QWheelEvent *) {}

void FileTabBar::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuAt(event->globalPos());
}

DocumentTabs::DocumentTabs(Workbench &bench, FileTabBar *tabs, QStackedWidget *editors,
                           QObject *parent)
    : QObject(parent), m_bench(bench), m_tabs(tabs), m_editors(editors)
{
    connect(m_tabs, &FileTabBar::tabPressed, this, &DocumentTabs::onTabPressed);
}

DocumentTabs::~DocumentTabs()
{
    // The entries belong to this object rather than to the tab bar, so each one is deleted here.
    for (int i = m_tabs->count() - 1; i >= 0; --i)
        delete entryAt(i);
}

int DocumentTabs::count() const
{
    return m_tabs->count();
}

int DocumentTabs::selectedIndex() const
{
    return m_tabs->currentIndex();
}

EditorEntry *DocumentTabs::entryAt(int index) const
{
    // The pointer was stored as void* by findOrAddEntry; an index out of range gives nullptr.
    if (index < 0 || index >= m_tabs->count())
        return nullptr;
    return static_cast<EditorEntry *>(m_tabs->tabData(index).value<void *>());
}

void DocumentTabs::setCaption(int index)
{
    EditorEntry *e = entryAt(index);
    if (!e)
        return;
    QString caption = TabCaption(e->fileName);
    if (e->memo->isModified())
        caption += QLatin1Char('*');
    // Written for the preview but not saved: a close without saving puts the bak copy back.
    if (e->writtenSinceBak)
        caption += QChar(0x00B0);
    // For example, a modified document that was written for the preview reads "index.html*°".
    if (m_tabs->tabText(index) != caption)
        m_tabs->setTabText(index, caption);
    m_tabs->setTabToolTip(index, e->fileName);
}

EditorEntry *DocumentTabs::entryFor(const QString &fileName) const
{
    const QString key = SameFileKey(fileName);
    for (int i = 0; i < count(); ++i) {
        if (SameFileKey(entryAt(i)->fileName) == key)
            return entryAt(i);
    }
    return nullptr;
}

bool DocumentTabs::selectEntry(EditorEntry *entry)
{
    // Asking for nullptr while nothing is current reports false.
    if (entry == m_current)
        return entry != nullptr;
    for (int i = 0; i < count(); ++i) {
        if (entryAt(i) == entry) {
            rememberActiveTab();
            m_tabs->setCurrentIndex(i);
            activateSelectedTab();
            return true;
        }
    }
    return false;
}

bool DocumentTabs::findOrAddEntry(const QString &fileName, EditorEntry **entry)
{
    rememberActiveTab();
    // Two names of one file (a symlink, "dir/../") are the same document.
    const QString key = SameFileKey(fileName);
    // When the current document is found again, activateSelectedTab returns early, because neither
    // its index nor its entry changed.
    if (m_current && SameFileKey(m_current->fileName) == key) {
        activateSelectedTab();
        *entry = m_current;
        return false;
    }
    for (int i = 0; i < count(); ++i) {
        if (SameFileKey(entryAt(i)->fileName) == key) {
            m_tabs->setCurrentIndex(i);
            activateSelectedTab();
            *entry = m_current;
            return false;
        }
    }

    // True is returned only on this path, where a new entry is made; a tab that already exists
    // gives false.
    auto *e = new EditorEntry(m_editors);
    e->fileName = fileName;
    m_editors->addWidget(e->memo);
    emit editorCreated(e);
    connect(e->memo, &EditorControl::changed, this, [this, e](bool caretMoved, bool textChanged) {
        // A text edit also sets recoveryDirty, while a caret move on its own only emits
        // selectionChanged.
        if (textChanged) {
            e->recoveryDirty = true;
            emit this->textChanged(e);
        }
        if (caretMoved)
            emit selectionChanged(e);
        m_bench.updateStatus();
    });

    // The new tab goes right after the current one; with no tabs the index is -1, so it lands at
    // 0. Its data is set before it becomes current so that activateSelectedTab finds the entry.
    const int at = m_tabs->currentIndex() + 1;
    m_tabs->insertTab(at, TabCaption(fileName));
    m_tabs->setTabData(at, QVariant::fromValue<void *>(e));
    m_tabs->setTabToolTip(at, fileName);
    m_tabs->setCurrentIndex(at);
    activateSelectedTab();
    *entry = e;
    return true;
}

void DocumentTabs::rememberActiveTab()
{
    m_previousIndex = m_tabs->currentIndex();
}

void DocumentTabs::activateSelectedTab()
{
    const int index = m_tabs->currentIndex();
    if (index == m_previousIndex && m_current == entryAt(index))
        return;
    // Focus follows the old state: the editor when the previous editor had it, the preview
    // otherwise.
    const bool hadFocus = m_current && m_current->memo->hasFocus();
    m_current = entryAt(index);
    if (m_current) {
        m_current->memo->setPaper(Qt::white);
        m_editors->setCurrentWidget(m_current->memo);
        m_current->memo->show();
    }
    emit currentChanged(m_current);
    m_bench.updateStatus();
    if (hadFocus && m_current)
        m_bench.focusEditor();
    else
        m_bench.focusPreview();
    m_bench.updateTitle();
}

void DocumentTabs::closeActiveEntry()
{
    if (!m_current)
        return;
    const int i = m_tabs->currentIndex();
    EditorEntry *e = m_current;
    emit entryClosing(e);
    // entryClosing is emitted while the entry is still whole; the entry is deleted only at the
    // end, after every signal.
    const bool hadFocus = e->memo->hasFocus();
    m_editors->removeWidget(e->memo);
    m_tabs->removeTab(i);
    // The left neighbour becomes current, or the new first tab when the first one closed, so
    // closing tab 0 of 3 selects what was tab 1.
    const int next = i > 0 ? i - 1 : (count() > 0 ? 0 : -1);
    m_current = nullptr;
    if (next >= 0) {
        m_tabs->setCurrentIndex(next);
        m_previousIndex = -1;
        activateSelectedTab();
        if (hadFocus)
            m_bench.focusEditor();
    } else {
        m_previousIndex = -1;
        emit currentChanged(nullptr);
        m_bench.focusPreview();
        m_bench.updateStatus();
        m_bench.updateTitle();
    }
    delete e;
}

void DocumentTabs::selectFileNumber(int number)
{
    // Numbers count from 1, so 3 selects index 2, and a number beyond the tab count does nothing.
    if (number < 1 || count() < number)
        return;
    rememberActiveTab();
    m_tabs->setCurrentIndex(number - 1);
    activateSelectedTab();
}

void DocumentTabs::refreshTabCaption()
{
    if (!m_current || m_tabs->currentIndex() < 0)
        return;
    setCaption(m_tabs->currentIndex());
    m_bench.updateTitle();
}

void DocumentTabs::refreshModifiedMarkers()
{
    for (int i = 0; i < count(); ++i)
        setCaption(i);
}

void DocumentTabs::selectPrevious()
{
    if (!m_current)
        return;
    rememberActiveTab();
    const int i = m_tabs->currentIndex();
    // Wraps around, from the first tab to the last.
    m_tabs->setCurrentIndex(i > 0 ? i - 1 : count() - 1);
    activateSelectedTab();
}

void DocumentTabs::selectNext()
{
    if (!m_current)
        return;
    rememberActiveTab();
    const int i = m_tabs->currentIndex();
    // Wraps around, from the last tab back to the first.
    m_tabs->setCurrentIndex(i < count() - 1 ? i + 1 : 0);
    activateSelectedTab();
}

void DocumentTabs::movePrevious()
{
    if (!m_current)
        return;
    const int i = m_tabs->currentIndex();
    m_tabs->moveTab(i, i > 0 ? i - 1 : count() - 1);
}

void DocumentTabs::moveNext()
{
    if (!m_current)
        return;
    const int i = m_tabs->currentIndex();
    m_tabs->moveTab(i, i < count() - 1 ? i + 1 : 0);
}

void DocumentTabs::onTabPressed(int index, bool shift)
{
    if (shift) {
        // Move the selected tab onto the clicked place; the document shown stays the same.
        const int from = m_tabs->currentIndex();
        if (from >= 0 && from != index)
            m_tabs->moveTab(from, index);
        return;
    }
    rememberActiveTab();
    m_tabs->setCurrentIndex(index);
    activateSelectedTab();
}

} // namespace scrivlet
