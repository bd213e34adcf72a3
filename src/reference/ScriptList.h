#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace scrivlet {

// The user's scripts: the list "Scripts/scripts.dat" of the program folder and one file
// "Scripts/<name>.jsl" per script, inserted into the page unchanged. An entry line is
// "# " + name; a line "#" + text without a blank is itself the name; every other line (empty
// ones included) is a comment.

QString ScriptListFileName();
QString ScriptFileName(const QString &name);

QStringList ParseScriptList(const QStringList &lines);

struct ScriptListRead
{
    bool ok = false;
    QStringList names;
    QString error; // Russian, ready to show
};

ScriptListRead LoadScriptList(const QString &programFolder);

// Why a typed name cannot be a script's name (a path out of "Scripts/", a hidden file, a
// name that would break the list's lines); empty when it can.
QString ScriptNameProblem(const QString &name);
// The name the script is saved under: its first letter in upper case, the rest as typed.
QString ScriptSaveName(const QString &typed);

// The list file's bytes with one entry more: on a line of its own (the file's own line
// break), with no break after it.
QByteArray AppendScriptEntry(const QByteArray &list, const QString &name);

// Writes the script, then (only when that worked) appends its entry to the list, each file
// through a safe write. False with *error (Russian, ready to show) when something was not
// written; a name with a problem writes nothing.
bool SaveScript(const QString &programFolder, const QString &name, const QString &text,
                QString *error);

} // namespace scrivlet
