#pragma once

#include "StylixRules.h"

#include "platform/TextCodec.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class QCheckBox;
class QLineEdit;
class QsciLexer;
class QSplitter;
class QTabWidget;

namespace scrivlet {

class CommandRegistry;
class EditorControl;
class ProcessRunner;
class Prompter;
class RuleBuilderPanel;
class SettingsStore;
class WebView;

// Stylix's window: the "Css" tab with the style sheet editor, the "Просмотр" tab with the
// sample page and its HTML editor, and the settings column with the rule builder and the
// options. The style sheet's file name is the window's state; the caption shows it.
class StylixWindow : public QMainWindow
{
    Q_OBJECT
public:
    struct Options
    {
        // Questions and file dialogs; null: the real dialogs.
        Prompter *prompter = nullptr;
        // Starts the desktop's handler for help; null: a real runner.
        ProcessRunner *runner = nullptr;
    };

    explicit StylixWindow(const Options &options, QWidget *parent = nullptr);
    ~StylixWindow() override;

    EditorControl *styleEditor() const { return m_styleEditor; }
    EditorControl *htmlEditor() const { return m_htmlEditor; }
    WebView *preview() const { return m_preview; }
    QTabWidget *workPages() const { return m_pages; }
    RuleBuilderPanel *ruleBuilder() const { return m_ruleBuilder; }
    CommandRegistry &commands() const { return *m_commands; }
    QAction *command(const char *id) const;

    // Empty for a text that has no file yet.
    QString fileName() const { return m_fileName; }
    bool isTextModified() const { return m_modified; }
    // The HTML editor panel's height: 0 while it is hidden.
    int htmlPanelHeight() const;
    StylixOptions currentOptions() const;

    // The commands, as the menus run them; false when the user cancelled or a write failed.
    void newCss();
    void openCss();
    bool openFile(const QString &path);
    bool saveCss();
    bool saveCssAs();
    // Asks whether to save a modified text; false: the command that asked must not go on.
    bool confirmSave();
    void insertText(const QString &text);
    void updateActions();
    void updateActionsWhenIdle() { m_idleUpdate.start(); }
    // Shows the edited text in the page now rather than after the pause in typing.
    void applyLiveCss();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommands();
    void buildMenus();
    QWidget *buildCssPanel();
    QWidget *buildOptionPanel();
    QWidget *buildOptionsPage();
    QWidget *buildPreviewPage();
    QWidget *fileNameBox(QLineEdit *edit, const QString &label, const QString &title,
                         const QStringList &filters);

    void applyOptions(const StylixOptions &options);
    void writeSettings();
    void setFileName(const QString &name);
    void setModifiedMarker(bool modified);
    bool writeCss(const QString &path);
    void undo();
    void redo();
    void clearText();
    void insertStyleBlock();
    void wrapInStyleTag();
    void insertColor();
    void showHelp();
    void setLightCode(bool on);
    void setCaretLineMarked(bool on);
    void setHtmlPanelShown(bool shown);
    void applyPanelHeight();
    void showPreview();
    void saveHtml();
    void message(const QString &text);

    std::unique_ptr<Prompter> m_ownPrompter;
    std::unique_ptr<ProcessRunner> m_ownRunner;
    Prompter *m_prompter = nullptr;
    ProcessRunner *m_runner = nullptr;
    CommandRegistry *m_commands = nullptr;

    QTabWidget *m_pages = nullptr;
    EditorControl *m_styleEditor = nullptr;
    EditorControl *m_htmlEditor = nullptr;
    WebView *m_preview = nullptr;
    QSplitter *m_previewSplitter = nullptr;
    QWidget *m_htmlPanel = nullptr;
    RuleBuilderPanel *m_ruleBuilder = nullptr;
    QsciLexer *m_cssLexer = nullptr;

    QCheckBox *m_lightCode = nullptr;
    QCheckBox *m_lineSel = nullptr;
    QCheckBox *m_editorState = nullptr;
    QCheckBox *m_groupUndo = nullptr;
    QCheckBox *m_saveUndo = nullptr;
    QLineEdit *m_cssSample = nullptr;
    QLineEdit *m_htmSample = nullptr;

    QString m_fileName;
    bool m_modified = false;
    // How the file was found, so that a save gives back the bytes not edited.
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_bom = false;
    LineBreaks m_lineBreaks = LineBreaks::Lf;
    // The same for the sample page in the HTML editor, and which page it holds.
    QString m_htmlFile;
    TextEncoding m_htmlEncoding = TextEncoding::Utf8;
    bool m_htmlBom = false;
    LineBreaks m_htmlLineBreaks = LineBreaks::Lf;

    // The HTML editor's height while shown, and what it goes back to when shown again.
    int m_panelHeight = 145;
    int m_rememberedHeight = 145;
    bool m_panelLaidOut = false;

    // The page follows the text a moment after typing stops.
    QTimer m_liveTimer;
    // Enabled states and captions follow once the change in hand is complete (an undo record
    // closes only after the editor reports the change).
    QTimer m_idleUpdate;
};

} // namespace scrivlet
