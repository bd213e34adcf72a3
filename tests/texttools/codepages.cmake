# Code page conversion and detection, and the scrivlet-tools program run as a user would.
scrivlet_core_test(test_codepages
    texttools/RusCodTest.cpp
    texttools/CodePageDetectTest.cpp
)

scrivlet_core_test(test_scrivlet_tools tools/ToolsTest.cpp)
add_dependencies(test_scrivlet_tools scrivlet-tools)
target_compile_definitions(test_scrivlet_tools PRIVATE SCRIVLET_BIN_DIR="${SCRIVLET_BIN_DIR}")
