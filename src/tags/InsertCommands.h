#pragma once

#include "workbench/Workbench.h"

#include <QColor>
#include <QDialog>
#include <QObject>
#include <QString>

class QComboBox;

namespace scrivlet {

class EditorControl;
struct LineEdit;

// "Обработка строк тегами": the texts put at the start and at the end of every selected line.
class TagLinesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TagLinesDialog(QWidget *parent = nullptr);
    QString beginText() const;
    QString endText() const;

private:
    QComboBox *m_begin;
    QComboBox *m_end;
};

// The small builders of the "Вставка" menu: a colour code, a file name, a Flash object, the
// special commentator, the generator meta tag, comment out (also from the editor's pop-up
// menu) and tag lines. The colour and file dialogs keep their last state between uses.
class InsertCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    InsertCommands(Workbench &bench, QObject *parent = nullptr);

    void updateActions() override;

    void insertColour();
    void insertFileName();
    void insertFlash();
    void insertSpecialComment();
    void insertGeneratorMeta();
    void commentOut();
    void tagLines();

private:
    // Asks for a file; the Flash command's filter, once given, is offered first from then on.
    QString chooseFile(bool flash);
    void replaceSelection(const QString &text);
    // Rewrites the lines of the selection as one undo step: word wrap off and the indent step
    // at 1 meanwhile, the old selection numbers back afterwards.
    void applyLineEdit(EditorControl &memo, const LineEdit &edit);

    Workbench &m_bench;
    QColor m_lastColour = Qt::white;
    QString m_folder;
    bool m_flashFilterGiven = false;
};

} // namespace scrivlet
