#pragma once

#include <QDialog>

#include <functional>

class QListWidget;

namespace scrivlet {

class Prompter;

// "Пользовательские справочные файлы": the rows of the program folder's "UserHelp.dat", to
// add to, reorder and write back with "Ok". A double click opens a row's file.
class UserHelpDialog : public QDialog
{
    Q_OBJECT
public:
    UserHelpDialog(Prompter &prompter, const QString &programFolder, const QString &errorTitle,
                   std::function<void(const QString &file)> openFile, QWidget *parent = nullptr);

    QStringList rows() const;

    void addFile();       // "Добавить"
    void deleteRow();     // "Удалить"
    void addSeparator();  // "Разделитель"
    void moveRow(int by); // "Вверх" -1, "Вниз" +1
    // "Ok": writes the file and closes; a failure is said and the dialog stays.
    void writeAndClose();

private:
    void noRowSelected(const QString &text);

    Prompter &m_prompter;
    QString m_folder;
    QString m_errorTitle;
    std::function<void(const QString &)> m_openFile;
    QListWidget *m_list = nullptr;
    // The caption box starts with what was typed last while this dialog is open.
    QString m_lastCaption;
};

} // namespace scrivlet
