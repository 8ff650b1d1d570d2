# Renewal of 2,000 and 20,000 orders (report made, confirmed, rows posted)
# against exporting the same orders to .xls, and its peak memory at both
# sizes. Run by hand:  build/bin/bench_renewal [--runs N]
add_executable(bench_renewal ${CMAKE_CURRENT_LIST_DIR}/bench_renewal.cpp)
target_link_libraries(bench_renewal PRIVATE vedosys_core)
target_include_directories(bench_renewal PRIVATE ${CMAKE_SOURCE_DIR}/tests)
