# The editor's undo history at work and the editing commands.
scrivlet_ui_test(test_editor_undo editor/UndoEditorTest.cpp)
scrivlet_ui_test(test_editor_commands_window editor/EditorCommandsWindowTest.cpp)
