# A unit's summary: consolidated order of 20,000 / 200,000 lines (CPU, peak
# memory per run) and the taking in of many exported lists (bench/unit_peer.py
# does the same with xlrd and pandas).
# Run by hand:  build/bin/bench_unit summary 200000;  build/bin/bench_unit intake DIR 5000
add_executable(bench_unit ${CMAKE_CURRENT_LIST_DIR}/bench_unit.cpp)
target_link_libraries(bench_unit PRIVATE vedosys_core)
target_include_directories(bench_unit PRIVATE ${CMAKE_SOURCE_DIR}/tests)
