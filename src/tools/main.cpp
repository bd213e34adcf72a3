// scrivlet-tools: the editor's text tools for batch work on whole sites.
//   scrivlet-tools convert SRC-DST < in > out
//   scrivlet-tools detect FILE...
//   scrivlet-tools links|mailto|emails|strip-tags|tags|stats FILE, country HOST
#include "platform/FileRead.h"
#include "platform/NativePath.h"
#include "texttools/CodePageDetect.h"
#include "texttools/RusCod.h"
#include "texttools/TextToolCommands.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include <unistd.h>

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

// Standard output written straight to its descriptor, so every failed write is seen with its
// reason (a full disk, a closed pipe) instead of vanishing in a buffer.
class StandardOutput : public QIODevice
{
public:
    StandardOutput() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }

    // Closes the descriptor: a file system may report a lost write only here.
    bool closeDescriptor()
    {
        if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
            fail(errno);
        return !m_failed;
    }

    bool put(const QByteArray &bytes)
    {
        return QIODevice::write(bytes) == bytes.size() && !m_failed;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failed)
            return -1;
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(STDOUT_FILENO, data + done, static_cast<size_t>(size - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    void fail(int error)
    {
        if (!m_failed)
            setErrorString(scrivlet::SystemErrorText(error));
        m_failed = true;
    }

    bool m_failed = false;
};

int writeFailed(const StandardOutput &out)
{
    printError(scrivlet::WriteFailedMessage(out.errorString()).toUtf8());
    return Failure;
}

int runConvert(const std::vector<QByteArray> &args, StandardOutput &out)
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
    if (!out.put(RusCod::convert(*op, input)))
        return writeFailed(out);
    return Success;
}

int runDetect(const std::vector<QByteArray> &files, StandardOutput &out)
{
    if (files.empty()) {
        printError("detect ждёт хотя бы один файл");
        return BadUsage;
    }
    int status = Success;
    for (const QByteArray &name : files) {
        QString message;
        const auto data = scrivlet::ReadCommandLineFile(scrivlet::PathFromNative(name), &message);
        if (!data) {
            printError(message.toUtf8());
            status = Failure;
            continue;
        }
        const QByteArray line =
            name + '\t' + scrivlet::CodePageName(scrivlet::DetectCodePage(*data)).toUtf8() + '\n';
        if (!out.put(line))
            return writeFailed(out);
    }
    return status;
}

int run(const std::vector<QByteArray> &args, StandardOutput &out)
{
    if (args.empty()) {
        std::fputs(UsageText, stderr);
        return BadUsage;
    }
    const QByteArray command = args.front();
    const std::vector<QByteArray> rest(args.begin() + 1, args.end());

    if (command == "--help" || command == "-h" || command == "help")
        return out.put(UsageText) ? Success : writeFailed(out);
    if (command == "convert")
        return runConvert(rest, out);
    if (command == "detect")
        return runDetect(rest, out);

    const QString name = QString::fromLocal8Bit(command);
    if (scrivlet::IsTextCommand(name)) {
        QStringList arguments;
        for (const QByteArray &a : rest)
            arguments << scrivlet::PathFromNative(a);
        QTextStream text(&out);
        QTextStream err(stderr);
        const int code = scrivlet::RunTextCommand(name, arguments, text, err);
        err.flush();
        return code;
    }
    printError("неизвестная команда \"" + command + "\"; список команд: scrivlet-tools --help");
    return BadUsage;
}

} // namespace

int main(int argc, char **argv)
{
    // File names and operations are kept byte for byte as they were passed.
    std::vector<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    QCoreApplication app(argc, argv);

    StandardOutput out;
    int code = Failure;
    try {
        code = run(args, out);
    } catch (const std::bad_alloc &) {
        printError(scrivlet::SystemErrorText(ENOMEM).toUtf8());
        return Failure;
    }
    // A failure already reported is not reported twice.
    if (!out.closeDescriptor() && code == Success)
        return writeFailed(out);
    return code;
}
