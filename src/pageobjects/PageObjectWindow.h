#pragma once

#include "PageObjects.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace scrivlet {

class EditorEntry;
class ProcessRunner;
class SearchController;
class WebView;
class Workbench;

// "Tavolo v 1.5": a second browser window for one document, with switchable loading, the
// design mode that writes the edited page back into that document, and the list of the
// page's objects read from its source.
class PageObjectWindow : public QMainWindow
{
    Q_OBJECT
public:
    // document: the entry the window was opened for; its file is shown at once.
    PageObjectWindow(Workbench &bench, SearchController &search, EditorEntry *document,
                     ProcessRunner &runner);
    ~PageObjectWindow() override;

    // The document's tab is closing: nothing is written into it from now on.
    void forgetDocument(EditorEntry *entry);
    EditorEntry *document() const { return m_document; }

    WebView *view() const { return m_view; }
    QString statusText() const;
    // The page's source as last read from its file.
    const QString &source() const { return m_source; }

    // Handlers, public for the tests.
    void toolButtonOpenEBrowClick();
    void toolButtonSaveConstrClick();
    void comboBoxSelectObjChange();
    void agListViewObjClick();
    void toolButtonFindObjClick();
    void toolButton2Click();
    void sbViewImgExtClick();

signals:
    // The page was written into the document (ok) or could not be.
    void writtenToEditor(bool ok);

private:
    void buildMenus();
    void buildObjectPanel();
    void applyDownloadOptions();
    void navigateComplete(bool ok);
    void setStatus(const QString &text);
    void showPicture(const QString &fileName);
    void clearPicture(const QString &label);
    void applyStretch();
    void writePageText(const QString &text);
    QString selectedPictureFile() const;
    int selectedKind() const;

    Workbench &m_bench;
    SearchController &m_search;
    ProcessRunner &m_runner;
    EditorEntry *m_document = nullptr;
    WebView *m_view = nullptr;
    QLabel *m_status = nullptr;
    QString m_source;
    QString m_pageFolder;

    QAction *m_image = nullptr;
    QAction *m_sound = nullptr;
    QAction *m_script = nullptr;
    QAction *m_frame = nullptr;
    QAction *m_panelAction = nullptr;
    QAction *m_design = nullptr;
    QAction *m_saveConstr = nullptr;

    QSplitter *m_splitter = nullptr;
    QWidget *m_panel = nullptr;
    QComboBox *m_select = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_inventory = nullptr;
    QTabWidget *m_pictureTabs = nullptr;
    QScrollArea *m_pictureArea = nullptr;
    QLabel *m_picture = nullptr;
    QToolButton *m_viewExt = nullptr;
    QToolButton *m_stretch = nullptr;
    QLabel *m_size = nullptr;
};

} // namespace scrivlet
