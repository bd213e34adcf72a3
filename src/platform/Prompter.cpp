/*
 * Implements the prompter twice. DialogPrompter builds the real Qt message boxes, file dialogs and
 * input boxes, parented to its window. TrackingPrompter forwards each call to another prompter and
 * counts how many of them are open. The count rises on entry and falls on return, so busy() stays
 * true through nested dialogs until the outermost one closes.
 */
#include "Prompter.h"

#include "MessageText.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace scrivlet {

Prompter::Button DialogPrompter::ask(Icon icon, const QString &title, const QString &text,
                                     int buttons)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    // Plain text, so a file name holding markup characters shows as typed; runs without blanks are
    // elided so the box fits the screen.
    box.setTextFormat(Qt::PlainText);
    box.setText(ElideLongWords(text));
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    struct Pair
    {
        Button ours;
        QMessageBox::StandardButton theirs;
    };
    // Maps each Button flag to the Qt button it adds; the same table turns the pressed Qt button
    // back into a flag.
    const Pair pairs[] = {{Yes, QMessageBox::Yes},
                          {No, QMessageBox::No},
                          {NoToAll, QMessageBox::NoToAll},
                          {Ok, QMessageBox::Ok},
                          {Cancel, QMessageBox::Cancel}};
    for (const Pair &p : pairs) {
        if (buttons & p.ours)
            box.addButton(p.theirs);
    }
    if (buttons & NoToAll)
        box.button(QMessageBox::NoToAll)->setText(QStringLiteral("Нет для всех"));
    // DefaultNo has no effect unless No is offered too.
    if ((buttons & DefaultNo) && (buttons & No))
        box.setDefaultButton(QMessageBox::No);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Pair &p : pairs) {
        if (pressed == p.theirs)
            return p.ours;
    }
    // Reached when the pressed button matches no entry in the table. The result is Cancel when
    // offered, else No when offered, else Ok.
    if (buttons & Cancel)
        return Cancel;
    return (buttons & No) ? No : Ok;
}

QStringList DialogPrompter::openFileNames(const QString &title, const QString &folder,
                                          const QString &name, const QStringList &filters,
                                          bool multiSelect)
{
    QFileDialog dialog(m_parent, title, folder);
    dialog.setNameFilters(filters);
    dialog.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!name.isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString DialogPrompter::saveFileName(const QString &title, const QString &folder,
                                     const QString &name, const QStringList &filters)
{
    QFileDialog dialog(m_parent, title, folder);
    dialog.setNameFilters(filters);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks about replacing itself, after the default extension is added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!name.isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> DialogPrompter::inputText(const QString &title, const QString &label,
                                                 const QString &text)
{
    bool ok = false;
    const QString value =
        QInputDialog::getText(m_parent, title, label, QLineEdit::Normal, text, &ok);
    // nullopt tells a cancel apart from empty text that was accepted.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace scrivlet

namespace scrivlet {

int DialogPrompter::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace scrivlet

namespace scrivlet {

struct TrackingPrompter::Depth
{
    // Bound to the prompter's counter. The destructor undoes the increment on every way out of the
    // wrapped call, a thrown exception included.
    explicit Depth(int &depth) : m_depth(depth) { ++m_depth; }
    ~Depth() { --m_depth; }
    int &m_depth;
};

Prompter::Button TrackingPrompter::ask(Icon icon, const QString &title, const QString &text,
                                       int buttons)
{
    // Counted for as long as the inner box is open, so busy() is true during that time.
    Depth d(m_depth);
    return m_inner.ask(icon, title, text, buttons);
}

QStringList TrackingPrompter::openFileNames(const QString &title, const QString &folder,
                                            const QString &name, const QStringList &filters,
                                            bool multiSelect)
{
    Depth d(m_depth);
    return m_inner.openFileNames(title, folder, name, filters, multiSelect);
}

QString TrackingPrompter::saveFileName(const QString &title, const QString &folder,
                                       const QString &name, const QStringList &filters)
{
    Depth d(m_depth);
    return m_inner.saveFileName(title, folder, name, filters);
}

std::optional<QString> TrackingPrompter::inputText(const QString &title, const QString &label,
                                                   const QString &text)
{
    Depth d(m_depth);
    return m_inner.inputText(title, label, text);
}

int TrackingPrompter::execDialog(QDialog &dialog)
{
    Depth d(m_depth);
    return m_inner.execDialog(dialog);
}

} // namespace scrivlet
