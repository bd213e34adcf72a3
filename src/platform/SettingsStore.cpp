#include "SettingsStore.h"

namespace scrivlet {

SettingsStore::SettingsStore(const QString &application)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Korvane"), application))
{
}

SettingsStore::Read SettingsStore::readInt(const QString &name, int &target) const
{
    if (!m_settings->contains(name))
        return Read::Absent;
    const QVariant v = m_settings->value(name);
    if (v.typeId() == QMetaType::QStringList)
        return Read::WrongType;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return Read::WrongType;
    // Stored as a 32-bit number; larger values wrap as the original double-word would.
    target = static_cast<int>(static_cast<quint32>(n));
    return Read::Ok;
}

SettingsStore::Read SettingsStore::readBool(const QString &name, bool &target) const
{
    int n = 0;
    const Read r = readInt(name, n);
    if (r == Read::Ok)
        target = n != 0;
    return r;
}

SettingsStore::Read SettingsStore::readText(const QString &name, QString &target) const
{
    if (!m_settings->contains(name))
        return Read::Absent;
    const QVariant v = m_settings->value(name);
    if (v.typeId() == QMetaType::QStringList)
        return Read::WrongType;
    target = v.toString();
    return Read::Ok;
}

bool SettingsStore::contains(const QString &name) const
{
    return m_settings->contains(name);
}

void SettingsStore::writeInt(const QString &name, int value)
{
    m_settings->setValue(name, value);
}

void SettingsStore::writeBool(const QString &name, bool value)
{
    m_settings->setValue(name, value ? 1 : 0);
}

void SettingsStore::writeText(const QString &name, const QString &value)
{
    m_settings->setValue(name, value);
}

void SettingsStore::remove(const QString &name)
{
    m_settings->remove(name);
}

QStringList SettingsStore::readList(const QString &group) const
{
    QStringList out;
    const int n = m_settings->beginReadArray(group);
    for (int i = 0; i < n; ++i) {
        m_settings->setArrayIndex(i);
        const QString v = m_settings->value(QStringLiteral("path")).toString();
        if (!v.isEmpty())
            out << v;
    }
    m_settings->endArray();
    return out;
}

void SettingsStore::writeList(const QString &group, const QStringList &values)
{
    m_settings->remove(group);
    m_settings->beginWriteArray(group, int(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        m_settings->setArrayIndex(i);
        m_settings->setValue(QStringLiteral("path"), values[i]);
    }
    m_settings->endArray();
}

QStringList SettingsStore::childKeys(const QString &group) const
{
    m_settings->beginGroup(group);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

bool SettingsStore::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool SettingsStore::isWritable() const
{
    return m_settings->isWritable();
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

} // namespace scrivlet
