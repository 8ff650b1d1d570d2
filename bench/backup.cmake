# A backup of a file of 300,000 orders (its bytes read under the engine's
# shared lock into a FileReplacer) against copying the file with cp; target 1.5x.
# Run by hand:  build/bin/bench_backup [--orders N] [--runs N]
add_executable(bench_backup ${CMAKE_CURRENT_LIST_DIR}/bench_backup.cpp)
target_link_libraries(bench_backup PRIVATE vedosys_core)
target_include_directories(bench_backup PRIVATE ${CMAKE_SOURCE_DIR}/tests)
