#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace scrivlet {

class Prompter;

// "Открыть как WEB": an address typed or picked from the history, or a file chosen on disk.
class OpenWebDialog : public QDialog
{
    Q_OBJECT
public:
    OpenWebDialog(Prompter &prompter, const QStringList &history, QWidget *parent = nullptr);

    QString address() const;
    QComboBox *historyBox() const { return m_box; }
    // "Выбрать...": a file for the address; the dialog stays open.
    void chooseFile();

private:
    Prompter &m_prompter;
    QComboBox *m_box;
};

} // namespace scrivlet
