# The command line read before any window, the installed layout, and the programs' answers
# to --help, --version and unknown options.
add_executable(test_shell_start_options shell/StartOptionsTest.cpp support/TestMain.cpp)
target_link_libraries(test_shell_start_options PRIVATE scrivlet_desktop GTest::gtest Qt6::Test)
target_include_directories(test_shell_start_options PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
scrivlet_target_defaults(test_shell_start_options)
add_test(NAME test_shell_start_options COMMAND test_shell_start_options)

scrivlet_ui_test(test_shell_program_options shell/ProgramOptionsTest.cpp)
target_compile_definitions(test_shell_program_options PRIVATE
    SCRIVLET_VERSION="${PROJECT_VERSION}")
add_dependencies(test_shell_program_options stylix)

scrivlet_ui_test(test_shell_icons_window shell/IconsWindowTest.cpp)

# Installs the whole build into a temporary prefix, so it needs every installed program.
add_executable(test_shell_install shell/InstallTest.cpp)
target_link_libraries(test_shell_install PRIVATE Qt6::Gui Qt6::Test)
scrivlet_target_defaults(test_shell_install)
target_compile_definitions(test_shell_install PRIVATE
    SCRIVLET_CMAKE_COMMAND="${CMAKE_COMMAND}"
    SCRIVLET_BUILD_DIR="${CMAKE_BINARY_DIR}"
    SCRIVLET_VERSION="${PROJECT_VERSION}")
add_dependencies(test_shell_install scrivlet stylix scrivlet-tools)
add_test(NAME test_shell_install COMMAND test_shell_install)
set_tests_properties(test_shell_install PROPERTIES TIMEOUT 600 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=${SCRIVLET_TEST_CHROMIUM_FLAGS};QT_LOGGING_RULES=qt.webenginecontext.info=false")
