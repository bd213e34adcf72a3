/*
 * Turns row and column counts plus optional table attributes into table markup, and collects each
 * result in a plain-text box from which it is inserted into the current editor or copied to the
 * clipboard. The fields sit on two tab pages, and updateFields enables or disables the fields that
 * depend on others whenever those change. The insert and copy buttons stay off until create has
 * run and go off again when the box is cleared. The dialog's event filter catches double clicks on
 * the colour and image fields and sends them to the pickColor callback or to a file prompt.
 * Messages, dialogs and editor access all go through the Workbench passed in.
 */
#include "TableDialog.h"

#include "SnippetBuilders.h"
#include "TableBuilder.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Default for the alternate-row field; it is restored whenever that option is switched off or the
// form is cleared.
const QString AltRowStart = QStringLiteral("<tr BgColor=\"#ffffff\">");

// Tables beyond this many lines would stall the window for minutes and eat the memory.
constexpr qint64 MaxTableLines = 200000;

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *e = named(new QLineEdit(text, parent), name);
    // A common minimum width keeps the field column of both tab grids lined up.
    e->setMinimumWidth(150);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setToolTip(hint);
    return b;
}

// One row of a tab: the label, the field, and what stands beside it.
void addRow(QGridLayout *grid, const QString &caption, QWidget *field, QWidget *extra = nullptr)
{
    // The new row goes under those already added, because rowCount grows with each widget placed
    // in the grid.
    const int row = grid->rowCount();
    // The label takes the field's parent so that it lands on the same tab page, and setBuddy ties
    // it to the field.
    auto *label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra)
        grid->addWidget(extra, row, 2);
}

} // namespace

// Builds every widget, lays them out and wires the signals. It ends with updateFields and with the
// result buttons off, so the form starts in a consistent state.
TableDialog::TableDialog(Workbench &bench, QWidget *parent) : QDialog(parent), m_bench(bench)
{
    setObjectName(QStringLiteral("TableCreator"));
    setWindowTitle(QStringLiteral("Создание таблиц"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    m_memo = named(new QPlainTextEdit(this), "TableMemo");
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setMinimumSize(340, 320);
    m_memo->setTabChangesFocus(true);

    m_pages = named(new QTabWidget(this), "TablePageControl");
    auto *main = named(new QWidget(m_pages), "TabSheetMain");
    auto *more = named(new QWidget(m_pages), "TabSheetMore");
    m_pages->addTab(main, QStringLiteral("Основные"));
    m_pages->addTab(more, QStringLiteral("Дополнительные"));

    m_rows = edit(main, "TableRow");
    m_columns = edit(main, "TableCol");
    m_align = named(new QComboBox(main), "TableAlign");
    // Editable with NoInsert: the user may type an alignment that is not in the list, create reads
    // it through currentText, and the list itself never grows.
    m_align->setEditable(true);
    m_align->setInsertPolicy(QComboBox::NoInsert);
    m_align->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    // Both calls are needed for a blank start: index -1 drops the selection, and the empty edit
    // text clears what an editable box would still show.
    m_align->setCurrentIndex(-1);
    m_align->setEditText(QString());
    m_width = edit(main, "TableWidth");
    m_widthPercent = named(new QCheckBox(QStringLiteral("%"), main), "TableCheckBoxProc1");
    m_height = edit(main, "TableHeight");
    m_heightPercent = named(new QCheckBox(QStringLiteral("%"), main), "TableCheckBoxProc2");
    // A thickness of "0" makes updateFields disable the border colour field from the start.
    m_borderThick = edit(main, "TableBorderThick", QStringLiteral("0"));
    m_borderColor = edit(main, "TableBorderColor", QStringLiteral("#"));
    m_cellPadding = edit(main, "TableCellPadding");
    m_cellSpacing = edit(main, "TableCellSpacing");
    auto *mainGrid = new QGridLayout(main);
    addRow(mainGrid, QStringLiteral("Количество строк"), m_rows);
    addRow(mainGrid, QStringLiteral("Количество столбцов"), m_columns);
    addRow(mainGrid, QStringLiteral("Выравнивание таблицы"), m_align);
    addRow(mainGrid, QStringLiteral("Ширина таблицы"), m_width, m_widthPercent);
    addRow(mainGrid, QStringLiteral("Высота таблицы"), m_height, m_heightPercent);
    addRow(mainGrid, QStringLiteral("Толщина бордюра"), m_borderThick);
    addRow(mainGrid, QStringLiteral("Цвет бордюра"), m_borderColor);
    addRow(mainGrid, QStringLiteral("Cell Padding"), m_cellPadding);
    addRow(mainGrid, QStringLiteral("Cell Spacing"), m_cellSpacing);
    // A stretch in the row after the last one pushes the fields to the top of the page.
    mainGrid->setRowStretch(mainGrid->rowCount(), 1);

    m_backColor = edit(more, "TableBackColor", QStringLiteral("#"));
    m_backImage = edit(more, "TableBackImg");
    m_format =
        named(new QCheckBox(QStringLiteral("Формат ячеек таблицы"), more), "TableCheckBoxFormat");
    m_rowFormat = edit(more, "TableRowFormat", QStringLiteral("<tr>"));
    m_cellFormat = edit(more, "TableColFormat", QStringLiteral("<td>&nbsp;"));
    m_altRows = named(new QCheckBox(QStringLiteral("Альтернативная строка"), more),
                      "TableCheckBoxAltRowFormat");
    m_altRowFormat = edit(more, "TableAltRowFormat", AltRowStart);
    auto *moreGrid = new QGridLayout(more);
    addRow(moreGrid, QStringLiteral("Фоновый цвет таблицы"), m_backColor);
    addRow(moreGrid, QStringLiteral("Фоновое изображение"), m_backImage);
    // The check box spans the label and field columns, since it has no separate caption.
    moreGrid->addWidget(m_format, moreGrid->rowCount(), 0, 1, 2);
    addRow(moreGrid, QStringLiteral("Строки"), m_rowFormat);
    addRow(moreGrid, QStringLiteral("Столбцы"), m_cellFormat);
    moreGrid->addWidget(m_altRows, moreGrid->rowCount(), 0, 1, 2);
    addRow(moreGrid, QStringLiteral("Строка"), m_altRowFormat);
    moreGrid->setRowStretch(moreGrid->rowCount(), 1);

    const QString colorHint = QStringLiteral("Двойной щелчок: выбрать цвет");
    m_borderColor->setToolTip(colorHint);
    m_backColor->setToolTip(colorHint);
    m_altRowFormat->setToolTip(colorHint);
    m_backImage->setToolTip(QStringLiteral("Двойной щелчок: выбрать файл картинки"));
    // The dialog filters these four fields so that a double click on them opens a picker; see
    // eventFilter.
    for (QLineEdit *e : {m_borderColor, m_backColor, m_altRowFormat, m_backImage})
        e->installEventFilter(this);

    m_create = button(this, "TableButtonCreate", QStringLiteral("Создать"),
                      QStringLiteral("Создать таблицу"));
    m_insert = button(this, "TableButtonOk", QStringLiteral("Встроить"),
                      QStringLiteral("Вставить таблицу в редактор"));
    m_copy = button(this, "TableButtonCopy", QStringLiteral("Копировать"),
                    QStringLiteral("Копировать созданную таблицу в буфер обмена"));
    auto *clearAllButton = button(this, "TableButtonClear", QStringLiteral("Очистить все"),
                                  QStringLiteral("Очитстить все значения"));
    auto *clearButton = button(this, "Button1", QStringLiteral("Очистить "),
                               QStringLiteral("Очистить построенную таблицу"));
    auto *close = button(this, "TableButtonClose", QStringLiteral("Закрыть"),
                         QStringLiteral("Закрыть форму \"Создание таблиц\""));
    // As the default button, Create runs when Enter is pressed in a field.
    m_create->setDefault(true);

    auto *top = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    // Stretch factor 1 gives the text box any extra width, and the tab pages keep their size.
    body->addWidget(m_memo, 1);
    body->addWidget(m_pages);
    top->addLayout(body);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_create, m_insert, m_copy, clearAllButton, clearButton, close})
        buttons->addWidget(b);
    top->addLayout(buttons);
    // A fixed frame, as the form was drawn.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_create, &QPushButton::clicked, this, &TableDialog::create);
    connect(m_insert, &QPushButton::clicked, this, &TableDialog::insertIntoDocument);
    connect(m_copy, &QPushButton::clicked, this, &TableDialog::copyToClipboard);
    connect(clearAllButton, &QPushButton::clicked, this, &TableDialog::clearAll);
    connect(clearButton, &QPushButton::clicked, this, &TableDialog::clearTable);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Only these three fields control whether other fields are enabled, so only their edits need
    // to refresh the form.
    for (QLineEdit *e : {m_width, m_height, m_borderThick})
        connect(e, &QLineEdit::textChanged, this, &TableDialog::updateFields);
    // create reads the row and cell formats whether or not the box is checked, so unchecking puts
    // back the plain tags instead of leaving custom text in force behind a disabled field.
    connect(m_format, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_rowFormat->setText(QStringLiteral("<tr>"));
            m_cellFormat->setText(QStringLiteral("<td>"));
        }
        updateFields();
    });
    connect(m_altRows, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_altRowFormat->setText(AltRowStart);
        updateFields();
    });

    // Reaches the colour dialog through a public callback, so a caller can swap the picker;
    // pickInto calls only this.
    pickColor = [this](const QColor &start) { return showColorDialog(start); };
    setResultButtons(false);
    updateFields();
    m_rows->setFocus();
}

void TableDialog::updateFields()
{
    // Disabling a "%" box keeps its mark; the width goes out with it only when typed again.
    m_widthPercent->setEnabled(!m_width->text().isEmpty());
    m_heightPercent->setEnabled(!m_height->text().isEmpty());
    const QString thick = m_borderThick->text();
    // The comparison is literal: only an empty field or exactly "0" disables the colour field, so
    // "00" or " 0" leave it enabled.
    m_borderColor->setEnabled(!thick.isEmpty() && thick != QLatin1String("0"));
    m_rowFormat->setEnabled(m_format->isChecked());
    m_cellFormat->setEnabled(m_format->isChecked());
    m_altRowFormat->setEnabled(m_altRows->isChecked());
}

void TableDialog::setResultButtons(bool on)
{
    m_insert->setEnabled(on);
    m_copy->setEnabled(on);
}

void TableDialog::create()
{
    // The parsed counts come back as an optional pair; when they are missing, the user is told to
    // enter both numbers.
    const auto counts = ParseTableCounts(m_rows->text(), m_columns->text());
    if (!counts) {
        m_bench.prompter().message(
            Prompter::Icon::Error, QStringLiteral("Scrivlet :: Создание таблиц"),
            QStringLiteral("Внимание!\n\nВам следует указать количество строк и столбцов в "
                           "таблице\n"));
    } else if (TableLineCount(counts->first, counts->second) > MaxTableLines) {
        m_bench.prompter().message(
            Prompter::Icon::Error, QStringLiteral("Scrivlet :: Создание таблиц"),
            QStringLiteral("Таблица слишком велика: больше %1 строк текста.\nУменьшите "
                           "количество строк или столбцов.")
                .arg(MaxTableLines));
    } else {
        // Copies every field into the spec as raw text. Checked state is passed along as flags,
        // and disabled fields are read as well.
        TableSpec spec;
        spec.rows = counts->first;
        spec.columns = counts->second;
        spec.borderThickness = m_borderThick->text();
        spec.borderColor = m_borderColor->text();
        spec.align = m_align->currentText();
        spec.width = m_width->text();
        spec.widthPercent = m_widthPercent->isChecked();
        spec.height = m_height->text();
        spec.heightPercent = m_heightPercent->isChecked();
        spec.cellPadding = m_cellPadding->text();
        spec.cellSpacing = m_cellSpacing->text();
        spec.backColor = m_backColor->text();
        spec.backImage = m_backImage->text();
        spec.rowFormat = m_rowFormat->text();
        spec.cellFormat = m_cellFormat->text();
        spec.alternateRows = m_altRows->isChecked();
        spec.alternateRowFormat = m_altRowFormat->text();
        // Each press adds a table under those already in the box.
        m_memo->appendPlainText(TableLines(spec).join(QLatin1Char('\n')));
    }
    // After this call the text box is treated as holding something to insert or copy.
    setResultButtons(true);
}

void TableDialog::insertIntoDocument()
{
    EditorControl *editor = m_bench.currentEditor();
    // With no document open there is nowhere to insert, so the press does nothing and the dialog
    // stays open.
    if (!editor)
        return;
    // The whole box, not only its selection, goes through TableBoxText and replaces whatever is
    // selected in the editor.
    editor->replaceSelection(TableBoxText(m_memo->toPlainText()));
}

void TableDialog::copyToClipboard()
{
    // Selecting everything shows the user what the clipboard now holds, which is the whole box
    // passed through TableBoxText.
    m_memo->selectAll();
    QApplication::clipboard()->setText(TableBoxText(m_memo->toPlainText()));
}

void TableDialog::clearTable()
{
    m_memo->clear();
    setResultButtons(false);
}

// Puts every field back to its starting value and empties the box.
void TableDialog::clearAll()
{
    m_memo->clear();
    m_rows->clear();
    m_columns->clear();
    m_align->setCurrentIndex(-1);
    m_align->setEditText(QString());
    m_width->clear();
    m_height->clear();
    m_widthPercent->setChecked(false);
    m_heightPercent->setChecked(false);
    m_borderThick->setText(QStringLiteral("0"));
    m_borderColor->setText(QStringLiteral("#"));
    m_cellPadding->clear();
    m_cellSpacing->clear();
    m_backColor->setText(QStringLiteral("#"));
    m_backImage->clear();
    // Unchecking may fire the toggled handlers, but they run only if the state actually changes.
    // The explicit texts after them also cover boxes that were already off.
    m_format->setChecked(false);
    m_rowFormat->setText(QStringLiteral("<tr>"));
    m_cellFormat->setText(QStringLiteral("<td>"));
    m_altRows->setChecked(false);
    m_altRowFormat->setText(AltRowStart);
    setResultButtons(false);
    updateFields();
}

std::optional<QColor> TableDialog::showColorDialog(const QColor &start)
{
    // An invalid start, such as a field holding only "#", opens the dialog on white.
    QColorDialog dialog(start.isValid() ? start : QColor(Qt::white), this);
    dialog.setObjectName(QStringLiteral("ColorBorderDialog"));
    // The dialog runs through the prompter, and anything other than Accepted counts as cancelled.
    if (m_bench.prompter().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.currentColor();
}

// Seeds the picker from the first "#" in the field plus up to six characters after it. For "<tr
// BgColor=\"#ffffff\">" the slice is "#ffffff". A lone "#" gives an invalid colour, which
// showColorDialog replaces with white.
void TableDialog::pickInto(QLineEdit *field, bool rowFormat)
{
    QColor start;
    const QString text = field->text();
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        start = QColor::fromString(QStringView(text).mid(hash, 7));
    const std::optional<QColor> color = pickColor(start);
    // On cancel the field keeps its text.
    if (!color)
        return;
    // Converting to RGB first means the red, green and blue parts can be read whatever colour spec
    // the picker returned.
    const QColor rgb = color->toRgb();
    const QString code = ColorToHex(rgb.red(), rgb.green(), rgb.blue());
    // For the alternate-row field, the whole text is replaced by a new row tag that carries the
    // colour, and any other attributes typed there are lost.
    if (rowFormat)
        field->setText(QStringLiteral("<tr BgColor=\"") + code + QStringLiteral("\">"));
    else
        field->setText(code);
}

void TableDialog::pickBackImage()
{
    const QStringList files = m_bench.prompter().openFileNames(
        QStringLiteral("Фоновое изображение"), QString(), QString(),
        {QStringLiteral("Все картинки (*.jpg *.jpeg *.gif *.png)"),
         QStringLiteral("Все файлы (*)")},
        false);
    // Only the first chosen file is used, and only its name, without folders.
    if (files.isEmpty())
        return;
    // The name keeps its letter case: file names here are case-sensitive.
    m_backImage->setText(QFileInfo(files.first()).fileName());
}

// Double clicks on the four filtered fields are consumed, so the line edit's own double-click word
// selection does not happen there. All other events pass on to QDialog.
bool TableDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_borderColor || watched == m_backColor) {
            pickInto(static_cast<QLineEdit *>(watched), false);
            return true;
        }
        if (watched == m_altRowFormat) {
            pickInto(m_altRowFormat, true);
            return true;
        }
        if (watched == m_backImage) {
            pickBackImage();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace scrivlet
