# Highlighting schemes, printing, export, the editor options dialog, templates and auto-correct.
list(APPEND SCRIVLET_EDITOR_SOURCES
    editor/StyledExport.cpp
)
list(APPEND SCRIVLET_EDITOR_UI_SOURCES
    editor/SchemeCommands.cpp
    editor/HighlightSchemes.cpp
    editor/EditorOptionsDialog.cpp
    editor/TemplatePicker.cpp
)
