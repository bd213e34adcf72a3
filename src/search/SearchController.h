#pragma once

#include <QObject>

#include <functional>

namespace scrivlet {

class CommandRegistry;
class EditorHost;
class WebView;

// The "Поиск" menu: the find and replace dialogs, repeating the last search, the presets of
// "Примеры" and finding text on the page in the preview.
class SearchController : public QObject
{
    Q_OBJECT
public:
    // pageView gives the preview's web view when a page is loaded there, else nullptr.
    SearchController(EditorHost &host, CommandRegistry &commands,
                     std::function<WebView *()> pageView, QObject *parent = nullptr);

    // Enabled states of the commands owned here; called whenever the state changes and when a
    // menu opens.
    void updateActions();

private:
    EditorHost &m_host;
    CommandRegistry &m_commands;
    std::function<WebView *()> m_pageView;
};

} // namespace scrivlet
