#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

namespace scrivlet {

// Every message box, question, input box and file dialog of the program goes through this
// interface, so tests can answer them without a modal window.
class Prompter
{
public:
    enum class Icon { Information, Warning, Error, Question };
    enum Button { Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8, NoToAll = 0x10 };
    // Added to the buttons of a question whose safe answer is No: Enter then means No.
    static constexpr int DefaultNo = 0x100;

    virtual ~Prompter() = default;

    // Returns the button pressed; closing the box counts as Cancel when offered, else the
    // last offered button of No or Ok.
    virtual Button ask(Icon icon, const QString &title, const QString &text, int buttons) = 0;

    // filters are Qt name filters ("HTML документы (*.htm*)").
    virtual QStringList openFileNames(const QString &title, const QString &folder,
                                      const QString &name, const QStringList &filters,
                                      bool multiSelect) = 0;
    virtual QString saveFileName(const QString &title, const QString &folder, const QString &name,
                                 const QStringList &filters) = 0;
    virtual std::optional<QString> inputText(const QString &title, const QString &label,
                                             const QString &text) = 0;

    // Shows a modal dialog of the program's own (About box, properties); returns its result.
    virtual int execDialog(QDialog &dialog) = 0;

    void message(Icon icon, const QString &title, const QString &text)
    {
        ask(icon, title, text, Ok);
    }
};

// The real dialogs.
class DialogPrompter : public Prompter
{
public:
    explicit DialogPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Button ask(Icon icon, const QString &title, const QString &text, int buttons) override;
    QStringList openFileNames(const QString &title, const QString &folder, const QString &name,
                              const QStringList &filters, bool multiSelect) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &name,
                         const QStringList &filters) override;
    std::optional<QString> inputText(const QString &title, const QString &label,
                                     const QString &text) override;
    int execDialog(QDialog &dialog) override;

private:
    QWidget *m_parent = nullptr;
};

// Passes everything to another prompter and knows while one of its questions or dialogs is
// open, so work that arrives meanwhile (a file handed over by a later start) can wait until
// the user has answered.
class TrackingPrompter : public Prompter
{
public:
    explicit TrackingPrompter(Prompter &inner) : m_inner(inner) {}

    bool busy() const { return m_depth > 0; }

    Button ask(Icon icon, const QString &title, const QString &text, int buttons) override;
    QStringList openFileNames(const QString &title, const QString &folder, const QString &name,
                              const QStringList &filters, bool multiSelect) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &name,
                         const QStringList &filters) override;
    std::optional<QString> inputText(const QString &title, const QString &label,
                                     const QString &text) override;
    int execDialog(QDialog &dialog) override;

private:
    struct Depth;
    Prompter &m_inner;
    int m_depth = 0;
};

} // namespace scrivlet
