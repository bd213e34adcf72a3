# scrivlet-tools: the text tools for batch work on whole sites.
include(GNUInstallDirs)
add_executable(scrivlet-tools tools/main.cpp)
target_link_libraries(scrivlet-tools PRIVATE scrivlet_core)
scrivlet_target_defaults(scrivlet-tools)
install(TARGETS scrivlet-tools RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
