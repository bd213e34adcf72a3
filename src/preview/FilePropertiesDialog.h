#pragma once

#include <QDialog>

namespace scrivlet {

// The properties of one file, read when the dialog opens: each value is a label named
// "Property" + its row number, so the text can be selected and copied.
class FilePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FilePropertiesDialog(const QString &path, QWidget *parent = nullptr);
};

} // namespace scrivlet
