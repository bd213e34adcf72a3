/*
 * A dialog for editing the user help list. It loads the rows from the program folder into a list
 * widget and lets the user add, delete, reorder and separate them. All rows are written back only
 * on Ok; Cancel rejects without writing. Double-clicking a row parses it and hands its file to the
 * openFile callback. Errors are shown through the Prompter under the title given by the caller.
 */
#include "UserHelpDialog.h"

#include "UserHelp.h"
#include "platform/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivlet {

UserHelpDialog::UserHelpDialog(Prompter &prompter, const QString &programFolder,
                               const QString &errorTitle,
                               std::function<void(const QString &)> openFile, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_folder(programFolder), m_errorTitle(errorTitle),
      m_openFile(std::move(openFile))
{
    setObjectName(QStringLiteral("FormUserHelp"));
    setWindowTitle(QStringLiteral("Пользовательские справочные файлы"));
    // Together with SetFixedSize on the grid, the dialog keeps the size its layout gives it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxStrUserHelp"));
    // Long file names scroll sideways rather than being cut.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setMinimumSize(420, 220);
    // Separator rows and rows with an empty file part open nothing.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const UserHelpEntry e = ParseUserHelpLine(item->text());
        if (!e.separator && !e.file.isEmpty())
            m_openFile(e.file);
    });
    auto *hint = new QLabel(
        QStringLiteral("Двойным кликом мыши на строчке Вы можете запустить справку"), this);

    auto *buttons = new QVBoxLayout;
    auto button = [this, buttons](const char *name, const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Enter reaches only Ok, which is set as the default button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("ButtonAddUserHelp", QStringLiteral("Добавить"), &UserHelpDialog::addFile);
    button("ButtonDeleteUserHelp", QStringLiteral("Удалить"), &UserHelpDialog::deleteRow);
    button("ButtonSeparatorUserHelp", QStringLiteral("Разделитель"), &UserHelpDialog::addSeparator);
    button("ButtonUpUserHelp", QStringLiteral("Вверх"), [this] { moveRow(-1); });
    button("ButtonDownUserHelp", QStringLiteral("Вниз"), [this] { moveRow(1); });
    buttons->addStretch(1);
    button("ButtonOkUserHelp", QStringLiteral("Ok"), &UserHelpDialog::writeAndClose)
        ->setDefault(true);
    button("ButtonCancelUserHelp", QStringLiteral("Отмена"), &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(hint, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    QString error;
    // A read error still leaves the dialog usable with an empty list; the message is shown
    // afterwards.
    m_list->addItems(ReadUserHelpRows(m_folder, &error));
    if (!error.isEmpty())
        m_prompter.message(Prompter::Icon::Error, m_errorTitle, error);
}

QStringList UserHelpDialog::rows() const
{
    QStringList out;
    // The rows are read back in display order, so moves made with Up and Down are what gets
    // written.
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

void UserHelpDialog::addFile()
{
    const QStringList files =
        m_prompter.openFileNames(QStringLiteral("Выбор файа справки"), QString(), QString(),
                                 {QStringLiteral("Файлы справки (*.html *.htm *.pdf *.chm *.txt)"),
                                  QStringLiteral("HTML (*.html *.htm)"),
                                  QStringLiteral("PDF (*.pdf)"), QStringLiteral("CHM (*.chm)"),
                                  QStringLiteral("Текст (*.txt)"), QStringLiteral("Все файлы (*)")},
                                 false);
    if (files.isEmpty())
        return;
    // The last typed caption pre-fills the box. A cancelled box keeps the previous caption for
    // next time.
    const std::optional<QString> caption = m_prompter.inputText(
        QStringLiteral("Название справки"),
        QStringLiteral("Введите название справочного файла. В имени файла не должен "
                       "присутствовать символ \":\""),
        m_lastCaption);
    if (caption)
        m_lastCaption = *caption;
    // Only the first chosen file is used. A cancelled caption box still adds the row, with the
    // default caption.
    m_list->addItem(UserHelpRow(caption, files.first()));
}

void UserHelpDialog::noRowSelected(const QString &text)
{
    m_prompter.message(Prompter::Icon::Error, QStringLiteral("Ошибка"), text);
    m_list->setFocus();
}

void UserHelpDialog::deleteRow()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        noRowSelected(QStringLiteral("Не выбрана ссылка!"));
        return;
    }
    const int row = m_list->row(selected.first());
    // takeItem hands the item over to the caller, so it is deleted here.
    delete m_list->takeItem(row);
    m_list->clearSelection();
    // The row above becomes current. Deleting row 0 leaves no current row.
    if (row > 0)
        m_list->setCurrentRow(row - 1);
    m_list->setFocus();
}

void UserHelpDialog::addSeparator()
{
    m_list->addItem(QLatin1String(kUserHelpSeparatorRow));
}

void UserHelpDialog::moveRow(int by)
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        noRowSelected(QStringLiteral("Не выбрана строка!"));
        return;
    }
    const int row = m_list->row(selected.first());
    const int to = row + by;
    // A move past either end does nothing: Up on row 0 gives to = -1.
    if (to >= 0 && to < m_list->count()) {
        QListWidgetItem *item = m_list->takeItem(row);
        m_list->insertItem(to, item);
        m_list->clearSelection();
        m_list->setCurrentRow(to);
    }
    m_list->setFocus();
}

void UserHelpDialog::writeAndClose()
{
    QString error;
    // On a failed write the dialog stays open, so the edits are not lost.
    if (!WriteUserHelpRows(m_folder, rows(), &error)) {
        m_prompter.message(Prompter::Icon::Error, m_errorTitle, error);
        return;
    }
    accept();
}

} // namespace scrivlet
