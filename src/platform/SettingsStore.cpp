#include "SettingsStore.h"

#include "FileRead.h"
#include "NativePath.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

// Why the settings file cannot be written, found by doing what writing it needs: making its
// folder, opening the file, then a new file beside it (Qt writes a new file and renames it).
// QSettings itself only says that it failed.
QString whyNotWritable(const QString &file)
{
    const QFileInfo info(file);
    const QByteArray folder = NativePath(info.absolutePath());
    // Each missing folder of the path, from the top down.
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.left(slash);
        struct stat st;
        if (::stat(part.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return SystemErrorText(ENOTDIR);
        } else if (errno != ENOENT || (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)) {
            return SystemErrorText(errno);
        }
        if (slash < 0)
            break;
    }
    const QByteArray path = NativePath(info.absoluteFilePath());
    struct stat st;
    if (::stat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return SystemErrorText(EISDIR);
        // Qt does not touch a file it may not write, even in a folder it may write.
        const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return SystemErrorText(errno);
        ::close(fd);
    }
    QByteArray probe = folder + "/.settings-XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return SystemErrorText(errno);
    // A few blocks show a full disk or an exhausted quota.
    const QByteArray block(16384, ' ');
    int err = 0;
    if (::write(fd, block.constData(), size_t(block.size())) != block.size() || ::fsync(fd) != 0)
        err = errno ? errno : ENOSPC;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    ::unlink(probe.constData());
    if (err != 0)
        return SystemErrorText(err);
    return QStringLiteral("причина неизвестна");
}

} // namespace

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

QStringList SettingsStore::readList(const QString &group, int limit) const
{
    QStringList out;
    const int n = std::min(m_settings->beginReadArray(group), limit);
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

bool SettingsStore::sync(QString *error)
{
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::NoError)
        return true;
    if (error) {
        const QString file = m_settings->fileName();
        if (status == QSettings::FormatError) {
            // Qt leaves a file it could not parse alone rather than overwrite it.
            *error = QStringLiteral("Настройки не записаны: файл «%1» повреждён, он оставлен "
                                    "как есть.")
                         .arg(file);
        } else {
            *error = QStringLiteral("Не удалось записать настройки в файл «%1»: %2.")
                         .arg(file, whyNotWritable(file));
        }
    }
    return false;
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
