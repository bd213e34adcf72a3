#include "desktop/StartOptions.h"
#include "platform/NativePath.h"
#include "shell/Application.h"

namespace {

QString helpText()
{
    return QStringLiteral(
               "Использование: scrivlet [ПАРАМЕТР]... [ФАЙЛ]\n"
               "Scrivlet — редактор веб-страниц с просмотром страницы.\n"
               "\n"
               "ФАЙЛ открывается как документ; подходит и адрес file://. Имя с пробелами можно\n"
               "не брать в кавычки. Если Scrivlet уже запущен, файл открывается в его окне.\n"
               "\n") +
           scrivlet::CommonOptionsHelp(true);
}

} // namespace

int main(int argc, char **argv)
{
    const QList<QByteArray> arguments = scrivlet::ArgumentsOf(argc, argv);
    // Answered before QApplication exists: no display is needed to ask for help.
    const scrivlet::StartOptions options = scrivlet::ParseStartOptions(arguments);
    const int answered =
        scrivlet::AnswerStartOptions(options, QStringLiteral("scrivlet"),
                                     QStringLiteral("Scrivlet " SCRIVLET_VERSION), helpText());
    if (answered >= 0)
        return answered;

    // File names stay bytes until here, so a name that is not UTF-8 still names its file.
    QStringList files;
    for (const QByteArray &name : options.files)
        files << scrivlet::PathFromNative(name);
    // Qt sees only its own options: a file called "-reverse" after "--" stays a file.
    scrivlet::QtArguments qt(options);
    return scrivlet::RunScrivlet(qt.argc(), qt.argv(), files);
}
