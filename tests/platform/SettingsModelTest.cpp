// The settings model: typed values with their defaults, one change signal per key.
#include "platform/SettingsModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace scrivlet {
namespace {

const Setting<bool> Flag{"Flag", true};
const Setting<int> Delay{"Delay", 1500};
const Setting<int> Mode{"Mode", 0, SettingStorage::Byte};
const Setting<QString> Ext{"Ext", QStringLiteral("html")};
const Setting<QStringList> Recent{"Recent", QStringList(), SettingStorage::List, 2};

QList<SettingInfo> table()
{
    return {Flag.info, Delay.info, Mode.info, Ext.info, Recent.info};
}

TEST(SettingsModel, ValuesChangeOncePerRealChange)
{
    SettingsModel m(table());
    EXPECT_TRUE(m.value(Flag));
    EXPECT_EQ(m.value(Ext), QStringLiteral("html"));
    QSignalSpy changed(&m, &SettingsModel::changed);

    m.set(Flag, true); // the same value: nothing changes
    m.set(Flag, false);
    m.set(Mode, 0x1234);                         // a byte keeps its low eight bits
    m.set(Recent, QStringList({"a", "b", "c"})); // a list keeps its limit
    EXPECT_FALSE(m.setValue(QStringLiteral("Unknown"), 1));
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("Flag"));
    EXPECT_EQ(m.value(Mode), 0x34);
    EXPECT_EQ(m.value(Recent), QStringList({"a", "b"}));

    // What follows a setting gets its value now and at every change, and only then.
    QObject context;
    QList<int> seen;
    m.follow<int>(Delay, &context, [&seen](const int &v) { seen << v; });
    m.set(Delay, 250);
    m.set(Ext, QStringLiteral("htm"));
    EXPECT_EQ(seen, QList<int>({1500, 250}));

    // An edited copy applied: only the differences are announced.
    QHash<QString, QVariant> draft = m.values();
    draft[QStringLiteral("Delay")] = 400;
    changed.clear();
    m.apply(draft);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("Delay"));
    EXPECT_EQ(seen.last(), 400);
}

} // namespace
} // namespace scrivlet
