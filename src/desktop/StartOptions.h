#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace scrivlet {

// The command line read before any window exists, so --help and --version answer without a
// display and a mistyped option is reported instead of being opened as a file.
struct StartOptions
{
    enum class Action { Run, Help, Version, Unknown };
    Action action = Action::Run;
    // File names in the order given, "--" taken out; a name after "--" may start with '-'.
    QList<QByteArray> files;
    // The program name followed by the options meant for Qt itself (-platform, -style, ...),
    // each with its value: what QApplication is given, so no file name ever reaches it.
    QList<QByteArray> qtArguments;
    // The option not understood, as typed.
    QByteArray unknown;
};

// Reads argv as given to main (argv[0] first). The first of --help, --version or an unknown
// option decides.
StartOptions ParseStartOptions(const QList<QByteArray> &argv);

// "scrivlet: неизвестный параметр «-x»" and a hint to --help, for standard error.
QString UnknownOptionMessage(const QString &program, const QByteArray &option);

// The lines of --help that both programs share: their own options and Qt's; "--" only for a
// program that opens the files it is given.
QString CommonOptionsHelp(bool takesFiles);

// Answers --help, --version or an unknown option on the standard streams and gives the exit
// code; -1 when the program should go on and start.
int AnswerStartOptions(const StartOptions &options, const QString &program,
                       const QString &versionLine, const QString &help);

} // namespace scrivlet
