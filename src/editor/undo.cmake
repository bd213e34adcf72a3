# The undo history and the editing commands.
list(APPEND SCRIVLET_EDITOR_UI_SOURCES
    editor/EditorCommands.cpp
)
