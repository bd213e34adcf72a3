# The four companion programs: calculator, magnifier, text gradient and colour picker. Their
# rules (expressions, gradient HTML, colour texts, the magnified area) sit in a QtCore-only
# library so they are tested without a window; each window links Qt Widgets and the icon only.
add_library(scrivlet_companions STATIC)
target_sources(scrivlet_companions PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/calculator/Expression.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colorpicker/ColorText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gradient/TextGradient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/magnifier/MagnifierArea.cpp
)
target_include_directories(scrivlet_companions PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(scrivlet_companions PUBLIC Qt6::Core)
scrivlet_target_defaults(scrivlet_companions)

# Every companion lands in bin/ beside scrivlet, where its menu looks for it; the window is a
# library of its own so the window tests drive the same class the program shows.
function(scrivlet_companion program window_lib)
    add_library(${window_lib} STATIC ${ARGN})
    target_link_libraries(${window_lib} PUBLIC scrivlet_companions scrivlet_desktop Qt6::Widgets)
    scrivlet_target_defaults(${window_lib})
    add_executable(${program} main.cpp)
    target_link_libraries(${program} PRIVATE ${window_lib})
    target_compile_definitions(${program} PRIVATE SCRIVLET_VERSION="${PROJECT_VERSION}")
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${SCRIVLET_BIN_DIR}")
    scrivlet_target_defaults(${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/calculator)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/magnifier)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/gradient)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/colorpicker)
