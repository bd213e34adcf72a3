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

// Lets gtest print a QString as quoted text in failure messages instead of as raw bytes. It is
// maybe_unused because only gtest's printer templates call it, so the compiler sees no direct use.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Each test gets its own application name, and so its own settings file. For example, the test
// SaveThenLoadKeepsEveryValue with the suffix "-copy" gives
// "AppSettingsTest-SaveThenLoadKeepsEveryValue-copy".
QString uniqueApplication(const char *suffix = "")
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("AppSettingsTest-%1%2")
        .arg(QString::fromLatin1(info->name()), QString::fromLatin1(suffix));
}

// Every value by name, so a failed comparison says which one went astray.
QStringList describe(const SettingsModel &s)
{
    // One "key=value" entry per setting, in table order, so two descriptions of the same table
    // line up index by index.
    QStringList out;
    for (const SettingInfo &info : s.table()) {
        const QVariant v = s.value(info.key);
        // List values are joined with '|', so a list of two paths stays a single comparable entry.
        out << info.key + QLatin1Char('=') +
                   (info.storage == SettingStorage::List ? v.toStringList().join(QLatin1Char('|'))
                                                         : v.toString());
    }
    return out;
}

// A value unlike its default for every setting, so one that is not saved or not loaded cannot
// pass by accident. Texts with commas, blanks, "=" and Cyrillic, as names and paths have.
void changeEverything(SettingsModel &s)
{
    // Starts at 0 and is raised before first use, so the first setting gets n = 1 and every
    // setting gets a different n.
    int n = 0;
    for (const SettingInfo &info : s.table()) {
        ++n;
        const QVariant v = s.value(info.key);
        switch (info.storage) {
        case SettingStorage::Int:
            // Adding 1000 + n keeps an Int setting away from its default whatever that default is.
            s.setValue(info.key, v.toInt() + 1000 + n);
            break;
        case SettingStorage::Byte:
            // The mask keeps the value within 0..255. The result differs from v unless 2 + n is a
            // multiple of 256. For example, v = 0 and n = 3 give 5.
            s.setValue(info.key, (v.toInt() + 2 + n) & 0xFF);
            break;
        case SettingStorage::Bool:
            s.setValue(info.key, !v.toBool());
            break;
        case SettingStorage::Text:
            // The number n makes every Text setting differ from the others, so two settings
            // swapped on load would not compare equal.
            s.setValue(info.key, QStringLiteral("Значение, %1: /opt/a b/run=it;x").arg(n));
            break;
        case SettingStorage::List:
            s.setValue(info.key, QStringList({QStringLiteral("/site/b, c.html"),
                                              QStringLiteral("/сайт/a b.html")}));
            break;
        }
    }
}

} // namespace

TEST(AppSettings, FirstRunKeepsEveryDefault)
{
    const QString app = uniqueApplication();
    // The file must be absent so that load sees a store with no keys, as on a first run.
    ASSERT_FALSE(QFile::exists(iniPath(app)));
    const SettingsStore store(app);
    SettingsModel s(AppSettingsTable());
    // load returns the names of values it could not read; on an empty store there are none.
    EXPECT_TRUE(s.load(store).isEmpty());
    // A freshly built model holds the table's defaults, so it is the reference for "nothing
    // changed".
    EXPECT_EQ(describe(s), describe(SettingsModel(AppSettingsTable())));
    // With no keys stored, no last-file record exists at all.
    EXPECT_FALSE(ReadLastFileData(store).has_value());
}

// Saved by one run, loaded by the next: the loading store reads a copy of the file it has
// never had in memory.
TEST(AppSettings, SaveThenLoadKeepsEveryValue)
{
    SettingsModel saved(AppSettingsTable());
    changeEverything(saved);
    const QStringList defaults = describe(SettingsModel(AppSettingsTable()));
    const QStringList changed = describe(saved);
    // Checks that changeEverything really moved every value away from its default, so the round
    // trip below tests each setting.
    ASSERT_EQ(changed.size(), defaults.size());
    // Every single entry must differ; one setting left at its default could pass the round trip
    // without being saved.
    for (int i = 0; i < changed.size(); ++i)
        ASSERT_NE(changed.at(i), defaults.at(i));

    const QString app = uniqueApplication();
    const QString copy = uniqueApplication("-copy");
    {
        SettingsStore store(app);
        saved.save(store);
        // sync must succeed, or the file on disk would not yet hold the saved values.
        ASSERT_TRUE(store.sync());
    }
    // Loading from a copy under another name ensures the values come from disk and not from
    // anything the saving store kept.
    ASSERT_TRUE(QFile::copy(iniPath(app), iniPath(copy)));

    SettingsModel loaded(AppSettingsTable());
    EXPECT_TRUE(loaded.load(SettingsStore(copy)).isEmpty());
    EXPECT_EQ(describe(loaded), changed);
}

TEST(AppSettings, WrongTypeIsReportedAndTheRestStillLoads)
{
    const QString app = uniqueApplication();
    // ShowLogo=yes is not read as a bool, while DelBakFiles=2 is. BFType=x1 and ARDelay=abc are
    // not numbers.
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
    SettingsModel s(AppSettingsTable());
    QStringList wrong = s.load(SettingsStore(app));
    // Sorted because only the set of names is checked, not the order load reports them in.
    wrong.sort();
    EXPECT_EQ(wrong, QStringList({QStringLiteral("ARDelay"), QStringLiteral("BFType"),
                                  QStringLiteral("ShowLogo")}));

    // Settings that fail to read keep their defaults. Only the readable ones are set here.
    SettingsModel expected(AppSettingsTable());
    expected.set(setting::EditorState, 3);
    expected.set(setting::ScrollBoxWidth, 1024);
    expected.set(setting::DelBakFiles, true); // any non-zero number
    expected.set(setting::PNFirst, false);
    expected.set(setting::EFType, 2);
    expected.set(setting::HTMLDefaultExt, QStringLiteral("htm"));
    EXPECT_EQ(describe(s), describe(expected));
}

// These three were a single byte when they were first stored; larger numbers from old or
// hand-edited files keep only that byte.
TEST(AppSettings, ByteValuesKeepTheLowEightBits)
{
    const QString app = uniqueApplication();
    // Worked values: 258 keeps its low byte 2, -1 gives 255, 513 gives 1.
    writeIni(app, "[General]\n"
                  "EditorState=258\n"
                  "BFType=-1\n"
                  "EFType=513\n"
                  "ARDelay=70000\n");
    SettingsModel s(AppSettingsTable());
    // Cutting a byte value is not a read error, so nothing is reported.
    EXPECT_TRUE(s.load(SettingsStore(app)).isEmpty());
    EXPECT_EQ(s.value(setting::EditorState), 2);
    EXPECT_EQ(s.value(setting::BFType), 255);
    EXPECT_EQ(s.value(setting::EFType), 1);
    EXPECT_EQ(s.value(setting::ARDelay), 70000); // an ordinary number is not cut

    // Saving writes the byte, not the wider number that might be given.
    SettingsModel wide(AppSettingsTable());
    // 0x1234 has the low byte 0x34, which is all the store should receive.
    wide.set(setting::EditorState, 0x1234);
    SettingsStore store(uniqueApplication("-save"));
    wide.save(store);
    int stored = 0;
    // The key is read back through the store itself, so this checks the written form and not the
    // model.
    EXPECT_EQ(store.readInt(QStringLiteral("EditorState"), stored), SettingsStore::Read::Ok);
    EXPECT_EQ(stored, 0x34);
}

TEST(AppSettings, TwentyStoredRecentFilesGiveFifteen)
{
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QStringLiteral("/site/page %1.html").arg(i);
    SettingsStore store(uniqueApplication());
    // Writing the list straight to the store puts 20 entries on disk, more than the model keeps.
    store.writeList(QStringLiteral("ReOpen"), twenty);

    SettingsModel s(AppSettingsTable());
    // The list of wrong names is ignored; only the cut to the first 15 entries is checked.
    s.load(store);
    EXPECT_EQ(s.value(setting::ReOpen), twenty.mid(0, 15));
}

// A hand-edited count far beyond the list neither stalls the start nor counts as a wrong value.
TEST(AppSettings, AnAbsurdRecentFilesCountIsNoError)
{
    const QString app = uniqueApplication();
    // The section uses QSettings' array form: "size" gives the count, and the entries are "1\path"
    // and "2\path". Only two entries exist behind a size of two billion.
    writeIni(app, "[ReOpen]\nsize=2000000000\n1\\path=/site/a.html\n2\\path=/site/b.html\n");
    SettingsModel s(AppSettingsTable());
    // An empty result shows the huge size is not reported as a wrong value.
    EXPECT_TRUE(s.load(SettingsStore(app)).isEmpty());
    // The list ends at the entries actually present.
    EXPECT_EQ(s.value(setting::ReOpen),
              QStringList({QStringLiteral("/site/a.html"), QStringLiteral("/site/b.html")}));
}

TEST(AppSettings, LastFileIsReadOnlyWhenWhole)
{
    const FileData data{QStringLiteral("/site/Документ, 1.html"), true, 40, 7, 52};
    {
        // A fresh store for the whole-record round trip, so nothing from the cases below can mix
        // in.
        SettingsStore store(uniqueApplication());
        WriteLastFileData(store, data);
        // Read back from the same store that wrote it; all five fields must survive.
        const std::optional<FileData> read = ReadLastFileData(store);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->fileName, data.fileName);
        EXPECT_EQ(read->wordWrap, data.wordWrap);
        EXPECT_EQ(read->topLine, data.topLine);
        EXPECT_EQ(read->curX, data.curX);
        EXPECT_EQ(read->curY, data.curY);
    }

    // The five keys of the record. Dropping or damaging any one of them must make the whole record
    // unreadable.
    const QStringList names = {
        QStringLiteral("LastActiveFileName"),    QStringLiteral("LastActiveFileWordWrap"),
        QStringLiteral("LastActiveFileTopLine"), QStringLiteral("LastActiveFileCurX"),
        QStringLiteral("LastActiveFileCurY"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // A separate application per key, so each case starts from a store holding only the full
        // record.
        SettingsStore store(uniqueApplication("-") + name);
        WriteLastFileData(store, data);
        // With one key gone, ReadLastFileData returns nothing rather than a partial record.
        store.remove(name);
        EXPECT_FALSE(ReadLastFileData(store).has_value());
        // A damaged number is no better than a missing one.
        if (name != QStringLiteral("LastActiveFileName")) {
            // Writing text puts the key back, so this case checks a present but non-numeric value,
            // not a missing one.
            store.writeText(name, QStringLiteral("abc"));
            EXPECT_FALSE(ReadLastFileData(store).has_value());
        }
    }
}

TEST(AppSettingsUrlHistory, AddressesRoundTripAsLinesEndedByCrLf)
{
    // A default-constructed store, used here only for the text round trip.
    scrivlet::SettingsStore store;
    const QStringList addresses = {QStringLiteral("http://example.ru/"),
                                   QStringLiteral("file:///home/user/site/index.html"), QString()};
    store.writeText(QStringLiteral("URLHistoryBox"), scrivlet::JoinUrlHistory(addresses));
    QString raw;
    store.readText(QStringLiteral("URLHistoryBox"), raw);
    // Every address, the last and the empty one included, ends in CRLF. The empty address
    // therefore becomes an empty line before the final CRLF.
    EXPECT_EQ(raw,
              QStringLiteral("http://example.ru/\r\nfile:///home/user/site/index.html\r\n\r\n"));
    // Splitting restores all three addresses, the trailing empty one included.
    EXPECT_EQ(scrivlet::SplitUrlHistory(raw), addresses);
    // An empty text gives an empty list, not a list with one empty address.
    EXPECT_TRUE(scrivlet::SplitUrlHistory(QString()).isEmpty());
}
