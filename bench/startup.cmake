# Cold start of the whole program beside the web engine alone.
add_executable(engine_only engine_only.cpp)
target_link_libraries(engine_only PRIVATE scrivlet_app)
scrivlet_target_defaults(engine_only)
set_target_properties(engine_only PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")

add_executable(bench_startup bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE Qt6::Core)
scrivlet_target_defaults(bench_startup)
set_target_properties(bench_startup PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
