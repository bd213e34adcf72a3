// How the command line splits into our options, Qt's options and file names, before any
// window exists.
#include "desktop/StartOptions.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace scrivlet;
using Action = StartOptions::Action;

namespace {

// One row of the table: the words after the program name, then the action, file names, Qt
// arguments and rejected option that ParseStartOptions must return for them. An empty unknown
// means that no word was rejected.
struct StartCase
{
    const char *name;
    QList<QByteArray> arguments; // without the program name
    Action action;
    QList<QByteArray> files;
    QList<QByteArray> qt; // without the program name
    // Holds the first rejected word exactly as typed, with its value if it has one, as in
    // "--foo=1".
    QByteArray unknown;
};

// Joins the items with '|' so that a list compares as one string and a failure prints every item.
// The separator keeps {"my", "page.html"} apart from the single name "mypage.html".
std::string joined(const QList<QByteArray> &list)
{
    return list.join('|').toStdString();
}

} // namespace

TEST(StartOptions, SplitsTheCommandLine)
{
    // Rows ending in Unknown expect no files and no Qt arguments, even when a file follows
    // ("--foo=1 a.html"). Help and Version rows keep the files read before the option ("page.html
    // --help"). After "--", every word is a file, even "--" itself.
    const StartCase cases[] = {
        {"nothing", {}, Action::Run, {}, {}, {}},
        {"one file", {"page.html"}, Action::Run, {"page.html"}, {}, {}},
        {"a path in pieces stays in order",
         {"my", "page.html"},
         Action::Run,
         {"my", "page.html"},
         {},
         {}},
        {"help", {"--help"}, Action::Help, {}, {}, {}},
        {"short help", {"-h"}, Action::Help, {}, {}, {}},
        {"version", {"--version"}, Action::Version, {}, {}, {}},
        {"short version", {"-v"}, Action::Version, {}, {}, {}},
        {"help after a file", {"page.html", "--help"}, Action::Help, {"page.html"}, {}, {}},
        {"unknown short option", {"-x"}, Action::Unknown, {}, {}, "-x"},
        {"unknown long option", {"--foo"}, Action::Unknown, {}, {}, "--foo"},
        {"unknown option with a value", {"--foo=1", "a.html"}, Action::Unknown, {}, {}, "--foo=1"},
        {"the first word decides", {"-x", "--help"}, Action::Unknown, {}, {}, "-x"},
        {"help before an unknown option", {"--help", "-x"}, Action::Help, {}, {}, {}},
        {"a name with a dash after --", {"--", "-page.html"}, Action::Run, {"-page.html"}, {}, {}},
        {"options are names after --",
         {"--", "--help", "-x", "--"},
         Action::Run,
         {"--help", "-x", "--"},
         {},
         {}},
        {"a Qt option's name after -- is a file",
         {"--", "-reverse"},
         Action::Run,
         {"-reverse"},
         {},
         {}},
        {"a lone dash is a name", {"-"}, Action::Run, {"-"}, {}, {}},
        {"Qt option with its value",
         {"-platform", "offscreen", "a.html"},
         Action::Run,
         {"a.html"},
         {"-platform", "offscreen"},
         {}},
        {"Qt option with two dashes",
         {"--style", "fusion"},
         Action::Run,
         {},
         {"--style", "fusion"},
         {}},
        {"Qt option with =value",
         {"-style=fusion", "a.html"},
         Action::Run,
         {"a.html"},
         {"-style=fusion"},
         {}},
        {"Qt switch takes no value",
         {"-reverse", "a.html"},
         Action::Run,
         {"a.html"},
         {"-reverse"},
         {}},
        {"Qt option without its value at the end",
         {"a.html", "-display"},
         Action::Run,
         {"a.html"},
         {"-display"},
         {}},
        {"a Qt option's value may start with a dash",
         {"-qwindowtitle", "-x-", "a.html"},
         Action::Run,
         {"a.html"},
         {"-qwindowtitle", "-x-"},
         {}},
        {"a prefix of a Qt option is no Qt option",
         {"-plat", "a.html"},
         Action::Unknown,
         {},
         {},
         "-plat"},
        {"bytes that are not UTF-8",
         {"\xcf\xf0\xe8.html"},
         Action::Run,
         {"\xcf\xf0\xe8.html"},
         {},
         {}},
    };
    for (const StartCase &c : cases) {
        QList<QByteArray> argv{"scrivlet"};
        argv += c.arguments;
        const StartOptions got = ParseStartOptions(argv);
        // The actions are compared as int so that gtest can print both sides. The case name is
        // streamed after each check to show which row failed.
        EXPECT_EQ(int(got.action), int(c.action)) << c.name;
        EXPECT_EQ(joined(got.files), joined(c.files)) << c.name;
        QList<QByteArray> qt{"scrivlet"};
        qt += c.qt;
        EXPECT_EQ(joined(got.qtArguments), joined(qt)) << c.name;
        // A case with no rejected word gives an empty string on both sides.
        EXPECT_EQ(got.unknown.toStdString(), c.unknown.toStdString()) << c.name;
    }
}

TEST(StartOptions, UnknownOptionMessageNamesTheOptionAndTheHelp)
{
    // The message uses the program name it is given, both before the option and in the "--help"
    // line, so a caller other than the main program gets its own name in both places.
    EXPECT_EQ(UnknownOptionMessage(QStringLiteral("stylix"), "--foo").toStdString(),
              "stylix: неизвестный параметр «--foo»\nСписок параметров: stylix --help\n");
}
