# String routines, statistics, extraction, navigation and the text commands of scrivlet-tools.
scrivlet_core_test(test_texttools_routines
    texttools/StringRoutinesTest.cpp
    texttools/ExtractionTest.cpp
    texttools/FileStatisticsTest.cpp
    texttools/TagNavigationTest.cpp
    texttools/TextToolCommandsTest.cpp
    texttools/RoutinesPropertyTest.cpp
)
