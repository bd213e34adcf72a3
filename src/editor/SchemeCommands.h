#pragma once

#include "documents/SchemeTemplates.h"
#include "platform/HighlightSchemes.h"
#include "workbench/Workbench.h"

#include <QObject>

namespace scrivlet {

class CommandRegistry;
class EditorControl;
class Workbench;
struct CodeTemplate;

// The highlighting schemes and what hangs on them: the change of scheme, the editor options
// dialog, printing, export to HTML and RTF, code templates (Ctrl+J) and auto-correct.
class SchemeCommands : public QObject, public WorkbenchPart
{
    Q_OBJECT
public:
    explicit SchemeCommands(Workbench &bench, QObject *parent = nullptr);

    // A new document editor joins (called once per editor, before it is shown).
    void setUpEditor(EditorControl *editor);
    void updateActions() override;
    // The code templates and auto-correct lists go back to their files when they changed.
    void saveAtExit(QStringList *errors) override;

    HighlightSchemes &schemes() { return m_schemes; }
    // The code templates and auto-correct lists of the three schemes.
    SchemeTemplateSet &templates() { return m_templates; }

    // The list id of the code template list, among the editor's user lists.
    static constexpr int TemplateListId = 18;

    void OParserChangeClick(int scheme);
    void OParserClick();
    void FPPrintAllClick();
    void FPPrintSelectedBlockClick();
    void ConvertDocument(bool rtf);
    void OEditorOptionsClick();

signals:
    // Printing has reached a page (1-based), its progress dialog open.
    void printingPage(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void print(bool selectedLines);
    void showTemplates(EditorControl *editor);
    void insertTemplate(EditorControl *editor, long from, const CodeTemplate &t);
    void templateChosen(EditorControl *editor, const QString &item);
    void autoCorrect(EditorControl *editor, int character);
    const QList<CodeTemplate> *templatesOf(const EditorControl *editor) const;
    // Applies a scheme's settings to every editor that uses it.
    void applyToEditors(int scheme);
    // The built-in colours follow a switch between a light and a dark palette.
    void followPalette();

    Workbench &m_bench;
    CommandRegistry &m_commands;
    HighlightSchemes m_schemes;
    SchemeTemplateSet m_templates;
    // Where the template list was opened: the start of what it replaces.
    long m_templateListFrom = -1;
};

} // namespace scrivlet
