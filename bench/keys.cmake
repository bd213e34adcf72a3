# Keystroke to screen in the real window with a page in the preview.
add_executable(bench_keys bench_keys.cpp)
target_link_libraries(bench_keys PRIVATE scrivlet_app Qt6::Test)
scrivlet_target_defaults(bench_keys)
set_target_properties(bench_keys PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
