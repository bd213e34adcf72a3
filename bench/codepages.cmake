# Throughput of code page conversion and detection on 5 MB and 50 MB pages.
add_executable(bench_codepages bench_codepages.cpp)
target_link_libraries(bench_codepages PRIVATE scrivlet_core)
scrivlet_target_defaults(bench_codepages)
set_target_properties(bench_codepages PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
