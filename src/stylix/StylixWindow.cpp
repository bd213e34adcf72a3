#include "StylixWindow.h"

#include "platform/EditorControl.h"
#include "platform/HighlightSchemes.h"
#include "platform/WebView.h"

#include <QTabWidget>

namespace scrivlet {

StylixWindow::StylixWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Stylix"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("WorkPageControl"));

    m_styleEditor = new EditorControl;
    m_styleEditor->setObjectName(QStringLiteral("MainSyntaxMemo"));
    // The style sheet is coloured by the HTML scheme, as in Scrivlet.
    HighlightSchemes().scheme(1).applyTo(m_styleEditor);
    m_pages->addTab(m_styleEditor, QStringLiteral("Css"));

    m_preview = new WebView;
    m_preview->setObjectName(QStringLiteral("WebBrowser"));
    m_pages->addTab(m_preview, QStringLiteral("Просмотр"));

    setCentralWidget(m_pages);
}

} // namespace scrivlet
