#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// The settings file of a program name, as the store keeps it, and a way to hand-write one.
inline QString iniPath(const QString &application)
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Korvane/") + application +
           QStringLiteral(".ini");
}

inline void writeIni(const QString &application, const QByteArray &content)
{
    const QString file = iniPath(application);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(content), content.size());
}
