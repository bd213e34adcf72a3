#include "AppSettings.h"

#include "documents/DocumentPaths.h"
#include "platform/SettingsStore.h"

#include <variant>
#include <vector>

namespace scrivlet {

namespace {

// Three values live as one byte in memory, as they always have.
struct ByteInt
{
    int *target;
};

using Target = std::variant<int *, ByteInt, bool *, QString *>;

struct Value
{
    QString name;
    Target target;
};

std::vector<Value> values(AppSettings &s)
{
    std::vector<Value> v = {
        {QStringLiteral("EditorState"), ByteInt{&s.editorState}},
        {QStringLiteral("ARDelay"), &s.arDelay},
        {QStringLiteral("ScrollBoxWidth"), &s.scrollBoxWidth},
        {QStringLiteral("ScrollBoxHeight"), &s.scrollBoxHeight},
        {QStringLiteral("DefParser"), &s.defParser},
        {QStringLiteral("DelBakFiles"), &s.delBakFiles},
        {QStringLiteral("ShowLogo"), &s.showLogo},
        {QStringLiteral("SimpleImgToBr"), &s.simpleImgToBr},
        {QStringLiteral("DoNotBrNav"), &s.doNotBrNav},
        {QStringLiteral("PNVisible"), &s.pnVisible},
        {QStringLiteral("BFVisible"), &s.bfVisible},
        {QStringLiteral("EFVisible"), &s.efVisible},
        {QStringLiteral("BFType"), ByteInt{&s.bfType}},
        {QStringLiteral("EFType"), ByteInt{&s.efType}},
        {QStringLiteral("PNIncludeVersion"), &s.pnIncludeVersion},
        {QStringLiteral("PNFirst"), &s.pnFirst},
        {QStringLiteral("FFBrowser"), &s.ffBrowser},
        {QStringLiteral("WorkOffline"), &s.workOffline},
        {QStringLiteral("VScrollBox"), &s.vScrollBox},
        {QStringLiteral("VStatusBar"), &s.vStatusBar},
        {QStringLiteral("VToolBarBrowser"), &s.vToolBarBrowser},
        {QStringLiteral("VToolBarAdress"), &s.vToolBarAdress},
        {QStringLiteral("VToolBarEditor"), &s.vToolBarEditor},
        {QStringLiteral("VSniperPanel"), &s.vSniperPanel},
        {QStringLiteral("VQuickView"), &s.vQuickView},
        {QStringLiteral("VGroupTag"), &s.vGroupTag},
        {QStringLiteral("VLineTool"), &s.vLineTool},
        {QStringLiteral("OMenoLastFile"), &s.oMenoLastFile},
        {QStringLiteral("OSaveRefresh"), &s.oSaveRefresh},
        {QStringLiteral("SplitterPercent"), &s.splitterPercent},
        {QStringLiteral("GroupedUndo"), &s.groupedUndo},
        {QStringLiteral("UndoAfterSave"), &s.undoAfterSave},
        {QStringLiteral("AutoRefresh"), &s.autoRefresh},
        {QStringLiteral("HTMLDefaultExt"), &s.htmlDefaultExt},
    };
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        v.push_back({QStringLiteral("B") + n + QStringLiteral("BrName"), &s.browserName[i]});
        v.push_back({QStringLiteral("B") + n + QStringLiteral("PathToBr"), &s.browserPath[i]});
    }
    return v;
}

const QString kReOpen = QStringLiteral("ReOpen");

} // namespace

QStringList AppSettings::load(const SettingsStore &store)
{
    QStringList wrong;
    for (const Value &v : values(*this)) {
        SettingsStore::Read r = SettingsStore::Read::Absent;
        if (auto *i = std::get_if<int *>(&v.target)) {
            r = store.readInt(v.name, **i);
        } else if (auto *b = std::get_if<ByteInt>(&v.target)) {
            int n = 0;
            r = store.readInt(v.name, n);
            if (r == SettingsStore::Read::Ok)
                *b->target = n & 0xFF;
        } else if (auto *f = std::get_if<bool *>(&v.target)) {
            r = store.readBool(v.name, **f);
        } else if (auto *t = std::get_if<QString *>(&v.target)) {
            r = store.readText(v.name, **t);
        }
        if (r == SettingsStore::Read::WrongType)
            wrong << v.name;
    }
    QString history;
    if (store.readText(QStringLiteral("URLHistoryBox"), history) == SettingsStore::Read::Ok)
        urlHistory = history;
    recentFiles = store.readList(kReOpen, RecentFiles::Limit);
    return wrong;
}

void AppSettings::save(SettingsStore &store) const
{
    for (const Value &v : values(const_cast<AppSettings &>(*this))) {
        if (auto *i = std::get_if<int *>(&v.target))
            store.writeInt(v.name, **i);
        else if (auto *b = std::get_if<ByteInt>(&v.target))
            store.writeInt(v.name, *b->target & 0xFF);
        else if (auto *f = std::get_if<bool *>(&v.target))
            store.writeBool(v.name, **f);
        else if (auto *t = std::get_if<QString *>(&v.target))
            store.writeText(v.name, **t);
    }
    store.writeText(QStringLiteral("URLHistoryBox"), urlHistory);
    store.writeList(kReOpen, recentFiles);
}

QStringList AppSettings::loadUrlHistory(const SettingsStore &store)
{
    QString text;
    if (store.readText(QStringLiteral("URLHistoryBox"), text) != SettingsStore::Read::Ok)
        return {};
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Every address is followed by a line break, so the text ends with an empty piece.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString AppSettings::joinUrlHistory(const QStringList &addresses)
{
    QString text;
    for (const QString &a : addresses)
        text += a + QLatin1String("\r\n");
    return text;
}

std::optional<FileData> AppSettings::readLastFileData(const SettingsStore &store)
{
    FileData d;
    using R = SettingsStore::Read;
    if (store.readText(QStringLiteral("LastActiveFileName"), d.fileName) != R::Ok ||
        store.readBool(QStringLiteral("LastActiveFileWordWrap"), d.wordWrap) != R::Ok)
        return std::nullopt;
    if (store.readInt(QStringLiteral("LastActiveFileTopLine"), d.topLine) != R::Ok ||
        store.readInt(QStringLiteral("LastActiveFileCurX"), d.curX) != R::Ok ||
        store.readInt(QStringLiteral("LastActiveFileCurY"), d.curY) != R::Ok)
        return std::nullopt;
    return d;
}

void AppSettings::writeLastFileData(SettingsStore &store, const FileData &data)
{
    store.writeText(QStringLiteral("LastActiveFileName"), data.fileName);
    store.writeBool(QStringLiteral("LastActiveFileWordWrap"), data.wordWrap);
    store.writeInt(QStringLiteral("LastActiveFileTopLine"), data.topLine);
    store.writeInt(QStringLiteral("LastActiveFileCurX"), data.curX);
    store.writeInt(QStringLiteral("LastActiveFileCurY"), data.curY);
}

} // namespace scrivlet
