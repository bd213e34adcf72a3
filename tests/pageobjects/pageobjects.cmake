# The page object window: the scans over a page's source and the inventory, then the window
# itself with the real browser engine.
scrivlet_core_test(test_pageobjects_core pageobjects/PageObjectsTest.cpp)
scrivlet_ui_test(test_pageobjects_window pageobjects/PageObjectWindowTest.cpp)
