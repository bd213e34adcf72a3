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

// Opens the named item: an executable file is started with the parameters as its one
// argument (when not empty) in the folder; a document, a folder or an address (http, https,
// ftp, mailto, file) goes to the desktop's handler (xdg-open). Never through a shell.
ShellRunOutcome ShellRun(ProcessRunner &runner, const QString &name, const QString &parameters,
                         const QString &folder);

// The message for a failed ShellRun: "FileName: '...'", "Path: '...'" and the error code with
// its description, lines ended by CR.
QString ShellRunMessage(const QString &name, const QString &folder, int code);

} // namespace scrivlet
