#include "EditorEntry.h"

#include "platform/EditorControl.h"

namespace scrivlet {

namespace {
quint64 nextRecoveryKey = 0;
}

EditorEntry::EditorEntry(QWidget *parent)
    : memo(new EditorControl(parent)), recoveryKey(++nextRecoveryKey)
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
