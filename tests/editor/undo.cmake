# The undo history and the editing commands.
scrivlet_core_test(test_editor_undo_core editor/UndoHistoryTest.cpp)
scrivlet_ui_test(test_editor_undo editor/UndoEditorTest.cpp)
scrivlet_ui_test(test_editor_commands_window editor/EditorCommandsWindowTest.cpp)
