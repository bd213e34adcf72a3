#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QFileSystemModel;
class QListView;
class QListWidget;
class QListWidgetItem;

namespace scrivlet {

// The "Файлы" page of the side panel: a place box, the folder tree, the file list with its
// masks and the filter box.
class FilePane : public QWidget
{
    Q_OBJECT
public:
    explicit FilePane(QWidget *parent = nullptr);
    ~FilePane() override;

    void setFolder(const QString &folder);
    QString folder() const;
    QString selectedFile() const; // absolute path, empty when none
    QStringList masks() const;

    // Filter entries: (caption, masks separated by ';').
    static QList<QPair<QString, QString>> filterEntries();

signals:
    void fileActivated(const QString &path); // double click or Enter
    void fileClicked(const QString &path);

private:
    class FileNameIcons;

    void applyFilter(int index);
    void fillFolders();

    QComboBox *m_places;
    QListWidget *m_folders;
    QListView *m_files;
    QComboBox *m_filter;
    QFileSystemModel *m_fileModel;
    QString m_folder;
    std::unique_ptr<FileNameIcons> m_icons;
};

} // namespace scrivlet
