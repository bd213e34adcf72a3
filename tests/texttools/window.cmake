# the text tools' window test
scrivlet_ui_test(test_texttools_window texttools/TextToolsWindowTest.cpp)
