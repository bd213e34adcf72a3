#pragma once

#include "platform/HighlightSchemes.h"

#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace scrivlet {

class Prompter;

// "Настройка редактора": the look and keys of one highlighting scheme. The dialog works on a
// copy; the caller takes scheme() when it is confirmed.
class EditorOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    EditorOptionsDialog(const HighlightScheme &scheme, Prompter &prompter,
                        QWidget *parent = nullptr);

    const HighlightScheme &scheme() const { return m_scheme; }
    // "Номера строк": a choice for every editor, not for the scheme.
    bool lineNumbers() const;
    void setLineNumbers(bool on);

    // Selects a class by its row in the class list (also what a click does).
    void selectClass(int row);

private:
    void showClass();
    void classEdited();
    void pickColour(QLineEdit *edit);
    void fillKeyTable();
    void showKeys();
    void keysEdited();
    void setKeys(int command, CommandKeys keys);
    void updateSample();

    HighlightScheme m_scheme;
    Prompter &m_prompter;
    bool m_loading = false;

    QListWidget *m_classes = nullptr;
    QLineEdit *m_foreground = nullptr;
    QLineEdit *m_background = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QLabel *m_sameAs = nullptr;
    QLabel *m_sample = nullptr;
    QFontComboBox *m_font = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QSpinBox *m_tabWidth = nullptr;
    QCheckBox *m_lineNumbers = nullptr;
    QTableWidget *m_keyTable = nullptr;
    QKeySequenceEdit *m_key = nullptr;
    QKeySequenceEdit *m_alternate = nullptr;
};

} // namespace scrivlet
