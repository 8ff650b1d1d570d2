# A unit's summary at scale: department lists written as exported .xls, the
# consolidated order of the clerk's file (CPU, peak memory) and the summary
# window's first show against the main window's start-up. bench/compare cases
# u, v and w run them against their peers (bench/unit_peer.py: xlrd + pandas).
# Run by hand:  build/bin/bench_unit lists|summary|window ... (see the file)
add_executable(bench_unit ${CMAKE_CURRENT_LIST_DIR}/bench_unit.cpp)
target_link_libraries(bench_unit PRIVATE vedosys_widgets)
target_include_directories(bench_unit PRIVATE ${CMAKE_SOURCE_DIR}/tests)
