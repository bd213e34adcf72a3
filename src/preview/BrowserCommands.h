#pragma once

#include "preview/FileUnderCaret.h"
#include "workbench/Workbench.h"

#include <QObject>
#include <QString>

#include <functional>

namespace scrivlet {

class PreviewController;
class ProcessRunner;

// The outside browsers of the File menu ("Просмотр в броузере": the desktop's default and up
// to four of the user's, each for the document's file or for the preview's address), their
// list, the file under the caret opened in the editor, the preview or another program, and
// the properties of a file.
class BrowserCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    BrowserCommands(Workbench &bench, PreviewController &preview, QObject *parent = nullptr);
    ~BrowserCommands() override;

    // Captions, visibility and enabled states of the browser items, and the file under the
    // caret's submenu.
    void updateActions() override;

    // Tests put a scripted runner here; nullptr goes back to the real one.
    void setRunner(ProcessRunner *runner);

    // Handlers, public for the window and its tests.
    void openInDefaultBrowser(bool web);    // FBDefaultBrowser1Click, FBDefaultBrowser1WebClick
    void openInBrowser(int slot, bool web); // FBBrNameClick
    void editBrowserList();                 // FBEditBrowserListClick
    // The list is edited on the preferences dialog's browser page, which the window owns.
    void setBrowserListEditor(std::function<void()> edit) { m_editBrowserList = std::move(edit); }
    void openFileUnderCaret(OpenIn where);  // COpenFileUnderCursorClick
    // The name, place, size, kind, dates and permissions of a file, in a dialog of ours.
    void showFileProperties(const QString &path);

    // Starts the program or opens the item with the desktop; a failure is shown in the shell's
    // message box with its error code.
    bool shellRun(const QString &name, const QString &parameters, const QString &folder);

private:
    void connectCommands();
    QString slotName(int slot) const;
    QString slotPath(int slot) const;
    QString previewAddress() const;
    // The same words the document commands use for a file that is not there.
    bool requireFile(const QString &path);
    void error(const QString &text);

    Workbench &m_bench;
    PreviewController &m_preview;
    ProcessRunner *m_ownRunner = nullptr;
    ProcessRunner *m_runner = nullptr;
    std::function<void()> m_editBrowserList;
};

} // namespace scrivlet
