#pragma once

#include <QString>

namespace scrivlet {

class EditorControl;
class Prompter;
class SettingsModel;

// What the document code needs of the main window: a narrow view, so the documents never
// reach into the window's widgets.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    virtual Prompter &prompter() = 0;
    virtual SettingsModel &settings() = 0;
    // "Scrivlet v.1.7 :: Сообщение" or ":: Сообщение об ошибке"
    virtual QString messageTitle(bool error) const = 0;

    virtual void updateStatus() = 0;
    virtual void updateTitle() = 0;
    virtual void updateDocumentCommands() = 0;
    virtual void focusEditor() = 0;
    virtual void focusPreview() = 0;
    virtual void setBrowserStatusText(const QString &text) = 0;
    virtual void pointFilePaneAt(const QString &folder) = 0;

    // A new document editor gets the window's context menu, key bindings and highlighting.
    virtual void setUpEditor(EditorControl *editor) = 0;

    // The preview.
    virtual void showInPreview(const QString &fileName) = 0;
    virtual void scrollPreviewHome() = 0;
    virtual void stopRefreshTimer() = 0;
    // The current editor's text changed (not only its caret).
    virtual void editorTextChanged() {}
};

} // namespace scrivlet
