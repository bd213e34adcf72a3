/*
 * Builds the modal "open as web" dialog: an editable box filled from the history, plus OK, Cancel
 * and a choose button. The choose button fills the box from a file dialog without closing it. The
 * caller runs the dialog and reads address() once it is accepted. The dialog never changes the
 * history it was given.
 */
#include "OpenWebDialog.h"

#include "documents/DocumentController.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivlet {

OpenWebDialog::OpenWebDialog(Prompter &prompter, const QStringList &history, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_box(new QComboBox(this))
{
    setObjectName(QStringLiteral("OpenWebForm"));
    setWindowTitle(QStringLiteral("Открыть как WEB"));
    setModal(true);
    m_box->setObjectName(QStringLiteral("URLHistoryBox"));
    m_box->setEditable(true);
    // NoInsert keeps typed text out of the list, so the history passed in is only shown.
    m_box->setInsertPolicy(QComboBox::NoInsert);
    m_box->addItems(history);
    m_box->setMinimumWidth(420);
    // The box starts empty rather than showing the first history entry.
    m_box->setEditText(QString());

    auto *label = new QLabel(QStringLiteral("URL:"), this);
    label->setBuddy(m_box);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto *choose = new QPushButton(QStringLiteral("Выбрать..."), this);
    choose->setObjectName(QStringLiteral("ChooseButton"));
    // Not an auto-default button, so Enter accepts through OK instead of opening the file dialog.
    choose->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(choose, &QPushButton::clicked, this, &OpenWebDialog::chooseFile);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_box, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(choose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

QString OpenWebDialog::address() const
{
    return m_box->currentText();
}

void OpenWebDialog::chooseFile()
{
    // Only the first chosen file is used; cancelling leaves the typed text as it was.
    const QStringList files = m_prompter.openFileNames(
        QStringLiteral("Открыть Web"), QString(), QString(), DocumentController::openFilters(),
        false);
    if (!files.isEmpty())
        m_box->setEditText(files.first());
}

} // namespace scrivlet
