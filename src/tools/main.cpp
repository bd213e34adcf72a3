// scrivlet-tools: the editor's text tools for batch work on whole sites.
//   scrivlet-tools convert SRC-DST < in > out
//   scrivlet-tools detect FILE...
//   scrivlet-tools links|mailto|emails|strip-tags|tags|stats FILE, country HOST
#include "texttools/CodePageDetect.h"
#include "texttools/RusCod.h"
#include "texttools/TextToolCommands.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using scrivlet::RusCod;

enum ExitCode { Success = 0, Failure = 1, BadUsage = 2 };

const char UsageText[] =
    "Использование: scrivlet-tools КОМАНДА [АРГУМЕНТЫ]\n"
    "\n"
    "Команды:\n"
    "  convert ИЗ-В      перекодировать байты со стандартного ввода на стандартный вывод;\n"
    "                    ИЗ: win, koi, dos, iso; В: win, koi, dos, iso, translit; ИЗ и В\n"
    "                    различны (win - Windows 1251, koi - KOI8-R, dos - DOS 866,\n"
    "                    iso - ISO 8859-5, translit - латинская транслитерация)\n"
    "  detect ФАЙЛ...    определить кодировку каждого файла по его байтам: строка на файл,\n"
    "                    имя, табуляция и \"Windows cp1251\", \"KOI8\", \"ISO\" или \"DOS 866\"\n"
    "  links ФАЙЛ        ссылки страницы, по одной в строке\n"
    "  mailto ФАЙЛ       адреса из ссылок mailto:, по одному в строке\n"
    "  emails ФАЙЛ       адреса электронной почты в тексте, по одному в строке\n"
    "  strip-tags ФАЙЛ   текст без тегов\n"
    "  tags ФАЙЛ         только теги\n"
    "  country УЗЕЛ      код доменной зоны, табуляция и страна, или \"0\"\n"
    "  stats ФАЙЛ        статистика файла\n"
    "  --help            эта справка\n"
    "\n"
    "Текстовые команды читают файл в кодировке UTF-8 или Windows 1251 и выводят UTF-8.\n"
    "Код выхода: 0 - успех, 1 - файл не прочитан, 2 - неверная команда или аргументы.\n";

void printError(const QByteArray &message)
{
    std::fputs("scrivlet-tools: ", stderr);
    std::fputs(message.constData(), stderr);
    std::fputc('\n', stderr);
}

std::optional<int> indexOf(const QByteArray &name, bool allowTranslit)
{
    static const std::array<const char *, 5> names = {"win", "koi", "dos", "iso", "translit"};
    for (int i = 0; i < (allowTranslit ? 5 : 4); ++i) {
        if (name == names[i])
            return i;
    }
    return std::nullopt;
}

std::optional<RusCod::Operation> parseOperation(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split('-');
    if (parts.size() != 2)
        return std::nullopt;
    const auto from = indexOf(parts[0], false);
    const auto to = indexOf(parts[1], true);
    if (!from || !to)
        return std::nullopt;
    return RusCod::operation(static_cast<RusCod::CodePage>(*from),
                             static_cast<RusCod::Target>(*to));
}

// Reads a whole file by the name exactly as given (no re-encoding of the name).
std::optional<QByteArray> readFile(const QByteArray &name, QByteArray *error)
{
    std::FILE *f = std::fopen(name.constData(), "rb");
    if (!f) {
        *error = std::strerror(errno);
        return std::nullopt;
    }
    QByteArray data;
    std::array<char, 1 << 16> buffer;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
        data.append(buffer.data(), static_cast<qsizetype>(got));
    const bool failed = std::ferror(f);
    const int readErrno = errno;
    std::fclose(f);
    if (failed) {
        *error = std::strerror(readErrno);
        return std::nullopt;
    }
    return data;
}

bool writeStdout(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stdout) == 0;
}

int runConvert(const std::vector<QByteArray> &args)
{
    if (args.size() != 1) {
        printError("convert ждёт один аргумент ИЗ-В, например: convert koi-win");
        return BadUsage;
    }
    const auto op = parseOperation(args[0]);
    if (!op) {
        printError("неизвестное преобразование \"" + args[0] +
                   "\": нужно ИЗ-В, где ИЗ - win, koi, dos или iso, В - win, koi, dos, iso "
                   "или translit, и ИЗ не равно В");
        return BadUsage;
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        printError("не удалось открыть стандартный ввод");
        return Failure;
    }
    const QByteArray input = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        printError("ошибка чтения стандартного ввода: " + in.errorString().toUtf8());
        return Failure;
    }
    if (!writeStdout(RusCod::convert(*op, input))) {
        printError("ошибка записи на стандартный вывод");
        return Failure;
    }
    return Success;
}

int runDetect(const std::vector<QByteArray> &files)
{
    if (files.empty()) {
        printError("detect ждёт хотя бы один файл");
        return BadUsage;
    }
    int status = Success;
    for (const QByteArray &name : files) {
        QByteArray error;
        const auto data = readFile(name, &error);
        if (!data) {
            printError("не удалось прочитать файл \"" + name + "\": " + error);
            status = Failure;
            continue;
        }
        const QByteArray line =
            name + '\t' + scrivlet::CodePageName(scrivlet::DetectCodePage(*data)).toUtf8() + '\n';
        if (!writeStdout(line)) {
            printError("ошибка записи на стандартный вывод");
            return Failure;
        }
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // File names and operations are kept byte for byte as they were passed.
    std::vector<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    QCoreApplication app(argc, argv);

    if (args.empty()) {
        std::fputs(UsageText, stderr);
        return BadUsage;
    }
    const QByteArray command = args.front();
    const std::vector<QByteArray> rest(args.begin() + 1, args.end());

    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(UsageText, stdout);
        return Success;
    }
    if (command == "convert")
        return runConvert(rest);
    if (command == "detect")
        return runDetect(rest);

    const QString name = QString::fromLocal8Bit(command);
    if (scrivlet::IsTextCommand(name)) {
        QStringList arguments;
        for (const QByteArray &a : rest)
            arguments << QFile::decodeName(a);
        QTextStream out(stdout);
        QTextStream err(stderr);
        const int code = scrivlet::RunTextCommand(name, arguments, out, err);
        out.flush();
        err.flush();
        return code;
    }
    printError("неизвестная команда \"" + command + "\"; список команд: scrivlet-tools --help");
    return BadUsage;
}
