#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTabWidget;
class QWidget;

namespace scrivlet {

// The side panel: its pages by component name ("TabSheetFiles", "TabSheetSniper5"), in the
// order the window gives them; each page's content belongs to the part that fills it.
class SidePanel : public QObject
{
    Q_OBJECT
public:
    // panel: the whole side panel (hidden and shown as one); pages: its tab widget.
    SidePanel(QWidget *panel, QTabWidget *pages, QObject *parent = nullptr);

    // A page to fill; nullptr when there is no page of that name.
    QWidget *page(const QString &id) const;
    // A page of one's own, after the others.
    QWidget *addPage(const QString &id, const QString &caption);
    // Brings the page to the front; the panel is shown through `showPanel` (a setting).
    void show(const QString &id);
    // The page is the one in front and the panel is shown.
    bool isShown(const QString &id) const;

    void setShowPanel(std::function<void()> showPanel) { m_showPanel = std::move(showPanel); }

signals:
    // Another page came to the front, or the panel was shown or hidden.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_panel;
    QTabWidget *m_pages;
    std::function<void()> m_showPanel;
};

} // namespace scrivlet
