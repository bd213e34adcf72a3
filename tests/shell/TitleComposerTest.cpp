// The window title for every combination of title settings that changes its shape.
#include "shell/AppSettings.h"
#include "shell/TitleComposer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

// gtest shows values on failure through a PrintTo overload; this one writes a QString as quoted
// UTF-8 text. [[maybe_unused]] keeps the compiler quiet when no check prints a QString.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Mirrors the eight title settings. Each case sets only the fields it changes with designated
// initializers, so these defaults decide every field a case leaves out. With every field at its
// default and both files loaded, the title is "Scrivlet - [About us] - [/site/docs/index.html]".
struct TitleSettings
{
    bool pn = true;
    bool bf = true;
    bool ef = true;
    // How the page is shown: by the cases, 0 is its title, 1 its location, 2 its absolute file, 3
    // its file relative to the document and 4 its file name alone.
    int bfType = 0;
    // How the document is shown: by the cases, 0 is its full path, 1 its path relative to the page
    // and 2 its file name.
    int efType = 0;
    bool version = false;
    // When false, the program name goes last ("program name last").
    bool pnFirst = true;
    // When false, the document comes before the page ("document first").
    bool ffBrowser = true;
};

// Which of the page and the document are loaded; Both loads the two.
enum Loaded { Nothing, PageOnly, DocumentOnly, Both };

struct TitleCase
{
    const char *name;
    TitleSettings settings;
    Loaded loaded;
    const char *expected;
};

} // namespace

// The page is /site/pages/about.html, the document /site/docs/index.html: neither folder holds
// the other, so a relative part that is taken from the wrong side shows.
TEST(TitleComposer, ComposesEveryPartInEveryOrder)
{
    // With nothing loaded, the title is the program name alone, even when pn is false ("nothing
    // loaded, program name off"). With files loaded and pn false, the name is dropped entirely. A
    // page shown relative to a missing document falls back to its file name ("page file relative,
    // no document").
    const std::vector<TitleCase> cases = {
        {"all three off", {.pn = false, .bf = false, .ef = false}, Both, "Scrivlet"},
        {"defaults", {}, Both, "Scrivlet - [About us] - [/site/docs/index.html]"},
        {"nothing loaded", {}, Nothing, "Scrivlet"},
        {"nothing loaded, program name off", {.pn = false}, Nothing, "Scrivlet"},
        {"document file name, no page", {.efType = 2}, DocumentOnly, "Scrivlet - [index.html]"},
        {"page only", {}, PageOnly, "Scrivlet - [About us]"},
        {"page location", {.ef = false, .bfType = 1}, Both,
         "Scrivlet - [file:///site/pages/about.html]"},
        {"page file absolute", {.ef = false, .bfType = 2}, Both,
         "Scrivlet - [/site/pages/about.html]"},
        {"page file relative to the document", {.ef = false, .bfType = 3}, Both,
         "Scrivlet - [../pages/about.html]"},
        {"page file relative, no document", {.bfType = 3}, PageOnly, "Scrivlet - [about.html]"},
        {"page file name", {.ef = false, .bfType = 4}, Both, "Scrivlet - [about.html]"},
        {"document relative to the page", {.bf = false, .efType = 1}, Both,
         "Scrivlet - [../docs/index.html]"},
        {"document full path, page hidden", {.bf = false}, Both,
         "Scrivlet - [/site/docs/index.html]"},
        {"document first", {.bfType = 4, .efType = 2, .ffBrowser = false}, Both,
         "Scrivlet - [index.html] - [about.html]"},
        {"program name last", {.bfType = 4, .efType = 2, .pnFirst = false}, Both,
         "[about.html] - [index.html] - Scrivlet"},
        {"version, first", {.ef = false, .version = true}, Both, "Scrivlet v1.7 - [About us]"},
        {"version, last",
         {.bfType = 4, .efType = 2, .version = true, .pnFirst = false, .ffBrowser = false}, Both,
         "[index.html] - [about.html] - Scrivlet v1.7"},
        {"version alone", {.version = true, .pnFirst = false}, Nothing, "Scrivlet v1.7"},
        {"program name off", {.pn = false, .bfType = 4, .efType = 2}, Both,
         "[about.html] - [index.html]"},
        {"program name off, page hidden", {.pn = false, .bf = false, .efType = 2}, Both,
         "[index.html]"},
        {"program name off, document hidden", {.pn = false, .ef = false}, Both, "[About us]"},
    };
    for (const TitleCase &c : cases) {
        // Attaches the case name to any failure inside this iteration.
        SCOPED_TRACE(c.name);
        // A fresh model on each pass; all eight settings are then set explicitly, so no value
        // carries over from the previous case.
        SettingsModel s(AppSettingsTable());
        s.set(setting::PNVisible, c.settings.pn);
        s.set(setting::BFVisible, c.settings.bf);
        s.set(setting::EFVisible, c.settings.ef);
        s.set(setting::BFType, c.settings.bfType);
        s.set(setting::EFType, c.settings.efType);
        s.set(setting::PNIncludeVersion, c.settings.version);
        s.set(setting::PNFirst, c.settings.pnFirst);
        s.set(setting::FFBrowser, c.settings.ffBrowser);

        TitleState state;
        // The page fields are filled only when a page is loaded, so an absent page leaves them
        // empty and only hasPage tells the two states apart.
        state.hasPage = c.loaded == PageOnly || c.loaded == Both;
        if (state.hasPage) {
            state.pageTitle = QStringLiteral("About us");
            state.pageLocation = QStringLiteral("file:///site/pages/about.html");
        }
        state.hasDocument = c.loaded == DocumentOnly || c.loaded == Both;
        if (state.hasDocument)
            state.documentFileName = QStringLiteral("/site/docs/index.html");

        // The version is passed bare as "1.7". The expected titles show it as "v1.7" after the
        // program name, wherever the name goes.
        EXPECT_EQ(ComposeTitle(s, state, QStringLiteral("1.7")), QString::fromUtf8(c.expected));
    }
}
