#pragma once

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace scrivlet {

class Workbench;

// "Создание таблиц": builds tables into its text box from the counts and attributes, and puts
// them into the current document or onto the clipboard. Made for one use.
class TableDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TableDialog(Workbench &bench, QWidget *parent = nullptr);

    // Picks a colour, starting from the given one; nothing when cancelled. By default the
    // colour dialog shown through the prompter.
    std::function<std::optional<QColor>(const QColor &)> pickColor;

    void create();
    void insertIntoDocument();
    void copyToClipboard();
    void clearTable();
    void clearAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateFields();
    void setResultButtons(bool on);
    std::optional<QColor> showColorDialog(const QColor &start);
    void pickInto(QLineEdit *field, bool rowFormat);
    void pickBackImage();

    Workbench &m_bench;
    QPlainTextEdit *m_memo = nullptr;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_rows = nullptr;
    QLineEdit *m_columns = nullptr;
    QComboBox *m_align = nullptr;
    QLineEdit *m_width = nullptr;
    QCheckBox *m_widthPercent = nullptr;
    QLineEdit *m_height = nullptr;
    QCheckBox *m_heightPercent = nullptr;
    QLineEdit *m_borderThick = nullptr;
    QLineEdit *m_borderColor = nullptr;
    QLineEdit *m_cellPadding = nullptr;
    QLineEdit *m_cellSpacing = nullptr;
    QLineEdit *m_backColor = nullptr;
    QLineEdit *m_backImage = nullptr;
    QCheckBox *m_format = nullptr;
    QLineEdit *m_rowFormat = nullptr;
    QLineEdit *m_cellFormat = nullptr;
    QCheckBox *m_altRows = nullptr;
    QLineEdit *m_altRowFormat = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_insert = nullptr;
    QPushButton *m_copy = nullptr;
};

} // namespace scrivlet
