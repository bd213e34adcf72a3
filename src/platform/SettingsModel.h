#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace scrivlet {

class SettingsStore;

// How a value is kept in the settings file.
enum class SettingStorage {
    Int,
    Byte, // an integer of which only the low byte counts, as it always did
    Bool,
    Text,
    List, // an ordered array, read up to its limit
};

// One setting: its stored name, its storage and its default, side by side.
struct SettingInfo
{
    QString key;
    SettingStorage storage = SettingStorage::Int;
    QVariant defaultValue;
    int limit = 0; // lists only
};

namespace detail {
template <typename T> constexpr SettingStorage storageOf();
template <> constexpr SettingStorage storageOf<int>()
{
    return SettingStorage::Int;
}
template <> constexpr SettingStorage storageOf<bool>()
{
    return SettingStorage::Bool;
}
template <> constexpr SettingStorage storageOf<QString>()
{
    return SettingStorage::Text;
}
template <> constexpr SettingStorage storageOf<QStringList>()
{
    return SettingStorage::List;
}
} // namespace detail

// A typed setting: Setting<bool> autoRefresh{"AutoRefresh", false}.
template <typename T> struct Setting
{
    Setting(const char *key, T defaultValue, SettingStorage storage = detail::storageOf<T>(),
            int limit = 0)
        : info{QString::fromLatin1(key), storage, QVariant::fromValue(defaultValue), limit}
    {
    }
    const QString &key() const { return info.key; }
    T defaultValue() const { return info.defaultValue.template value<T>(); }

    SettingInfo info;
};

// The values of one settings table, as the user has them. Read once from the settings store
// and written back at exit; every change is announced, per key, so whatever shows a value
// follows it (a check mark, a panel, a dialog).
class SettingsModel : public QObject
{
    Q_OBJECT
public:
    explicit SettingsModel(QList<SettingInfo> table, QObject *parent = nullptr);

    template <typename T> T value(const Setting<T> &s) const
    {
        return m_values.value(s.key(), s.info.defaultValue).template value<T>();
    }
    template <typename T> void set(const Setting<T> &s, const T &value)
    {
        setValue(s.key(), QVariant::fromValue(value));
    }
    // Calls `apply` with the value now and after every change, while `context` lives.
    template <typename T>
    void follow(const Setting<T> &s, QObject *context, std::function<void(const T &)> apply)
    {
        apply(value(s));
        connect(this, &SettingsModel::changed, context, [this, s, apply](const QString &key) {
            if (key == s.key())
                apply(value(s));
        });
    }

    QVariant value(const QString &key) const;
    // A key outside the table is refused (false).
    bool setValue(const QString &key, const QVariant &value);
    const QList<SettingInfo> &table() const { return m_table; }

    // Reads every value the store has; a value that does not read as its type keeps its
    // default and its name is returned, so the caller can report it once.
    QStringList load(const SettingsStore &store);
    void save(SettingsStore &store) const;

    // A copy to edit (a preferences dialog) and to apply on OK: only what differs changes,
    // each change announced.
    QHash<QString, QVariant> values() const;
    void apply(const QHash<QString, QVariant> &edited);

signals:
    void changed(const QString &key);

private:
    const SettingInfo *find(const QString &key) const;

    QList<SettingInfo> m_table;
    QHash<QString, QVariant> m_values;
};

} // namespace scrivlet
