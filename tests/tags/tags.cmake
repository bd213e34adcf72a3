# Tag insertion logic: group files, favourites, the insertion rules, snippet builders, slots.
scrivlet_core_test(test_tags_core
    tags/TagInsertionTest.cpp
    tags/TagFilesTest.cpp
    tags/SnippetBuildersTest.cpp
    tags/SlotsTest.cpp)
target_compile_definitions(test_tags_core PRIVATE
    SCRIVLET_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
# The "Вставка" menu's small builders in the real window.
scrivlet_ui_test(test_tags_insert_window tags/InsertWindowTest.cpp)
# The tag tool bar: group menus, favourites and their organizer in the real window.
scrivlet_ui_test(test_tags_groups_window tags/TagGroupsWindowTest.cpp)
