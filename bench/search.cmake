# Replace all of 100,000 matches in a 20 MB page, plain text and expression.
add_executable(bench_search bench_search.cpp)
target_link_libraries(bench_search PRIVATE scrivlet_app)
scrivlet_target_defaults(bench_search)
set_target_properties(bench_search PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
