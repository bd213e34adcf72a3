/*
 * Registers handlers for several insert commands with the workbench's command registry and runs
 * each one against the current editor, mostly by replacing its selection. Comment-out and
 * tag-lines compute a LineEdit from the whole document text and the selection, and applyLineEdit
 * applies it as one undo step. State kept between commands: the last colour picked, the folder of
 * the last chosen file, and whether the Flash filter has been offered. TagLinesDialog is the small
 * modal form that asks for the text to put at the start and end of each line.
 */
#include "InsertCommands.h"

#include "SnippetBuilders.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

const QString FlashFilter = QStringLiteral("Flash - ролик (*.swf)");
const QString AllFilesFilter = QStringLiteral("Все файлы (*)");

} // namespace

TagLinesDialog::TagLinesDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormLineTag"));
    setWindowTitle(QStringLiteral("Обработка строк тегами"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Each box is editable and offers a list of suggestions; NoInsert keeps typed text out of that
    // list, and the empty starting text means no tag until one is picked or typed.
    auto make = [this](const char *name, const QStringList &items) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        box->setMinimumWidth(200);
        return box;
    };
    m_begin = make("EditTagBeginLine", TagLineBeginItems());
    m_end = make("EditTagEndLine", TagLineEndItems());
    auto *beginLabel = new QLabel(QStringLiteral("Вставить в &начало строки "), this);
    beginLabel->setObjectName(QStringLiteral("LabelBegin"));
    beginLabel->setBuddy(m_begin);
    auto *endLabel = new QLabel(QStringLiteral("Вставить в &конец строки"), this);
    endLabel->setObjectName(QStringLiteral("LabelEnd"));
    endLabel->setBuddy(m_end);
    auto *info = new QLabel(QStringLiteral("Если необходимо встроить тег только\n"
                                           "в начале или только в конце строки, то\n"
                                           " второе поле должно быть пустое."),
                            this);
    info->setObjectName(QStringLiteral("LabelInfo"));
    auto *run = new QPushButton(QStringLiteral("Обработать"), this);
    run->setObjectName(QStringLiteral("ButtonLine"));
    run->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отменить"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(run, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(beginLabel, 0, 0);
    grid->addWidget(m_begin, 0, 1);
    grid->addWidget(endLabel, 1, 0);
    grid->addWidget(m_end, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(info);
    top->addLayout(buttons);
    // A fixed border: the dialog keeps the size its contents need.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

QString TagLinesDialog::beginText() const
{
    return m_begin->currentText();
}

QString TagLinesDialog::endText() const
{
    return m_end->currentText();
}

InsertCommands::InsertCommands(Workbench &bench, QObject *parent)
    : QObject(parent), m_bench(bench)
{
    CommandRegistry &c = bench.commands();
    c.on(QStringLiteral("IColorSelect"), this, [this] { insertColour(); });
    c.on(QStringLiteral("IFileSelect"), this, [this] { insertFileName(); });
    c.on(QStringLiteral("IFlash"), this, [this] { insertFlash(); });
    c.on(QStringLiteral("ITagLine"), this, [this] { tagLines(); });
    c.on(QStringLiteral("ISelectDateTimeNow"), this, [this] { insertSpecialComment(); });
    // Two command names lead to the same commentOut handler.
    c.on(QStringLiteral("ISelectTextRem"), this, [this] { commentOut(); });
    c.on(QStringLiteral("PRem"), this, [this] { commentOut(); });
    c.on(QStringLiteral("IMetaGen"), this, [this] { insertGeneratorMeta(); });
}

// Does nothing when no editor is current, so commands that make no check of their own, such as the
// special comment and the generator meta tag, do nothing then.
void InsertCommands::replaceSelection(const QString &text)
{
    if (EditorControl *memo = m_bench.currentEditor())
        memo->replaceSelection(text);
}

void InsertCommands::insertColour()
{
    if (!m_bench.currentEditor())
        return;
    // The dialog opens on the last accepted colour; cancelling or an invalid choice leaves that
    // colour unchanged.
    QColorDialog dialog(m_lastColour, m_bench.dialogParent());
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setWindowTitle(QStringLiteral("Цвет"));
    if (m_bench.prompter().execDialog(dialog) != QDialog::Accepted ||
        !dialog.selectedColor().isValid())
        return;
    m_lastColour = dialog.selectedColor();
    // toRgb converts any colour spec to RGB before its channels are read.
    const QColor rgb = m_lastColour.toRgb();
    replaceSelection(ColorToHex(rgb.red(), rgb.green(), rgb.blue()));
}

QString InsertCommands::chooseFile(bool flash)
{
    // Once the Flash command has run, the Flash filter is listed before the all-files filter for
    // the file-name command as well, for as long as this object lives.
    if (flash)
        m_flashFilterGiven = true;
    QStringList filters;
    if (m_flashFilterGiven)
        filters << FlashFilter;
    filters << AllFilesFilter;
    // Starts in the folder of the last chosen file; before any file has been chosen, in the
    // current document's folder when there is a current entry.
    QString folder = m_folder;
    if (folder.isEmpty() && m_bench.currentEntry())
        folder = QFileInfo(m_bench.currentFileName()).absolutePath();
    const QStringList files = m_bench.prompter().openFileNames(
        flash ? QStringLiteral("Вставка Flash - ролика") : QStringLiteral("Вставка имени файла"),
        folder, QString(), filters, false);
    // A cancelled dialog returns an empty string, which both callers take as nothing to insert.
    if (files.isEmpty())
        return {};
    m_folder = QFileInfo(files.first()).absolutePath();
    return files.first();
}

void InsertCommands::insertFileName()
{
    if (!m_bench.currentEditor())
        return;
    const QString file = chooseFile(false);
    if (!file.isEmpty())
        replaceSelection(InsertedFileName(file));
}

void InsertCommands::insertFlash()
{
    if (!m_bench.currentEditor())
        return;
    const QString file = chooseFile(true);
    if (!file.isEmpty())
        replaceSelection(FlashObjectSnippet(file));
}

void InsertCommands::insertSpecialComment()
{
    replaceSelection(SpecialComment(QDateTime::currentDateTime()));
}

void InsertCommands::insertGeneratorMeta()
{
    replaceSelection(GeneratorMetaTag(QStringLiteral("1.7")));
}

// Word wrap and the indent step are set to off and 1 for the replacement and put back afterwards,
// all inside beginUpdate and endUpdate. The range from edit.from to edit.from plus edit.length is
// selected and replaced inside one undo action, so a single undo reverts it.
void InsertCommands::applyLineEdit(EditorControl &memo, const LineEdit &edit)
{
    memo.beginUpdate();
    const bool wrap = memo.wordWrapOn();
    const int step = memo.indentStep();
    if (wrap)
        memo.setWordWrapOn(false);
    if (step != 1)
        memo.setIndentStep(1);
    memo.beginUndoAction();
    memo.setSelectionRange(int(edit.from), int(edit.from + edit.length));
    memo.replaceSelection(edit.text);
    memo.endUndoAction();
    if (wrap)
        memo.setWordWrapOn(true);
    if (step != 1)
        memo.setIndentStep(step);
    // The old numbers, not adjusted for what was added.
    memo.setSelectionRange(int(edit.selectionStart),
                           int(edit.selectionStart + edit.selectionLength));
    memo.endUpdate();
}

void InsertCommands::commentOut()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    const QString text = memo->documentText();
    // CommentOutLines gets the whole text and the selection, and returns the range to replace, its
    // new text and the selection to restore.
    applyLineEdit(*memo, CommentOutLines(text, memo->selectionStart(), memo->selectionLength()));
}

void InsertCommands::tagLines()
{
    EditorControl *memo = m_bench.currentEditor();
    if (!memo)
        return;
    TagLinesDialog dialog(m_bench.dialogParent());
    if (m_bench.prompter().execDialog(dialog) != QDialog::Accepted)
        return;
    const QString begin = dialog.beginText();
    const QString end = dialog.endText();
    // With both fields empty there is nothing to do; with one field empty, text goes only at the
    // other end of each line.
    if (begin.isEmpty() && end.isEmpty())
        return;
    const QString text = memo->documentText();
    applyLineEdit(*memo,
                  TagLines(text, memo->selectionStart(), memo->selectionLength(), begin, end));
}

void InsertCommands::updateActions()
{
    // IPicture and ITable are enabled only while an editor is current.
    const bool d = m_bench.currentEditor() != nullptr;
    for (const char *id : {"IPicture", "ITable"})
        m_bench.commands().action(QLatin1String(id))->setEnabled(d);
}

} // namespace scrivlet
