/*
 * Carries out the commands that hand the document's file, the preview's page or a name under the
 * caret to another program or to the preview. The constructor ties each command id to its handler.
 * updateActions reads the four browser slots from the settings to caption, show and enable their
 * items, and the handlers read the same slots and the current entry when run. Every start goes
 * through shellRun on the runner in use, which reports a failure in a message box. The
 * file-under-caret command checks the name before opening it in the editor, in the preview or with
 * the desktop.
 */
#include "BrowserCommands.h"

#include "FilePropertiesDialog.h"
#include "PreviewController.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/FileRead.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SettingsModel.h"
#include "platform/ShellRun.h"
#include "platform/WebView.h"
#include "shell/AppSettings.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>

namespace scrivlet {

namespace {

// Slot numbers are 1-based: slot 2 gives "FB2BrName" and, for the preview's address,
// "FB2BrNameWeb".
QString itemId(int slot, bool web)
{
    return QStringLiteral("FB%1BrName%2").arg(slot).arg(web ? QStringLiteral("Web") : QString());
}

} // namespace

// The own runner is a child of this object and stays the fallback that setRunner(nullptr) returns
// to.
BrowserCommands::BrowserCommands(Workbench &bench, PreviewController &preview, QObject *parent)
    : QObject(parent), m_bench(bench), m_preview(preview), m_ownRunner(new ProcessRunner(this)),
      m_runner(m_ownRunner)
{
    connectCommands();
}

BrowserCommands::~BrowserCommands() = default;

void BrowserCommands::setRunner(ProcessRunner *runner)
{
    m_runner = runner ? runner : m_ownRunner;
}

void BrowserCommands::connectCommands()
{
    CommandRegistry &c = m_bench.commands();
    c.on(QStringLiteral("FBDefaultBrowser1"), this, [this] { openInDefaultBrowser(false); });
    c.on(QStringLiteral("FBDefaultBrowser1Web"), this, [this] { openInDefaultBrowser(true); });
    for (int n = 1; n <= 4; ++n) {
        c.on(itemId(n, false), this, [this, n] { openInBrowser(n, false); });
        c.on(itemId(n, true), this, [this, n] { openInBrowser(n, true); });
    }
    c.on(QStringLiteral("FBEditBrowserList"), this, [this] { editBrowserList(); });
    c.on(QStringLiteral("COEditor"), this, [this] { openFileUnderCaret(OpenIn::Editor); });
    c.on(QStringLiteral("COBrowser"), this, [this] { openFileUnderCaret(OpenIn::Browser); });
    c.on(QStringLiteral("COShell"), this, [this] { openFileUnderCaret(OpenIn::Shell); });
}

QString BrowserCommands::slotName(int slot) const
{
    // Slots run from 1 to 4 and index the settings arrays at slot − 1.
    return m_bench.settings().value(*setting::BrowserNames[slot - 1]);
}

QString BrowserCommands::slotPath(int slot) const
{
    return m_bench.settings().value(*setting::BrowserPaths[slot - 1]);
}

QString BrowserCommands::previewAddress() const
{
    // Empty while no view exists or its page has not loaded, which the web handlers take as
    // nothing to open.
    const WebView *v = m_preview.existingView();
    return v && m_preview.pageLoaded() ? v->locationUrl() : QString();
}

void BrowserCommands::updateActions()
{
    CommandRegistry &c = m_bench.commands();
    // The text items need an open document and the web items a loaded page; a slot with an empty
    // name is neither shown nor enabled.
    const bool d = m_bench.currentEntry() != nullptr;
    const bool page = m_preview.pageLoaded();
    c.action(QStringLiteral("FBDefaultBrowser1"))->setEnabled(d);
    c.action(QStringLiteral("FBDefaultBrowser1Web"))->setEnabled(page);
    for (int n = 1; n <= 4; ++n) {
        const QString name = slotName(n);
        const bool inUse = !name.isEmpty();
        QAction *text = c.action(itemId(n, false));
        QAction *web = c.action(itemId(n, true));
        // A slot without a name keeps the caption it had; it is hidden anyway.
        if (inUse) {
            text->setText(BrowserItemCaption(false, n, name));
            web->setText(BrowserItemCaption(true, n, name));
        }
        text->setVisible(inUse);
        text->setEnabled(inUse && d);
        web->setVisible(inUse);
        web->setEnabled(inUse && page);
    }
    for (const char *id : {"COpenFileUnderCursor", "COEditor", "COBrowser", "COShell"})
        c.action(QLatin1String(id))->setEnabled(d);
}

void BrowserCommands::error(const QString &text)
{
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), text);
}

bool BrowserCommands::shellRun(const QString &name, const QString &parameters,
                               const QString &folder)
{
    // On failure the message is built from the name, the folder and the outcome's code before
    // false is returned.
    const ShellRunOutcome outcome = ShellRun(*m_runner, name, parameters, folder);
    if (!outcome.ok())
        error(ShellRunMessage(name, folder, outcome.code));
    return outcome.ok();
}

void BrowserCommands::openInDefaultBrowser(bool web)
{
    if (!web) {
        // For the document's own file the desktop chooses the program, with no parameters and no
        // working folder.
        if (EditorEntry *e = m_bench.currentEntry())
            shellRun(e->fileName, {}, {});
        return;
    }
    const QString address = previewAddress();
    if (address.isEmpty())
        return;
    // The page decides what its address is: only the web's, mail and files leave the program.
    const ShellTarget target = ResolveShellTarget(address, {});
    if (target.kind == ShellTarget::Refused) {
        error(QStringLiteral("Адрес \"") + address +
              QStringLiteral("\" не передается другой программе: открываются только файлы и "
                             "адреса http, https, ftp и mailto."));
        return;
    }
    shellRun(address, {}, {});
}

void BrowserCommands::openInBrowser(int slot, bool web)
{
    EditorEntry *e = m_bench.currentEntry();
    // No open document or an unnamed slot ends the command without a message.
    if (!e || slotName(slot).isEmpty())
        return;
    const QString parameter = web ? previewAddress() : e->fileName;
    // With no loaded page the web form has no address and quietly does nothing.
    if (parameter.isEmpty())
        return;
    shellRun(slotPath(slot), parameter, {});
}

void BrowserCommands::editBrowserList()
{
    // Does nothing until the window has given an editor through setBrowserListEditor.
    if (m_editBrowserList)
        m_editBrowserList();
}

bool BrowserCommands::requireFile(const QString &path)
{
    const auto quoted = [](const QString &name) {
        return QLatin1Char('"') + name + QLatin1Char('"');
    };
    // Only a folder, a non-regular file or a missing one stop the command; Ok and Failed both let
    // it go on, as does any value the switch does not name.
    switch (ProbeRegularFile(path)) {
    case ReadStatus::Directory:
        error(quoted(path) + QStringLiteral(" — это папка, а не файл."));
        return false;
    case ReadStatus::NotRegular:
        error(QStringLiteral("«") + path + QStringLiteral("» — это не обычный файл."));
        return false;
    case ReadStatus::Missing:
        error(QStringLiteral("Файл ") + quoted(path) + QStringLiteral(" не найден."));
        return false;
    case ReadStatus::Ok:
    case ReadStatus::Failed:
        return true;
    }
    return true;
}

void BrowserCommands::openFileUnderCaret(OpenIn where)
{
    EditorEntry *e = m_bench.currentEntry();
    if (!e)
        return;
    EditorControl *memo = e->memo;
    // Only for the editor in use: Ctrl+Enter in the address box or a dialog is theirs.
    if (memo->window()->focusWidget() != memo)
        return;
    // A selection is taken exactly as selected; without one, the name is looked for around the
    // caret in the whole text, in the way the target asks.
    const QString name = memo->selectionLength() > 0
                             ? memo->selectionText()
                             : FileNameAtCaret(memo->documentText(), memo->selectionStart(), where);
    if (name.isEmpty()) {
        error(QStringLiteral("Где Вы видете здесь файл?"));
        return;
    }
    // Names are taken against the folder of the document's file.
    const QString folder = QFileInfo(e->fileName).absolutePath();
    if (where == OpenIn::Shell) {
        const ShellTarget target = ResolveShellTarget(name, folder);
        if (target.kind == ShellTarget::Refused) {
            error(QStringLiteral("Адрес \"") + name +
                  QStringLiteral("\" не передается другой программе: открываются только файлы и "
                                 "адреса http, https, ftp и mailto."));
            return;
        }
        // An AskFirst target runs only after a Yes; any other answer cancels it.
        if (target.kind == ShellTarget::AskFirst &&
            m_bench.prompter().ask(Prompter::Icon::Warning, m_bench.messageTitle(false),
                                   QStringLiteral("Файл \"") + target.file +
                                       QStringLiteral("\" — программа или ярлык запуска. "
                                                      "Запустить его?"),
                                   Prompter::Yes | Prompter::No) != Prompter::Yes)
            return;
        // The working folder gets a trailing slash, e.g. "/tmp/docs" becomes "/tmp/docs/".
        shellRun(target.name, {}, folder.endsWith(QLatin1Char('/')) ? folder : folder + u'/');
        return;
    }
    // Editor and preview need a real file: the name becomes a path against the folder, and an
    // empty path gets the same message as no name at all.
    const QString path = LinkedFilePath(name, folder);
    if (path.isEmpty()) {
        error(QStringLiteral("Где Вы видете здесь файл?"));
        return;
    }
    if (!requireFile(path))
        return;
    if (where == OpenIn::Editor) {
        m_bench.documents().openDocument(path);
        return;
    }
    // With SimpleImgToBr set, or for a file that is not a wrapped picture kind, the preview opens
    // the file itself.
    if (m_bench.settings().value(setting::SimpleImgToBr) || !IsWrappedPicture(path)) {
        m_preview.showInPreview(path);
        return;
    }
    // Otherwise the picture is shown through image.html from the program's folder, which must
    // exist.
    const QString wrapper = ProgramFolder() + QStringLiteral("image.html");
    if (!QFileInfo::exists(wrapper)) {
        error(QStringLiteral("Может не оказаться \"") + wrapper + QLatin1Char('"'));
        return;
    }
    m_preview.showInPreview(PictureWrapperAddress(wrapper, path));
}

void BrowserCommands::showFileProperties(const QString &path)
{
    // Like the desktop's property sheet, it says nothing about a file that is not there.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The dialog lives on the stack for the length of the modal run the prompter gives it.
    FilePropertiesDialog dialog(path, m_bench.dialogParent());
    m_bench.prompter().execDialog(dialog);
}

} // namespace scrivlet
