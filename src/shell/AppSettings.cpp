/*
 * Holds the table of every declared setting, the conversions between the address history's stored
 * text and its list, and the last-file record. AppSettingsTable gives the settings model its list
 * of settings. SplitUrlHistory and JoinUrlHistory are inverses over one stored string in which
 * each address ends in CR LF. ReadLastFileData and WriteLastFileData read and write the five
 * LastActiveFile keys directly in the SettingsStore, outside the model.
 */
#include "AppSettings.h"

#include "platform/SettingsStore.h"

namespace scrivlet {

QList<SettingInfo> AppSettingsTable()
{
    using namespace setting;
    return {
        EditorState.info,     ARDelay.info,         ScrollBoxWidth.info,   ScrollBoxHeight.info,
        DefParser.info,       DelBakFiles.info,     ShowLogo.info,         SimpleImgToBr.info,
        DoNotBrNav.info,      PNVisible.info,       BFVisible.info,        EFVisible.info,
        BFType.info,          EFType.info,          PNIncludeVersion.info, PNFirst.info,
        FFBrowser.info,       WorkOffline.info,     VScrollBox.info,       VStatusBar.info,
        VToolBarBrowser.info, VToolBarAdress.info,  VToolBarEditor.info,   VSniperPanel.info,
        VQuickView.info,      VGroupTag.info,       VLineTool.info,        OMenoLastFile.info,
        OSaveRefresh.info,    SplitterPercent.info, GroupedUndo.info,      UndoAfterSave.info,
        AutoRefresh.info,     HTMLDefaultExt.info,  B1BrName.info,         B1PathToBr.info,
        B2BrName.info,        B2PathToBr.info,      B3BrName.info,         B3PathToBr.info,
        B4BrName.info,        B4PathToBr.info,      URLHistoryBox.info,    ReOpen.info,
        LineNumbers.info,     AuthorMail.info,      SiteURL.info,          PreviewMaxKB.info,
    };
}

QStringList SplitUrlHistory(QString text)
{
    if (text.isEmpty())
        return {};
    // CR LF is reduced to LF first, so text written by JoinUrlHistory and text with bare LF split
    // the same way.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // For example, "a\r\nb\r\n" becomes "a\nb\n" and splits into a, b and a trailing empty piece.
    // Empty pieces in the middle are kept; the caller skips them.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Every address is followed by a line break, so the text ends with an empty piece.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString JoinUrlHistory(const QStringList &addresses)
{
    QString text;
    for (const QString &a : addresses)
        text += a + QLatin1String("\r\n");
    return text;
}

std::optional<FileData> ReadLastFileData(const SettingsStore &store)
{
    FileData d;
    using R = SettingsStore::Read;
    // A missing key or a value of the wrong type makes the whole record absent. Fields already
    // read into d are discarded with it, so a caller never sees a half-filled record.
    if (store.readText(QStringLiteral("LastActiveFileName"), d.fileName) != R::Ok ||
        store.readBool(QStringLiteral("LastActiveFileWordWrap"), d.wordWrap) != R::Ok)
        return std::nullopt;
    if (store.readInt(QStringLiteral("LastActiveFileTopLine"), d.topLine) != R::Ok ||
        store.readInt(QStringLiteral("LastActiveFileCurX"), d.curX) != R::Ok ||
        store.readInt(QStringLiteral("LastActiveFileCurY"), d.curY) != R::Ok)
        return std::nullopt;
    return d;
}

void WriteLastFileData(SettingsStore &store, const FileData &data)
{
    // Nothing here syncs the store; MainWindow::writeLastFileData syncs right after calling this.
    store.writeText(QStringLiteral("LastActiveFileName"), data.fileName);
    store.writeBool(QStringLiteral("LastActiveFileWordWrap"), data.wordWrap);
    store.writeInt(QStringLiteral("LastActiveFileTopLine"), data.topLine);
    store.writeInt(QStringLiteral("LastActiveFileCurX"), data.curX);
    store.writeInt(QStringLiteral("LastActiveFileCurY"), data.curY);
}

} // namespace scrivlet
