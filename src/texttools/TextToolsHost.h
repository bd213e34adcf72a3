#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace scrivlet {

class EditorControl;
class Prompter;

// What the text tools need of the main window.
class TextToolsHost
{
public:
    virtual ~TextToolsHost() = default;

    virtual Prompter &prompter() = 0;
    // "Scrivlet v.1.7 :: Сообщение" or ":: Сообщение об ошибке"
    virtual QString messageTitle(bool error) const = 0;

    // The current document's editor and file; nullptr and empty without a document.
    virtual EditorControl *currentEditor() const = 0;
    virtual QString currentFileName() const = 0;

    // The side panel's "Статистика" page, where the reports go, and bringing it to the front
    // (showing the side panel when it is hidden).
    virtual QWidget *statisticsPage() const = 0;
    virtual void showStatisticsPage() = 0;
    // True while the "Статистика" page is the shown page of the side panel.
    virtual bool statisticsPageShown() const = 0;

    // The drop-down menu of the "Статистика по странице" button.
    virtual QMenu *structMenu() const = 0;

    virtual void updateStatus() = 0;
};

} // namespace scrivlet
