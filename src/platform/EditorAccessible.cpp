/*
 * Gives assistive technology a text interface to each EditorControl, answering in UTF-16 character
 * offsets. These are converted to and from the editor's byte positions through offsetFromPosition
 * and positionFromOffset. install registers a factory once per process, and the factory builds one
 * of these for any object that is an EditorControl. Every query reads the editor live, with no
 * state kept here. Only a single selection, index 0, is reported or changed.
 */
#include "EditorAccessible.h"

#include "EditorControl.h"

#include <QAccessible>

#include <algorithm>

namespace scrivlet {

namespace {

// Returning nullptr for other objects leaves them to other factories and Qt's own accessibles.
QAccessibleInterface *editorFactory(const QString &, QObject *object)
{
    if (auto *editor = qobject_cast<EditorControl *>(object))
        return new EditorAccessible(editor);
    return nullptr;
}

} // namespace

EditorAccessible::EditorAccessible(EditorControl *editor)
    : QAccessibleWidget(editor, QAccessible::EditableText)
{
}

void EditorAccessible::install()
{
    // Factories installed later are asked first.
    static const bool installed = [] {
        QAccessible::installFactory(editorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

EditorControl *EditorAccessible::editor() const
{
    return static_cast<EditorControl *>(widget());
}

void *EditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the text interface is added; every other interface kind goes to the widget base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString EditorAccessible::text(QAccessible::Text t) const
{
    // The accessible name is the widget's objectName.
    if (t == QAccessible::Name)
        return editor()->objectName();
    return QAccessibleWidget::text(t);
}

void EditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    // Any index other than 0, or no selection at all, answers an empty range at 0.
    if (selectionIndex == 0 && editor()->hasSelectedText()) {
        *startOffset = editor()->selectionStart();
        *endOffset = editor()->selectionEnd();
    } else {
        *startOffset = *endOffset = 0;
    }
}

int EditorAccessible::selectionCount() const
{
    return editor()->hasSelectedText() ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        // The selection collapses onto the caret; the caret itself stays where it is.
        const int caret = cursorPosition();
        editor()->setSelectionRange(caret, caret);
    }
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        editor()->setSelectionRange(startOffset, endOffset);
}

int EditorAccessible::cursorPosition() const
{
    // The editor keeps the caret as a byte position; the conversion gives a UTF-16 offset.
    return editor()->offsetFromPosition(editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void EditorAccessible::setCursorPosition(int position)
{
    editor()->setSelectionRange(position, position);
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    EditorControl *e = editor();
    const int length = e->documentLength();
    startOffset = std::clamp(startOffset, 0, length);
    // A negative end means up to the end of the text; otherwise end is kept between start and
    // length. Example: with length 10, text(3, -1) reads 3 to 10, and text(8, 4) gives an empty
    // string because end is raised to 8.
    endOffset = endOffset < 0 ? length : std::clamp(endOffset, startOffset, length);
    const long start = e->positionFromOffset(startOffset);
    const long end = e->positionFromOffset(endOffset);
    // Reads straight from the editor's buffer by byte range, without copying the whole document.
    const auto *bytes = reinterpret_cast<const char *>(e->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return bytes ? QString::fromUtf8(bytes, end - start) : QString();
}

int EditorAccessible::characterCount() const
{
    return editor()->documentLength();
}

QRect EditorAccessible::characterRect(int offset) const
{
    EditorControl *e = editor();
    const long pos = e->positionFromOffset(offset);
    const int x = static_cast<int>(
        e->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = static_cast<int>(
        e->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    const long line = e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                       static_cast<unsigned long>(pos));
    const int height = static_cast<int>(
        e->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    const QPoint topLeft = e->viewport()->mapToGlobal(QPoint(x, y));
    // The box is half the line height wide, at least 1 pixel, because only the character's point
    // and the line height are known.
    return QRect(topLeft, QSize(qMax(1, height / 2), height));
}

int EditorAccessible::offsetAtPoint(const QPoint &point) const
{
    EditorControl *e = editor();
    const QPoint p = e->viewport()->mapFromGlobal(point);
    // The close variant returns -1 when the point is away from any text, and that is passed on as
    // -1.
    const long pos = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                      static_cast<unsigned long>(p.x()), static_cast<long>(p.y()));
    return pos < 0 ? -1 : e->offsetFromPosition(pos);
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    EditorControl *e = editor();
    // End goes in the first argument and start in the second. The editor favours the second
    // position when the range does not fit, so the start of the substring stays in view.
    e->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE,
                     static_cast<unsigned long>(e->positionFromOffset(endIndex)),
                     e->positionFromOffset(startIndex));
}

QString EditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

} // namespace scrivlet
