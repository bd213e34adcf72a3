# Search and replace: the matching, and the "Поиск" menu in the real window.
scrivlet_core_test(test_search_core search/TextSearchTest.cpp)
scrivlet_ui_test(test_search_window search/SearchWindowTest.cpp)
