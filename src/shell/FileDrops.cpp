/*
 * Watches drag and drop events for the whole application. It keeps only those aimed at widgets of
 * one window that come from outside the program and carry nothing but local files. Each such drop
 * becomes a filesDropped signal carrying the file names.
 */
#include "FileDrops.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace scrivlet {

FileDrops::FileDrops(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

QStringList FileDrops::localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        // A single non-local address empties the whole result, so a mixed drag is left to the
        // widget under it.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    // A drag inside the program (text moved in the editor) is the editor's own.
    if (drop->source())
        return false;
    const QStringList files = localFiles(drop->mimeData());
    if (files.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Enter and move events are accepted too, so the cursor shows a copy; only the drop itself
    // emits the signal.
    if (type == QEvent::Drop)
        emit filesDropped(files);
    return true;
}

} // namespace scrivlet
