// The settings key: typed reads of hand-edited values and lists that survive the INI file.
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

// Each test gets its own application name: QSettings caches files per process, and a file
// written behind its back must be read by a store that has never seen it.
QString uniqueApplication()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("StoreTest-%1-%2")
        .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()));
}

const char *readName(SettingsStore::Read r)
{
    switch (r) {
    case SettingsStore::Read::Absent:
        return "Absent";
    case SettingsStore::Read::Ok:
        return "Ok";
    case SettingsStore::Read::WrongType:
        return "WrongType";
    }
    return "?";
}

// The paths people keep their pages under, with everything INI syntax cares about.
const QStringList kAwkwardPaths = {
    QStringLiteral("/home/user/my site/index.html"),      QStringLiteral("/srv/a,b/c, d.html"),
    QStringLiteral("/home/user/Документы/страница.html"), QStringLiteral("/tmp/x=y;z#1.htm"),
    QStringLiteral(" /leading and trailing blank.html "), QStringLiteral("@Variant(odd).html"),
    QStringLiteral("/tmp/\"quoted\" \\back\\slash.html"), QStringLiteral("relative/page.html"),
};

} // namespace

TEST(SettingsStore, LivesInTheUsersConfigFolder)
{
    const SettingsStore store(QStringLiteral("Scrivlet"));
    EXPECT_EQ(store.fileName(), iniPath(QStringLiteral("Scrivlet")));
}

struct TypedReadCase
{
    const char *key;
    SettingsStore::Read asInt;
    int intValue; // the sentinel 77 when the read must leave the target alone
    SettingsStore::Read asBool;
    bool boolValue; // the sentinel is true
};

TEST(SettingsStore, ReadsHandEditedValuesByType)
{
    const QString app = uniqueApplication();
    writeIni(app, "[General]\n"
                  "Number=42\n"
                  "Negative=-7\n"
                  "Zero=0\n"
                  "Two=2\n"
                  "Padded=\"  12 \"\n"
                  "Word=abc\n"
                  "WordTrue=true\n"
                  "Fraction=1.5\n"
                  "Empty=\n"
                  "Wide=4294967295\n"
                  "Commas=a, b\n");
    const SettingsStore store(app);

    using R = SettingsStore::Read;
    const std::vector<TypedReadCase> cases = {
        {"Number", R::Ok, 42, R::Ok, true},
        {"Negative", R::Ok, -7, R::Ok, true},
        {"Zero", R::Ok, 0, R::Ok, false},
        {"Two", R::Ok, 2, R::Ok, true},
        {"Padded", R::Ok, 12, R::Ok, true},
        {"Word", R::WrongType, 77, R::WrongType, true},
        {"WordTrue", R::WrongType, 77, R::WrongType, true},
        {"Fraction", R::WrongType, 77, R::WrongType, true},
        {"Empty", R::WrongType, 77, R::WrongType, true},
        // A double-word that was stored unsigned reads back as the same 32 bits.
        {"Wide", R::Ok, -1, R::Ok, true},
        {"Commas", R::WrongType, 77, R::WrongType, true},
        {"Missing", R::Absent, 77, R::Absent, true},
    };
    for (const TypedReadCase &c : cases) {
        SCOPED_TRACE(c.key);
        int n = 77;
        EXPECT_STREQ(readName(store.readInt(QString::fromLatin1(c.key), n)), readName(c.asInt));
        EXPECT_EQ(n, c.intValue);
        bool b = true;
        EXPECT_STREQ(readName(store.readBool(QString::fromLatin1(c.key), b)), readName(c.asBool));
        EXPECT_EQ(b, c.boolValue);
    }
    // The false side of readBool with a sentinel that would show a skipped write.
    bool b = false;
    EXPECT_EQ(store.readBool(QStringLiteral("Two"), b), R::Ok);
    EXPECT_TRUE(b);

    QString text = QStringLiteral("unchanged");
    EXPECT_EQ(store.readText(QStringLiteral("Word"), text), R::Ok);
    EXPECT_EQ(text, QStringLiteral("abc"));
    text = QStringLiteral("unchanged");
    EXPECT_EQ(store.readText(QStringLiteral("Missing"), text), R::Absent);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    EXPECT_EQ(store.readText(QStringLiteral("Commas"), text), R::WrongType);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
}

// Values are written by one run and read by the next, so the second store reads a copy of the
// file it has never had in memory.
TEST(SettingsStore, WrittenValuesAndListsComeBackFromTheFile)
{
    const QString app = uniqueApplication();
    const QString copy = app + QStringLiteral("-copy");
    const QStringList shortList = {kAwkwardPaths.at(2), kAwkwardPaths.at(1)};
    {
        SettingsStore store(app);
        store.writeInt(QStringLiteral("Delay"), -1500);
        store.writeBool(QStringLiteral("On"), true);
        store.writeBool(QStringLiteral("Off"), false);
        for (int i = 0; i < kAwkwardPaths.size(); ++i)
            store.writeText(QStringLiteral("Text%1").arg(i), kAwkwardPaths.at(i));
        store.writeText(QStringLiteral("Lines"), QStringLiteral("http://a/?q=1,2\nhttp://b/"));
        store.writeList(QStringLiteral("ReOpen"), kAwkwardPaths);
        // A shorter list must replace the longer one completely.
        store.writeList(QStringLiteral("Short"), kAwkwardPaths);
        store.writeList(QStringLiteral("Short"), shortList);
        store.writeText(QStringLiteral("Gone"), QStringLiteral("x"));
        store.remove(QStringLiteral("Gone"));
        ASSERT_TRUE(store.sync());
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(iniPath(copy)).absolutePath()));
    ASSERT_TRUE(QFile::copy(iniPath(app), iniPath(copy)));

    const SettingsStore store(copy);
    using R = SettingsStore::Read;
    int n = 0;
    EXPECT_EQ(store.readInt(QStringLiteral("Delay"), n), R::Ok);
    EXPECT_EQ(n, -1500);
    bool on = false;
    bool off = true;
    EXPECT_EQ(store.readBool(QStringLiteral("On"), on), R::Ok);
    EXPECT_EQ(store.readBool(QStringLiteral("Off"), off), R::Ok);
    EXPECT_TRUE(on);
    EXPECT_FALSE(off);
    for (int i = 0; i < kAwkwardPaths.size(); ++i) {
        QString text;
        EXPECT_EQ(store.readText(QStringLiteral("Text%1").arg(i), text), R::Ok) << i;
        EXPECT_EQ(text, kAwkwardPaths.at(i));
    }
    QString lines;
    EXPECT_EQ(store.readText(QStringLiteral("Lines"), lines), R::Ok);
    EXPECT_EQ(lines, QStringLiteral("http://a/?q=1,2\nhttp://b/"));
    EXPECT_EQ(store.readList(QStringLiteral("ReOpen"), 15), kAwkwardPaths);
    EXPECT_EQ(store.readList(QStringLiteral("Short"), 15), shortList);
    EXPECT_TRUE(store.readList(QStringLiteral("NoSuchList"), 15).isEmpty());
    EXPECT_FALSE(store.contains(QStringLiteral("Gone")));
    EXPECT_TRUE(store.contains(QStringLiteral("Delay")));
}

// A list is read up to its limit, whatever size the file claims: a hand-edited size of two
// thousand million once kept the program looking up missing entries for half an hour.
TEST(SettingsStore, ListsAreReadUpToTheirLimitOnly)
{
    const QString app = uniqueApplication();
    QByteArray ini = "[Huge]\nsize=2000000000\n";
    QStringList twenty;
    for (int i = 1; i <= 20; ++i) {
        ini += QByteArray::number(i) + "\\path=/p" + QByteArray::number(i) + "\n";
        twenty << QStringLiteral("/p%1").arg(i);
    }
    ini += "[Short]\nsize=2\n1\\path=/a\n2\\path=/b\n3\\path=/c\n"
           "[Negative]\nsize=-3\n1\\path=/a\n"
           "[Words]\nsize=many\n1\\path=/a\n";
    writeIni(app, ini);
    const SettingsStore store(app);
    const struct
    {
        const char *group;
        int limit;
        QStringList expected;
    } cases[] = {
        {"Huge", 15, twenty.mid(0, 15)},
        {"Huge", 0, {}},
        // Entries past the size are no part of the list.
        {"Short", 15, {QStringLiteral("/a"), QStringLiteral("/b")}},
        {"Short", 1, {QStringLiteral("/a")}},
        {"Negative", 15, {}},
        {"Words", 15, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(store.readList(QString::fromLatin1(c.group), c.limit), c.expected)
            << c.group << " " << c.limit;
}

namespace {

// Points the settings of every store made from now on at another folder, for one test.
class SettingsFolder
{
public:
    explicit SettingsFolder(const QString &folder)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
    ~SettingsFolder()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME"));
    }
};

} // namespace

// Settings that cannot be written say which file and why, so the user can be told at exit.
TEST(SettingsStore, AFailedWriteSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString app = uniqueApplication();
    // The settings file's own name taken by a folder.
    ASSERT_TRUE(QDir().mkpath(
        dir.filePath(QStringLiteral("taken/Korvane/") + app + QStringLiteral(".ini"))));
    const struct
    {
        QString folder;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("file/config")),
         QStringLiteral("Часть пути не является папкой")},
        {dir.filePath(QStringLiteral("taken")), QStringLiteral("Это папка")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const SettingsFolder folder(c.folder);
        SettingsStore store(app);
        store.writeInt(QStringLiteral("ARDelay"), 100);
        QString error;
        EXPECT_FALSE(store.sync(&error));
        EXPECT_TRUE(error.contains(store.fileName())) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }

    SettingsStore writable(app);
    writable.writeInt(QStringLiteral("ARDelay"), 100);
    QString error;
    EXPECT_TRUE(writable.sync(&error));
    EXPECT_TRUE(error.isEmpty());
}
