#pragma once

#include "platform/SettingsModel.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace scrivlet {

class SettingsStore;

// Scrivlet's settings: each one a line with its stored name and default. The values live in
// the window's SettingsModel, made from AppSettingsTable().
namespace setting {

inline const Setting<int> EditorState{"EditorState", 0, SettingStorage::Byte};
inline const Setting<int> ARDelay{"ARDelay", 1500};
inline const Setting<int> ScrollBoxWidth{"ScrollBoxWidth", 800};
inline const Setting<int> ScrollBoxHeight{"ScrollBoxHeight", 600};
inline const Setting<int> DefParser{"DefParser", 1};
inline const Setting<bool> DelBakFiles{"DelBakFiles", true};
inline const Setting<bool> ShowLogo{"ShowLogo", true};
inline const Setting<bool> SimpleImgToBr{"SimpleImgToBr", false};
inline const Setting<bool> DoNotBrNav{"DoNotBrNav", false};
inline const Setting<bool> PNVisible{"PNVisible", true};
inline const Setting<bool> BFVisible{"BFVisible", true};
inline const Setting<bool> EFVisible{"EFVisible", true};
inline const Setting<int> BFType{"BFType", 0, SettingStorage::Byte};
inline const Setting<int> EFType{"EFType", 0, SettingStorage::Byte};
inline const Setting<bool> PNIncludeVersion{"PNIncludeVersion", false};
inline const Setting<bool> PNFirst{"PNFirst", true};
inline const Setting<bool> FFBrowser{"FFBrowser", true};
inline const Setting<bool> WorkOffline{"WorkOffline", true};
inline const Setting<bool> VScrollBox{"VScrollBox", false};
inline const Setting<bool> VStatusBar{"VStatusBar", true};
inline const Setting<bool> VToolBarBrowser{"VToolBarBrowser", true};
inline const Setting<bool> VToolBarAdress{"VToolBarAdress", true};
inline const Setting<bool> VToolBarEditor{"VToolBarEditor", true};
inline const Setting<bool> VSniperPanel{"VSniperPanel", true};
inline const Setting<bool> VQuickView{"VQuickView", true};
inline const Setting<bool> VGroupTag{"VGroupTag", true};
inline const Setting<bool> VLineTool{"VLineTool", false};
inline const Setting<bool> OMenoLastFile{"OMenoLastFile", true};
inline const Setting<bool> OSaveRefresh{"OSaveRefresh", true};
// The editor area's height in pixels, under its old name.
inline const Setting<int> SplitterPercent{"SplitterPercent", 50};
inline const Setting<bool> GroupedUndo{"GroupedUndo", true};
inline const Setting<bool> UndoAfterSave{"UndoAfterSave", true};
// Line numbers in every editor ("Номера строк" of the editor options).
inline const Setting<bool> LineNumbers{"LineNumbers", false};
inline const Setting<bool> AutoRefresh{"AutoRefresh", false};
// Pages above this many KB are shown in the preview only when asked for (0: no limit).
inline const Setting<int> PreviewMaxKB{"PreviewMaxKB", 4096};
inline const Setting<QString> HTMLDefaultExt{"HTMLDefaultExt", QStringLiteral("html")};
inline const Setting<QString> B1BrName{"B1BrName", QString()};
inline const Setting<QString> B1PathToBr{"B1PathToBr", QString()};
inline const Setting<QString> B2BrName{"B2BrName", QString()};
inline const Setting<QString> B2PathToBr{"B2PathToBr", QString()};
inline const Setting<QString> B3BrName{"B3BrName", QString()};
inline const Setting<QString> B3PathToBr{"B3PathToBr", QString()};
inline const Setting<QString> B4BrName{"B4BrName", QString()};
inline const Setting<QString> B4PathToBr{"B4PathToBr", QString()};
// The four outside browsers' rows, in menu order.
inline const Setting<QString> *const BrowserNames[4] = {&B1BrName, &B2BrName, &B3BrName, &B4BrName};
inline const Setting<QString> *const BrowserPaths[4] = {&B1PathToBr, &B2PathToBr, &B3PathToBr,
                                                        &B4PathToBr};
// The open-as-web dialog's addresses, each followed by CR LF.
inline const Setting<QString> URLHistoryBox{"URLHistoryBox", QString()};
// Where "Письмо автору" writes to and what "Сайт программы Scrivlet" opens; none by default.
inline const Setting<QString> AuthorMail{"AuthorMail", QString()};
inline const Setting<QString> SiteURL{"SiteURL", QString()};
// The recent files, most recent first.
inline const Setting<QStringList> ReOpen{"ReOpen", QStringList(), SettingStorage::List, 15};

} // namespace setting

// Every setting above, in the order they are stored.
QList<SettingInfo> AppSettingsTable();

// The open-as-web dialog's list and its stored form.
QStringList SplitUrlHistory(QString text);
QString JoinUrlHistory(const QStringList &addresses);

// The last-file record: the document that was current when the program last closed.
struct FileData
{
    QString fileName;
    bool wordWrap = false;
    int topLine = 1;
    int curX = 1;
    int curY = 1;
};

// Nothing unless all five values are there and read as their types.
std::optional<FileData> ReadLastFileData(const SettingsStore &store);
void WriteLastFileData(SettingsStore &store, const FileData &data);

} // namespace scrivlet
