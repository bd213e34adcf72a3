/*
 * A modal dialog that edits the four browser slots as rows of name and path fields, each with a
 * button that picks the program in a file dialog. The constructor copies the given list into the
 * fields, choosePath writes a chosen program into one row, and browsers reads all four rows back.
 * The dialog itself saves nothing.
 */
#include "BrowserListDialog.h"

#include "platform/Prompter.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

BrowserListDialog::BrowserListDialog(Prompter &prompter, const QList<Browser> &browsers,
                                     QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("BrowserListForm"));
    setWindowTitle(QStringLiteral("Броузера"));
    setModal(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Название"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Путь к программе"), this), 0, 2);
    // Row 0 holds the headings, so slot i sits on grid row i + 1; value(i) gives an empty name and
    // path when the list has fewer than four entries.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto *label = new QLabel(QStringLiteral("Броузер") + n + u':', this);
        auto *name = new QLineEdit(browsers.value(i).name, this);
        // Object names number the slots from 1, BrowserName1 to BrowserName4, and the same for
        // paths and buttons.
        name->setObjectName(QStringLiteral("BrowserName") + n);
        auto *path = new QLineEdit(browsers.value(i).path, this);
        path->setObjectName(QStringLiteral("BrowserPath") + n);
        path->setMinimumWidth(320);
        auto *choose = new QToolButton(this);
        choose->setObjectName(QStringLiteral("BrowserPathButton") + n);
        choose->setText(QStringLiteral("..."));
        choose->setToolTip(QStringLiteral("Выбрать программу"));
        // i is captured by value, so each button picks the program for its own row.
        connect(choose, &QToolButton::clicked, this, [this, i] { choosePath(i); });
        label->setBuddy(name);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(name, i + 1, 1);
        grid->addWidget(path, i + 1, 2);
        grid->addWidget(choose, i + 1, 3);
        // Index 0 of m_names and m_paths is slot 1, the order that browsers and choosePath rely
        // on.
        m_names << name;
        m_paths << path;
    }
    grid->setColumnStretch(2, 1);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

QList<BrowserListDialog::Browser> BrowserListDialog::browsers() const
{
    QList<Browser> out;
    // Always four entries, empty ones included, so a slot cleared in the dialog comes back with an
    // empty name and path.
    for (int i = 0; i < 4; ++i)
        out.append({m_names[i]->text().trimmed(), m_paths[i]->text().trimmed()});
    return out;
}

void BrowserListDialog::choosePath(int index)
{
    const QString current = m_paths[index]->text().trimmed();
    // The file dialog starts in /usr/bin for an empty path, or else in the folder of the current
    // path.
    const QString folder =
        current.isEmpty() ? QStringLiteral("/usr/bin") : QFileInfo(current).absolutePath();
    const QStringList files =
        m_prompter.openFileNames(QStringLiteral("Программа броузера"), folder, current,
                                 {QStringLiteral("Все файлы (*)")}, false);
    // An empty list leaves the row as it was; otherwise only the first chosen file is used.
    if (files.isEmpty())
        return;
    m_paths[index]->setText(files.first());
    // A new slot gets the program's name until the user gives it one.
    if (m_names[index]->text().trimmed().isEmpty())
        m_names[index]->setText(QFileInfo(files.first()).fileName());
}

} // namespace scrivlet
