/*
 * Splits the command line, before any application object exists, into one decision (run, help,
 * version or an unknown option), the file names, and the options Qt consumes, with argv[0] kept in
 * front of those. AnswerStartOptions turns the decision into output on the standard streams and an
 * exit code, or -1 to go on starting. QtArguments then rebuilds a C-style argc and argv from the
 * Qt options alone for the QApplication constructor. InstallQtTranslations parents each translator
 * it keeps to the running application instance.
 */
#include "StartOptions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace scrivlet {

namespace {

// The options QGuiApplication and QApplication take out of argv; Qt accepts them with one
// dash or two.
struct QtOption
{
    // Option name without dashes, compared exactly and case-sensitively.
    const char *name;
    // True when Qt reads the next argument as this option's value, unless the value is attached
    // with '='.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"qmljsdebugger", false},
};

// Qt's entry for an option (matched without its dashes and "=value"); nullptr when Qt does
// not know it.
const QtOption *qtOption(const QByteArray &argument, bool *inlineValue)
{
    // Strips two dashes or one: "--style=fusion" becomes "style=fusion", is then cut at '=' to
    // "style", and inlineValue is true; "-reverse" becomes "reverse".
    QByteArray name = argument.mid(argument.startsWith("--") ? 2 : 1);
    const qsizetype eq = name.indexOf('=');
    *inlineValue = eq >= 0;
    if (eq >= 0)
        name.truncate(eq);
    // A linear search over the short table; an unmatched name yields nullptr, and the caller
    // reports it as an unknown option.
    for (const QtOption &o : kQtOptions) {
        if (name == o.name)
            return &o;
    }
    return nullptr;
}

bool writeAll(FILE *stream, const QString &text)
{
    // Succeeds only if every UTF-8 byte was written and the flush worked, so a closed or full
    // output stream turns --help or --version into exit code 1.
    const QByteArray bytes = text.toUtf8();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

} // namespace

StartOptions ParseStartOptions(const QList<QByteArray> &argv)
{
    StartOptions result;
    // argv[0] goes first into the Qt arguments because QApplication expects a program name there;
    // an empty argv leaves every list empty and the action Run.
    if (!argv.isEmpty())
        result.qtArguments << argv.constFirst();
    bool optionsEnded = false;
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < argv.size(); ++i) {
        const QByteArray &arg = argv.at(i);
        // "-" alone is a name, as for most programs.
        if (optionsEnded || !arg.startsWith('-') || arg == "-") {
            result.files << arg;
            continue;
        }
        // "--" itself is dropped; every later argument, even "--" again or "--help", becomes a
        // file name.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once, so arguments after it are never looked at: "-h -x" shows help, while
        // "-x -h" reports -x.
        if (arg == "--help" || arg == "-h") {
            result.action = StartOptions::Action::Help;
            return result;
        }
        if (arg == "--version" || arg == "-v") {
            result.action = StartOptions::Action::Version;
            return result;
        }
        bool inlineValue = false;
        if (const QtOption *o = qtOption(arg, &inlineValue)) {
            result.qtArguments << arg;
            // A Qt option without "=value" takes the next argument as its value even when that
            // argument starts with '-'; at the end of argv the option goes alone, and Qt deals
            // with the missing value.
            if (o->takesValue && !inlineValue && i + 1 < argv.size())
                result.qtArguments << argv.at(++i);
            continue;
        }
        // Any other dash argument stops parsing; the files gathered so far stay in the result, but
        // the action is Unknown.
        result.action = StartOptions::Action::Unknown;
        result.unknown = arg;
        return result;
    }
    return result;
}

QString UnknownOptionMessage(const QString &program, const QByteArray &option)
{
    // The option bytes come straight from argv, so they are read in the locale's encoding.
    return program + QStringLiteral(": неизвестный параметр «") + QString::fromLocal8Bit(option) +
           QStringLiteral("»\nСписок параметров: ") + program + QStringLiteral(" --help\n");
}

QString CommonOptionsHelp(bool takesFiles)
{
    QString text = QStringLiteral("Параметры:\n"
                                  "  -h, --help       показать эту справку и выйти\n"
                                  "  -v, --version    показать версию программы и выйти\n");
    if (takesFiles)
        text += QStringLiteral("  --               дальше только имена файлов (для имени, которое "
                               "начинается с «-»)\n");
    return text + QStringLiteral(
                      "\n"
                      "Принимаются и параметры Qt: -platform ИМЯ, -style ИМЯ, -stylesheet ФАЙЛ,\n"
                      "-reverse, -display ДИСПЛЕЙ, -geometry ГЕОМЕТРИЯ и другие.\n");
}

int AnswerStartOptions(const StartOptions &options, const QString &program,
                       const QString &versionLine, const QString &help)
{
    // Exit codes: 0 once help or version is written, 1 when writing it failed, and 2 for an
    // unknown option whatever the write does; the return after the switch gives 2 for a value
    // outside the enum.
    switch (options.action) {
    case StartOptions::Action::Run:
        return -1;
    case StartOptions::Action::Help:
        return writeAll(stdout, help) ? 0 : 1;
    case StartOptions::Action::Version:
        return writeAll(stdout, versionLine + QLatin1Char('\n')) ? 0 : 1;
    case StartOptions::Action::Unknown:
        writeAll(stderr, UnknownOptionMessage(program, options.unknown));
        return 2;
    }
    return 2;
}

QList<QByteArray> ArgumentsOf(int argc, char **argv)
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

QtArguments::QtArguments(const StartOptions &options) : m_bytes(options.qtArguments)
{
    // Each pointer refers to a buffer owned by m_bytes, so m_bytes must stay unchanged while
    // QApplication uses these pointers.
    for (QByteArray &a : m_bytes)
        m_pointers.push_back(a.data());
    // The trailing null makes argv[argc] == nullptr, as in main's argv; m_argc counts only the
    // real arguments.
    m_pointers.push_back(nullptr);
    m_argc = int(m_bytes.size());
}

void InstallQtTranslations()
{
    // Each catalogue is looked for in Qt's own translations path, then in the fixed system folder.
    // One that loads from neither is deleted while the other is still installed, and each
    // installed translator is owned by the application as its parent.
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_ru", "qscintilla_ru"}) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QLatin1String(name), dir) ||
            t->load(QLatin1String(name), QStringLiteral("/usr/share/qt6/translations")))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
}

} // namespace scrivlet
