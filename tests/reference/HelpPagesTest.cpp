// Every help page and document the program opens is shipped in data/Help/, every topic it
// asks for by number is an anchor of the start page, and no shipped page links to a page
// that is not there.
#include "reference/HelpCommandTargets.h"
#include "shell/MenuTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

// Built from a compile-time macro with a trailing slash, so a relative name such as a help page
// path can be appended directly.
const QString kData = QStringLiteral(SCRIVLET_SOURCE_DATA_DIR "/");

// An unreadable file yields an empty string, so callers cannot tell a missing file from an empty
// one; the contents are decoded as UTF-8.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Entries whose id is null are skipped, so qstrcmp is only given real strings; the scan is linear
// and stops at the first equal id.
bool inMainMenu(const char *id)
{
    for (const MenuEntry &e : MainMenuTable()) {
        if (e.id && qstrcmp(e.id, id) == 0)
            return true;
    }
    return false;
}

} // namespace

// Each help document's command must be a main-menu entry, and every target must exist under kData
// as a non-empty file. The targets are the four fixed pages plus each document's file.
TEST(HelpPagesTest, EveryTargetIsShipped)
{
    QStringList targets = {QLatin1String(kHelpIndex), QLatin1String(kAuthorNotes),
                           QLatin1String(kHelpUsersPage), QLatin1String(kHelpSupportPage)};
    for (const HelpDocument &d : HelpDocuments()) {
        EXPECT_TRUE(inMainMenu(d.command)) << d.command;
        targets << QLatin1String(d.file);
    }
    for (const QString &t : targets) {
        const QFileInfo info(kData + t);
        EXPECT_TRUE(info.isFile() && info.size() > 0) << t.toStdString();
    }
    // The start page's own command is not among HelpDocuments(), so its menu entry is checked on
    // its own.
    EXPECT_TRUE(inMainMenu("HHelpIndex"));
}

TEST(HelpPagesTest, TopicsAreAnchorsOfTheIndex)
{
    const QString index = readText(kData + QLatin1String(kHelpIndex));
    ASSERT_FALSE(index.isEmpty());
    for (int topic : HelpTopics()) {
        // section('#', 1) keeps everything after the first '#', so a target like
        // "index.html#files" gives "files"; a target with no '#' gives an empty anchor.
        const QString anchor = HelpTopicTarget(topic).section(QLatin1Char('#'), 1);
        // The anchor must appear as a complete id="…" attribute with double quotes, so a partial
        // name or single quotes do not count.
        EXPECT_TRUE(index.contains(QStringLiteral("id=\"") + anchor + QLatin1Char('"')))
            << anchor.toStdString();
    }
}

TEST(HelpPagesTest, LocalLinksResolve)
{
    const QDir help(kData + QLatin1String(kHelpFolder));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pages.size(), 12) << "the start page, a page per menu and the two info pages";
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    static const QRegularExpression id(QStringLiteral("id=\"([^\"]+)\""));
    for (const QString &page : pages) {
        const QString text = readText(help.filePath(page));
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")))
            << page.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Any target with a colon, such as https: or mailto:, is left alone; only relative
            // names are resolved against the help folder.
            if (target.contains(QLatin1Char(':')))
                continue; // an outside address
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            // An empty file part is a same-page link like "#top", so the anchor is looked up in
            // the page being scanned.
            const QString path = file.isEmpty() ? help.filePath(page) : help.filePath(file);
            // ASSERT rather than EXPECT: a missing file ends the test here, before its anchors are
            // read.
            ASSERT_TRUE(QFileInfo(path).isFile())
                << page.toStdString() << " -> " << target.toStdString();
            if (!anchor.isEmpty()) {
                bool found = false;
                const QString targetText = readText(path);
                // The loop ends at the first id equal to the anchor; ids are matched whole, so
                // "top" does not match id="topbar".
                for (auto ids = id.globalMatch(targetText); ids.hasNext() && !found;)
                    found = ids.next().captured(1) == anchor;
                EXPECT_TRUE(found) << page.toStdString() << " -> " << target.toStdString();
            }
        }
    }
}
