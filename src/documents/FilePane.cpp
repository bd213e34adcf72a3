#include "FilePane.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace scrivlet {

QList<QPair<QString, QString>> FilePane::filterEntries()
{
    return {
        {QStringLiteral("HTML документы (*.htm*)"), QStringLiteral("*.htm*")},
        {QStringLiteral("Таблицы стилей (*.css)"), QStringLiteral("*.css")},
        {QStringLiteral("JavaScript (*.js)"), QStringLiteral("*.js")},
        {QStringLiteral("Файлы Php (*.php)"), QStringLiteral("*.php*")},
        {QStringLiteral("Web документы (*.htm*;*.asp;*.inc;*.css;*.js)"),
         QStringLiteral("*.htm*;*.asp;*.inc;*.css;*.js;*.php")},
        {QStringLiteral("Текстовые документы (*.txt)"), QStringLiteral("*.txt")},
        {QStringLiteral("Другие текстовые документы (*.ini;*.diz;*.me;*.log)"),
         QStringLiteral("*.ini;*.diz;*.me;*.log")},
        {QStringLiteral("Специальные документы (*.tidy;*.dat;*.jsl;*.grd;*.tag)"),
         QStringLiteral("*.tidy;*.dat;*.jsl;*.grd;*.tag")},
        {QStringLiteral("Все документы (*.*)"), QStringLiteral("*")},
    };
}

FilePane::FilePane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilePane"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // Linux has no drive letters: the box lists the places files live in.
    m_places = new QComboBox(this);
    m_places->setObjectName(QStringLiteral("DriveComboBox1"));
    m_places->addItem(QDir::homePath(), QDir::homePath());
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !volume.rootPath().startsWith(QLatin1String("/proc")) &&
            !volume.rootPath().startsWith(QLatin1String("/sys")) && !volume.rootPath().startsWith(QLatin1String("/dev")) &&
            !volume.rootPath().startsWith(QLatin1String("/run")))
            m_places->addItem(volume.rootPath(), volume.rootPath());
    }

    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QStringLiteral("/"));
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_folders->setModel(m_folderModel);
    for (int c = 1; c < m_folderModel->columnCount(); ++c)
        m_folders->hideColumn(c);
    m_folders->header()->hide();

    m_fileModel = new QFileSystemModel(this);
    m_fileModel->setFilter(QDir::Files | QDir::Hidden);
    m_fileModel->setNameFilterDisables(false);
    m_files = new QListView(this);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    m_files->setModel(m_fileModel);

    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("FilterComboBox1"));
    for (const auto &entry : filterEntries())
        m_filter->addItem(entry.first, entry.second);

    layout->addWidget(m_places);
    layout->addWidget(m_folders, 1);
    layout->addWidget(m_files, 1);
    layout->addWidget(m_filter);

    connect(m_places, &QComboBox::activated, this,
            [this](int i) { setFolder(m_places->itemData(i).toString()); });
    connect(m_folders, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        setFolder(m_folderModel->filePath(index));
    });
    connect(m_filter, &QComboBox::currentIndexChanged, this, &FilePane::applyFilter);
    connect(m_files, &QListView::activated, this, [this](const QModelIndex &index) {
        emit fileActivated(m_fileModel->filePath(index));
    });
    connect(m_files, &QListView::clicked, this, [this](const QModelIndex &index) {
        emit fileClicked(m_fileModel->filePath(index));
    });

    applyFilter(0);
    setFolder(QDir::homePath());
}

void FilePane::applyFilter(int index)
{
    m_fileModel->setNameFilters(m_filter->itemData(index).toString().split(QLatin1Char(';')));
}

QStringList FilePane::masks() const
{
    return m_fileModel->nameFilters();
}

void FilePane::setFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QString clean = QDir(folder).absolutePath();
    m_files->setRootIndex(m_fileModel->setRootPath(clean));
    const QModelIndex dirIndex = m_folderModel->index(clean);
    m_folders->setCurrentIndex(dirIndex);
    m_folders->scrollTo(dirIndex);
    m_folders->expand(dirIndex);
}

QString FilePane::folder() const
{
    return m_fileModel->rootPath();
}

QString FilePane::selectedFile() const
{
    const QModelIndex index = m_files->currentIndex();
    return index.isValid() ? m_fileModel->filePath(index) : QString();
}

} // namespace scrivlet
