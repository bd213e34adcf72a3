#pragma once

#include <QString>

namespace scrivlet {

class ProcessRunner;

// What opening a program, a document or an address came to. code follows the numbers the
// program's messages have always used: 0 success, 2 file not found, 3 path not found,
// 5 access denied, 31 no application associated.
struct ShellRunOutcome
{
    int code = 0;
    bool ok() const { return code == 0; }
};

// Opens the named item: a program file is started with the parameters as its one argument
// (when not empty) in the folder; a document, a folder or an address (http, https, ftp,
// mailto, file) goes to the desktop's handler (xdg-open). A relative name is looked for in
// the folder, and a bare program name on PATH. Never through a shell.
ShellRunOutcome ShellRun(ProcessRunner &runner, const QString &name, const QString &parameters,
                         const QString &folder);

// A program of its own: a regular file we may execute that starts as one (an ELF image or a
// "#!" script). A page copied from a Windows share often has its execute bit set too, and is
// still a page to open, not to run.
bool IsProgramFile(const QString &path);

// The message for a failed ShellRun: "FileName: '...'", "Path: '...'", an empty line and the
// error code with its description.
QString ShellRunMessage(const QString &name, const QString &folder, int code);

} // namespace scrivlet
