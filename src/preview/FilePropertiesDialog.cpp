/*
 * A modal dialog that lists a file's properties as selectable label rows above one OK button; an
 * empty row list leaves only the button.
 */
#include "FilePropertiesDialog.h"

#include "FileProperties.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivlet {

FilePropertiesDialog::FilePropertiesDialog(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FilePropertiesForm"));
    setWindowTitle(QStringLiteral("Свойства: ") + QFileInfo(path).fileName());
    setModal(true);
    auto *form = new QFormLayout;
    const QList<QPair<QString, QString>> rows = FilePropertyRows(path);
    for (int i = 0; i < rows.size(); ++i) {
        auto *value = new QLabel(rows[i].second, this);
        // Values are named Property0 onwards, in row order.
        value->setObjectName(QStringLiteral("Property") + QString::number(i));
        // Plain text shows names that look like markup as they are, and the mouse can select a
        // value to copy it.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(rows[i].first, value);
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

} // namespace scrivlet
