/*
 * A file browser for the side panel, built as a column of four widgets: an editable place box, a
 * folder list, a file list and a filter box. Every folder change goes through setFolder, which
 * moves the file model's root, rebuilds the folder list from the path and puts the path back into
 * the place box. The filter box passes its ';'-separated masks straight to the model's name
 * filters. The model gets its icons from a nested provider that judges a file by its name alone
 * and caches icons behind a mutex, because the model's gathering thread asks too. The destructor
 * deletes the model before that provider is destroyed.
 */
#include "FilePane.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeDatabase>
#include <QMutex>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

namespace scrivlet {

// Icons and type names from the file name alone. The stock provider reads the head of every
// listed file to guess its type, on the interface thread too: in a folder of many (or large)
// files that held up the window for tens of milliseconds at every folder change.
class FilePane::FileNameIcons : public QAbstractFileIconProvider
{
public:
    // Redeclared so that overriding the QFileInfo overload does not hide this one; it forwards to
    // the stock icons.
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo &info) const override
    {
        // All folders share one cache entry under the directory type, so a folder's name never
        // picks its icon.
        if (info.isDir())
            return cached(QStringLiteral("inode/directory"), [] {
                return QAbstractFileIconProvider().icon(QAbstractFileIconProvider::Folder);
            });
        // MatchExtension takes the type from the name's extension only, so the file is never
        // opened; names with no known extension fall to the database's default type and share its
        // icon.
        const QMimeType mime =
            m_mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return cached(mime.name(), [&mime] {
            // The theme icon of the exact type comes first, then the type's generic icon, then the
            // stock file icon, so a type the theme lacks still gets the plain file icon.
            QIcon icon = QIcon::fromTheme(mime.iconName());
            if (icon.isNull())
                icon = QIcon::fromTheme(mime.genericIconName());
            if (icon.isNull())
                icon = QAbstractFileIconProvider().icon(QAbstractFileIconProvider::File);
            return icon;
        });
    }

    // The text shown as a file's type: "notes.txt" gives "Файл TXT", "a.tar.gz" gives "Файл GZ"
    // (suffix takes only the part after the last dot), and "Makefile" gives "Файл".
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Папка");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Файл")
                                : QStringLiteral("Файл ") + suffix.toUpper();
    }

private:
    // Asked from the model's gathering thread as well as from the window's.
    template <typename Make> QIcon cached(const QString &key, Make make) const
    {
        // The lock spans the lookup, the making and the insertion, so each key is made at most
        // once and the hash is never read and written at the same time.
        QMutexLocker lock(&m_mutex);
        auto it = m_icons.constFind(key);
        if (it != m_icons.cend())
            return *it;
        const QIcon icon = make();
        m_icons.insert(key, icon);
        return icon;
    }

    QMimeDatabase m_mimes;
    mutable QMutex m_mutex;
    mutable QHash<QString, QIcon> m_icons;
};

// The caption is what the filter box shows and the masks are what applyFilter splits on ';'. The
// last entry uses "*" so that names without a dot are listed too.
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
    // It shows the folder the pane shows; a folder typed into it and Enter go there.
    m_places->setEditable(true);
    m_places->setInsertPolicy(QComboBox::NoInsert);
    m_places->setToolTip(QStringLiteral("Папка"));
    m_places->addItem(QDir::homePath(), QDir::homePath());
    // Pseudo file systems under /proc, /sys, /dev and /run are left out; every other valid, ready
    // mount root follows the home folder.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() &&
            !volume.rootPath().startsWith(QLatin1String("/proc")) &&
            !volume.rootPath().startsWith(QLatin1String("/sys")) &&
            !volume.rootPath().startsWith(QLatin1String("/dev")) &&
            !volume.rootPath().startsWith(QLatin1String("/run")))
            m_places->addItem(volume.rootPath(), volume.rootPath());
    }

    // The folder list shows the way down to the current folder, then its subfolders.
    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_folders->setIconSize(QSize(16, 16));

    // The file list shows only files, hidden ones included; folders appear only in the folder
    // list.
    m_fileModel = new QFileSystemModel(this);
    m_icons = std::make_unique<FileNameIcons>();
    m_fileModel->setIconProvider(m_icons.get());
    m_fileModel->setFilter(QDir::Files | QDir::Hidden);
    // Names that do not match the masks are hidden rather than shown greyed out.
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

    // The item data holds the path to go to; for these items it is the same as the caption.
    connect(m_places, &QComboBox::activated, this,
            [this](int i) { setFolder(m_places->itemData(i).toString()); });
    connect(m_places->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Only a leading "~" is expanded: "~/src" becomes the home folder followed by "/src".
        QString typed = m_places->lineEdit()->text().trimmed();
        if (typed.startsWith(QLatin1Char('~')))
            typed = QDir::homePath() + typed.mid(1);
        if (QFileInfo(typed).isDir())
            setFolder(typed);
        else
            m_places->setEditText(m_folder); // not a folder: back to where the pane is
    });
    // The item text is indented, so the path is taken from the UserRole data that fillFolders
    // stored.
    connect(m_folders, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setFolder(item->data(Qt::UserRole).toString()); });
    connect(m_filter, &QComboBox::currentIndexChanged, this, &FilePane::applyFilter);
    connect(m_files, &QListView::activated, this,
            [this](const QModelIndex &index) { emit fileActivated(m_fileModel->filePath(index)); });
    connect(m_files, &QListView::clicked, this,
            [this](const QModelIndex &index) { emit fileClicked(m_fileModel->filePath(index)); });

    // The filter items were added before the connection, so the current-index change they caused
    // was missed; the first entry's masks are applied here.
    applyFilter(0);
    setFolder(QDir::homePath());
}

FilePane::~FilePane()
{
    // The model's gathering thread asks the icon provider until the model is gone.
    delete m_fileModel;
}

// The index comes from the filter box: "*.ini;*.diz" becomes the two name filters "*.ini" and
// "*.diz".
void FilePane::applyFilter(int index)
{
    m_fileModel->setNameFilters(m_filter->itemData(index).toString().split(QLatin1Char(';')));
}

QStringList FilePane::masks() const
{
    return m_fileModel->nameFilters();
}

// An empty or missing folder is ignored and the pane stays where it is.
void FilePane::setFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    // A relative path is made absolute against the working folder; fillFolders splits this path
    // and the place box shows it.
    m_folder = QDir(folder).absolutePath();
    // setRootPath returns the model index of the folder, and the view is rooted there so it lists
    // that folder's contents.
    m_files->setRootIndex(m_fileModel->setRootPath(m_folder));
    fillFolders();
    m_places->setEditText(m_folder);
}

// For "/usr/share/doc" the list holds "/" (depth 0), "usr" (/usr), "share" (/usr/share) and "doc"
// (/usr/share/doc, the current item), then each subfolder at depth 4. Each level adds two spaces
// of indent.
void FilePane::fillFolders()
{
    m_folders->clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirIcon);
    QStringList parts = m_folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto add = [this](const QString &caption, const QString &target, const QIcon &icon, int depth) {
        auto *item = new QListWidgetItem(icon, QString(depth * 2, QLatin1Char(' ')) + caption);
        item->setData(Qt::UserRole, target);
        m_folders->addItem(item);
        return item;
    };
    QListWidgetItem *current = add(QStringLiteral("/"), path, openIcon, 0);
    for (int i = 0; i < parts.size(); ++i) {
        // The first part is joined to "/" without a second slash; each later part adds one.
        path = (i == 0 ? QStringLiteral("/") : path + QLatin1Char('/')) + parts[i];
        current = add(parts[i], path, openIcon, i + 1);
    }
    const QStringList subs =
        QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &sub : subs) {
        // At the root, "/" plus the name avoids a "//sub" path.
        const QString target = m_folder == QLatin1String("/") ? QLatin1Char('/') + sub
                                                              : m_folder + QLatin1Char('/') + sub;
        // Subfolders sit one level below the current folder; for "/" the parts list is empty, so
        // they are at depth 1.
        add(sub, target, closedIcon, int(parts.size()) + 1);
    }
    // current is the last item of the path, or the "/" item when the pane shows the root.
    m_folders->setCurrentItem(current);
    m_folders->scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

QString FilePane::folder() const
{
    return m_folder;
}

QString FilePane::selectedFile() const
{
    const QModelIndex index = m_files->currentIndex();
    // With no current item the result is an empty string.
    return index.isValid() ? m_fileModel->filePath(index) : QString();
}

} // namespace scrivlet
