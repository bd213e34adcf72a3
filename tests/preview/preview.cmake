# The preview's rules, and the preview pane in the real window with the real browser engine.
scrivlet_core_test(test_preview_core preview/PreviewRulesTest.cpp)
scrivlet_ui_test(test_preview_window preview/PreviewWindowTest.cpp)
