# The floating tag panel in the real window: its buttons, options and their marks across starts.
scrivlet_ui_test(test_tags_panel_window tags/FloatingPanelWindowTest.cpp)
