// The insertion rules of the tag group menus, the floating panel's buttons and typed line, and
// the panel's options with their settings.
#include "tags/TagInsertion.h"

#include "platform/SettingsStore.h"

#include <QSet>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace scrivlet;

// Googletest uses this PrintTo overload to show QString values as quoted text in failure messages
// instead of as object bytes.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Turns this file's UTF-8 literals, many of them Cyrillic, into QStrings.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Chooses which of the three insertion entry points a Case goes through.
enum class Via { Menu, Button, Typed };

// One table row: only the fields its Via uses matter, the others are 0 or null; selection is the
// text selected before insertion and inserted is the text expected in its place.
struct Case
{
    const char *what;
    Via via;
    int button;          // Via::Button
    const char *snippet; // Via::Menu and Via::Typed
    // Option marks and link settings; the menu path does not read them.
    PanelState state;
    const char *selection;
    const char *inserted;
};

// Sets the four option marks in order; the other state fields keep their defaults.
PanelState Options(bool closingParagraph, bool singleTagReplaces, bool div, bool p)
{
    PanelState s;
    s.options = {closingParagraph, singleTagReplaces, div, p};
    return s;
}

PanelState Link(bool http, const char *target)
{
    PanelState s;
    s.linkWithHttp = http;
    s.linkTarget = U(target);
    return s;
}

} // namespace

TEST(TagInsertionTest, WhatGoesInPlaceOfTheSelection)
{
    const PanelState defaults;
    // keepBlock differs from the defaults only in clearing POpt2, which keeps the selection after
    // a single tag, as the "POpt2 off" rows show; the defaults have POpt1 and POpt4 off.
    const PanelState keepBlock = Options(false, false, true, false);
    // The multi-line table that button 20 puts in place of the selection instead of wrapping it.
    const char *const table =
        "<table width=\"\" border=\"\" cellspacing=\"\" cellpadding=\"\">\n <tr>\n"
        "  <td></td>\n </tr>\n</table>";
    const std::vector<Case> cases = {
        {"pair wraps", Via::Menu, 0, "<b></b>", defaults, "слово", "<b>слово</b>"},
        {"pair, nothing selected", Via::Menu, 0, "<b></b>", defaults, "", "<b></b>"},
        {"single tag replaces", Via::Menu, 0, "<hr>", defaults, "слово", "<hr>"},
        {"first tag with an attribute", Via::Menu, 0, "<font color=\"#ff0000\"></font>", defaults,
         "x", "<font color=\"#ff0000\">x</font>"},
        {"nested table line: after the table's tag", Via::Menu, 0,
         "<table><tr><td></td></tr></table>", defaults, "x", "<table>x<tr><td></td></tr></table>"},
        {"empty line deletes the selection", Via::Menu, 0, "", defaults, "x", ""},
        {"menu ignores the panel options", Via::Menu, 0, "<br>", keepBlock, "x", "<br>"},
        {"typed single tag, POpt2 on", Via::Typed, 0, "<br>", defaults, "x", "<br>"},
        {"typed single tag, POpt2 off", Via::Typed, 0, "<br>", keepBlock, "x", "<br>x"},
        {"typed pair wraps", Via::Typed, 0, "<em></em>", keepBlock, "x", "<em>x</em>"},
        {"button 3", Via::Button, 3, nullptr, defaults, "S", "<b>S</b>"},
        {"button 11, POpt2 on", Via::Button, 11, nullptr, defaults, "S", "<br>"},
        {"button 27, POpt2 off", Via::Button, 27, nullptr, keepBlock, "S", "<hr>S"},
        {"button 10, POpt1 off", Via::Button, 10, nullptr, defaults, "S", "<p>"},
        {"button 10, POpt1 and POpt2 off", Via::Button, 10, nullptr, keepBlock, "S", "<p>S"},
        {"button 10, POpt1 on", Via::Button, 10, nullptr, Options(true, true, true, false), "S",
         "<p>S</p>"},
        {"button 6, div", Via::Button, 6, nullptr, defaults, "S", "<div align=\"center\">S</div>"},
        {"button 6, POpt4", Via::Button, 6, nullptr, Options(false, true, false, true), "S",
         "<p align=\"center\">S</p>"},
        {"button 7, both alignments off", Via::Button, 7, nullptr,
         Options(false, true, false, false), "S", "<p align=\"left\">S</p>"},
        {"button 13, nothing selected", Via::Button, 13, nullptr, defaults, "", "<!--  -->"},
        {"button 13 ignores POpt2", Via::Button, 13, nullptr, keepBlock, "S", "<!-- S -->"},
        {"button 17, http and a target", Via::Button, 17, nullptr, Link(true, " target=\"_blank\""),
         "S", "<a href=\"http://\" target=\"_blank\">S</a>"},
        {"button 17, http, no target", Via::Button, 17, nullptr, Link(true, ""), "S",
         "<a href=\"http://\">S</a>"},
        {"button 17, plain", Via::Button, 17, nullptr, Link(false, ""), "", "<a href=\"\"></a>"},
        {"button 20 replaces whatever the options", Via::Button, 20, nullptr, keepBlock, "S",
         table},
        {"button 21, the short table, wraps", Via::Button, 21, nullptr, defaults, "S",
         "<table width=\"\" border=\"\" cellspacing=\"\" cellpadding=\"\">S</table>"},
        {"button 35 keeps its Russian value", Via::Button, 35, nullptr, defaults, "",
         "<input type=\"submit\" value=\"Добавить\">"},
    };
    // Each row goes through the entry point its Via names; all three return the text and the caret
    // offset within it.
    for (const Case &c : cases) {
        const QString selection = U(c.selection);
        TagInsertion got;
        switch (c.via) {
        case Via::Menu:
            got = InsertTagText(U(c.snippet), selection);
            break;
        case Via::Button:
            got = PanelButtonInsertion(c.button, c.state, selection);
            break;
        // A typed line can give nothing, so the row fails at once if it does.
        case Via::Typed: {
            const auto typed = PanelLineInsertion(U(c.snippet), c.state.options, selection);
            ASSERT_TRUE(typed.has_value()) << c.what;
            got = *typed;
            break;
        }
        }
        EXPECT_EQ(got.text, U(c.inserted)) << c.what;
        // Every rule leaves the caret right after the inserted text, for example 12 for
        // "<b>слово</b>".
        EXPECT_EQ(got.caret, got.text.size()) << c.what << ": the caret ends after the text";
    }
    EXPECT_FALSE(PanelLineInsertion(u"", PanelOptions(), u"S").has_value())
        << "an empty line does nothing";
}

TEST(TagInsertionTest, PanelButtonsAndPages)
{
    // The table is indexed from 0 while buttons are numbered from 1, so button n sits at n - 1.
    const QList<PanelButton> &buttons = PanelButtons();
    ASSERT_EQ(buttons.size(), PanelButtonCount);
    EXPECT_EQ(buttons[0].hint, U("Цвет шрифта"));
    EXPECT_EQ(buttons[26].hint, U("Разделительная линия"));
    EXPECT_EQ(buttons[26].tab, PanelTab::Text);
    EXPECT_EQ(buttons[40].hint, U("Картинка в форме"));

    // Every button stands on its own page exactly once, and every one but the comment has a
    // snippet of its own.
    QSet<int> placed;
    // Each tab's layout lists button numbers in display order, with 0 as a gap; each number must
    // be in range, appear on one tab only and belong to that tab.
    for (PanelTab tab :
         {PanelTab::Text, PanelTab::GraphicsAndLinks, PanelTab::TablesAndLists, PanelTab::Form}) {
        for (int n : PanelTabLayout(tab)) {
            if (n == 0)
                continue;
            ASSERT_TRUE(n >= 1 && n <= PanelButtonCount) << n;
            EXPECT_FALSE(placed.contains(n)) << n;
            placed.insert(n);
            EXPECT_EQ(buttons[n - 1].number, n);
            EXPECT_EQ(buttons[n - 1].tab, tab) << n;
            EXPECT_EQ(PanelButtonSnippet(n, PanelState()).isEmpty(), n == 13) << n;
        }
    }
    // Together with the uniqueness check, this count means that every button from 1 to
    // PanelButtonCount is placed.
    EXPECT_EQ(placed.size(), PanelButtonCount);
    // Positions 7 and 8 of the text page hold button 7, then button 6; the rows above show 7
    // aligns left and 6 centres.
    EXPECT_EQ(PanelTabLayout(PanelTab::Text).mid(7, 2), (QList<int>{7, 6}))
        << "left alignment stands before centre";
}

TEST(TagInsertionTest, AlignmentItemsAreOneRadioGroup)
{
    PanelOptions o; // div on, p off
    // Items 3 and 4 are the div and p alignments and act as radio items: marking one clears the
    // other.
    o.toggle(4);
    EXPECT_TRUE(o.alignWithP);
    EXPECT_FALSE(o.alignWithDiv);
    o.toggle(3);
    EXPECT_TRUE(o.alignWithDiv);
    EXPECT_FALSE(o.alignWithP);
    o.toggle(3); // unmarking the marked item leaves both clear: "p"
    EXPECT_FALSE(o.alignWithDiv);
    EXPECT_FALSE(o.alignWithP);
    // With both clear the alignment element is p, which is how button 7 with both off gives <p
    // align="left">.
    EXPECT_EQ(o.alignmentElement(), U("p"));
    // Items 1 and 2 only flip their own marks: from the default POpt1 off and POpt2 on, toggling
    // both gives true and false.
    o.toggle(1);
    o.toggle(2);
    EXPECT_EQ(o, (PanelOptions{true, false, false, false}));
}

TEST(TagInsertionTest, OptionsAreReadInOrderUpToTheFirstMissingOne)
{
    // Removes the four option settings and syncs, so the first-run block finds none; it runs again
    // at the end so a later run also starts with none.
    const auto clear = [] {
        SettingsStore store;
        for (int i = 1; i <= 4; ++i)
            store.remove(PanelOptionSetting(i));
        ASSERT_TRUE(store.sync());
    };
    clear();
    {
        PanelOptions o;
        // With no keys stored, loading leaves the options as they were.
        LoadPanelOptions(SettingsStore(), o);
        EXPECT_EQ(o, PanelOptions()) << "first run keeps the initial marks";
    }
    {
        SettingsStore store;
        store.writeBool(QStringLiteral("FltagPopt1"), true);
        store.writeBool(QStringLiteral("FltagPopt3"), false);
        store.writeBool(QStringLiteral("FltagPopt4"), true);
        PanelOptions o;
        // Reading stops at the missing second key, so only POpt1 is taken from the store; 3 and 4
        // keep their defaults even though key 4 holds true.
        LoadPanelOptions(store, o);
        EXPECT_EQ(o, (PanelOptions{true, true, true, false}))
            << "FltagPopt2 missing: reading stops there";
        // A text value under FltagPopt2 is not a bool, and it also ends the reading after POpt1.
        store.writeText(QStringLiteral("FltagPopt2"), QStringLiteral("вкл"));
        o = PanelOptions();
        LoadPanelOptions(store, o);
        EXPECT_EQ(o, (PanelOptions{true, true, true, false})) << "a wrong type stops it too";
    }
    {
        // Changed, closed, restarted, shown: the marks come back.
        SettingsStore store;
        const PanelOptions changed{true, false, false, true};
        QString error;
        // Saving reports failure through its return value and fills error, which is printed if the
        // assertion fails.
        ASSERT_TRUE(SavePanelOptions(store, changed, &error)) << error.toStdString();
        PanelOptions o;
        // Reading through a new store, as a restart would, gives back the saved marks.
        LoadPanelOptions(SettingsStore(), o);
        EXPECT_EQ(o, changed);
    }
    clear();
}
