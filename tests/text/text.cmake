# The text logic alone: the undo history, word characters, search and replace.
add_executable(test_text text/UndoHistoryTest.cpp text/WordCharsTest.cpp text/TextSearchTest.cpp
    support/TestMain.cpp)
target_link_libraries(test_text PRIVATE scrivlet_text GTest::gtest Qt6::Core)
target_include_directories(test_text PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
scrivlet_target_defaults(test_text)
add_test(NAME test_text COMMAND test_text)
set_tests_properties(test_text PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
