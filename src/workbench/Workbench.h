#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

namespace scrivlet {

class CommandRegistry;
class DocumentController;
class DocumentTabs;
class EditorControl;
class EditorEntry;
class Prompter;
class SettingsModel;
class SettingsStore;
class SidePanel;

// What every part of Scrivlet gets from its main window: the shared services, the documents
// and the window's places for panels. A controller holds this and nothing else of the window,
// builds its own panels and keeps its own commands' states.
class Workbench
{
public:
    virtual ~Workbench() = default;

    virtual Prompter &prompter() = 0;
    // "Scrivlet v.1.7 :: Сообщение" or ":: Сообщение об ошибке"
    virtual QString messageTitle(bool error) const = 0;
    virtual SettingsModel &settings() = 0;
    // The settings file itself, for the groups no model holds ("Editor").
    virtual SettingsStore &store() = 0;
    virtual CommandRegistry &commands() = 0;
    // The parent of dialogs.
    virtual QWidget *dialogParent() = 0;
    // A failure found while the window is made (a data file that cannot be read): said once
    // the window is up.
    virtual void reportAtStart(const QString &error) = 0;

    // The documents, with their signals (opened, saved, closing, text and selection changes).
    virtual DocumentController &documents() = 0;
    virtual DocumentTabs &tabs() = 0;
    // The current document; nullptr without one.
    virtual EditorEntry *currentEntry() const = 0;
    EditorControl *currentEditor() const;
    QString currentFileName() const;
    // Every open document's editor, in tab order.
    virtual QList<EditorControl *> documentEditors() const = 0;

    // The side panel with its pages by name, the quick view under the editors, and the status
    // bar's fourth panel, the one for messages.
    virtual SidePanel &sidePanel() = 0;
    virtual EditorControl *quickView() const = 0;
    virtual void setStatusMessage(const QString &text) = 0;

    // The state changed: the status panels, the title and every command's state follow.
    virtual void updateStatus() = 0;
    virtual void updateTitle() = 0;
    virtual void updateActions() = 0;
    virtual void focusEditor() = 0;
    virtual void focusPreview() = 0;
};

// A part of Scrivlet (documents, preview, search, text tools, ...), as the window sees it.
class WorkbenchPart
{
public:
    virtual ~WorkbenchPart() = default;
    // Derives the enabled, checked and caption states of the commands the part owns, in one
    // place; the window asks whenever the state changes and when a menu opens.
    virtual void updateActions() {}
    // The program ends normally, every document closed: the part writes what it keeps
    // (data files of the program folder); failures go to *errors, ready to show.
    virtual void saveAtExit(QStringList *errors) { Q_UNUSED(errors); }
};

} // namespace scrivlet
