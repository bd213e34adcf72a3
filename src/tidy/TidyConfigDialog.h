#pragma once

#include "TidyConfig.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace scrivlet {

class Workbench;

// "Конфигуратор Tidy": edits config.tidy of the program folder. The file is the only thing
// that outlives the dialog; the checker reads it when its command line names it.
class TidyConfigDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TidyConfigDialog(Workbench &bench, QWidget *parent = nullptr);

    // Loads the file, or reports its absence and writes the three default lines (FormCreate).
    void load();
    static QString configPath();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void create();      // CnfgButtonCreateClick
    void setDefaults(); // CnfgButtonDefaultClick
    void save();        // CnfgButtonSaveClick
    bool writeLines(const QStringList &lines);
    void hint(QWidget *w, const QString &text);
    TidyConfigChoice choice() const;

    Workbench &m_bench;
    QPlainTextEdit *m_text = nullptr;
    QCheckBox *m_wrapBox = nullptr;
    QLineEdit *m_wrap = nullptr;
    QCheckBox *m_indentBox = nullptr;
    QComboBox *m_indent = nullptr;
    QCheckBox *m_codeBox = nullptr;
    QComboBox *m_code = nullptr;
    QCheckBox *m_upperTags = nullptr;
    QCheckBox *m_upperAttributes = nullptr;
    QCheckBox *m_clean = nullptr;
    QCheckBox *m_quote = nullptr;
    QCheckBox *m_errorFile = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_status = nullptr;
    QHash<QObject *, QString> m_hints;
};

} // namespace scrivlet
