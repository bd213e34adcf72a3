#pragma once

#include <QAccessibleWidget>

namespace scrivlet {

class EditorControl;

// What assistive technology sees of a document editor: its text, caret and selection in
// character offsets. Offsets come from the editor's line index, so asking for them costs the
// same at the end of a 20 MB page as at its start (the component's own accessible counted the
// characters from the start of the text after every repaint).
class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit EditorAccessible(EditorControl *editor);

    // Puts this accessible in place of the component's own for every document editor.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    EditorControl *editor() const;
};

} // namespace scrivlet
