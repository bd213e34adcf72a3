#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace scrivlet {

// The program's settings key: an INI file per user ($XDG_CONFIG_HOME/Korvane/<app>.ini).
// Integers and booleans are stored as numbers; a stored text that does not read as the
// expected type is reported as WrongType and leaves the target unchanged.
class SettingsStore
{
public:
    enum class Read { Absent, Ok, WrongType };

    explicit SettingsStore(const QString &application = QStringLiteral("Scrivlet"));

    // Group prefix such as "ReOpen" or "Shortcuts"; empty for the main key.
    Read readInt(const QString &name, int &target) const;
    Read readBool(const QString &name, bool &target) const;
    Read readText(const QString &name, QString &target) const;
    bool contains(const QString &name) const;

    void writeInt(const QString &name, int value);
    void writeBool(const QString &name, bool value);
    void writeText(const QString &name, const QString &value);
    void remove(const QString &name);

    // Ordered lists (recent files) as an INI array, first entry first. At most `limit` entries
    // are read, whatever size the file claims: a hand-edited size is no reason to look up two
    // thousand million missing entries, nor an error to report.
    QStringList readList(const QString &group, int limit) const;
    void writeList(const QString &group, const QStringList &values);

    QStringList childKeys(const QString &group) const;

    // Writes at once; used where a value must reach other processes or survive a crash, and at
    // exit. False when the file could not be written; *error then tells the user which file and
    // why (the folder cannot be made, no write permission, a full disk), ready to show.
    bool sync(QString *error = nullptr);
    bool isWritable() const;
    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace scrivlet
