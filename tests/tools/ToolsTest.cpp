// scrivlet-tools run as a separate program, the way a site script would call it.
#include "platform/TextCodec.h"
#include "texttools/RusCod.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ostream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using scrivlet::RusCod;

// Lets googletest print QString operands of a failed EXPECT_EQ, such as the decoded outputs
// compared below, as quoted text converted with toStdString instead of as raw bytes.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// What one run of the tool left behind; a default-constructed value is what runTools returns when
// the program could not be started.
struct ToolRun
{
    // Stays -1 when the program did not start or did not end normally, for example when killed by
    // a signal, so it never equals a code the tool returned itself.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// How the program's standard output is set up: a pipe the test reads, or a file.
struct ToolOutput
{
    QString file;               // empty: read through a pipe
    qint64 dataLimitBytes = -1; // the child's RLIMIT_DATA; -1 leaves it alone
    int errorTerminal = -1;     // a terminal's descriptor to give the child as standard error
};

// Starts the built tool with the given arguments, writes all of input to its standard input, then
// closes that channel so the tool sees end of input. It waits up to a minute for the tool to exit
// and only then collects standard output and standard error. Every test in this document goes
// through here, so each run gets the same redirected home folders.
ToolRun runTools(const QStringList &arguments, const QByteArray &input = {},
                 const QString &workingDirectory = {}, const ToolOutput &output = {})
{
    // In-place writes may leave records under the state folder: never the user's own.
    static QTemporaryDir home;
    // Starts from the test's own environment so the path and locale settings carry over; only the
    // listed home and config variables are pointed at the one static temporary folder, which is
    // shared by every run in this test program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "XDG_CACHE_HOME", "SCRIVLET_HOME"})
        environment.insert(QString::fromLatin1(name), home.path());
    // A fresh QProcess per call, so no run sees another run's buffers or settings.
    QProcess process;
    process.setProcessEnvironment(environment);
    // Without a working directory the tool inherits the test's, which matters to tests that pass
    // relative file names.
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    // With a file set, the tool's standard output goes there and run.out stays empty.
    if (!output.file.isEmpty())
        process.setStandardOutputFile(output.file);
    const rlim_t limit = static_cast<rlim_t>(output.dataLimitBytes);
    const int errorTerminal = output.errorTerminal;
    // The modifier is only installed when there is something to change, so ordinary runs start
    // exactly as QProcess would start them.
    if (output.dataLimitBytes >= 0 || errorTerminal >= 0) {
        // The lambda runs in the child between fork and exec, so the dup2 and setrlimit calls
        // affect only the tool and never the test process; it captures copies because the
        // ToolOutput may be gone by then.
        process.setChildProcessModifier([limit, errorTerminal] {
            // Replaces the standard error QProcess set up with the given terminal, so in that case
            // run.err stays empty and what the tool writes there is read from the terminal's other
            // end.
            if (errorTerminal >= 0)
                ::dup2(errorTerminal, STDERR_FILENO);
            if (limit != static_cast<rlim_t>(-1)) {
                // Soft and hard limit are the same, so the tool cannot raise the limit on its own.
                const struct rlimit r = {limit, limit};
                ::setrlimit(RLIMIT_DATA, &r);
            }
        });
    }
    // The folder comes from the SCRIVLET_BIN_DIR macro, pasted into the string literal at compile
    // time.
    process.start(QStringLiteral(SCRIVLET_BIN_DIR "/scrivlet-tools"), arguments);
    // A start failure is recorded and the empty ToolRun is returned, so the caller's checks fail
    // as well instead of reading a process that never ran.
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "scrivlet-tools did not start: " << process.errorString().toStdString();
        return {};
    }
    // QProcess buffers what it cannot write at once and keeps writing while waitForFinished runs,
    // which is how the 3 MB input below gets through a pipe that holds much less.
    process.write(input);
    process.closeWriteChannel();
    // A run that hangs is reported, but its exit status and whatever output arrived are still
    // collected below.
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << "scrivlet-tools did not finish";
    ToolRun run;
    // A crash also gives -1, since exitCode is meaningless without a normal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// "Привет, Ёжик!" in each code page, written out so the test needs no converter of its own.
const QByteArray WinGreeting = "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6\xE8\xEA!";
// Each greeting constant must match the tool's own tables byte for byte, since the tests compare
// raw bytes.
const QByteArray KoiGreeting = "\xF0\xD2\xC9\xD7\xC5\xD4, \xB3\xD6\xC9\xCB!";
const QByteArray DosGreeting = "\x8F\xE0\xA8\xA2\xA5\xE2, \xF0\xA6\xA8\xAA!";
const QByteArray IsoGreeting = "\xBF\xE0\xD8\xD2\xD5\xE2, \xA1\xD6\xD8\xDA!";

} // namespace

// Runs all four source pages against their three other pages and translit, four by four, and
// checks each output byte for byte. The greeting is wrapped in markup with a CR LF and an LF
// ending, so ASCII and both line-break forms are checked to pass unchanged as well.
TEST(ScrivletTools, ConvertRunsEachOfTheSixteenOperations)
{
    const struct
    {
        const char *op;
        QByteArray input;
        QByteArray expected;
    } cases[] = {
        {"win-koi", WinGreeting, KoiGreeting}, {"win-dos", WinGreeting, DosGreeting},
        {"win-iso", WinGreeting, IsoGreeting}, {"win-translit", WinGreeting, "Privet, Ezhik!"},
        {"koi-win", KoiGreeting, WinGreeting}, {"koi-dos", KoiGreeting, DosGreeting},
        {"koi-iso", KoiGreeting, IsoGreeting}, {"koi-translit", KoiGreeting, "Privet, Ezhik!"},
        {"dos-win", DosGreeting, WinGreeting}, {"dos-koi", DosGreeting, KoiGreeting},
        {"dos-iso", DosGreeting, IsoGreeting}, {"dos-translit", DosGreeting, "Privet, Ezhik!"},
        {"iso-win", IsoGreeting, WinGreeting}, {"iso-koi", IsoGreeting, KoiGreeting},
        {"iso-dos", IsoGreeting, DosGreeting}, {"iso-translit", IsoGreeting, "Privet, Ezhik!"},
    };
    for (const auto &c : cases) {
        // Labels every failure with the operation being run, since all sixteen share one loop.
        SCOPED_TRACE(c.op);
        const ToolRun run = runTools({QStringLiteral("convert"), QString::fromLatin1(c.op)},
                                     "<p>\r\n" + c.input + "</p>\n");
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        // Hex comparison makes a failure show which byte differs instead of printing code-page
        // text the terminal cannot show.
        EXPECT_EQ(run.out.toHex(' '), ("<p>\r\n" + c.expected + "</p>\n").toHex(' '));
        // A successful conversion writes nothing to standard error.
        EXPECT_TRUE(run.err.isEmpty());
    }
}

// Bytes go through untouched by any text handling: NULs, CR LF, every byte value, and more
// than a pipe holds at once.
TEST(ScrivletTools, ConvertPassesBinaryInputWhole)
{
    // Three megabytes, far more than a pipe buffer, so the tool has to keep reading while its
    // output is collected.
    QByteArray input(3 * 1024 * 1024, Qt::Uninitialized);
    // 7919 is odd, so within every 256 consecutive positions each byte value from 0 to 255 appears
    // exactly once, NUL included; for i = 1 the byte is 7919 % 256 = 239.
    for (qsizetype i = 0; i < input.size(); ++i)
        input[i] = static_cast<char>((i * 7919) % 256);
    // The explicit length 6 keeps the NUL and "end"; without it the literal would stop at the NUL.
    input += QByteArray("\r\n\0end", 6);
    const ToolRun run = runTools({QStringLiteral("convert"), QStringLiteral("dos-win")}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The expected bytes come from the same RusCod library in this process, so the tool must agree
    // with it exactly; EXPECT_TRUE rather than EXPECT_EQ avoids printing three megabytes on a
    // failure.
    EXPECT_TRUE(run.out == RusCod::convert(RusCod::Operation::DosToWin, input));

    // No input at all is not an error: empty standard input gives empty output and exit code 0.
    const ToolRun empty = runTools({QStringLiteral("convert"), QStringLiteral("koi-translit")});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.out.isEmpty());
}

// detect prints one "name, tab, encoding name" line per file, in the order the files were named.
// The names include a space and Cyrillic letters to show they come back as given, encoded in
// UTF-8.
TEST(ScrivletTools, DetectNamesEachFileAsGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A paragraph long enough to carry its letter frequencies, in four code pages.
    const QByteArray paragraph =
        "\xC2\xE5\xF1\xED\xEE\xE9 \xE2 \xED\xE0\xF8\xE5\xEC \xE3\xEE\xF0\xEE\xE4\xE5 "
        "\xEE\xF2\xEA\xF0\xFB\xEB\xE0\xF1\xFC \xED\xEE\xE2\xE0\xFF \xE1\xE8\xE1\xEB\xE8\xEE"
        "\xF2\xE5\xEA\xE0. \xC2 \xEF\xF0\xEE\xF1\xF2\xEE\xF0\xED\xFB\xF5 \xF7\xE8\xF2\xE0"
        "\xEB\xFC\xED\xFB\xF5 \xE7\xE0\xEB\xE0\xF5 \xF1\xF2\xEE\xFF\xF2 \xF3\xE4\xEE\xE1"
        "\xED\xFB\xE5 \xEA\xF0\xE5\xF1\xEB\xE0, \xED\xE0 \xEF\xEE\xEB\xEA\xE0\xF5 - "
        "\xF2\xFB\xF1\xFF\xF7\xE8 \xEA\xED\xE8\xE3 \xEF\xEE \xE8\xF1\xF2\xEE\xF0\xE8\xE8.";
    // Each entry is the file name as passed, its contents and the encoding name detect must print
    // for it.
    const struct
    {
        QString name;
        QByteArray bytes;
        QByteArray expected;
    } files[] = {
        {QStringLiteral("win.html"), "<html><body><p>" + paragraph + "</p></body></html>",
         "Windows cp1251"},
        {QStringLiteral("koi 8.txt"), RusCod::convert(RusCod::Operation::WinToKoi, paragraph),
         "KOI8"},
        {QStringLiteral("Страница.htm"), RusCod::convert(RusCod::Operation::WinToIso, paragraph),
         "ISO"},
        {QStringLiteral("dos.txt"), RusCod::convert(RusCod::Operation::WinToDos, paragraph),
         "DOS 866"},
        {QStringLiteral("empty.txt"), QByteArray(), "Windows cp1251"},
    };
    QStringList arguments = {QStringLiteral("detect")};
    QByteArray expected;
    // Writes each file into the temporary folder and builds the expected output line by line in
    // the same order.
    for (const auto &f : files) {
        QFile file(dir.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        arguments << f.name;
        // Names are expected back as UTF-8, which is how the Cyrillic name must appear on standard
        // output.
        expected += f.name.toUtf8() + '\t' + f.expected + '\n';
    }
    // Relative names come back relative, absolute ones absolute.
    arguments << dir.filePath(QStringLiteral("dos.txt"));
    expected += dir.filePath(QStringLiteral("dos.txt")).toUtf8() + "\tDOS 866\n";

    // The temporary folder is the working directory, so the bare names above resolve there.
    const ToolRun run = runTools(arguments, {}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Compared as QString so a failure prints readable text through PrintTo.
    EXPECT_EQ(QString::fromUtf8(run.out), QString::fromUtf8(expected));
    EXPECT_TRUE(run.err.isEmpty());
}

// A file that cannot be read is reported and fails the run, the readable ones are still listed.
TEST(ScrivletTools, DetectReportsUnreadableFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ok(dir.filePath(QStringLiteral("ok.txt")));
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.write("plain text");
    ok.close();
    // A folder named without -r is expected to be refused.
    QDir(dir.path()).mkdir(QStringLiteral("folder"));

    // The unreadable names come before and after the readable one, so the tool has to keep going
    // past a failure.
    const ToolRun run = runTools({QStringLiteral("detect"), QStringLiteral("missing.html"),
                                  QStringLiteral("ok.txt"), QStringLiteral("folder")},
                                 {}, dir.path());
    // Exit code 1 means some file could not be handled; wrong usage gives 2, as the next test
    // shows.
    EXPECT_EQ(run.exitCode, 1);
    // Only the readable file gets an output line; the failing ones appear only on standard error.
    EXPECT_EQ(run.out, "ok.txt\tWindows cp1251\n");
    EXPECT_TRUE(run.err.contains("missing.html")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("folder")) << run.err.constData();
}

// Every case is a usage error: no command, unknown commands, operations that do not name a known
// pair, extra arguments and option combinations the tool refuses. Each must exit with 2, print
// nothing on standard output and explain on standard error.
TEST(ScrivletTools, WrongCommandsAndOperationsFailWithAMessage)
{
    const QStringList cases[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("--version")},
        {QStringLiteral("convert")},
        {QStringLiteral("convert"), QStringLiteral("win-win")},
        {QStringLiteral("convert"), QStringLiteral("translit-win")},
        {QStringLiteral("convert"), QStringLiteral("utf8-utf8")},
        {QStringLiteral("convert"), QStringLiteral("win-utf-8")},
        {QStringLiteral("convert"), QStringLiteral("koi-win"), QStringLiteral("--in-place")},
        {QStringLiteral("convert"), QStringLiteral("koi-win"), QStringLiteral("-r")},
        {QStringLiteral("convert"), QStringLiteral("koi-win"), QStringLiteral("--no-backup")},
        {QStringLiteral("convert"), QStringLiteral("koi-win"), QStringLiteral("page.html")},
        {QStringLiteral("links"), QStringLiteral("--in-place"), QStringLiteral("page.html")},
        {QStringLiteral("links"), QStringLiteral("-x"), QStringLiteral("page.html")},
        {QStringLiteral("detect"), QStringLiteral("--include"), QStringLiteral("*.htm"),
         QStringLiteral("page.html")},
        {QStringLiteral("detect"), QStringLiteral("-r"), QStringLiteral("--include")},
        {QStringLiteral("links")},
        {QStringLiteral("convert"), QStringLiteral("win")},
        {QStringLiteral("convert"), QStringLiteral("win-koi-dos")},
        {QStringLiteral("convert"), QStringLiteral("WIN-KOI")},
        {QStringLiteral("convert"), QStringLiteral("win-koi"), QStringLiteral("extra")},
        {QStringLiteral("detect")},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = runTools(arguments, "\xC0\xC1");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.trimmed().isEmpty());
    }
}

// --help must list every command and the names of the pages and encodings.
TEST(ScrivletTools, HelpListsEveryCommand)
{
    const ToolRun run = runTools({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *command : {"convert", "detect", "links", "mailto", "emails", "strip-tags",
                                "tags", "country", "stats"}) {
        // A command counts only at the start of a line indented by two spaces and followed by a
        // space, so a name that merely appears in another command's text does not pass.
        EXPECT_TRUE(run.out.contains(QByteArray("\n  ") + command + ' '))
            << command << " missing from:\n"
            << run.out.constData();
    }
    // Each short page name used in operations and each name detect prints must appear somewhere in
    // the help.
    for (const char *name :
         {"win", "koi", "dos", "iso", "translit", "Windows cp1251", "KOI8", "DOS 866"})
        EXPECT_TRUE(run.out.contains(name)) << name;
}

// Only regular files are read: a device never ends and a FIFO waits for a writer for ever.
TEST(ScrivletTools, FilesThatAreNoRegularFilesAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // The FIFO has no writer, so a tool that opened it for reading would block until the 60 second
    // wait in runTools ran out.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Both a character device and a FIFO are tried with every command that reads named files.
    for (const QString &name : {QStringLiteral("/dev/zero"), fifo}) {
        for (const char *command :
             {"links", "mailto", "emails", "strip-tags", "tags", "stats", "detect"}) {
            SCOPED_TRACE(std::string(command) + " " + name.toStdString());
            const ToolRun run = runTools({QString::fromLatin1(command), name});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.out.isEmpty());
            // The message quotes the name in guillemets exactly as it was given.
            EXPECT_TRUE(run.err.contains(
                (QStringLiteral("«") + name + QStringLiteral("» — это не обычный файл.")).toUtf8()))
                << run.err.constData();
        }
    }
    // A missing file gives the system's reason.
    const ToolRun missing = runTools({QStringLiteral("stats"), dir.filePath(QStringLiteral("no"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("Файл или папка не существует")) << missing.err.constData();
}

// Output that does not reach its file fails the run, whatever the command: a script must not
// take a truncated result for a whole one.
TEST(ScrivletTools, AFailedWriteFailsTheRun)
{
    // Every command's output is sent to /dev/full, where every write fails with "no space left",
    // and each run must exit with 1 and say so.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath(QStringLiteral("page.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(
        "<p><a href=\"a.html\">a</a> <a href=\"mailto:me@site.ru\">me</a> you@site.ru</p>\n");
    page.close();
    const QString name = page.fileName();
    // Covers every command, --help included, so no path through the tool escapes the write check.
    const QStringList commands[] = {
        {QStringLiteral("links"), name},
        {QStringLiteral("mailto"), name},
        {QStringLiteral("emails"), name},
        {QStringLiteral("strip-tags"), name},
        {QStringLiteral("tags"), name},
        {QStringLiteral("stats"), name},
        {QStringLiteral("country"), QStringLiteral("www.site.ru")},
        {QStringLiteral("convert"), QStringLiteral("koi-win")},
        {QStringLiteral("detect"), name},
        {QStringLiteral("--help")},
    };
    for (const QStringList &arguments : commands) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        // Only convert reads standard input; the other commands read the named page or take a host
        // name.
        const QByteArray input = arguments.front() == u"convert" ? "text" : "";
        // Only the output file is set; there is no memory limit and no terminal.
        const ToolRun run = runTools(arguments, input, {}, {QStringLiteral("/dev/full")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("не удалось записать результат: На диске нет места"))
            << run.err.constData();
    }
}

// Addresses are printed as they are found. A run of "@" signs gives one long address per
// sign, so this page's addresses take about 130 times its size: collected first, they would
// need far more memory than the run is allowed here.
TEST(ScrivletTools, EmailsOfADensePageArePrintedAsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each block is 1 + 250 + 4 = 255 bytes; 8000 of them make 2,040,000 bytes.
    const QByteArray block = "a" + QByteArray(250, '@') + ".bc ";
    QFile page(dir.filePath(QStringLiteral("dense.txt")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    for (int i = 0; i < 8000; ++i) // 2 MB
        page.write(block);
    page.close();
    // Output goes to the null device so the test never holds it, while the tool's data segment is
    // capped at 200 * 1024 * 1024 = 209,715,200 bytes; exit code 0 with an empty standard error
    // shows it stayed under that cap.
    const ToolRun run = runTools({QStringLiteral("emails"), page.fileName()}, {}, {},
                                 {QProcess::nullDevice(), 200 * 1024 * 1024});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

// ---- Whole sites -------------------------------------------------------------------------

namespace {

// Creates missing parent folders first. The ASSERT only returns from this helper, so the calling
// test records the failure but goes on; the file is closed when it goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened reads as "<unreadable>", so it can never match an expected empty or
// real content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A Russian paragraph long enough for detection, in Windows-1251.
const QByteArray WinParagraph =
    "\xC2\xE5\xF1\xED\xEE\xE9 \xE2 \xED\xE0\xF8\xE5\xEC \xE3\xEE\xF0\xEE\xE4\xE5 "
    "\xEE\xF2\xEA\xF0\xFB\xEB\xE0\xF1\xFC \xED\xEE\xE2\xE0\xFF \xE1\xE8\xE1\xEB\xE8\xEE"
    "\xF2\xE5\xEA\xE0. \xC2 \xEF\xF0\xEE\xF1\xF2\xEE\xF0\xED\xFB\xF5 \xF7\xE8\xF2\xE0"
    "\xEB\xFC\xED\xFB\xF5 \xE7\xE0\xEB\xE0\xF5 \xF1\xF2\xEE\xFF\xF2 \xF3\xE4\xEE\xE1"
    "\xED\xFB\xE5 \xEA\xF0\xE5\xF1\xEB\xE0.";

// A page with CR LF line breaks, the paragraph and one link; the &raquo; entity keeps every byte
// outside the paragraph ASCII.
QByteArray page(const QByteArray &paragraph, const char *link)
{
    return "<html>\r\n<body><p>" + paragraph + "</p>\r\n<a href=\"" + link +
           "\">&raquo;</a></body></html>\r\n";
}

// KOI8-R form of Windows-1251 text, made by the same library the tool is checked against.
QByteArray koi(const QByteArray &win)
{
    return RusCod::convert(RusCod::Operation::WinToKoi, win);
}

// UTF-8 form of Windows-1251 text, made by decoding through the platform's codec.
QByteArray utf8(const QByteArray &win)
{
    return scrivlet::TextCodec::decodeCp1251(win).toUtf8();
}

// A small site, relative to a temporary folder: a KOI8-R .htm at the top and a KOI8-R .html
// below, a UTF-8 page and a Windows-1251 one in folders of their own, a style sheet in KOI8-R
// that '*.htm*' leaves out, and two links that must not become loops: one to the folder it is
// in, one back to the top.
struct Site
{
    // Declared first, so the folder exists before the constructor body writes the files into it.
    QTemporaryDir dir;
    QByteArray index = page(koi(WinParagraph), "news/today.html");
    // Only the paragraph's first 60 bytes, so this page has much less text to detect from than the
    // index.
    QByteArray koiPage = page(koi(WinParagraph.left(60)), "../index.htm");
    QByteArray utfPage = page(utf8(WinParagraph), "../index.htm");
    QByteArray winPage = page(WinParagraph, "old.html");
    // The quoted font name is Windows-1251 text turned into KOI8-R, so the style sheet is
    // non-ASCII and changes under any conversion that reaches it.
    QByteArray css = koi("p { font-family: \"\xC0\xF0\xE8\xE0\xEB\"; }\n");

    // Writes every page at its place below "site", then the two folder links.
    Site()
    {
        writeFile(path("site/index.htm"), index);
        writeFile(path("site/koi/page.html"), koiPage);
        writeFile(path("site/news/today.html"), utfPage);
        writeFile(path("site/old/archive.htm"), winPage);
        writeFile(path("site/style.css"), css);
        // "self" points to its own folder, so following it would walk koi again without end.
        QFile::link(QStringLiteral("."), path("site/koi/self"));
        // "up" points from news back to site, the top of the tree.
        QFile::link(QStringLiteral(".."), path("site/news/up"));
    }

    // Turns a path under the temporary folder into an absolute one.
    QString path(const char *relative) const { return dir.filePath(QString::fromUtf8(relative)); }
    QByteArray read(const char *relative) const { return readFile(path(relative)); }
};

} // namespace

// A recursive walk lists every file under site in name order, folder by folder, and follows
// neither folder link back into a folder it has already done.
TEST(ScrivletToolsSite, DetectWalksFoldersInNameOrder)
{
    Site site;
    ASSERT_TRUE(site.dir.isValid());
    // The trailing slash on "site/" still gives names with a single slash.
    const ToolRun all =
        runTools({QStringLiteral("detect"), QStringLiteral("-r"), QStringLiteral("site/")}, {},
                 site.dir.path());
    EXPECT_EQ(all.exitCode, 0) << all.err.constData();
    EXPECT_EQ(QString::fromUtf8(all.out), QStringLiteral("site/index.htm\tKOI8\n"
                                                         "site/koi/page.html\tKOI8\n"
                                                         "site/news/today.html\tUTF-8\n"
                                                         "site/old/archive.htm\tWindows cp1251\n"
                                                         "site/style.css\tKOI8\n"));
    EXPECT_TRUE(all.err.isEmpty()) << all.err.constData();

    // Only pages and style sheets, each folder once however it is reached (here a second time
    // through the link back to the top and once more by name), and a file named on its own
    // read whatever its name.
    const ToolRun pages = runTools(
        {QStringLiteral("detect"), QStringLiteral("site/news"), QStringLiteral("--include"),
         QStringLiteral("*.htm*"), QStringLiteral("-r"), QStringLiteral("site/koi"),
         QStringLiteral("--include=*.css"), QStringLiteral("--"),
         QStringLiteral("site/news/up/old"), QStringLiteral("site/koi/self/page.html")},
        {}, site.dir.path());
    EXPECT_EQ(pages.exitCode, 0) << pages.err.constData();
    EXPECT_EQ(QString::fromUtf8(pages.out), QStringLiteral("site/news/today.html\tUTF-8\n"
                                                           "site/news/up/index.htm\tKOI8\n"
                                                           "site/news/up/koi/page.html\tKOI8\n"
                                                           "site/news/up/old/archive.htm\t"
                                                           "Windows cp1251\n"
                                                           "site/news/up/style.css\tKOI8\n"
                                                           "site/koi/self/page.html\tKOI8\n"));
}

// With -r or with several files, each output line begins with its file's name and a tab.
TEST(ScrivletToolsSite, TextCommandsNameTheFileOfEachLine)
{
    Site site;
    ASSERT_TRUE(site.dir.isValid());
    // The filter leaves out style.css, so it gives no line.
    const ToolRun links =
        runTools({QStringLiteral("links"), QStringLiteral("-r"), QStringLiteral("--include"),
                  QStringLiteral("*.htm*"), QStringLiteral("site")},
                 {}, site.dir.path());
    EXPECT_EQ(links.exitCode, 0) << links.err.constData();
    EXPECT_EQ(links.out, "site/index.htm\tnews/today.html\n"
                         "site/koi/page.html\t../index.htm\n"
                         "site/news/today.html\t../index.htm\n"
                         "site/old/archive.htm\told.html\n");

    // Two files without -r are named too; a last line without its break gets one, so the
    // next file's first line is a line of its own.
    writeFile(site.path("a.txt"), "one\ntwo");
    writeFile(site.path("b.txt"), "three\n");
    const ToolRun text =
        runTools({QStringLiteral("strip-tags"), QStringLiteral("a.txt"), QStringLiteral("b.txt")},
                 {}, site.dir.path());
    EXPECT_EQ(text.exitCode, 0) << text.err.constData();
    EXPECT_EQ(text.out, "a.txt\tone\na.txt\ttwo\nb.txt\tthree\n");

    // One file is printed as it always was.
    const ToolRun one = runTools({QStringLiteral("links"), QStringLiteral("site/old/archive.htm")},
                                 {}, site.dir.path());
    // A single named file prints bare lines, with no name in front.
    EXPECT_EQ(one.out, "old.html\n");

    // A folder without -r is refused by name, the other arguments are still done.
    const ToolRun folder = runTools(
        {QStringLiteral("links"), QStringLiteral("site"), QStringLiteral("site/index.htm")}, {},
        site.dir.path());
    // The folder is refused, so the run fails, but the file after it is still done.
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.out, "site/index.htm\tnews/today.html\n");
    EXPECT_TRUE(
        folder.err.contains("«site» — это папка; чтобы обработать файлы в ней, добавьте -r"))
        << folder.err.constData();
}

// Converts in place, keeps a .bak copy of each changed file with its mode, refuses to overwrite an
// existing .bak, and leaves no copy with --no-backup.
TEST(ScrivletToolsSite, ConvertInPlaceKeepsBakCopies)
{
    Site site;
    ASSERT_TRUE(site.dir.isValid());
    // A second name of the same page must not get it converted twice.
    ASSERT_EQ(::link(QFile::encodeName(site.path("site/koi/page.html")).constData(),
                     QFile::encodeName(site.path("site/koi/same.html")).constData()),
              0);
    ASSERT_EQ(::chmod(QFile::encodeName(site.path("site/index.htm")).constData(), 0640), 0);
    const QStringList arguments = {QStringLiteral("convert"),        QStringLiteral("koi-win"),
                                   QStringLiteral("--in-place"),     QStringLiteral("-r"),
                                   QStringLiteral("--include"),      QStringLiteral("*.htm*"),
                                   QStringLiteral("site/index.htm"), QStringLiteral("site/koi")};
    const ToolRun run = runTools(arguments, {}, site.dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData(); // a pipe gets no progress line

    // index.htm was named directly, so the --include filter does not apply to it.
    EXPECT_EQ(site.read("site/index.htm").toHex(' '),
              page(WinParagraph, "news/today.html").toHex(' '));
    EXPECT_EQ(site.read("site/index.htm.bak"), site.index);
    // Reused for both stat calls below.
    struct stat st;
    for (const char *name : {"site/index.htm", "site/index.htm.bak"}) {
        ASSERT_EQ(::stat(QFile::encodeName(site.path(name)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << name;
    }
    EXPECT_EQ(site.read("site/koi/page.html"), page(WinParagraph.left(60), "../index.htm"));
    EXPECT_EQ(site.read("site/koi/page.html.bak"), site.koiPage);
    ASSERT_EQ(::stat(QFile::encodeName(site.path("site/koi/same.html")).constData(), &st), 0);
    // Two links left means the file was rewritten in place under both names, not replaced by a new
    // file under one of them.
    EXPECT_EQ(st.st_nlink, 2u) << "the hard link was split";
    // The second name of the same file gets no copy of its own, since the file was converted only
    // once.
    EXPECT_FALSE(QFile::exists(site.path("site/koi/same.html.bak")));
    // Left alone: what the filter leaves out, and what was not named.
    EXPECT_EQ(site.read("site/style.css"), site.css);
    EXPECT_EQ(site.read("site/news/today.html"), site.utfPage);
    // The top folder gains only index.htm.bak; no temporary file is left behind.
    EXPECT_EQ(QDir(site.path("site")).entryList(QDir::Files),
              QStringList({QStringLiteral("index.htm"), QStringLiteral("index.htm.bak"),
                           QStringLiteral("style.css")}));

    // Run again by mistake: the bak copies hold the only old bytes, so nothing is touched.
    const ToolRun again = runTools(arguments, {}, site.dir.path());
    // Exit code 1 and the file untouched, because its copy already exists.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("«site/index.htm»: копия «site/index.htm.bak» уже есть; файл "
                                   "не изменён"))
        << again.err.constData();
    EXPECT_EQ(site.read("site/index.htm"), page(WinParagraph, "news/today.html"));
    EXPECT_EQ(site.read("site/index.htm.bak"), site.index);

    // --no-backup leaves no copy.
    const ToolRun bare = runTools({QStringLiteral("convert"), QStringLiteral("win-dos"),
                                   QStringLiteral("--in-place"), QStringLiteral("--no-backup"),
                                   QStringLiteral("site/old/archive.htm")},
                                  {}, site.dir.path());
    EXPECT_EQ(bare.exitCode, 0) << bare.err.constData();
    EXPECT_EQ(site.read("site/old/archive.htm"),
              RusCod::convert(RusCod::Operation::WinToDos, site.winPage));
    // The folder holds only the converted file: no .bak and nothing temporary.
    EXPECT_EQ(QDir(site.path("site/old")).entryList(QDir::Files),
              QStringList(QStringLiteral("archive.htm")));
}

// UTF-8 is read and written by the whole code page, so the characters beside the Russian
// letters (dashes, quotes, box drawing, "№") come and go exactly.
TEST(ScrivletToolsSite, Utf8RoundTrips)
{
    // The expected UTF-8 greeting, built from a string literal rather than by the tool.
    const QByteArray greeting = QStringLiteral("Привет, Ёжик!").toUtf8();
    // Each case pairs a code page's greeting plus a few non-letters with the same text in UTF-8;
    // converting one way and then back must give each side exactly.
    const struct
    {
        const char *name;
        QByteArray bytes; // the greeting in the code page, with a non-letter or two
        QByteArray asUtf8;
    } cases[] = {
        {"win", WinGreeting + "\x96\xAB\xBB\x98", greeting + "–«»\xC2\x98"},
        {"koi", KoiGreeting + "\x9A\xBF\x80", greeting + "\xC2\xA0©─"},
        {"dos", DosGreeting + "\xF8\xFC\xB0", greeting + "°№░"},
        {"iso", IsoGreeting + "\xF0\xFD\xA6", greeting + "№§І"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // Code page to UTF-8, compared as text so a failure prints readably.
        const ToolRun there =
            runTools({QStringLiteral("convert"), name + QStringLiteral("-utf8")}, c.bytes);
        EXPECT_EQ(there.exitCode, 0) << there.err.constData();
        EXPECT_EQ(QString::fromUtf8(there.out), QString::fromUtf8(c.asUtf8));
        // And back, compared byte for byte.
        const ToolRun back =
            runTools({QStringLiteral("convert"), QStringLiteral("utf8-") + name}, c.asUtf8);
        EXPECT_EQ(back.exitCode, 0) << back.err.constData();
        EXPECT_EQ(back.out.toHex(' '), c.bytes.toHex(' '));
        // A BOM does not go into a single-byte page.
        const ToolRun bom = runTools({QStringLiteral("convert"), QStringLiteral("utf8-") + name},
                                     "\xEF\xBB\xBF" + c.asUtf8);
        EXPECT_EQ(bom.out.toHex(' '), c.bytes.toHex(' '));
    }
    // Transliteration from UTF-8 changes only the Russian letters and keeps every other character,
    // the snowman and guillemets included.
    const ToolRun translit = runTools({QStringLiteral("convert"), QStringLiteral("utf8-translit")},
                                      QStringLiteral("Щука ☃ «ёж»").toUtf8());
    EXPECT_EQ(translit.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(translit.out), QStringLiteral("SHuka ☃ «ezh»"));

    // In place: a KOI8-R page to UTF-8 and back gives its own bytes again.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray koiPage = page(koi(WinParagraph), "a.html");
    writeFile(dir.filePath(QStringLiteral("p.htm")), koiPage);
    // --in-place here keeps a p.htm.bak of the KOI8-R bytes.
    const ToolRun toUtf8 = runTools({QStringLiteral("convert"), QStringLiteral("koi-utf8"),
                                     QStringLiteral("--in-place"), QStringLiteral("p.htm")},
                                    {}, dir.path());
    EXPECT_EQ(toUtf8.exitCode, 0) << toUtf8.err.constData();
    const QByteArray utf8Page = readFile(dir.filePath(QStringLiteral("p.htm")));
    EXPECT_EQ(utf8Page, page(utf8(WinParagraph), "a.html"));
    // The converted page must now be detected as UTF-8.
    const ToolRun detect =
        runTools({QStringLiteral("detect"), QStringLiteral("p.htm")}, {}, dir.path());
    EXPECT_EQ(detect.out, "p.htm\tUTF-8\n");
    // --no-backup is needed here: the p.htm.bak from the first conversion would otherwise make the
    // run refuse, as ConvertInPlaceKeepsBakCopies shows.
    const ToolRun toKoi = runTools({QStringLiteral("convert"), QStringLiteral("utf8-koi"),
                                    QStringLiteral("--in-place"), QStringLiteral("--no-backup"),
                                    QStringLiteral("p.htm")},
                                   {}, dir.path());
    EXPECT_EQ(toKoi.exitCode, 0) << toKoi.err.constData();
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("p.htm"))), koiPage);
}

// A character the target cannot hold, or input that is no UTF-8, fails that file with its name
// and line, and leaves it exactly as it was; the other files are converted.
TEST(ScrivletToolsSite, WhatCannotBeConvertedLeavesTheFileUntouched)
{
    // Three files in one folder: one with a character Windows-1251 lacks, one cut off inside a
    // UTF-8 sequence and one that converts. Only the last changes and only it gets a copy; errors
    // are reported in name order with a line number.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray snowman = QStringLiteral("<p>\nПривет\n<b>☃</b>\n").toUtf8();
    const QByteArray broken = QStringLiteral("<p>\r\nПривет\r\n").toUtf8() + "\xD0</p>\r\n";
    const QByteArray good = QStringLiteral("<p>Ёлка</p>\n").toUtf8();
    writeFile(dir.filePath(QStringLiteral("a-snowman.html")), snowman);
    writeFile(dir.filePath(QStringLiteral("b-broken.html")), broken);
    writeFile(dir.filePath(QStringLiteral("c-good.html")), good);
    // The walk starts at ".", so names in messages begin with "./".
    const ToolRun run =
        runTools({QStringLiteral("convert"), QStringLiteral("utf8-win"),
                  QStringLiteral("--in-place"), QStringLiteral("-r"), QStringLiteral(".")},
                 {}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("scrivlet-tools: «./a-snowman.html»: символ «☃» (U+2603) в строке 3 "
                             "нельзя записать в кодировке Windows-1251; файл не изменён\n"
                             "scrivlet-tools: «./b-broken.html»: это не текст в UTF-8: неверный "
                             "байт 0xD0 в строке 3; файл не изменён\n"));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("a-snowman.html"))), snowman);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("b-broken.html"))), broken);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("c-good.html"))), "<p>\xA8\xEB\xEA\xE0</p>\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("a-snowman.html"), QStringLiteral("b-broken.html"),
                           QStringLiteral("c-good.html"), QStringLiteral("c-good.html.bak")}));

    // What is no UTF-8 however it looks: overlong forms, surrogates, code points past U+10FFFF.
    for (const QByteArray &bad :
         {QByteArray("ok\xC0\x80"), QByteArray("ok\xE0\x9F\xBF"), QByteArray("ok\xED\xA0\x80"),
          QByteArray("ok\xF4\x90\x80\x80"), QByteArray("ok\xF5\x80\x80\x80")}) {
        SCOPED_TRACE(bad.toHex(' ').toStdString());
        const ToolRun run = runTools({QStringLiteral("convert"), QStringLiteral("utf8-win")}, bad);
        EXPECT_EQ(run.exitCode, 1);
        // mid(2, 1) is the byte at index 2, printed as two upper-case hex digits after "0x", so
        // "ok\xC0\x80" expects 0xC0.
        EXPECT_TRUE(run.err.contains("это не текст в UTF-8: неверный байт 0x" +
                                     bad.mid(2, 1).toHex().toUpper() + " в строке 1"))
            << run.err.constData();
    }
    // Sequences at the very edge of what UTF-8 allows are accepted and pass through translit byte
    // for byte.
    const ToolRun longest = runTools({QStringLiteral("convert"), QStringLiteral("utf8-translit")},
                                     "\xF4\x8F\xBF\xBF\xEF\xBF\xBF\xC2\x80");
    EXPECT_EQ(longest.exitCode, 0) << longest.err.constData();
    EXPECT_EQ(longest.out, "\xF4\x8F\xBF\xBF\xEF\xBF\xBF\xC2\x80");

    // Standard input: nothing on standard output, the reason on standard error.
    const ToolRun piped = runTools({QStringLiteral("convert"), QStringLiteral("utf8-koi")},
                                   QStringLiteral("ок\nі\n").toUtf8());
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_TRUE(piped.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(piped.err),
              QStringLiteral("scrivlet-tools: стандартный ввод: символ «і» (U+0456) в строке 2 "
                             "нельзя записать в кодировке KOI8-R\n"));
}

// What a walk finds but cannot read (a FIFO, a dangling link, a file without read access) is
// reported by name; everything else is still done, and the run fails at the end.
TEST(ScrivletToolsSite, UnreadableFilesAreReportedAndTheRestDone)
{
    // Besides the Site pages, the walk meets a FIFO, a link to a file that does not exist and,
    // unless running as root, a file with no read permission.
    Site site;
    ASSERT_TRUE(site.dir.isValid());
    ASSERT_EQ(::mkfifo(QFile::encodeName(site.path("site/koi/pipe.html")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("gone.htm"), site.path("site/old/dangling.htm")));
    QByteArrayList expectedErrors = {"«site/koi/pipe.html» — это не обычный файл.",
                                     "«site/old/dangling.htm»: Файл или папка не существует"};
    if (::geteuid() != 0) { // root reads it anyway
        writeFile(site.path("site/news/closed.html"), "<a href=\"secret.html\">");
        ASSERT_EQ(::chmod(QFile::encodeName(site.path("site/news/closed.html")).constData(), 0), 0);
        expectedErrors << "«site/news/closed.html»: Отказано в доступе";
    }
    const ToolRun links =
        runTools({QStringLiteral("links"), QStringLiteral("-r"), QStringLiteral("--include"),
                  QStringLiteral("*.htm*"), QStringLiteral("site")},
                 {}, site.dir.path());
    // Exit 1 for the failures, while the readable pages give exactly the lines they give in a tree
    // without these files.
    EXPECT_EQ(links.exitCode, 1);
    EXPECT_EQ(links.out, "site/index.htm\tnews/today.html\n"
                         "site/koi/page.html\t../index.htm\n"
                         "site/news/today.html\t../index.htm\n"
                         "site/old/archive.htm\told.html\n");
    // Each expected error must appear somewhere on standard error, in any order.
    for (const QByteArray &error : expectedErrors)
        EXPECT_TRUE(links.err.contains(error)) << error.constData() << "\n"
                                               << links.err.constData();

    // The same holds for in-place conversion, plus a missing file named directly.
    const ToolRun convert =
        runTools({QStringLiteral("convert"), QStringLiteral("koi-win"),
                  QStringLiteral("--in-place"), QStringLiteral("-r"), QStringLiteral("--include"),
                  QStringLiteral("*.htm*"), QStringLiteral("site/koi"), QStringLiteral("site/old"),
                  QStringLiteral("site/missing.html")},
                 {}, site.dir.path());
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_TRUE(convert.err.contains(expectedErrors[0])) << convert.err.constData();
    EXPECT_TRUE(convert.err.contains(expectedErrors[1])) << convert.err.constData();
    EXPECT_TRUE(convert.err.contains("site/missing.html")) << convert.err.constData();
    // The readable KOI8-R page beside the FIFO was still converted.
    EXPECT_EQ(site.read("site/koi/page.html"), page(WinParagraph.left(60), "../index.htm"));
}

// On a terminal the run shows how far it is, rewriting one line; never anywhere else.
TEST(ScrivletToolsSite, ProgressLineOnlyOnATerminal)
{
    Site site;
    ASSERT_TRUE(site.dir.isValid());
    // Opens a pseudo-terminal: the master side stays with the test, the side named by ptsname
    // becomes the tool's standard error; O_NOCTTY keeps it from becoming the test's controlling
    // terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const QStringList arguments = {QStringLiteral("detect"), QStringLiteral("-r"),
                                   QStringLiteral("site")};
    // Standard output still goes through a pipe; only standard error is the terminal, with no
    // memory limit.
    const ToolRun shown = runTools(arguments, {}, site.dir.path(), {{}, -1, terminal});
    ::close(terminal);
    QByteArray screen;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        screen.append(buffer, n);
    ::close(master);
    EXPECT_EQ(shown.exitCode, 0);
    // One line per file: the five files under site.
    EXPECT_EQ(shown.out.count('\n'), 5);
    // The progress line begins with a carriage return and counts files done out of all found, here
    // 1 of 5 first.
    EXPECT_TRUE(screen.startsWith("\rобработано 1 из 5 файлов")) << screen.constData();
    // The last byte is a carriage return, so the cursor is back at the start of the line once the
    // run ends.
    EXPECT_TRUE(screen.endsWith('\r')) << "the line is taken away at the end";

    // Without a terminal, standard output is the same and standard error gets nothing.
    const ToolRun piped = runTools(arguments, {}, site.dir.path());
    EXPECT_EQ(piped.out, shown.out);
    EXPECT_TRUE(piped.err.isEmpty()) << piped.err.constData();
}
