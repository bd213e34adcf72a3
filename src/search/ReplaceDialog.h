#pragma once

#include "FindDialog.h"

#include <optional>

class QLabel;

namespace scrivlet {

// "Поиск и замена текста".
class ReplaceDialog : public SearchDialog
{
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent = nullptr);

    // A non-empty initial text goes into the history and is selected (an empty one leaves the
    // last search text); a given replacement, the empty one too, goes into the replace field,
    // none leaves the field as it is. Ok, ReplaceAll or Cancel.
    Result execute(Prompter &prompter, const QString &initial,
                   const std::optional<QString> &replacement, const SearchOptions &options);

    QString replaceText() const;
    QStringList replaceHistory() const;
    bool promptOnReplace() const;
    void setPromptOnReplace(bool on);
    // Set by "Заменить все", cleared by "OK".
    bool replaceAllMode() const { return m_replaceAllMode; }

protected:
    void takeOver(int result) override;
    void updateButtons() override;

private:
    QComboBox *m_replBox = nullptr;
    QCheckBox *m_prompt = nullptr;
    QPushButton *m_replaceAll = nullptr;
    bool m_replaceAllMode = false;
};

// The question before a replacement: "Да", "Нет", "Отмена" and "Все".
class ReplaceQuestion : public QDialog
{
    Q_OBJECT
public:
    enum Answer { Cancel = 0, Yes = 1, No = 2, All = 3 };

    ReplaceQuestion(const QString &title, const QString &text, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *m_text = nullptr;
};

} // namespace scrivlet
