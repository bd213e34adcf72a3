# Highlighting schemes, printing, export, the editor options dialog, templates and auto-correct.
list(APPEND SCRIVLET_EDITOR_UI_SOURCES
    editor/SchemeCommands.cpp
)
