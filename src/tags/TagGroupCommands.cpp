/*
 * Fills the tag group menus from their files once at construction, so that a click inserts that
 * line into the current editor. The favourites menu is rebuilt from its file each time it opens,
 * and a command adds the current document's file to that file. FavoritesDialog holds the favourite
 * rows in a list widget, applies delete and move through the TagFiles list functions, and writes
 * all rows back only on Ok. Each editor, prompt and document action goes through the Workbench.
 */
#include "TagGroupCommands.h"

#include "TagFiles.h"
#include "TagInsertion.h"
#include "documents/DocumentController.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// A menu caption shows the line as stored: "&" is no accelerator and a tab no column.
QString captionOf(const QString &line)
{
    QString caption = line;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return caption;
}

} // namespace

FavoritesDialog::FavoritesDialog(Workbench &bench, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_bench(bench), m_folder(programFolder)
{
    setObjectName(QStringLiteral("TFavorit"));
    setWindowTitle(QStringLiteral("Организовать избранное"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxFavorit"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setMinimumSize(420, 260);

    auto *buttons = new QVBoxLayout;
    // One entry per button: object name, caption and action. The loop below builds them all alike.
    const struct
    {
        const char *name;
        const char *caption;
        std::function<void()> action;
    } defs[] = {
        {"AddItenFav", "&Добавить", [this] { addItem(); }},
        {"DelItemFav", "&Удалить", [this] { edit(0); }},
        {"SeprItemFav", "&Разделитель",
         [this] {
             // The separator is always appended at the end, and the current row is passed back so
             // the selection stays where it was.
             QStringList r = rows();
             r << QStringLiteral("-");
             setRows(r, m_list->currentRow());
         }},
        {"UpItemFav", "&Вверх", [this] { edit(1); }},
        {"DownItemFav", "Вн&из", [this] { edit(2); }},
        {"SaveItemFav", "Ok", [this] { save(); }},
        {"CloseItemFav", "Отмена", [this] { reject(); }},
    };
    for (const auto &d : defs) {
        auto *b = new QPushButton(QString::fromUtf8(d.caption), this);
        b->setObjectName(QLatin1String(d.name));
        // Turning off auto-default leaves Ok as the only button Enter activates.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, d.action);
        buttons->addWidget(b);
        if (QLatin1String(d.name) == QLatin1String("SaveItemFav")) {
            b->setDefault(true);
            // The stretch after Ok pushes Cancel to the far end of the column.
            buttons->addStretch(1);
        }
    }
    auto *top = new QHBoxLayout(this);
    top->addWidget(m_list, 1);
    top->addLayout(buttons);

    const FavoritesRows read = ReadFavoriteRows(m_folder);
    // The dialog still opens after a read error, showing an empty list; Ok then writes the file.
    if (!read.error.isEmpty())
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   read.error);
    setRows(read.rows, -1);
}

// The list widget is the only copy of the rows, so every edit reads them from it and then rebuilds
// it.
QStringList FavoritesDialog::rows() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

void FavoritesDialog::setRows(const QStringList &rows, int selected)
{
    m_list->clear();
    m_list->addItems(rows);
    if (selected >= 0 && selected < m_list->count())
        m_list->setCurrentRow(selected);
    else
        m_list->setCurrentRow(-1);
    // Clearing the selection matters because edit() treats a row with no selected item as no
    // selection.
    if (selected < 0)
        m_list->clearSelection();
}

void FavoritesDialog::addItem()
{
    const QStringList files = m_bench.prompter().openFileNames(
        QStringLiteral("Добавить в избранное"), QString(), QString(),
        DocumentController::openFilters(), false);
    if (files.isEmpty())
        return;
    QStringList r = rows();
    // Only the first chosen file is appended, at the end, as an absolute path.
    r << QFileInfo(files.first()).absoluteFilePath();
    setRows(r, m_list->currentRow());
}

void FavoritesDialog::edit(int which)
{
    // A current row counts only when an item is actually selected; otherwise -1 is passed and the
    // list functions report NoSelection.
    FavoritesList list{rows(), m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow()};
    // 0 deletes, 1 moves up, and any other value moves down.
    const ListEdit result = which == 0   ? DeleteFavoriteRow(list)
                            : which == 1 ? MoveFavoriteRowUp(list)
                                         : MoveFavoriteRowDown(list);
    // Unchanged shows nothing and leaves the list as it was.
    if (result == ListEdit::NoSelection)
        m_bench.prompter().message(Prompter::Icon::Error, NoLinkSelectedCaption(),
                                   NoLinkSelectedMessage());
    else if (result == ListEdit::Changed)
        setRows(list.rows, list.selected);
    // Focus goes back to the list so the user can keep working with the keyboard.
    m_list->setFocus();
}

void FavoritesDialog::save()
{
    QString why;
    // On a failed write the dialog stays open with its rows, so the user can try again or cancel.
    if (!WriteFavorites(m_folder, rows(), &why)) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), why);
        return;
    }
    accept();
}

TagGroupCommands::TagGroupCommands(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench)
{
    const QString folder = ProgramFolder();
    QWidget *host = bench.dialogParent();
    for (int n = 1; n <= TagGroupCount; ++n) {
        // A group whose menu is missing is skipped without reading its file, and the loop goes on
        // to the next number.
        auto *menu = host->findChild<QMenu *>(QStringLiteral("MenuTagGroup") + QString::number(n));
        if (!menu)
            continue;
        const MenuFileRead read = LoadTagGroup(folder, n);
        if (!read.ok) {
            // The groups loaded so far stay; the rest wait for the next start.
            bench.reportAtStart(read.error);
            break;
        }
        for (const MenuFileEntry &e : read.entries) {
            if (e.separator) {
                menu->addSeparator();
                continue;
            }
            QAction *a = menu->addAction(captionOf(e.text));
            a->setToolTip(e.text);
            // Each action keeps its own copy of the line, which is inserted as is even though the
            // caption was escaped.
            const QString line = e.text;
            connect(a, &QAction::triggered, this, [this, line] { insertTagText(line); });
        }
    }
    m_favorites = host->findChild<QMenu *>(QStringLiteral("FavoritList"));
    if (m_favorites) {
        // The menu shows the file as it is when it opens.
        connect(m_favorites, &QMenu::aboutToShow, this, &TagGroupCommands::rebuildFavorites);
        rebuildFavorites();
    }
    bench.commands().on(QStringLiteral("AddFavoritList"), this,
                        [this] { addCurrentToFavorites(); });
}

void TagGroupCommands::insertTagText(const QString &line)
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    // The tag line and the editor's selection are combined by InsertTagText, and the result
    // replaces the selection.
    const TagInsertion insertion = InsertTagText(line, memo->selectionText());
    memo->replaceSelection(insertion.text);
}

void TagGroupCommands::rebuildFavorites()
{
    // The menu is cleared first because it is rebuilt each time it opens; "organize" and a
    // separator always come first.
    m_favorites->clear();
    QAction *organize = m_favorites->addAction(QStringLiteral("Организовать избранное"));
    organize->setObjectName(QStringLiteral("OrganizeFavorite"));
    connect(organize, &QAction::triggered, this, &TagGroupCommands::organizeFavorites);
    m_favorites->addSeparator();
    const MenuFileRead read = LoadFavorites(ProgramFolder());
    if (!read.ok) {
        // Said once each time the menu opens, in the menu itself and in the status bar.
        QAction *why = m_favorites->addAction(captionOf(read.error));
        why->setObjectName(QStringLiteral("FavoritesError"));
        // The error is shown as a disabled item so it cannot be clicked.
        why->setEnabled(false);
        m_bench.setStatusMessage(read.error);
        return;
    }
    for (const MenuFileEntry &e : read.entries) {
        if (e.separator) {
            m_favorites->addSeparator();
            continue;
        }
        QAction *a = m_favorites->addAction(captionOf(e.text));
        a->setToolTip(e.text);
        const QString path = e.text;
        connect(a, &QAction::triggered, this, [this, path] { openFavorite(path); });
    }
}

void TagGroupCommands::openFavorite(const QString &path)
{
    m_bench.documents().openDocumentAndPreview(path);
    // The file list follows, as after "Открыть".
    m_bench.documents().showFolderOfCurrent();
}

void TagGroupCommands::addCurrentToFavorites()
{
    // With no current document there is no file name to add, so nothing is written or reported.
    if (!m_bench.currentEntry())
        return;
    QString why;
    if (!AddFavorite(ProgramFolder(), m_bench.currentFileName(), &why))
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true), why);
}

void TagGroupCommands::organizeFavorites()
{
    FavoritesDialog dialog(m_bench, ProgramFolder(), m_bench.dialogParent());
    // The dialog writes the file itself, and the menu shows the change the next time it opens.
    m_bench.prompter().execDialog(dialog);
}

void TagGroupCommands::updateActions()
{
    // The group menus and "+" put text into a document: only with one open.
    const bool d = m_bench.currentEditor() != nullptr;
    for (const char *id : {"ToolButtonTagCroup1", "ToolButtonTagCroup2", "ToolButtonTagCroup3",
                           "ToolButtonTagCroup4", "ToolButtonTagCroup5", "AddFavoritList"})
        m_bench.commands().action(QLatin1String(id))->setEnabled(d);
}

} // namespace scrivlet
