#pragma once

#include <QMainWindow>

class QTabWidget;

namespace scrivlet {

class EditorControl;
class WebView;

// The style sheet editor's window: the "Css" tab with the style sheet editor and the
// "Просмотр" tab with the sample page in the web view.
class StylixWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit StylixWindow(QWidget *parent = nullptr);

    EditorControl *styleEditor() const { return m_styleEditor; }
    WebView *preview() const { return m_preview; }

private:
    QTabWidget *m_pages = nullptr;
    EditorControl *m_styleEditor = nullptr;
    WebView *m_preview = nullptr;
};

} // namespace scrivlet
