# Throughput of StripTags, ExtractLinks and ExtractEmailAddresses.
add_executable(bench_routines bench_routines.cpp)
target_link_libraries(bench_routines PRIVATE scrivlet_core)
scrivlet_target_defaults(bench_routines)
set_target_properties(bench_routines PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
