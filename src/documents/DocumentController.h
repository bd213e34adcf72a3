#pragma once

#include "DocumentPaths.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "workbench/Workbench.h"

#include <QObject>
#include <QList>
#include <QStringList>
#include <QTimer>

namespace scrivlet {

class Workbench;
class DocumentTabs;
class EditorEntry;

// Opening, saving, closing and reloading documents, their bak copies and the recent files.
// The file on disk is the working copy; the bak copy taken at open and at each real save is
// what a close without saving puts back.
class DocumentController : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    DocumentController(Workbench &bench, DocumentTabs &tabs, QObject *parent = nullptr);

    static const QStringList &openFilters();
    static const QStringList &saveFilters();

    bool openDocument(const QString &name);
    bool openDocumentAndPreview(const QString &name);
    bool loadEntryFromFile(EditorEntry *entry, const QString &name);

    void openFiles(bool withPreview); // FOpenClick, FOpenTextClick
    // Opens files chosen at once (in a dialog, or dropped on the window); the first one ends
    // up current.
    void openFileList(const QStringList &files, bool withPreview);
    // The file pane goes to the current document's folder.
    void showFolderOfCurrent();
    void newDocument();
    bool saveTemporary();
    bool saveDocument();
    bool saveDocumentAs();
    enum class SaveAllMode { Command, Timer };
    bool saveAllDocuments(SaveAllMode mode = SaveAllMode::Command);
    void reloadDocument();
    bool closeDocument();
    bool closeAllDocuments();
    void checkFilesChangedOnDisk();
    // "Записывать в UTF-8" / "Записывать в Windows-1251": the code page of the next save. A
    // change makes the document modified; characters Windows-1251 cannot hold are written as
    // "&#N;" references when the user agrees, otherwise nothing changes.
    void setSaveEncoding(TextEncoding encoding);
    // "Открыть заново как …": the file's bytes read again in the code page named (asked
    // first when there are unsaved edits). Bytes that are not UTF-8 are not read as UTF-8.
    void reopenAs(TextEncoding encoding);

    // Writes the entry's text into its file. False, with the reason, when it could not.
    bool writeEntryToFile(EditorEntry *entry, QString *error = nullptr);

    RecentFiles &recentFiles() { return m_recent; }
    bool anyModified() const;

    // The file commands and the tab commands.
    void updateActions() override;

signals:
    // The document set as the other parts see it.
    void editorCreated(EditorEntry *entry);
    void currentChanged(EditorEntry *entry);
    void textChanged(EditorEntry *entry);
    void selectionChanged(EditorEntry *entry);
    // Loaded (or loaded again) from its file.
    void opened(EditorEntry *entry);
    // Its text was written into its file.
    void saved(EditorEntry *entry);
    // Its tab is about to close; the entry goes right after.
    void closing(EditorEntry *entry);
    // The preview is to show this file (none when empty), from its top left corner or where
    // it was.
    void previewRequested(const QString &fileName, bool fromTopLeft);
    // The file pane is to show this folder.
    void folderShown(const QString &folder);
    // The user chose what a Windows-1251 document does with characters it cannot hold, after
    // a timer-driven save had to leave it unwritten: the automatic refresh may run again.
    void encodingChosen(EditorEntry *entry);

private:
    enum class WriteOutcome { Written, Failed, Declined };
    // mayAsk: a file put in the document's place may be written over when the user agrees;
    // otherwise such a file is left alone and the write fails.
    WriteOutcome writeEntry(EditorEntry *entry, QString *why, bool mayAsk);
    WriteOutcome writeCheckingIdentity(EditorEntry *entry, const QByteArray &bytes, QString *why,
                                       bool mayAsk);
    QString askSaveName(const QString &title, QString folder, QString name, bool forNewDocument);
    QString unusedNewName() const;
    void proposeFromCurrent(QString *folder, QString *name) const;
    bool requireFile(const QString &name);
    void makeBakCopy(EditorEntry *entry);
    bool saveTemporary(EditorEntry *entry);
    bool queryCloseDocument(EditorEntry *entry);
    bool diskChangedSinceOpen(EditorEntry *entry, QString *text) const;
    void settleBakFile(EditorEntry *entry);
    void error(const QString &text);
    // Asks the postponed encoding questions once typing has paused.
    void askPostponedEncodingQuestions();
    void askCp1251Question(EditorEntry *entry);

    Workbench &m_bench;
    DocumentTabs &m_tabs;
    RecentFiles m_recent;
    bool m_restoreOnClose = false;
    bool m_closeAllMode = false;
    bool m_noToAllChosen = false;
    bool m_checkingDisk = false;
    bool m_closingOne = false; // a close question is asking; the retry question offers Cancel
    // Documents a timer-driven save left unwritten because the encoding question was due: it
    // is asked when typing pauses, so a keystroke never lands in it.
    QList<EditorEntry *> m_encodingQuestions;
    QTimer m_encodingQuestionTimer;
};

} // namespace scrivlet
