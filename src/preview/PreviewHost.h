#pragma once

#include <QString>

namespace scrivlet {

class DocumentController;
class EditorEntry;
class Prompter;
class SettingsModel;

// What the preview pane needs of the main window.
class PreviewHost
{
public:
    virtual ~PreviewHost() = default;

    virtual Prompter &prompter() = 0;
    virtual QString messageTitle(bool error) const = 0;
    virtual SettingsModel &settings() = 0;
    virtual EditorEntry *currentEntry() const = 0;
    virtual DocumentController &documents() const = 0;

    // The title of the page in the pane changed: the window title follows.
    virtual void setPageTitle(const QString &title) = 0;
    // The fourth status panel.
    virtual void setBrowserStatusText(const QString &text) = 0;
    virtual void focusEditor() = 0;
    virtual void updateActions() = 0;
};

} // namespace scrivlet
