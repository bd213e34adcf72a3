# Keystrokes into a 20 MB page and one grouped undo of a long run of typing.
add_executable(bench_undo bench_undo.cpp)
target_link_libraries(bench_undo PRIVATE scrivlet_app)
scrivlet_target_defaults(bench_undo)
set_target_properties(bench_undo PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
