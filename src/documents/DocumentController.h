#pragma once

#include "DocumentPaths.h"

#include <QObject>
#include <QStringList>

namespace scrivlet {

class DocumentHost;
class DocumentTabs;
class EditorEntry;

// Opening, saving, closing and reloading documents, their bak copies and the recent files.
// The file on disk is the working copy; the bak copy taken at open and at each real save is
// what a close without saving puts back.
class DocumentController : public QObject
{
    Q_OBJECT
public:
    DocumentController(DocumentHost &host, DocumentTabs &tabs, QObject *parent = nullptr);

    static const QStringList &openFilters();
    static const QStringList &saveFilters();

    bool openDocument(const QString &name);
    bool openDocumentAndPreview(const QString &name);
    bool loadEntryFromFile(EditorEntry *entry, const QString &name);

    void openFiles(bool withPreview); // FOpenClick, FOpenTextClick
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

    // Writes the entry's text into its file. False, with the reason, when it could not.
    bool writeEntryToFile(EditorEntry *entry, QString *error = nullptr);

    RecentFiles &recentFiles() { return m_recent; }
    bool anyModified() const;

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

    DocumentHost &m_host;
    DocumentTabs &m_tabs;
    RecentFiles m_recent;
    bool m_restoreOnClose = false;
    bool m_closeAllMode = false;
    bool m_noToAllChosen = false;
    bool m_checkingDisk = false;
    bool m_closingOne = false; // a close question is asking; the retry question offers Cancel
};

} // namespace scrivlet
