/*
 * Adds a replace row, a "prompt on replace" checkbox and a "Заменить все" button to the shared
 * search dialog, plus a four-way question box asked before each replacement. execute() prepares
 * the base controls, fills the replace box, and returns what run() yields. takeOver() extends the
 * base step with the replace history and records whether the run was started with "Заменить все".
 */
#include "ReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivlet {

ReplaceDialog::ReplaceDialog(QWidget *parent)
    : SearchDialog(QStringLiteral("Поиск и замена текста"), parent)
{
    setObjectName(QStringLiteral("EdReplDlg"));
    m_replBox = new QComboBox(this);
    m_replBox->setObjectName(QStringLiteral("ReplHistoryBox"));
    m_replBox->setEditable(true);
    m_replBox->setInsertPolicy(QComboBox::NoInsert);
    m_prompt = new QCheckBox(QStringLiteral("Диалог замены"), this);
    m_prompt->setObjectName(QStringLiteral("PromptOnReplBox"));
    m_replaceAll = new QPushButton(QStringLiteral("Заменить все"), this);
    m_replaceAll->setObjectName(QStringLiteral("ReplaceAllButton"));
    // A third closing result, besides OK and Cancel, that run() lets through.
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { done(ReplaceAll); });
    // OK comes first and so is the default button for Return.
    build(QStringLiteral("Заменить на"), m_replBox, m_prompt, {m_ok, m_replaceAll, m_cancel});
}

SearchDialog::Result ReplaceDialog::execute(Prompter &prompter, const QString &initial,
                                            const std::optional<QString> &replacement,
                                            const SearchOptions &options)
{
    // Unlike the find dialog, an empty initial text is not added and the last search text stays.
    prepare(initial, false, options);
    if (replacement) {
        // An empty replacement is not put in the history but still clears the field.
        if (!replacement->isEmpty())
            appendIfNew(m_replBox, *replacement);
        m_replBox->setEditText(*replacement);
    }
    return static_cast<Result>(run(prompter));
}

QString ReplaceDialog::replaceText() const
{
    return m_replBox->currentText();
}

QStringList ReplaceDialog::replaceHistory() const
{
    QStringList out;
    for (int i = 0; i < m_replBox->count(); ++i)
        out << m_replBox->itemText(i);
    return out;
}

bool ReplaceDialog::promptOnReplace() const
{
    return m_prompt->isChecked();
}

void ReplaceDialog::setPromptOnReplace(bool on)
{
    m_prompt->setChecked(on);
}

void ReplaceDialog::takeOver(int result)
{
    SearchDialog::takeOver(result);
    const QString replacement = replaceText();
    insertIfNew(m_replBox, replacement);
    // Any other accepted result (OK) clears the mode.
    m_replaceAllMode = result == ReplaceAll;
}

void ReplaceDialog::updateButtons()
{
    SearchDialog::updateButtons();
    // The null check covers calls made before this constructor has created the button.
    if (m_replaceAll)
        m_replaceAll->setEnabled(!searchText().isEmpty());
}

ReplaceQuestion::ReplaceQuestion(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceQuestionDlg"));
    setWindowTitle(title);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *top = new QVBoxLayout(this);
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("QuestionText"));
    // Plain text, so quoted search and replacement texts are never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    top->addWidget(m_text);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    const struct
    {
        const char *name;
        const char *caption;
        Answer answer;
    } buttons[] = {{"YesButton", "Да", Yes},
                   {"NoButton", "Нет", No},
                   {"CancelButton", "Отмена", Cancel},
                   {"AllButton", "Все", All}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        const Answer answer = b.answer;
        // Each button closes with its Answer as the result. Closing the window any other way gives
        // 0, which is Cancel.
        connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        row->addWidget(button);
        if (answer == Yes)
            button->setDefault(true);
    }
    top->addLayout(row);
}

QString ReplaceQuestion::text() const
{
    return m_text->text();
}

} // namespace scrivlet
