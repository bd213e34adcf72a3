#pragma once

#include "workbench/Workbench.h"

#include <QDialog>
#include <QObject>

class QListWidget;
class QMenu;

namespace scrivlet {

// "Организовать избранное": the lines of the favourites file, edited and written on "Ok".
class FavoritesDialog : public QDialog
{
    Q_OBJECT
public:
    FavoritesDialog(Workbench &bench, const QString &programFolder, QWidget *parent = nullptr);
    QStringList rows() const;

private:
    void addItem();
    void edit(int which); // 0 delete, 1 up, 2 down
    void save();
    void setRows(const QStringList &rows, int selected);

    Workbench &m_bench;
    QString m_folder;
    QListWidget *m_list;
};

// The tag tool bar: the five tag group menus built from their files at start, the favourites
// menu built anew each time it opens, adding the current document to the favourites, and the
// organizer.
class TagGroupCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    TagGroupCommands(Workbench &bench, QObject *parent = nullptr);

    void updateActions() override;

    // Puts a line of a group menu into the current document: a line with "><" wraps the
    // selection after its first tag, any other line replaces it.
    void insertTagText(const QString &line);
    void openFavorite(const QString &path);
    void addCurrentToFavorites();
    void organizeFavorites();
    void rebuildFavorites();

private:
    Workbench &m_bench;
    QMenu *m_favorites = nullptr;
};

} // namespace scrivlet
