#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

namespace scrivlet {

// Files dragged from outside the program (a file manager) and dropped anywhere on the
// window — the editor, the tabs, the preview — open as documents. Watching the whole
// application catches the drop before a child takes it as text (the editor would insert the
// file's name) or as a page to show (the preview would navigate to it).
class FileDrops : public QObject
{
    Q_OBJECT
public:
    explicit FileDrops(QWidget *window);

    // The local files a drag carries; empty when it carries anything else too.
    static QStringList localFiles(const QMimeData *data);

signals:
    void filesDropped(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

} // namespace scrivlet
