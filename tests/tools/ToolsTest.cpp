// scrivlet-tools run as a separate program, the way a site script would call it.
#include "texttools/RusCod.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>

using scrivlet::RusCod;

[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// How the program's standard output is set up: a pipe the test reads, or a file.
struct ToolOutput
{
    QString file;               // empty: read through a pipe
    qint64 dataLimitBytes = -1; // the child's RLIMIT_DATA; -1 leaves it alone
};

ToolRun runTools(const QStringList &arguments, const QByteArray &input = {},
                 const QString &workingDirectory = {}, const ToolOutput &output = {})
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (!output.file.isEmpty())
        process.setStandardOutputFile(output.file);
    if (output.dataLimitBytes >= 0) {
        const rlim_t limit = static_cast<rlim_t>(output.dataLimitBytes);
        process.setChildProcessModifier([limit] {
            const struct rlimit r = {limit, limit};
            ::setrlimit(RLIMIT_DATA, &r);
        });
    }
    process.start(QStringLiteral(SCRIVLET_BIN_DIR "/scrivlet-tools"), arguments);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "scrivlet-tools did not start: " << process.errorString().toStdString();
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << "scrivlet-tools did not finish";
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// "Привет, Ёжик!" in each code page, written out so the test needs no converter of its own.
const QByteArray WinGreeting = "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6\xE8\xEA!";
const QByteArray KoiGreeting = "\xF0\xD2\xC9\xD7\xC5\xD4, \xB3\xD6\xC9\xCB!";
const QByteArray DosGreeting = "\x8F\xE0\xA8\xA2\xA5\xE2, \xF0\xA6\xA8\xAA!";
const QByteArray IsoGreeting = "\xBF\xE0\xD8\xD2\xD5\xE2, \xA1\xD6\xD8\xDA!";

} // namespace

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
        SCOPED_TRACE(c.op);
        const ToolRun run = runTools({QStringLiteral("convert"), QString::fromLatin1(c.op)},
                                     "<p>\r\n" + c.input + "</p>\n");
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out.toHex(' '), ("<p>\r\n" + c.expected + "</p>\n").toHex(' '));
        EXPECT_TRUE(run.err.isEmpty());
    }
}

// Bytes go through untouched by any text handling: NULs, CR LF, every byte value, and more
// than a pipe holds at once.
TEST(ScrivletTools, ConvertPassesBinaryInputWhole)
{
    QByteArray input(3 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < input.size(); ++i)
        input[i] = static_cast<char>((i * 7919) % 256);
    input += QByteArray("\r\n\0end", 6);
    const ToolRun run = runTools({QStringLiteral("convert"), QStringLiteral("dos-win")}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out == RusCod::convert(RusCod::Operation::DosToWin, input));

    const ToolRun empty = runTools({QStringLiteral("convert"), QStringLiteral("koi-translit")});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.out.isEmpty());
}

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
    for (const auto &f : files) {
        QFile file(dir.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        arguments << f.name;
        expected += f.name.toUtf8() + '\t' + f.expected + '\n';
    }
    // Relative names come back relative, absolute ones absolute.
    arguments << dir.filePath(QStringLiteral("dos.txt"));
    expected += dir.filePath(QStringLiteral("dos.txt")).toUtf8() + "\tDOS 866\n";

    const ToolRun run = runTools(arguments, {}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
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
    QDir(dir.path()).mkdir(QStringLiteral("folder"));

    const ToolRun run = runTools({QStringLiteral("detect"), QStringLiteral("missing.html"),
                                  QStringLiteral("ok.txt"), QStringLiteral("folder")},
                                 {}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ok.txt\tWindows cp1251\n");
    EXPECT_TRUE(run.err.contains("missing.html")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("folder")) << run.err.constData();
}

TEST(ScrivletTools, WrongCommandsAndOperationsFailWithAMessage)
{
    const QStringList cases[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("--version")},
        {QStringLiteral("convert")},
        {QStringLiteral("convert"), QStringLiteral("win-win")},
        {QStringLiteral("convert"), QStringLiteral("translit-win")},
        {QStringLiteral("convert"), QStringLiteral("utf8-win")},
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

TEST(ScrivletTools, HelpListsEveryCommand)
{
    const ToolRun run = runTools({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *command : {"convert", "detect", "links", "mailto", "emails", "strip-tags",
                                "tags", "country", "stats"}) {
        EXPECT_TRUE(run.out.contains(QByteArray("\n  ") + command + ' '))
            << command << " missing from:\n"
            << run.out.constData();
    }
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
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &name : {QStringLiteral("/dev/zero"), fifo}) {
        for (const char *command :
             {"links", "mailto", "emails", "strip-tags", "tags", "stats", "detect"}) {
            SCOPED_TRACE(std::string(command) + " " + name.toStdString());
            const ToolRun run = runTools({QString::fromLatin1(command), name});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.out.isEmpty());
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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath(QStringLiteral("page.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(
        "<p><a href=\"a.html\">a</a> <a href=\"mailto:me@site.ru\">me</a> you@site.ru</p>\n");
    page.close();
    const QString name = page.fileName();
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
        const QByteArray input = arguments.front() == u"convert" ? "text" : "";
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
    const QByteArray block = "a" + QByteArray(250, '@') + ".bc ";
    QFile page(dir.filePath(QStringLiteral("dense.txt")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    for (int i = 0; i < 8000; ++i) // 2 MB
        page.write(block);
    page.close();
    const ToolRun run = runTools({QStringLiteral("emails"), page.fileName()}, {}, {},
                                 {QProcess::nullDevice(), 200 * 1024 * 1024});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}
