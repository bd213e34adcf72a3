# The table builder and the image tag builder: their text as logic, their dialogs in the
# real window.
scrivlet_core_test(test_tags_builders tags/TableBuilderTest.cpp tags/ImageTagBuilderTest.cpp)
scrivlet_ui_test(test_tags_builders_window tags/BuildersWindowTest.cpp)
