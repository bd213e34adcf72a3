#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

class QLineEdit;
class QTreeWidget;

namespace scrivlet {

// The small list Ctrl+J opens under the caret: the scheme's templates by name and description.
// Typing narrows it (to the names that begin with the typed text, or whose description holds
// it), Enter or a double click chooses, Escape closes.
class TemplatePicker : public QFrame
{
    Q_OBJECT
public:
    struct Item
    {
        QString name;
        QString description;
    };

    TemplatePicker(const QList<Item> &items, const QString &typed, QWidget *parent);

    // Shows it with its top left corner at the global position.
    void popup(const QPoint &at);
    QString filterText() const;
    // The names now listed, in order.
    QStringList shownNames() const;

signals:
    // The index into the items given at construction.
    void chosen(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void narrow();
    void choose();

    QList<Item> m_items;
    QLineEdit *m_filter = nullptr;
    QTreeWidget *m_list = nullptr;
};

} // namespace scrivlet
