#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace scrivlet {

class SettingsStore;

// The last-file record: the document that was current when the program last closed.
struct FileData
{
    QString fileName;
    bool wordWrap = false;
    int topLine = 1;
    int curX = 1;
    int curY = 1;
};

// The values of the settings key with their defaults. Each value is declared once, with its
// stored name, in AppSettings.cpp.
struct AppSettings
{
    int editorState = 0;
    int arDelay = 1500;
    int scrollBoxWidth = 800;
    int scrollBoxHeight = 600;
    int defParser = 1;
    bool delBakFiles = true;
    bool showLogo = true;
    bool simpleImgToBr = false;
    bool doNotBrNav = false;
    bool pnVisible = true;
    bool bfVisible = true;
    bool efVisible = true;
    int bfType = 0;
    int efType = 0;
    bool pnIncludeVersion = false;
    bool pnFirst = true;
    bool ffBrowser = true;
    bool workOffline = true;
    bool vScrollBox = false;
    bool vStatusBar = true;
    bool vToolBarBrowser = true;
    bool vToolBarAdress = true;
    bool vToolBarEditor = true;
    bool vSniperPanel = true;
    bool vQuickView = true;
    bool vGroupTag = true;
    bool vLineTool = false;
    bool oMenoLastFile = true;
    bool oSaveRefresh = true;
    int splitterPercent = 50;
    bool groupedUndo = true;
    bool undoAfterSave = true;
    bool autoRefresh = false;
    QString htmlDefaultExt = QStringLiteral("html");
    QString browserName[4];
    QString browserPath[4];
    QString urlHistory; // the open-as-web dialog's list: each address followed by CR LF

    QStringList recentFiles;

    // Reads every value that exists. A value that does not read as its type is treated as
    // absent; its name is returned so the caller can report it once.
    QStringList load(const SettingsStore &store);
    void save(SettingsStore &store) const;

    // The open-as-web dialog's addresses, read when that dialog is made.
    static QStringList loadUrlHistory(const SettingsStore &store);
    static QString joinUrlHistory(const QStringList &addresses);

    static std::optional<FileData> readLastFileData(const SettingsStore &store);
    static void writeLastFileData(SettingsStore &store, const FileData &data);
};

} // namespace scrivlet
