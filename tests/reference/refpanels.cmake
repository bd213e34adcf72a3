# The reference panels' rules: tree files, the built-in trees, the swatch, the script list.
scrivlet_core_test(test_reference_core reference/ReferenceRulesTest.cpp)
# The inspector, palettes, symbols and scripts tabs in the real window.
scrivlet_ui_test(test_reference_window reference/ReferenceWindowTest.cpp)
