# The editor control on its own: keys and the line number margin.
scrivlet_ui_test(test_platform_editor platform/EditorControlTest.cpp)
