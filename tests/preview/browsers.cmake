# The file under the caret and the browser items' rules; the outside browsers, the file under
# the caret and the picture wrapper page in the real window.
scrivlet_core_test(test_browsers_core preview/FileUnderCaretTest.cpp)
scrivlet_ui_test(test_browsers_window preview/BrowsersWindowTest.cpp)
