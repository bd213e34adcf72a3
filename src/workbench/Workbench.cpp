/*
 * Read the editor and file name of currentEntry, giving nullptr or an empty string when there is
 * no current document.
 */
#include "Workbench.h"

#include "documents/EditorEntry.h"

namespace scrivlet {

EditorControl *Workbench::currentEditor() const
{
    EditorEntry *e = currentEntry();
    return e ? e->memo : nullptr;
}

QString Workbench::currentFileName() const
{
    EditorEntry *e = currentEntry();
    return e ? e->fileName : QString();
}

} // namespace scrivlet
