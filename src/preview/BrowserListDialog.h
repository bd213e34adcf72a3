#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;

namespace scrivlet {

class Prompter;

// The list of outside browsers: four slots, each a name for the menu and a program path,
// which "..." chooses in a file dialog. A slot without a name is not in use.
class BrowserListDialog : public QDialog
{
    Q_OBJECT
public:
    struct Browser
    {
        QString name;
        QString path;
    };

    BrowserListDialog(Prompter &prompter, const QList<Browser> &browsers,
                      QWidget *parent = nullptr);

    // The four slots as they are now in the dialog, blanks around each text dropped.
    QList<Browser> browsers() const;

private:
    void choosePath(int index);

    Prompter &m_prompter;
    QList<QLineEdit *> m_names;
    QList<QLineEdit *> m_paths;
};

} // namespace scrivlet
