# The checker's logic: configuration text, command box, arguments, log.
scrivlet_core_test(test_tidy_core tidy/TidyLogicTest.cpp)
# The checker in the real window, run for real: its dialog, the run and its log, the marks.
scrivlet_ui_test(test_tidy_window tidy/TidyWindowTest.cpp)
