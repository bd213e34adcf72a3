# The companions' rules without a window: expressions, gradient HTML, colour texts, the
# magnified area.
add_executable(test_companions_core
    utilities/companions/CompanionLogicTest.cpp
    support/TestMain.cpp)
target_link_libraries(test_companions_core PRIVATE scrivlet_companions GTest::gtest Qt6::Core)
scrivlet_target_defaults(test_companions_core)
add_test(NAME test_companions_core COMMAND test_companions_core)
set_tests_properties(test_companions_core PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 120)

# Their windows, driven as the user would: keys, clicks, the frozen screen.
add_executable(test_companions_window utilities/companions/CompanionWindowsTest.cpp)
target_link_libraries(test_companions_window PRIVATE scrivlet_calc_window
    scrivlet_magnifier_window scrivlet_gradient_window scrivlet_colorpicker_window Qt6::Test)
scrivlet_target_defaults(test_companions_window)
add_test(NAME test_companions_window COMMAND test_companions_window)
set_tests_properties(test_companions_window PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 120)

# Each program starts for real, shows its window and closes it on its own.
foreach(program scrivlet-calc scrivlet-magnifier scrivlet-gradient scrivlet-colorpicker)
    add_test(NAME test_companions_start_${program}
        COMMAND $<TARGET_FILE:${program}> -platform offscreen)
    set_tests_properties(test_companions_start_${program} PROPERTIES TIMEOUT 60
        ENVIRONMENT "SCRIVLET_COMPANION_QUIT_MS=700")
endforeach()
