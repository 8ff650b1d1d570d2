# Expected issues of 20,000 orders for a year (CPU), and the check-in
# window's first show against the main window's start-up.
# Run by hand:  QT_QPA_PLATFORM=offscreen build/bin/bench_serials [--runs N]
add_executable(bench_serials ${CMAKE_CURRENT_LIST_DIR}/bench_serials.cpp)
target_link_libraries(bench_serials PRIVATE vedosys_widgets)
target_include_directories(bench_serials PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(bench_serials PRIVATE VEDOSYS_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
