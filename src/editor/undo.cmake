# The undo history and the editing commands.
list(APPEND SCRIVLET_EDITOR_SOURCES
    editor/UndoHistory.cpp
)
list(APPEND SCRIVLET_EDITOR_UI_SOURCES
    editor/EditorCommands.cpp
)
# The editor control keeps its undo history in that logic.
target_link_libraries(scrivlet_platform PUBLIC scrivlet_core)
