// Which document the command line names, as file managers and shells hand it over.
#include "shell/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

// The same quoted QString printer, so failed comparisons of file names show readable text.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One row of the table: a label for SCOPED_TRACE, the raw arguments, and the file name expected
// back.
struct CommandLineCase
{
    const char *name;
    QStringList arguments; // "@" stands for the temporary folder
    // An empty QString means no document is named.
    QString expected;
};

} // namespace

TEST(CommandLine, NamesTheDocumentToOpen)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dir = tmp.path();
    // Real files, so cases that depend on whether a path exists can find them. "first" has no
    // extension, so an extension is not what marks a file.
    for (const QString &name : {QStringLiteral("plain.html"), QStringLiteral("my page.html"),
                               QStringLiteral("Привет мир.html"), QStringLiteral("a#b 100%.html"),
                               QStringLiteral("first")}) {
        QFile f(dir + QLatin1Char('/') + name);
        // Only the file's existence matters; it is left empty.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }

    const std::vector<CommandLineCase> cases = {
        {"nothing", {}, QString()},
        {"one existing file", {QStringLiteral("@/plain.html")}, QStringLiteral("@/plain.html")},
        {"one missing file, kept for a new document", {QStringLiteral("@/new.html")},
         QStringLiteral("@/new.html")},
        {"an existing file first, the rest ignored",
         {QStringLiteral("@/first"), QStringLiteral("page.html")}, QStringLiteral("@/first")},
        {"path with a blank split by the shell",
         {QStringLiteral("@/my"), QStringLiteral("page.html")}, QStringLiteral("@/my page.html")},
        {"missing path with blanks split in three",
         {QStringLiteral("/no/such"), QStringLiteral("long"), QStringLiteral("name.html")},
         QStringLiteral("/no/such long name.html")},
        {"file address with an escaped blank", {QStringLiteral("file://@/my%20page.html")},
         QStringLiteral("@/my page.html")},
        {"file address with escaped Cyrillic",
         {QStringLiteral("file://@/%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"
                         "%20%D0%BC%D0%B8%D1%80.html")},
         QStringLiteral("@/Привет мир.html")},
        {"file address with escaped '#' and '%'", {QStringLiteral("file://@/a%23b%20100%25.html")},
         QStringLiteral("@/a#b 100%.html")},
        {"file address naming localhost", {QStringLiteral("file://localhost@/plain.html")},
         QStringLiteral("@/plain.html")},
        {"file address with query and fragment", {QStringLiteral("file://@/plain.html?x=1#top")},
         QStringLiteral("@/plain.html")},
        {"file address first, then other words",
         {QStringLiteral("file://@/my%20page.html"), QStringLiteral("--ignored")},
         QStringLiteral("@/my page.html")},
        {"file address split by the shell",
         {QStringLiteral("file://@/my"), QStringLiteral("page.html")},
         QStringLiteral("@/my page.html")},
        // Only addresses are unescaped: a plain name may contain "%20" for real.
        {"plain path with a percent sign", {QStringLiteral("/tmp/100%20.html")},
         QStringLiteral("/tmp/100%20.html")},
        {"a plain path with '#'", {QStringLiteral("@/a#b"), QStringLiteral("100%.html")},
         QStringLiteral("@/a#b 100%.html")},
    };
    const auto expand = [&dir](QString s) { return s.replace(QLatin1Char('@'), dir); };
    for (const CommandLineCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments;
        for (const QString &a : c.arguments)
            arguments << expand(a);
        // The expected name is expanded the same way, so both sides name the same temporary
        // folder.
        EXPECT_EQ(CommandLineFileName(arguments), expand(c.expected));
    }
}
