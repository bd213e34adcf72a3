# The automatic refresh: timer to page loaded.
add_executable(bench_preview bench_preview.cpp)
target_link_libraries(bench_preview PRIVATE scrivlet_app)
scrivlet_target_defaults(bench_preview)
set_target_properties(bench_preview PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
