// The file name under the caret, where it leads, and the browser items' captions.
#include "preview/FileUnderCaret.h"
#include "preview/FileProperties.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

// "|" in the text marks the caret.
QString nameAt(const char *marked, OpenIn where)
{
    QString text = QString::fromUtf8(marked);
    // The first "|" is taken as the caret, so each marked text must hold exactly one; every case
    // below does.
    const qsizetype caret = text.indexOf(QLatin1Char('|'));
    text.remove(caret, 1);
    // After the marker is removed, caret is the index of the character that followed it. In
    // "|page.htm" that is 0, and in "pic.gif|>" it is the index of ">".
    return FileNameAtCaret(text, int(caret), where);
}

void touch(const QString &path, const QByteArray &bytes = {},
           QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    // Creates the missing parent folders, so nested names such as "img/logo.png" can be written
    // into a fresh temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE in a void helper returns only from touch; the calling test goes on and fails at
    // its own checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // Permissions are set after close, so the write always happens with the open's own rights,
    // even for the executable files of ShellTargetsAreCheckedFirst.
    f.setPermissions(permissions);
}

} // namespace

// Each case runs through all three OpenIn forms. Editor and Browser share one expectation; only
// Shell keeps the "#" and "?" parts.
TEST(FileUnderCaret, DelimitersInTheThreeForms)
{
    struct Case
    {
        const char *text;
        const char *editorAndBrowser;
        const char *shell;
    };
    // Example: in "page.htm#to|p" the editor and browser forms take "#" as a left end and give
    // "top", while the shell form gives the whole "page.htm#top".
    const Case cases[] = {
        // Quoted attribute values: the quotes end the name on both sides.
        {"<a href=\"img/lo|go.png\">", "img/logo.png", "img/logo.png"},
        {"<a href='pa|ge.htm#top'>", "page.htm", "page.htm#top"},
        {"<a href=\"page.htm#to|p\">", "top", "page.htm#top"},
        {"<a href=\"fi|nd.html?q=1\">", "find.html", "find.html?q=1"},
        {"<a href=\"find.html?q=|1\">", "1", "1"},
        // Unquoted: "=" ends it on the left, the blank on the right; an "=" to the right
        // does not end it.
        {"<img src=pi|c.gif alt=x>", "pic.gif", "pic.gif"},
        {"x=a|b=c", "ab=c", "ab=c"},
        {"<img src=pic.gif|>", "pic.gif", "pic.gif"},
        // A bare name alone on its line, with either line break.
        {"first\npage.h|tm\nlast", "page.htm", "page.htm"},
        {"first\r\npage.htm|\r\nlast", "page.htm", "page.htm"},
        {"|page.htm", "page.htm", "page.htm"},
        {"(see |my.htm)", "my.htm", "my.htm"},
        {"\tname.htm|\t", "name.htm", "name.htm"},
        // Nothing there: the caret between two blanks, or at an empty text.
        {"one | two", "", ""},
        {"|", "", ""},
        {"<a href=\"|\">", "", ""},
    };
    for (const Case &c : cases) {
        // Tags any failure inside the loop with the marked text, so a failing row can be told
        // apart from the others.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nameAt(c.text, OpenIn::Editor), QString::fromUtf8(c.editorAndBrowser));
        EXPECT_EQ(nameAt(c.text, OpenIn::Browser), QString::fromUtf8(c.editorAndBrowser));
        EXPECT_EQ(nameAt(c.text, OpenIn::Shell), QString::fromUtf8(c.shell));
    }
    // The caret beyond the text counts as at its end.
    EXPECT_EQ(FileNameAtCaret(QStringLiteral("a.htm"), 99, OpenIn::Editor),
              QStringLiteral("a.htm"));
}

// Relative names resolve against the site folder after percent-decoding, backslash-to-slash and
// dot-segment folding. A name written in another letter case comes back in the case on disk, and
// absolute paths stay as they are.
TEST(FileUnderCaret, LinkedFilesResolveFromTheDocumentsFolder)
{
    QTemporaryDir dir;
    const QString site = dir.path() + QStringLiteral("/site");
    touch(site + QStringLiteral("/img/logo.png"));
    touch(site + QStringLiteral("/a b.png"));
    touch(site + QStringLiteral("/страница.htm"));
    // The expected paths are QString rather than const char * because they are built at run time
    // from the temporary folder.
    const struct
    {
        const char *name;
        QString path;
    } cases[] = {
        {"img/logo.png", site + "/img/logo.png"},
        {"a%20b.png", site + "/a b.png"},
        {"%D1%81%D1%82%D1%80%D0%B0%D0%BD%D0%B8%D1%86%D0%B0.htm", site + "/страница.htm"},
        {"img\\logo.png", site + "/img/logo.png"},
        {"./img/../a%20b.png", site + "/a b.png"},
        // Written with other letter case: the spelling on disk.
        {"IMG/Logo.PNG", site + "/img/logo.png"},
        {"../up.htm", dir.path() + "/up.htm"},
        {"/etc/hostname", "/etc/hostname"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinkedFilePath(QString::fromUtf8(c.name), site), c.path);
    }
    // A file address already names its file, so the unrelated base folder "/elsewhere" must not
    // change the result.
    const QString fileAddress = QUrl::fromLocalFile(site + "/a b.png").toString();
    EXPECT_EQ(LinkedFilePath(fileAddress, QStringLiteral("/elsewhere")), site + "/a b.png");
}

// The extension test ignores letter case. A bare "png" with no dot, and a name that only has
// ".png" before another extension, do not count.
TEST(FileUnderCaret, PicturesGoThroughTheWrapperPage)
{
    for (const char *name : {"a.gif", "a.JPG", "a.jpeg", "x/a.Png"})
        EXPECT_TRUE(IsWrappedPicture(QString::fromUtf8(name))) << name;
    for (const char *name : {"a.bmp", "a.svg", "png", "a.png.htm", "a.webp"})
        EXPECT_FALSE(IsWrappedPicture(QString::fromUtf8(name))) << name;

    // The address is the wrapper page's file URL, then "?", then the picture's encoded file URL;
    // the space in "a b.png" becomes %20.
    EXPECT_EQ(PictureWrapperAddress(QStringLiteral("/opt/scrivlet/image.html"),
                                    QStringLiteral("/home/u/site/img/a b.png")),
              QStringLiteral("file:///opt/scrivlet/image.html?file:///home/u/site/img/a%20b.png"));
    // A "#" or "?" of a folder name stays in the picture's path, and no quote or angle
    // bracket goes into the address as it is.
    EXPECT_EQ(PictureWrapperAddress(QStringLiteral("/p/image.html"),
                                    QStringLiteral("/d/x#1?/\"<b>\".png")),
              QStringLiteral("file:///p/image.html?file:///d/x%231%3F/%22%3Cb%3E%22.png"));
}

TEST(FileUnderCaret, ShellTargetsAreCheckedFirst)
{
    QTemporaryDir dir;
    const QString site = dir.path() + QStringLiteral("/site");
    touch(site + QStringLiteral("/page.htm"));
    touch(site + QStringLiteral("/run.sh"), "#!/bin/sh\n",
          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    touch(site + QStringLiteral("/start.desktop"), "[Desktop Entry]\n");
    // A page with its execute bit set is still a page.
    touch(site + QStringLiteral("/shared.htm"), "<p>",
          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With a fragment or query, the result is a file address with that part appended, not a plain
    // path, so the expectation is built from this URL.
    const QString page = QUrl::fromLocalFile(site + "/page.htm").toString();
    const struct
    {
        const char *name;
        ShellTarget::Kind kind;
        QString target;
    } cases[] = {
        {"https://example.org/a?b=1#c", ShellTarget::Open, "https://example.org/a?b=1#c"},
        {"HTTP://example.org/", ShellTarget::Open, "HTTP://example.org/"},
        {"ftp://example.org/f", ShellTarget::Open, "ftp://example.org/f"},
        {"mailto:a@example.org", ShellTarget::Open, "mailto:a@example.org"},
        {"javascript:alert", ShellTarget::Refused, "javascript:alert"},
        {"smb://host/share", ShellTarget::Refused, "smb://host/share"},
        {"page.htm", ShellTarget::Open, site + "/page.htm"},
        {"page.htm#top", ShellTarget::Open, page + "#top"},
        {"page.htm?x=1", ShellTarget::Open, page + "?x=1"},
        {"shared.htm", ShellTarget::Open, site + "/shared.htm"},
        // Not there: the shell names it as written.
        {"gone.htm#top", ShellTarget::Open, "gone.htm#top"},
        {"run.sh", ShellTarget::AskFirst, site + "/run.sh"},
        {"start.desktop", ShellTarget::AskFirst, site + "/start.desktop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ShellTarget t = ResolveShellTarget(QString::fromUtf8(c.name), site);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.name, c.target);
    }
    // An empty base folder is enough here because the file address carries the full path; the test
    // checks the file field, not name.
    const ShellTarget viaAddress =
        ResolveShellTarget(QUrl::fromLocalFile(site + "/run.sh").toString(), QString());
    EXPECT_EQ(viaAddress.kind, ShellTarget::AskFirst);
    EXPECT_EQ(viaAddress.file, site + "/run.sh");
}

// A literal "&" is doubled in the caption because Qt uses a single "&" to mark a menu mnemonic.
TEST(BrowserItems, CaptionsAndProperties)
{
    EXPECT_EQ(BrowserItemCaption(false, 2, QStringLiteral("Fire & Fox")),
              QStringLiteral("(Текст) Броузер2: Fire && Fox"));
    EXPECT_EQ(BrowserItemCaption(true, 4, QStringLiteral("Links")),
              QStringLiteral("(Web) Броузер4: Links"));

    EXPECT_EQ(PermissionsText(0100644), QStringLiteral("rw-r--r-- (644)"));
    EXPECT_EQ(PermissionsText(0104751), QStringLiteral("rwxr-x--x (4751)"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a b.html"));
    touch(path, QByteArray(1234, 'x'));
    const auto rows = FilePropertyRows(path);
    // Only five of the nine rows are checked: 0 name, 1 folder, 2 size, 3 type, and 7 permissions.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0], qMakePair(QStringLiteral("Имя:"), QStringLiteral("a b.html")));
    EXPECT_EQ(rows[1].second, dir.path());
    // Digits grouped the Russian way.
    EXPECT_TRUE(rows[2].second.startsWith(QLatin1Char('1')));
    EXPECT_TRUE(rows[2].second.endsWith(QStringLiteral("234 байт")));
    EXPECT_TRUE(rows[3].second.contains(QStringLiteral("text/html")));
    EXPECT_EQ(rows[7].second, QStringLiteral("rw------- (600)"));
    // A path that does not exist gives no rows at all, not rows with empty values.
    EXPECT_TRUE(FilePropertyRows(dir.filePath(QStringLiteral("gone"))).isEmpty());
}
