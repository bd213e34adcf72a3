# The preview's rules, and the preview pane in the real window with the real browser engine.
scrivlet_core_test(test_preview_core preview/PreviewRulesTest.cpp)
scrivlet_ui_test(test_preview_window preview/PreviewWindowTest.cpp)
# A previewed page's reach, inside a network of the test's own where the system allows one.
scrivlet_ui_test(test_preview_isolation preview/PreviewIsolationTest.cpp support/NetworkLab.cpp)
target_link_libraries(test_preview_isolation PRIVATE Qt6::Network)
