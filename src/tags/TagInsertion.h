#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace scrivlet {

class SettingsStore;

// What a snippet command puts in place of the editor's selection. Line breaks inside `text`
// are "\n": the editor turns them into the document's own break when it inserts.
struct TagInsertion
{
    QString text;
    // Where the caret stands afterwards, counted from the start of the inserted text. Nothing
    // is selected then; every command here leaves the caret right after what it put in.
    qsizetype caret = 0;
    friend bool operator==(const TagInsertion &, const TagInsertion &) = default;
};

// The rule of the tag group menus. A snippet holding "><" is a pair: it is split after its
// first ">" and the selection goes in between, so "<b></b>" wraps the selection and a line of
// nested tags puts the selection right after its first opening tag. Any other snippet simply
// replaces the selection (a selected text is lost; an empty snippet deletes it).
TagInsertion InsertTagText(QStringView snippet, QStringView selection);

// The floating panel's rule: pairs as above; a single tag replaces the selection when
// `singleTagReplaces` (the panel's second option) is on, else goes in front of it and the
// selected block stays.
TagInsertion InsTager(QStringView snippet, QStringView selection, bool singleTagReplaces);

// The four options of the floating panel, in menu order. Defaults are the first run's marks.
struct PanelOptions
{
    bool closingParagraph = false; // POpt1: the paragraph button inserts "<p></p>"
    bool singleTagReplaces = true; // POpt2
    bool alignWithDiv = true;      // POpt3 } one radio group: at most one is on
    bool alignWithP = false;       // POpt4 }
    friend bool operator==(const PanelOptions &, const PanelOptions &) = default;

    // The element of the alignment buttons: "div" exactly when POpt3 is on, else "p" (also
    // when both alignment items are off).
    QString alignmentElement() const;
    // A click on option 1..4 turns its mark over; marking one alignment item clears the
    // other, unmarking the marked one leaves both clear. Other numbers change nothing.
    void toggle(int option);
};

// The settings names of the options, "FltagPopt1".."FltagPopt4".
QString PanelOptionSetting(int option);

// Read each time the panel is shown: the four values in order, stopping silently at the first
// one that is missing or not a Boolean; that option and the later ones keep their marks.
void LoadPanelOptions(const SettingsStore &store, PanelOptions &options);

// Written each time the panel is closed, and flushed at once so another instance started
// right after sees them. False with *error (Russian, ready to show) when the file could not
// be written.
bool SavePanelOptions(SettingsStore &store, const PanelOptions &options, QString *error = nullptr);

// The four pages of the panel.
enum class PanelTab { Text, GraphicsAndLinks, TablesAndLists, Form };

// The panel's numbered buttons, 1..41.
constexpr int PanelButtonCount = 41;

struct PanelButton
{
    int number = 0;
    PanelTab tab = PanelTab::Text;
    QString hint;
    // The fixed snippet; empty for the buttons whose snippet the panel's state decides (the
    // four alignments, the paragraph, the link) and for the comment, built from the selection.
    QString snippet;
};

// Every button in number order with its page, hint and fixed snippet.
const QList<PanelButton> &PanelButtons();

// The buttons of one page from left to right as they stand; 0 marks a separator line.
QList<int> PanelTabLayout(PanelTab tab);

// The items of the target box beside the link button, each beginning with a blank.
QStringList PanelLinkTargets();

// What the panel's state means for the snippets besides the options: the "http://" box and
// the text of the target box (typed or chosen), both beside the link button.
struct PanelState
{
    PanelOptions options;
    bool linkWithHttp = false;
    QString linkTarget;
};

// The fixed snippet of a button (1..41) under the given state, before it meets the selection;
// empty for any other number. Button 13 has none of its own: it is built from the selection.
QString PanelButtonSnippet(int number, const PanelState &state);

// What a click on button `number` puts in place of `selection`. Buttons 13 (a comment around
// the selection) and 20 (the five-line table) replace the selection directly whatever the
// options; every other button goes through InsTager. Empty for an unknown number.
TagInsertion PanelButtonInsertion(int number, const PanelState &state, QStringView selection);

// "Вставить содержимое строки": the typed line through InsTager; nothing when the line is
// empty.
std::optional<TagInsertion> PanelLineInsertion(QStringView typed, const PanelOptions &options,
                                               QStringView selection);

} // namespace scrivlet
