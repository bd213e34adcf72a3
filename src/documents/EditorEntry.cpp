#include "EditorEntry.h"

#include "platform/EditorControl.h"

namespace scrivlet {

EditorEntry::EditorEntry(QWidget *parent) : memo(new EditorControl(parent))
{
    memo->hide();
    // Keep the selection visible while the focus is elsewhere (the find dialogs need it).
    memo->SendScintilla(QsciScintillaBase::SCI_HIDESELECTION, 0UL);
}

EditorEntry::~EditorEntry()
{
    delete memo;
}

} // namespace scrivlet
