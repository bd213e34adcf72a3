// Loading and saving the settings key: defaults, round trips, damaged values, the last file.
#include "shell/AppSettings.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "support/IniFiles.h"

#include <ostream>
#include <vector>

using namespace scrivlet;

[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString uniqueApplication(const char *suffix = "")
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("AppSettingsTest-%1%2")
        .arg(QString::fromLatin1(info->name()), QString::fromLatin1(suffix));
}

// Every value by name, so a failed comparison says which one went astray.
QStringList describe(const AppSettings &s)
{
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto n = [](int v) { return QString::number(v); };
    QStringList out = {
        QStringLiteral("editorState=") + n(s.editorState),
        QStringLiteral("arDelay=") + n(s.arDelay),
        QStringLiteral("scrollBoxWidth=") + n(s.scrollBoxWidth),
        QStringLiteral("scrollBoxHeight=") + n(s.scrollBoxHeight),
        QStringLiteral("defParser=") + n(s.defParser),
        QStringLiteral("delBakFiles=") + b(s.delBakFiles),
        QStringLiteral("showLogo=") + b(s.showLogo),
        QStringLiteral("simpleImgToBr=") + b(s.simpleImgToBr),
        QStringLiteral("doNotBrNav=") + b(s.doNotBrNav),
        QStringLiteral("pnVisible=") + b(s.pnVisible),
        QStringLiteral("bfVisible=") + b(s.bfVisible),
        QStringLiteral("efVisible=") + b(s.efVisible),
        QStringLiteral("bfType=") + n(s.bfType),
        QStringLiteral("efType=") + n(s.efType),
        QStringLiteral("pnIncludeVersion=") + b(s.pnIncludeVersion),
        QStringLiteral("pnFirst=") + b(s.pnFirst),
        QStringLiteral("ffBrowser=") + b(s.ffBrowser),
        QStringLiteral("workOffline=") + b(s.workOffline),
        QStringLiteral("vScrollBox=") + b(s.vScrollBox),
        QStringLiteral("vStatusBar=") + b(s.vStatusBar),
        QStringLiteral("vToolBarBrowser=") + b(s.vToolBarBrowser),
        QStringLiteral("vToolBarAdress=") + b(s.vToolBarAdress),
        QStringLiteral("vToolBarEditor=") + b(s.vToolBarEditor),
        QStringLiteral("vSniperPanel=") + b(s.vSniperPanel),
        QStringLiteral("vQuickView=") + b(s.vQuickView),
        QStringLiteral("vGroupTag=") + b(s.vGroupTag),
        QStringLiteral("vLineTool=") + b(s.vLineTool),
        QStringLiteral("oMenoLastFile=") + b(s.oMenoLastFile),
        QStringLiteral("oSaveRefresh=") + b(s.oSaveRefresh),
        QStringLiteral("splitterPercent=") + n(s.splitterPercent),
        QStringLiteral("groupedUndo=") + b(s.groupedUndo),
        QStringLiteral("undoAfterSave=") + b(s.undoAfterSave),
        QStringLiteral("autoRefresh=") + b(s.autoRefresh),
        QStringLiteral("htmlDefaultExt=") + s.htmlDefaultExt,
        QStringLiteral("urlHistory=") + s.urlHistory,
        QStringLiteral("recentFiles=") + s.recentFiles.join(QLatin1Char('|')),
    };
    for (int i = 0; i < 4; ++i) {
        out << QStringLiteral("browserName[%1]=").arg(i) + s.browserName[i];
        out << QStringLiteral("browserPath[%1]=").arg(i) + s.browserPath[i];
    }
    return out;
}

// A value unlike its default in every field, so a field that is not saved or not loaded
// cannot pass by accident.
AppSettings changedSettings()
{
    AppSettings s;
    s.editorState = 5;
    s.arDelay = 250;
    s.scrollBoxWidth = 1024;
    s.scrollBoxHeight = 768;
    s.defParser = 2;
    s.delBakFiles = false;
    s.showLogo = false;
    s.simpleImgToBr = true;
    s.doNotBrNav = true;
    s.pnVisible = false;
    s.bfVisible = false;
    s.efVisible = false;
    s.bfType = 3;
    s.efType = 2;
    s.pnIncludeVersion = true;
    s.pnFirst = false;
    s.ffBrowser = false;
    s.workOffline = false;
    s.vScrollBox = true;
    s.vStatusBar = false;
    s.vToolBarBrowser = false;
    s.vToolBarAdress = false;
    s.vToolBarEditor = false;
    s.vSniperPanel = false;
    s.vQuickView = false;
    s.vGroupTag = false;
    s.vLineTool = true;
    s.oMenoLastFile = false;
    s.oSaveRefresh = false;
    s.splitterPercent = 30;
    s.groupedUndo = false;
    s.undoAfterSave = false;
    s.autoRefresh = true;
    s.htmlDefaultExt = QStringLiteral("htm");
    s.urlHistory = QStringLiteral("http://example.org/?a=1,2\nhttp://example.org/b;c=d");
    for (int i = 0; i < 4; ++i) {
        s.browserName[i] = QStringLiteral("Браузер, %1").arg(i + 1);
        s.browserPath[i] = QStringLiteral("/opt/browser %1/run=it").arg(i + 1);
    }
    s.recentFiles = {QStringLiteral("/site/b, c.html"), QStringLiteral("/сайт/a b.html")};
    return s;
}

} // namespace

TEST(AppSettings, FirstRunKeepsEveryDefault)
{
    const QString app = uniqueApplication();
    ASSERT_FALSE(QFile::exists(iniPath(app)));
    const SettingsStore store(app);
    AppSettings s;
    EXPECT_TRUE(s.load(store).isEmpty());
    EXPECT_EQ(describe(s), describe(AppSettings()));
    EXPECT_FALSE(AppSettings::readLastFileData(store).has_value());
}

// Saved by one run, loaded by the next: the loading store reads a copy of the file it has
// never had in memory.
TEST(AppSettings, SaveThenLoadKeepsEveryValue)
{
    const AppSettings saved = changedSettings();
    const QStringList defaults = describe(AppSettings());
    const QStringList changed = describe(saved);
    ASSERT_EQ(changed.size(), defaults.size());
    for (int i = 0; i < changed.size(); ++i)
        ASSERT_NE(changed.at(i), defaults.at(i));

    const QString app = uniqueApplication();
    const QString copy = uniqueApplication("-copy");
    {
        SettingsStore store(app);
        saved.save(store);
        ASSERT_TRUE(store.sync());
    }
    ASSERT_TRUE(QFile::copy(iniPath(app), iniPath(copy)));

    AppSettings loaded;
    EXPECT_TRUE(loaded.load(SettingsStore(copy)).isEmpty());
    EXPECT_EQ(describe(loaded), changed);
}

TEST(AppSettings, WrongTypeIsReportedAndTheRestStillLoads)
{
    const QString app = uniqueApplication();
    writeIni(app, "[General]\n"
                  "EditorState=3\n"
                  "ARDelay=abc\n"
                  "ScrollBoxWidth=1024\n"
                  "ShowLogo=yes\n"
                  "DelBakFiles=2\n"
                  "PNFirst=0\n"
                  "BFType=x1\n"
                  "EFType=2\n"
                  "HTMLDefaultExt=htm\n");
    AppSettings s;
    QStringList wrong = s.load(SettingsStore(app));
    wrong.sort();
    EXPECT_EQ(wrong, QStringList({QStringLiteral("ARDelay"), QStringLiteral("BFType"),
                                  QStringLiteral("ShowLogo")}));

    AppSettings expected;
    expected.editorState = 3;
    expected.scrollBoxWidth = 1024;
    expected.delBakFiles = true; // any non-zero number
    expected.pnFirst = false;
    expected.efType = 2;
    expected.htmlDefaultExt = QStringLiteral("htm");
    EXPECT_EQ(describe(s), describe(expected));
}

// These three were a single byte when they were first stored; larger numbers from old or
// hand-edited files keep only that byte.
TEST(AppSettings, ByteValuesKeepTheLowEightBits)
{
    const QString app = uniqueApplication();
    writeIni(app, "[General]\n"
                  "EditorState=258\n"
                  "BFType=-1\n"
                  "EFType=513\n"
                  "ARDelay=70000\n");
    AppSettings s;
    EXPECT_TRUE(s.load(SettingsStore(app)).isEmpty());
    EXPECT_EQ(s.editorState, 2);
    EXPECT_EQ(s.bfType, 255);
    EXPECT_EQ(s.efType, 1);
    EXPECT_EQ(s.arDelay, 70000); // an ordinary number is not cut

    // Saving writes the byte, not the wider number that might sit in memory.
    AppSettings wide;
    wide.editorState = 0x1234;
    SettingsStore store(uniqueApplication("-save"));
    wide.save(store);
    int stored = 0;
    EXPECT_EQ(store.readInt(QStringLiteral("EditorState"), stored), SettingsStore::Read::Ok);
    EXPECT_EQ(stored, 0x34);
}

TEST(AppSettings, TwentyStoredRecentFilesGiveFifteen)
{
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QStringLiteral("/site/page %1.html").arg(i);
    SettingsStore store(uniqueApplication());
    store.writeList(QStringLiteral("ReOpen"), twenty);

    AppSettings s;
    s.load(store);
    EXPECT_EQ(s.recentFiles, twenty.mid(0, 15));
}

// A hand-edited count far beyond the list neither stalls the start nor counts as a wrong value.
TEST(AppSettings, AnAbsurdRecentFilesCountIsNoError)
{
    const QString app = uniqueApplication();
    writeIni(app, "[ReOpen]\nsize=2000000000\n1\\path=/site/a.html\n2\\path=/site/b.html\n");
    AppSettings s;
    EXPECT_TRUE(s.load(SettingsStore(app)).isEmpty());
    EXPECT_EQ(s.recentFiles,
              QStringList({QStringLiteral("/site/a.html"), QStringLiteral("/site/b.html")}));
}

TEST(AppSettings, LastFileIsReadOnlyWhenWhole)
{
    const FileData data{QStringLiteral("/site/Документ, 1.html"), true, 40, 7, 52};
    {
        SettingsStore store(uniqueApplication());
        AppSettings::writeLastFileData(store, data);
        const std::optional<FileData> read = AppSettings::readLastFileData(store);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->fileName, data.fileName);
        EXPECT_EQ(read->wordWrap, data.wordWrap);
        EXPECT_EQ(read->topLine, data.topLine);
        EXPECT_EQ(read->curX, data.curX);
        EXPECT_EQ(read->curY, data.curY);
    }

    const QStringList names = {
        QStringLiteral("LastActiveFileName"),    QStringLiteral("LastActiveFileWordWrap"),
        QStringLiteral("LastActiveFileTopLine"), QStringLiteral("LastActiveFileCurX"),
        QStringLiteral("LastActiveFileCurY"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        SettingsStore store(uniqueApplication("-") + name);
        AppSettings::writeLastFileData(store, data);
        store.remove(name);
        EXPECT_FALSE(AppSettings::readLastFileData(store).has_value());
        // A damaged number is no better than a missing one.
        if (name != QStringLiteral("LastActiveFileName")) {
            store.writeText(name, QStringLiteral("abc"));
            EXPECT_FALSE(AppSettings::readLastFileData(store).has_value());
        }
    }
}

TEST(AppSettingsUrlHistory, AddressesRoundTripAsLinesEndedByCrLf)
{
    scrivlet::SettingsStore store;
    const QStringList addresses = {QStringLiteral("http://example.ru/"),
                                   QStringLiteral("file:///home/user/site/index.html"), QString()};
    store.writeText(QStringLiteral("URLHistoryBox"),
                    scrivlet::AppSettings::joinUrlHistory(addresses));
    QString raw;
    store.readText(QStringLiteral("URLHistoryBox"), raw);
    EXPECT_EQ(raw,
              QStringLiteral("http://example.ru/\r\nfile:///home/user/site/index.html\r\n\r\n"));
    EXPECT_EQ(scrivlet::AppSettings::loadUrlHistory(store), addresses);
    store.remove(QStringLiteral("URLHistoryBox"));
    EXPECT_TRUE(scrivlet::AppSettings::loadUrlHistory(store).isEmpty());
}
