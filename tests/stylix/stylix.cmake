# Stylix: its rules without a window, then the real window with scripted dialogs and the real
# browser engine for the sample page.
add_executable(test_stylix_core stylix/StylixRulesTest.cpp support/TestMain.cpp)
target_link_libraries(test_stylix_core PRIVATE stylix_logic GTest::gtest Qt6::Core)
target_include_directories(test_stylix_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
scrivlet_target_defaults(test_stylix_core)
add_test(NAME test_stylix_core COMMAND test_stylix_core)
set_tests_properties(test_stylix_core PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 300)

add_executable(test_stylix_window stylix/StylixWindowTest.cpp support/ScriptedPrompter.cpp
    support/TestEnvironment.cpp)
target_link_libraries(test_stylix_window PRIVATE stylix_ui Qt6::Test)
target_include_directories(test_stylix_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
scrivlet_target_defaults(test_stylix_window)
target_compile_definitions(test_stylix_window PRIVATE SCRIVLET_BIN_DIR="${SCRIVLET_BIN_DIR}")
add_dependencies(test_stylix_window scrivlet_data)
add_test(NAME test_stylix_window COMMAND test_stylix_window)
set_tests_properties(test_stylix_window PROPERTIES TIMEOUT 600 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=${SCRIVLET_TEST_CHROMIUM_FLAGS};QT_LOGGING_RULES=qt.webenginecontext.info=false")
