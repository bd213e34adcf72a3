#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace scrivlet {

class EditorControl;
class Prompter;
class SettingsStore;
struct SchemeTemplateSet;
class SettingsModel;

// What the editing commands need of the main window.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    virtual Prompter &prompter() = 0;
    // "Scrivlet v.1.7 :: Сообщение" or ":: Сообщение об ошибке"
    virtual QString messageTitle(bool error) const = 0;
    virtual SettingsModel &settings() = 0;
    // The settings file itself, for the groups the window does not hold ("Editor").
    virtual SettingsStore &store() = 0;
    // The code templates and auto-correct lists of the three schemes.
    virtual SchemeTemplateSet &schemeTemplates() = 0;

    // The current document's editor and file; nullptr and empty without a document.
    virtual EditorControl *currentEditor() const = 0;
    virtual QString currentFileName() const = 0;
    // Every open document's editor, in tab order.
    virtual QList<EditorControl *> documentEditors() const = 0;
    // The parent for dialogs.
    virtual QWidget *dialogParent() = 0;

    virtual void updateStatus() = 0;
};

} // namespace scrivlet
