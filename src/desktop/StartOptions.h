#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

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

// argv as given to main, as bytes.
QList<QByteArray> ArgumentsOf(int argc, char **argv);

// Qt's own options as the argc and argv QApplication takes; the bytes live as long as this
// object, which must outlive the application.
class QtArguments
{
public:
    explicit QtArguments(const StartOptions &options);
    int &argc() { return m_argc; }
    char **argv() { return m_pointers.data(); }

private:
    QList<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
    int m_argc = 0;
};

// Qt's own buttons and dialogs (file and colour dialogs, the editor's menus) in Russian, from
// Qt's translations folder or the system's.
void InstallQtTranslations();

} // namespace scrivlet
