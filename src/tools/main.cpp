// scrivlet-tools: the editor's text tools for batch work on whole sites.
//   scrivlet-tools convert SRC-DST < in > out
//   scrivlet-tools convert SRC-DST --in-place [-r] [--include PATTERN]... [--no-backup] FILE...
//   scrivlet-tools detect|links|mailto|emails|strip-tags|tags|stats [-r] [--include P]... FILE...
//   scrivlet-tools country HOST
#include "FileSet.h"
#include "SiteConvert.h"
#include "platform/FileRead.h"
#include "platform/NativePath.h"
#include "platform/SafeWrite.h"
#include "texttools/CodePageDetect.h"
#include "texttools/TextToolCommands.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using scrivlet::FileSetItem;

// Exit statuses as the usage text lists them: 1 when some file could not be read, converted or
// written, 2 for a wrong command or arguments.
enum ExitCode { Success = 0, Failure = 1, BadUsage = 2 };

// Goes to standard output for --help and to standard error when no command is given; it describes
// the same options parseArguments accepts.
const char UsageText[] =
    "Использование: scrivlet-tools КОМАНДА [ПАРАМЕТРЫ] [АРГУМЕНТЫ]\n"
    "\n"
    "Команды:\n"
    "  convert ИЗ-В      перекодировать байты со стандартного ввода на стандартный вывод;\n"
    "                    ИЗ: win, koi, dos, iso, utf8; В: win, koi, dos, iso, utf8,\n"
    "                    translit; ИЗ и В различны (win - Windows 1251, koi - KOI8-R,\n"
    "                    dos - DOS 866, iso - ISO 8859-5, utf8 - UTF-8, translit -\n"
    "                    латинская транслитерация)\n"
    "  convert ИЗ-В --in-place ФАЙЛ...\n"
    "                    перекодировать файлы на месте; рядом с каждым изменённым файлом\n"
    "                    остаётся копия прежнего содержимого ИМЯ.bak, если не указан\n"
    "                    --no-backup; если такая копия уже есть, файл не меняется и\n"
    "                    это ошибка (прежняя копия не затирается); файл, в котором\n"
    "                    ничего не меняется, не переписывается\n"
    "  detect ФАЙЛ...    определить кодировку каждого файла по его байтам: строка на файл,\n"
    "                    имя, табуляция и \"UTF-8\", \"Windows cp1251\", \"KOI8\", \"ISO\"\n"
    "                    или \"DOS 866\"\n"
    "  links ФАЙЛ...     ссылки страницы, по одной в строке\n"
    "  mailto ФАЙЛ...    адреса из ссылок mailto:, по одному в строке\n"
    "  emails ФАЙЛ...    адреса электронной почты в тексте, по одному в строке\n"
    "  strip-tags ФАЙЛ...\n"
    "                    текст без тегов\n"
    "  tags ФАЙЛ...      только теги\n"
    "  country УЗЕЛ      код доменной зоны, табуляция и страна, или \"0\"\n"
    "  stats ФАЙЛ...     статистика файла\n"
    "  --help            эта справка\n"
    "\n"
    "Параметры команд с файлами (их можно ставить между именами файлов; после -- все\n"
    "аргументы - имена):\n"
    "  -r, --recursive   обойти указанные папки со всеми вложенными: файлы по порядку\n"
    "                    имён, каждая папка один раз (ссылки по кругу не ведут), копии\n"
    "                    *.bak пропускаются; без -r папка - ошибка\n"
    "  --include ШАБЛОН  при обходе брать только файлы, имя которых подходит под шаблон\n"
    "                    оболочки, например '*.htm*'; можно указать несколько раз;\n"
    "                    файлы, названные явно, берутся всегда\n"
    "  --in-place        (convert) перекодировать названные файлы на месте\n"
    "  --no-backup       (convert) не оставлять копии ИМЯ.bak\n"
    "\n"
    "Если файлов несколько или указан -r, каждая строка результата начинается с имени\n"
    "файла и табуляции. Файл, который не удалось прочитать или перекодировать, называется\n"
    "на стандартном выводе ошибок с причиной, остальные обрабатываются.\n"
    "Между однобайтовыми кодировками меняются только русские буквы; в UTF-8 и из неё\n"
    "перекодируется весь текст, и символ, которого в целевой кодировке нет, - ошибка с\n"
    "номером строки: такой файл остаётся прежним.\n"
    "Текстовые команды читают файл в кодировке UTF-8 или Windows 1251 и выводят UTF-8.\n"
    "Код выхода: 0 - успех, 1 - файл не прочитан, не перекодирован или не записан,\n"
    "2 - неверная команда или аргументы.\n"
    "\n"
    "Пример: сайт из KOI8-R в Windows 1251 (или в UTF-8: koi-utf8) одной командой:\n"
    "  scrivlet-tools convert koi-win --in-place -r --include '*.htm*' сайт/\n";

// "обработано N из M файлов" on a terminal, rewritten in place; errors and results printed
// meanwhile first take the line away, so nothing is written over it.
class Progress
{
public:
    // The line is shown only for two or more files and when standard error is a terminal.
    // m_sharesTerminal also needs standard output to be a terminal; only then must results erase
    // the line first.
    explicit Progress(qsizetype total)
        : m_total(total), m_shown(total > 1 && ::isatty(STDERR_FILENO)),
          m_sharesTerminal(m_shown && ::isatty(STDOUT_FILENO))
    {
        m_clock.start();
        // Registers itself as the live progress line, so printError and StandardError can erase it
        // without holding a reference.
        s_current = this;
    }
    ~Progress()
    {
        // Takes the line away when the command ends, so what is printed next starts on a clean
        // line.
        erase();
        s_current = nullptr;
    }
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // One more file done; the line is redrawn at most ten times a second.
    void step()
    {
        ++m_done;
        // The first draw, and the first one after an erase (m_width 0), happens at once. Later
        // ones wait until 100 ms have passed since the last draw, so thousands of small files do
        // not flood the terminal.
        if (!m_shown || (m_width > 0 && m_clock.elapsed() - m_drawnAt < 100))
            return;
        const QString text =
            QStringLiteral("обработано %1 из %2 %3")
                .arg(m_done)
                .arg(m_total)
                .arg(m_total % 10 == 1 && m_total % 100 != 11 ? QStringLiteral("файла")
                                                              : QStringLiteral("файлов"));
        put('\r' + text.toUtf8());
        // Width is counted in characters, not UTF-8 bytes, because erase covers what the terminal
        // shows with that many spaces.
        m_width = text.size();
        m_drawnAt = m_clock.elapsed();
    }

    void erase()
    {
        if (m_width == 0)
            return;
        // Carriage return, spaces over the old text, and a carriage return again leave the cursor
        // at the start of an empty line.
        put('\r' + QByteArray(m_width, ' ') + '\r');
        m_width = 0;
    }

    // Before results go to standard output: when that is a terminal too, they would be
    // written over the line.
    void eraseForOutput()
    {
        if (m_sharesTerminal)
            erase();
    }

    static void eraseCurrent()
    {
        if (s_current)
            s_current->erase();
    }

private:
    static void put(const QByteArray &bytes)
    {
        // Each piece is flushed at once so the line appears while the work is still going.
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
    }

    static inline Progress *s_current = nullptr;
    qsizetype m_total = 0;
    qsizetype m_done = 0;
    bool m_shown = false;
    bool m_sharesTerminal = false;
    qsizetype m_width = 0; // of the line now on the terminal; 0: none
    qint64 m_drawnAt = 0;
    QElapsedTimer m_clock;
};

void printError(const QByteArray &message)
{
    // Erased first, so the message never lands in the middle of the progress text.
    Progress::eraseCurrent();
    std::fputs("scrivlet-tools: ", stderr);
    std::fputs(message.constData(), stderr);
    std::fputc('\n', stderr);
}

void printError(const QString &message)
{
    printError(message.toUtf8());
}

void printError(const char *message)
{
    printError(QByteArray(message));
}

// Standard error for the text commands' own messages, which take the progress line away first.
class StandardError : public QIODevice
{
public:
    // Unbuffered, so each flush of the text stream reaches writeData, and erases the progress
    // line, at that moment.
    StandardError() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        Progress::eraseCurrent();
        // Returns what fwrite accepted, so a short write shows up as a short count to the stream.
        return static_cast<qint64>(std::fwrite(data, 1, static_cast<size_t>(size), stderr));
    }
};

QString quoted(const QByteArray &name)
{
    return QStringLiteral("«") + scrivlet::PathFromNative(name) + QStringLiteral("»");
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
        // An interrupted close is not counted as a failure.
        if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
            fail(errno);
        // Also false when an earlier write failed, so main reports either kind of loss once.
        return !m_failed;
    }

    bool put(const QByteArray &bytes)
    {
        // A short count and any earlier failure both mean the bytes did not all get out.
        return QIODevice::write(bytes) == bytes.size() && !m_failed;
    }

    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        // Once a write has failed, every later one fails too, so no output appears after bytes
        // that were lost.
        if (m_failed)
            return -1;
        qint64 done = 0;
        // write may take fewer bytes than asked; the loop carries on from where it stopped and
        // retries when a signal interrupted it.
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
        // Keeps the first reason; a later failure, such as one on close, does not replace it.
        if (!m_failed)
            setErrorString(scrivlet::SystemErrorText(error));
        m_failed = true;
    }

    bool m_failed = false;
};

int writeFailed(const StandardOutput &out)
{
    // Prints the reason kept by StandardOutput and gives the exit status for the caller to return.
    printError(scrivlet::WriteFailedMessage(out.errorString()));
    return Failure;
}

// Each line of a file's results goes out as "name<TAB>line", so results of many files can be
// told apart (and sorted or cut) line by line.
class NamedLines : public QIODevice
{
public:
    explicit NamedLines(StandardOutput &out) : m_out(out)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    void startFile(const QByteArray &name)
    {
        // Set before each file's output; a new file always starts on a fresh, prefixed line.
        m_prefix = name + '\t';
        m_lineStart = true;
    }

    // A last line without its line break gets one, so the next file starts a line of its own.
    bool endFile()
    {
        if (m_lineStart)
            return true;
        m_lineStart = true;
        return forward("\n");
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        QByteArray lines;
        // Room for the data plus four prefixes; a longer result just grows the array.
        lines.reserve(size + m_prefix.size() * 4);
        // m_lineStart carries over between calls. With prefix "a.htm\t", writing "x\ny" gives
        // "a.htm\tx\na.htm\ty" and leaves m_lineStart false, so a later "z\n" continues that line
        // without a second prefix.
        for (qint64 at = 0; at < size;) {
            if (m_lineStart)
                lines += m_prefix;
            const char *end = static_cast<const char *>(std::memchr(data + at, '\n', size - at));
            const qint64 next = end ? end - data + 1 : size;
            lines.append(data + at, next - at);
            m_lineStart = end != nullptr;
            at = next;
        }
        // Reports the caller's size, not the prefixed length, because the caller counts only the
        // bytes it handed over.
        return forward(lines) ? size : -1;
    }

private:
    bool forward(const QByteArray &bytes)
    {
        if (m_out.put(bytes))
            return true;
        // Takes over the reason from standard output, so a caller of this device sees why the
        // write failed.
        setErrorString(m_out.errorString());
        return false;
    }

    StandardOutput &m_out;
    QByteArray m_prefix;
    bool m_lineStart = true;
};

// What followed the command: file names and options, wherever they stand.
struct Arguments
{
    // File names and other non-option arguments in the order given, with options removed wherever
    // they stood.
    std::vector<QByteArray> operands;
    scrivlet::FileSetOptions files;
    bool inPlace = false;
    bool noBackup = false;
};

std::optional<Arguments> parseArguments(const QByteArray &command,
                                        const std::vector<QByteArray> &args)
{
    const bool convert = command == "convert";
    Arguments parsed;
    bool options = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const QByteArray &a = args[i];
        // A lone "-" and every argument after "--" are operands; an unrecognised argument starting
        // with "-" is an error, not a name.
        if (!options || a.size() < 2 || !a.startsWith('-')) {
            parsed.operands.push_back(a);
        } else if (a == "--") {
            options = false;
        } else if (a == "-r" || a == "--recursive") {
            parsed.files.recursive = true;
        } else if (a == "--include" || a.startsWith("--include=")) {
            // --include as the last argument has no pattern and is refused; otherwise the next
            // argument is taken as the pattern, whatever it looks like.
            if (a == "--include" && i + 1 == args.size()) {
                printError("после --include нужен шаблон имени, например --include '*.htm*'");
                return std::nullopt;
            }
            // mid(10) drops the ten characters of "--include=": "--include=*.htm" gives "*.htm".
            parsed.files.includes.push_back(a == "--include" ? args[++i] : a.mid(10));
        } else if (convert && a == "--in-place") {
            parsed.inPlace = true;
        } else if (convert && a == "--no-backup") {
            parsed.noBackup = true;
        } else {
            printError("неизвестный параметр \"" + a + "\" команды " + command +
                       "; список параметров: scrivlet-tools --help");
            return std::nullopt;
        }
    }
    // Checked after the loop, so -r may come before or after --include.
    if (!parsed.files.includes.empty() && !parsed.files.recursive) {
        printError("--include отбирает файлы при обходе папок и действует только вместе с -r");
        return std::nullopt;
    }
    return parsed;
}

// Results are named when they may come from more than one file.
bool namesEachFile(const Arguments &arguments)
{
    // With -r even one folder may yield many files, so its lines get names; one explicitly named
    // file gives bare lines.
    return arguments.files.recursive || arguments.operands.size() > 1;
}

// Converts one file in place; an empty result means done (or nothing to change), otherwise
// the reason the file was left as it was.
QString convertFile(const scrivlet::SiteConversion &conversion, const QByteArray &name, bool backup)
{
    const QString path = scrivlet::PathFromNative(name);
    QString message;
    // When the read fails, the reader's message is returned as it stands.
    const auto input = scrivlet::ReadCommandLineFile(path, &message);
    if (!input)
        return message;
    const QString untouched = QStringLiteral("; файл не изменён");
    const scrivlet::ConvertedBytes converted = scrivlet::ConvertSiteBytes(conversion, *input);
    // The message adds the name and "файл не изменён", since nothing has been written yet.
    if (!converted.error.isEmpty())
        return quoted(name) + QStringLiteral(": ") + converted.error + untouched;
    // A file whose converted bytes equal its input is not rewritten and gets no .bak copy.
    if (converted.bytes == *input)
        return {};

    const QByteArray bakName = name + ".bak";
    if (backup) {
        struct stat st;
        // lstat rather than stat, so any entry of that name, even a dangling link, counts as an
        // existing copy and is never overwritten.
        if (::lstat(bakName.constData(), &st) == 0) {
            return quoted(name) + QStringLiteral(": копия ") + quoted(bakName) +
                   QStringLiteral(" уже есть") + untouched +
                   QStringLiteral(" (уберите копию или добавьте --no-backup)");
        }
        QString error;
        // The copy is made before the file is written, so the old content exists somewhere at
        // every moment.
        if (!scrivlet::CopyFileKeepingAge(path, scrivlet::PathFromNative(bakName), &error)) {
            return QStringLiteral("не удалось сохранить копию ") + quoted(bakName) +
                   QStringLiteral(": ") + error + untouched;
        }
    }
    QString error;
    if (!scrivlet::WriteFileSafely(path, converted.bytes, &error)) {
        // The file keeps its old bytes, so its copy would only be clutter.
        if (backup)
            ::unlink(bakName.constData());
        return QStringLiteral("не удалось записать файл ") + quoted(name) + QStringLiteral(": ") +
               error + untouched;
    }
    return {};
}

int runConvertInPlace(const scrivlet::SiteConversion &conversion, const Arguments &arguments)
{
    const std::vector<FileSetItem> items =
        scrivlet::CollectFileSet(arguments.operands, arguments.files);
    // The total counts only items without an error; error items are skipped without a step, so the
    // count of done files can reach the total.
    Progress progress(scrivlet::FileCount(items));
    // A file reached under two names (links) is converted once: twice would convert it again.
    std::set<std::pair<dev_t, ino_t>> converted;
    int status = Success;
    for (const FileSetItem &item : items) {
        if (!item.error.isEmpty()) {
            printError(item.error);
            status = Failure;
            continue;
        }
        struct stat st;
        // When stat fails the file is still handed to convertFile, whose read reports the reason.
        const bool known = ::stat(item.name.constData(), &st) == 0;
        // A second name of an inode already converted is skipped but still counted as processed.
        if (!known || converted.insert({st.st_dev, st.st_ino}).second) {
            const QString error = convertFile(conversion, item.name, !arguments.noBackup);
            if (!error.isEmpty()) {
                printError(error);
                status = Failure;
            }
        }
        progress.step();
    }
    return status;
}

int runConvert(const std::vector<QByteArray> &args, StandardOutput &out)
{
    const auto arguments = parseArguments("convert", args);
    if (!arguments)
        return BadUsage;
    const std::vector<QByteArray> &operands = arguments->operands;
    if (operands.empty()) {
        printError("convert ждёт аргумент ИЗ-В, например: convert koi-win");
        return BadUsage;
    }
    // The conversion is the first operand wherever the options stood: "convert --in-place koi-win
    // a.htm" works the same as "convert koi-win --in-place a.htm".
    const auto conversion = scrivlet::ParseSiteConversion(operands[0]);
    if (!conversion) {
        printError("неизвестное преобразование \"" + operands[0] +
                   "\": нужно ИЗ-В, где ИЗ - win, koi, dos, iso или utf8, В - win, koi, dos, "
                   "iso, utf8 или translit, и ИЗ не равно В");
        return BadUsage;
    }
    const std::vector<QByteArray> files(operands.begin() + 1, operands.end());
    if (arguments->inPlace) {
        if (files.empty()) {
            printError("convert --in-place ждёт хотя бы один файл или папку");
            return BadUsage;
        }
        // The rebuilt Arguments leave out the conversion name, so only files and folders reach
        // CollectFileSet.
        return runConvertInPlace(*conversion, {files, arguments->files, true, arguments->noBackup});
    }
    if (!files.empty()) {
        printError("convert без --in-place перекодирует стандартный ввод; чтобы перекодировать "
                   "файлы на месте, добавьте --in-place");
        return BadUsage;
    }
    // --include alone never gets here: parseArguments already refused it without -r.
    if (arguments->files.recursive || arguments->noBackup) {
        printError("-r и --no-backup действуют только вместе с --in-place");
        return BadUsage;
    }

    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        printError("не удалось открыть стандартный ввод");
        return Failure;
    }
    // All of standard input is read and converted before anything is written, so a failing
    // conversion leaves standard output empty.
    const QByteArray input = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        printError("ошибка чтения стандартного ввода: " + in.errorString().toUtf8());
        return Failure;
    }
    const scrivlet::ConvertedBytes converted = scrivlet::ConvertSiteBytes(*conversion, input);
    if (!converted.error.isEmpty()) {
        printError(QStringLiteral("стандартный ввод: ") + converted.error);
        return Failure;
    }
    if (!out.put(converted.bytes))
        return writeFailed(out);
    return Success;
}

int runDetect(const std::vector<QByteArray> &args, StandardOutput &out)
{
    const auto arguments = parseArguments("detect", args);
    if (!arguments)
        return BadUsage;
    if (arguments->operands.empty()) {
        printError("detect ждёт хотя бы один файл");
        return BadUsage;
    }
    const std::vector<FileSetItem> items =
        scrivlet::CollectFileSet(arguments->operands, arguments->files);
    Progress progress(scrivlet::FileCount(items));
    int status = Success;
    // Each readable file gives one "name<TAB>code page" line, even when only one file was named.
    for (const FileSetItem &item : items) {
        if (!item.error.isEmpty()) {
            printError(item.error);
            status = Failure;
            continue;
        }
        QString message;
        const auto data =
            scrivlet::ReadCommandLineFile(scrivlet::PathFromNative(item.name), &message);
        if (data) {
            // Erased only when results share the terminal; otherwise the progress line stays.
            progress.eraseForOutput();
            const QByteArray line =
                item.name + '\t' +
                scrivlet::CodePageName(scrivlet::DetectCodePage(*data)).toUtf8() + '\n';
            // A failed write stops the command at once; later files are not read.
            if (!out.put(line))
                return writeFailed(out);
        } else {
            printError(message);
            status = Failure;
        }
        progress.step();
    }
    return status;
}

// links, mailto, emails, strip-tags, tags and stats over a set of files; country as it was.
int runTextCommand(const QByteArray &command, const std::vector<QByteArray> &args,
                   StandardOutput &out)
{
    const QString name = QString::fromLatin1(command);
    StandardError errors;
    QTextStream err(&errors);
    // Each run gets its own QTextStream over the chosen device. It is flushed when it is destroyed
    // at the end of the lambda, so all output has reached the device before the caller checks
    // out.failed(); err is shared and flushed explicitly.
    const auto runOnce = [&](const QStringList &arguments, QIODevice *device) {
        QTextStream text(device);
        const int code = scrivlet::RunTextCommand(name, arguments, text, err);
        err.flush();
        return code;
    };
    // country takes no options: every argument, even one starting with "-", is passed on as a
    // host.
    if (command == "country") {
        QStringList hosts;
        for (const QByteArray &a : args)
            hosts << scrivlet::PathFromNative(a);
        return runOnce(hosts, &out);
    }
    const auto arguments = parseArguments(command, args);
    if (!arguments)
        return BadUsage;
    // Run with no arguments so the text command itself reports what is missing.
    if (arguments->operands.empty())
        return runOnce({}, &out); // says what is missing

    const bool named = namesEachFile(*arguments);
    const std::vector<FileSetItem> items =
        scrivlet::CollectFileSet(arguments->operands, arguments->files);
    Progress progress(scrivlet::FileCount(items));
    NamedLines lines(out);
    int status = Success;
    for (const FileSetItem &item : items) {
        if (!item.error.isEmpty()) {
            printError(item.error);
            status = Failure;
            continue;
        }
        // Erased before the command writes; its errors erase the line again through StandardError.
        progress.eraseForOutput();
        if (named)
            lines.startFile(item.name);
        // Each file is a separate run of the text command, given one path.
        const int code = runOnce({scrivlet::PathFromNative(item.name)},
                                 named ? static_cast<QIODevice *>(&lines) : &out);
        if (out.failed())
            return Failure; // the command has said why
        // Closes a last line left without a line break, so the next file's lines get their own
        // prefix.
        if (named && !lines.endFile())
            return writeFailed(out);
        // A failing file marks the result as a failure, but the remaining files are still
        // processed.
        if (code != Success)
            status = Failure;
        progress.step();
    }
    return status;
}

int run(const std::vector<QByteArray> &args, StandardOutput &out)
{
    if (args.empty()) {
        // With no command at all the usage goes to standard error and the call counts as bad
        // usage.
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
    // Every other command RunTextCommand knows, country included, goes through runTextCommand.
    if (scrivlet::IsTextCommand(QString::fromLatin1(command)))
        return runTextCommand(command, rest, out);
    printError("неизвестная команда \"" + command + "\"; список команд: scrivlet-tools --help");
    return BadUsage;
}

} // namespace

int main(int argc, char **argv)
{
    // File names and operations are kept byte for byte as they were passed.
    std::vector<QByteArray> args;
    // Arguments are copied as raw bytes before the application object is created.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    QCoreApplication app(argc, argv);

    StandardOutput out;
    int code = Failure;
    // Out of memory anywhere in a command is reported with the system's text for ENOMEM and ends
    // the program with Failure, without closing standard output first.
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
