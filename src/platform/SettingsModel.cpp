/*
 * Keeps the live value of every setting in one table, seeded from the table's defaults, and moves
 * those values to and from a SettingsStore. Every change goes through setValue, whether it comes
 * from load, from apply or from a caller. setValue refuses keys outside the table, keeps only the
 * low byte of Byte values, trims lists to their limit and emits changed only when the stored value
 * really differs.
 */
#include "SettingsModel.h"

#include "SettingsStore.h"

namespace scrivlet {

SettingsModel::SettingsModel(QList<SettingInfo> table, QObject *parent)
    : QObject(parent), m_table(std::move(table))
{
    // Seeding the defaults here lets value(key) answer before load runs, and for any key the store
    // lacks.
    for (const SettingInfo &info : std::as_const(m_table))
        m_values.insert(info.key, info.defaultValue);
}

const SettingInfo *SettingsModel::find(const QString &key) const
{
    // This is a linear scan. The returned pointer points into m_table.
    for (const SettingInfo &info : m_table) {
        if (info.key == key)
            return &info;
    }
    return nullptr;
}

QVariant SettingsModel::value(const QString &key) const
{
    return m_values.value(key);
}

bool SettingsModel::setValue(const QString &key, const QVariant &value)
{
    const SettingInfo *info = find(key);
    if (!info)
        return false;
    QVariant v = value;
    // Example: 300 & 0xFF stores 44.
    if (info->storage == SettingStorage::Byte)
        v = v.toInt() & 0xFF;
    // A limit of 0 leaves the list untouched.
    if (info->storage == SettingStorage::List && info->limit > 0)
        v = v.toStringList().mid(0, info->limit);
    // An equal value still counts as success but announces nothing, so applying an unedited dialog
    // copy emits no signal.
    if (m_values.value(key) == v)
        return true;
    m_values.insert(key, v);
    emit changed(key);
    return true;
}

QStringList SettingsModel::load(const SettingsStore &store)
{
    QStringList wrong;
    for (const SettingInfo &info : std::as_const(m_table)) {
        SettingsStore::Read r = SettingsStore::Read::Absent;
        QVariant v;
        switch (info.storage) {
        case SettingStorage::Int:
        case SettingStorage::Byte: {
            int n = 0;
            r = store.readInt(info.key, n);
            v = info.storage == SettingStorage::Byte ? (n & 0xFF) : n;
            break;
        }
        case SettingStorage::Bool: {
            bool b = false;
            r = store.readBool(info.key, b);
            v = b;
            break;
        }
        case SettingStorage::Text: {
            QString t;
            r = store.readText(info.key, t);
            v = t;
            break;
        }
        case SettingStorage::List: {
            const QStringList list = store.readList(info.key, info.limit);
            // The list counts as present when its size entry exists, so an explicitly saved empty
            // list still replaces the default.
            if (!list.isEmpty() || store.contains(info.key + QStringLiteral("/size")))
                r = SettingsStore::Read::Ok;
            v = list;
            break;
        }
        }
        // A WrongType or Absent read skips setValue, so the key keeps its current value.
        if (r == SettingsStore::Read::WrongType)
            wrong << info.key;
        if (r == SettingsStore::Read::Ok)
            setValue(info.key, v);
    }
    return wrong;
}

void SettingsModel::save(SettingsStore &store) const
{
    for (const SettingInfo &info : m_table) {
        const QVariant v = m_values.value(info.key);
        switch (info.storage) {
        case SettingStorage::Int:
            store.writeInt(info.key, v.toInt());
            break;
        case SettingStorage::Byte:
            store.writeInt(info.key, v.toInt() & 0xFF);
            break;
        case SettingStorage::Bool:
            store.writeBool(info.key, v.toBool());
            break;
        case SettingStorage::Text:
            store.writeText(info.key, v.toString());
            break;
        case SettingStorage::List:
            store.writeList(info.key, v.toStringList());
            break;
        }
    }
}

QHash<QString, QVariant> SettingsModel::values() const
{
    return m_values;
}

void SettingsModel::apply(const QHash<QString, QVariant> &edited)
{
    for (auto it = edited.begin(); it != edited.end(); ++it)
        setValue(it.key(), it.value());
}

} // namespace scrivlet
