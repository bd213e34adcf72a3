#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// A fresh home for one test: settings, data, runtime and program folder all in a temporary
// folder, with the shipped data files copied into the program folder.
class TestEnvironment
{
public:
    TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString docs() const { return m_dir.path() + QStringLiteral("/docs"); }
    QString programFolder() const { return m_dir.path() + QStringLiteral("/program/"); }

    // Writes a file under docs() and returns its absolute path.
    QString writeDoc(const QString &relative, const QByteArray &bytes) const;
    static QByteArray read(const QString &path);
    static void write(const QString &path, const QByteArray &bytes);
    // Gives the file a modification time this many seconds away from its present one.
    static void shiftAge(const QString &path, int seconds);

    QSettings rawSettings() const;

private:
    QTemporaryDir m_dir;
};

// While alive, the calling thread loses the right to ignore file permissions, so a root
// test run sees read-only folders and unreadable files as a user would.
class ScopedFilePermissions
{
public:
    ScopedFilePermissions();
    ~ScopedFilePermissions();

private:
    bool m_changed = false;
    unsigned int m_saved[6] = {};
};
