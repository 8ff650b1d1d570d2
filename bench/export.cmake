# Spreadsheet export: time against one plain write of the same bytes, and the
# resident memory the export adds at 2,000 and 20,000 orders. Run by hand:
#   build/bin/bench_export
add_executable(bench_export ${CMAKE_CURRENT_LIST_DIR}/bench_export.cpp)
target_link_libraries(bench_export PRIVATE vedosys_core)
target_include_directories(bench_export PRIVATE ${CMAKE_SOURCE_DIR}/tests)
