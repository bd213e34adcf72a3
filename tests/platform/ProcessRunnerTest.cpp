// Starting outside programs: argument lists that arrive whole, and where a name is opened.
#include "platform/ProcessRunner.h"
#include "platform/ShellRun.h"
#include "support/ScriptedRunner.h"
#include "tidy/TidyLocation.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace scrivlet {
namespace {

TEST(ProcessRunner, ArgumentsArriveWholeAndNoShellReadsThem)
{
    QTemporaryDir dir;
    ProcessRunner runner;
    // The spy collects finished emissions; the first argument of the first one carries the
    // ProcessResult.
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    // printf would run a command if a shell read its arguments.
    const QStringList args = {QStringLiteral("%s|%s|%s"), QStringLiteral("a b"),
                              QStringLiteral("$(touch pwned)"), QStringLiteral("; ls")};
    // printf prints each argument through %s, so its output shows exactly what arrived. "a b"
    // comes through as one argument with its blank, and the rest comes through as literal text.
    runner.start(QStringLiteral("/usr/bin/printf"), args, dir.path());
    ASSERT_TRUE(finished.wait(10000));
    const auto result = finished.at(0).at(0).value<ProcessResult>();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, QByteArray("a b|$(touch pwned)|; ls"));
    // No file appeared, so the $(...) text reached printf unexpanded.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));

    QSignalSpy failed(&runner, &ProcessRunner::failed);
    runner.start(dir.filePath(QStringLiteral("no such program")), {});
    ASSERT_TRUE(failed.wait(10000));
    // A program that cannot be started is reported through failed, with the message as the
    // signal's first argument.
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(QStringLiteral("Не удалось запустить")));
}

TEST(ShellRun, ProgramsStartDocumentsAndAddressesGoToTheDesktop)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("browser"));
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString page = dir.filePath(QStringLiteral("my page.html"));
    QFile p(page);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();

    ScriptedRunner runner;
    // A program gets the parameters as one argument, blanks and all.
    EXPECT_TRUE(ShellRun(runner, program, page, QString()).ok());
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls[0].program, program);
    // Exactly one argument: the whole parameter string, blanks included.
    EXPECT_EQ(runner.calls[0].arguments, QStringList{page});
    EXPECT_TRUE(runner.calls[0].detached);

    // A relative name is found in the folder.
    runner.calls.clear();
    EXPECT_TRUE(ShellRun(runner, QStringLiteral("my page.html"), QString(), dir.path()).ok());
    ASSERT_EQ(runner.calls.size(), 1);
    // A document that is not runnable goes to xdg-open with its absolute path, made from the
    // folder and the relative name.
    EXPECT_EQ(runner.calls[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(runner.calls[0].arguments, QStringList{page});

    runner.calls.clear();
    EXPECT_TRUE(ShellRun(runner, QStringLiteral("https://example.org/?a=1&b=2"), {}, {}).ok());
    EXPECT_EQ(runner.calls.value(0).arguments,
              QStringList{QStringLiteral("https://example.org/?a=1&b=2")});

    // A missing file gives code 2, the code ShellRunMessage below describes as not found. A
    // missing folder on the path, or a working folder that does not exist, gives 3.
    EXPECT_EQ(ShellRun(runner, dir.filePath(QStringLiteral("missing.html")), {}, {}).code, 2);
    EXPECT_EQ(ShellRun(runner, dir.filePath(QStringLiteral("no/such/x.html")), {}, {}).code, 3);
    EXPECT_EQ(ShellRun(runner, page, {}, dir.filePath(QStringLiteral("gone"))).code, 3);
    // A page with its execute bit set (copied from a Windows share) is opened, never run.
    QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    runner.calls.clear();
    // The parameter "x" is not passed on: the page is the only argument.
    EXPECT_TRUE(ShellRun(runner, page, QStringLiteral("x"), QString()).ok());
    EXPECT_EQ(runner.calls.value(0).program, QStringLiteral("xdg-open"));
    EXPECT_EQ(runner.calls.value(0).arguments, QStringList{page});
    // A bare program name is found on PATH; a file address must name a file that is there.
    runner.calls.clear();
    EXPECT_TRUE(ShellRun(runner, QStringLiteral("sh"), page, QString()).ok());
    // The program started is the full path that QStandardPaths finds for sh.
    EXPECT_EQ(runner.calls.value(0).program, QStandardPaths::findExecutable("sh"));
    EXPECT_EQ(ShellRun(runner, QStringLiteral("no-such-program-here"), {}, {}).code, 2);
    // A file URL that names a missing file is refused with 2, just like a plain missing path.
    EXPECT_EQ(ShellRun(runner, QUrl::fromLocalFile(dir.filePath("gone.html")).toString(), {}, {})
                  .code,
              2);
    runner.detachedSucceeds = false;
    // When the detached start does not succeed, ShellRun returns 5.
    EXPECT_EQ(ShellRun(runner, program, {}, {}).code, 5);

    EXPECT_EQ(ShellRunMessage(QStringLiteral("x.exe"), QStringLiteral("/tmp"), 2),
              QStringLiteral("FileName: 'x.exe'\nPath: '/tmp'\n\nError code: 2 (The specified "
                             "file was not found.)"));
    // An unknown code gets empty parentheses, and an empty folder prints as ''.
    EXPECT_EQ(ShellRunMessage(QStringLiteral("x"), QString(), 99),
              QStringLiteral("FileName: 'x'\nPath: ''\n\nError code: 99 ()"));
}

TEST(TidyLocation, TheProgramFoldersOwnFirst)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString own = folder + QStringLiteral("tidy");
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Not runnable: the system's (or none).
    EXPECT_NE(FindTidy(folder), own);
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Once its owner may run it, the file in the given folder is chosen.
    EXPECT_EQ(FindTidy(folder), own);
}

} // namespace
} // namespace scrivlet
