#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace scrivlet {

// The program's own help: HTML pages and text files in the program folder's "Help/".
// Names are relative to the program folder.
inline constexpr char kHelpFolder[] = "Help/";
inline constexpr char kHelpIndex[] = "Help/index.html";

// What the "?" menu's documentation items open, as documents in a tab.
struct HelpDocument
{
    const char *command; // "HDocumWhat"
    const char *file;    // "Help/whatnew.txt"
};
const QList<HelpDocument> &HelpDocuments();
// The author's own to-do list, which the to-do window can show.
inline constexpr char kAuthorNotes[] = "Help/notes.txt";
// Pages the page object window shows in its web view.
inline constexpr char kHelpUsersPage[] = "Help/user.html";
inline constexpr char kHelpSupportPage[] = "Help/helpaut.html";

// The help topics windows of the program ask for by number: 67 the page object window,
// 69 the style sheet editor. Each is an anchor "topicNN" of the index page.
const QList<int> &HelpTopics();
// "Help/index.html#topic67"
QString HelpTopicTarget(int topic);
// The address a browser is given for a topic: "file:///.../Help/index.html#topic67".
QString HelpTopicAddress(const QString &programFolder, int topic);

} // namespace scrivlet
