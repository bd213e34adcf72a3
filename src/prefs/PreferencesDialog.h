#pragma once

#include "prefs/DesktopIntegration.h"

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <utility>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace scrivlet {

class Workbench;

// "Настройки": the settings that have no menu item of their own, the menu commands' keys, the
// outside browsers and the desktop registrations. Made once, filled from the program's state
// at every show; nothing is applied before "OK".
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    enum Page { General, Title, Shortcuts, Browsers, Integration };

    // `pageSizeChanged` sizes the preview again when the fixed page size may have changed.
    PreferencesDialog(Workbench &bench, std::function<void()> pageSizeChanged,
                      QWidget *parent = nullptr);

    // Shows the dialog modally, on `page` or on the page last shown (-1); applies on "OK".
    void open(int page = -1);

    // The program file the desktop registrations start (tests give another).
    void setProgramFile(const QString &path) { m_programFile = path; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Command
    {
        QString id;
        QString caption;
        QKeySequence key;
    };
    enum Box {
        ContextMenu,
        EditWith,
        DefaultEditor,
        ViewSource,
        Programs,
        StartMenu,
        Desktop,
        SendTo,
        BoxCount
    };
    // The integration boxes with what each registers, in the order OK runs them.
    static const std::pair<Box, DesktopIntegration::Registration> BoxRegistrations[6];

    QWidget *buildGeneralPage();
    QWidget *buildTitlePage();
    QWidget *buildShortcutPage();
    QWidget *buildBrowserPage();
    QWidget *buildIntegrationPage();

    void fill();
    void apply();
    void okClicked();
    // The leave check of an integer field: false after the message, the field focused with
    // the faulty character selected.
    bool leaveIntegerField(QLineEdit *edit);
    int *pendingOf(QLineEdit *edit);
    void updateTitleEnabling();
    void fillShortcutList();
    void showRowKey();
    void setAuto(bool on);
    void applyKey();
    void updateAutoSearch();
    void autoSearch();
    void chooseBrowser(int row);

    Workbench &m_bench;
    std::function<void()> m_pageSizeChanged;
    QString m_programFile;
    bool m_checking = false;

    QTabWidget *m_pages = nullptr;
    // General
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLineEdit *m_delay = nullptr;
    QLineEdit *m_maxKb = nullptr;
    int m_pendingWidth = 0;
    int m_pendingHeight = 0;
    int m_pendingDelay = 0;
    int m_pendingMaxKb = 0;
    QLineEdit *m_extension = nullptr;
    QRadioButton *m_parserWeb = nullptr;
    QRadioButton *m_parserText = nullptr;
    QCheckBox *m_delBak = nullptr;
    QCheckBox *m_showLogo = nullptr;
    QCheckBox *m_simpleImg = nullptr;
    QCheckBox *m_doNotNav = nullptr;
    QCheckBox *m_oneCopy = nullptr;
    // Title
    QCheckBox *m_pnVisible = nullptr;
    QCheckBox *m_pnVersion = nullptr;
    QRadioButton *m_pnFirst = nullptr;
    QRadioButton *m_pnLast = nullptr;
    QCheckBox *m_bfVisible = nullptr;
    QButtonGroup *m_bfType = nullptr;
    QCheckBox *m_efVisible = nullptr;
    QButtonGroup *m_efType = nullptr;
    QGroupBox *m_firstFile = nullptr;
    QRadioButton *m_ffBrowser = nullptr;
    QRadioButton *m_ffEditor = nullptr;
    // Shortcuts
    QTableWidget *m_grid = nullptr;
    QLabel *m_keyLabel = nullptr;
    QKeySequenceEdit *m_hotKey = nullptr;
    QLineEdit *m_hotKeyText = nullptr;
    QCheckBox *m_auto = nullptr;
    QList<Command> m_commands;
    // Browsers
    std::array<QLineEdit *, 4> m_names{};
    std::array<QLineEdit *, 4> m_paths{};
    QPushButton *m_autoSearch = nullptr;
    // Integration
    std::array<QCheckBox *, BoxCount> m_boxes{};
    std::array<bool, BoxCount> m_shown{};
    // Where the registrations live, as found when the dialog was filled.
    DesktopPlaces m_places;
};

} // namespace scrivlet
