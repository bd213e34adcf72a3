# Search and replace: the "Поиск" menu in the real window.
scrivlet_ui_test(test_search_window search/SearchWindowTest.cpp)
