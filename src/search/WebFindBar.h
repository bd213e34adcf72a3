#pragma once

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace scrivlet {

class WebView;

// Finding text on the page in the preview: a small bar with the text, "Далее", "Назад",
// "Учитывать регистр" and a close button. Typing finds as it goes; Enter finds the next
// match, Shift+Enter the previous one, Esc closes the bar and clears the highlight.
class WebFindBar : public QFrame
{
    Q_OBJECT
public:
    explicit WebFindBar(QWidget *parent = nullptr);

    // The page to search; the bar forgets a view that goes away.
    void setView(WebView *view);
    WebView *view() const { return m_view; }

    // Shows the bar with the focus in its text.
    void open();
    void findNext();
    void findPrevious();
    void closeBar();

    QString statusText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void find(bool backward);
    void showCount(int matches, int active);

    QPointer<WebView> m_view;
    QMetaObject::Connection m_found;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
    QCheckBox *m_case = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace scrivlet
