#pragma once

#include "text/TextSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace scrivlet {

class Prompter;

// What the find and replace dialogs share: the search text with its history, the option
// boxes, direction, scope and origin, and the last match a run selected. The dialogs live as
// long as their window; what they keep is not stored.
class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result { Cancel = 0, Ok = 1, ReplaceAll = 2 };

    QString searchText() const;
    // The options as the boxes last read them ("OK").
    const SearchOptions &options() const { return m_options; }
    bool selectedScope() const;
    bool entireOrigin() const;

    const QString &lastFound() const { return m_lastFound; }
    qsizetype lastEmptyMatchAt() const { return m_lastEmptyAt; }
    // Remembers the match a run selected.
    void setLastFound(const QString &text, qsizetype emptyMatchAt = -1);

    // After a run over the whole text found something, the next one goes on from the cursor
    // instead of finding the same first match again.
    void continueFromCursor();

    // The history list of the search text.
    QStringList findHistory() const;

protected:
    SearchDialog(const QString &title, QWidget *parent);
    // Builds the rows; `extraRow` goes under the search text (the replace row), `extraOption`
    // into the options group; `buttons` are the dialog's buttons, the first one the default.
    void build(const QString &extraLabel, QComboBox *extraBox, QCheckBox *extraOption,
               const QList<QPushButton *> &buttons);
    // On showing: the options into the boxes, the history's selection, the enabled states.
    void prepare(const QString &initial, bool addEmpty, const SearchOptions &options);
    // After "OK" (or "Заменить все"): reads the boxes into the options and puts the search
    // text on top of its history.
    virtual void takeOver(int result);
    virtual void updateButtons();
    int run(Prompter &prompter);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    static void appendIfNew(QComboBox *box, const QString &text);
    static void insertIfNew(QComboBox *box, const QString &text);

    QComboBox *m_findBox = nullptr;
    QCheckBox *m_useCase = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QCheckBox *m_regEx = nullptr;
    QRadioButton *m_forward = nullptr;
    QRadioButton *m_backward = nullptr;
    QRadioButton *m_global = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_cursor = nullptr;
    QRadioButton *m_entire = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;

private:
    void regExBoxClick();
    void scopeClick();

    SearchOptions m_options;
    QString m_lastFound;
    qsizetype m_lastEmptyAt = -1;
};

// "Поиск текста".
class FindDialog : public SearchDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent = nullptr);

    // Shows the dialog with the initial text (added to the history even when empty) and the
    // kept options; Ok or Cancel.
    Result execute(Prompter &prompter, const QString &initial);
};

} // namespace scrivlet
