# The to-do list, the user help list and the program's help: logic, then the real window.
scrivlet_core_test(test_reference_todo_core reference/ToDoLogicTest.cpp)
scrivlet_ui_test(test_reference_todo_window reference/ToDoWindowTest.cpp)
# Every page the program opens is shipped.
scrivlet_core_test(test_reference_help_pages reference/HelpPagesTest.cpp)
target_compile_definitions(test_reference_help_pages PRIVATE
    SCRIVLET_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
