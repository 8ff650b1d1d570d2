# Store and catalogue search: search times against SQLCipher's own loop, the
# start-up open + first listing, and resident memory with 100,000 rows loaded.
# Run by hand:  build/bin/bench_store [--rows N] [--runs N]
add_executable(bench_store ${CMAKE_CURRENT_LIST_DIR}/bench_store.cpp ${CMAKE_CURRENT_LIST_DIR}/BenchSupport.h
                           ${CMAKE_CURRENT_LIST_DIR}/SyntheticCatalogue.cpp)
target_link_libraries(bench_store PRIVATE vedosys_core)

# The catalogue grid over 1,000 and 100,000 rows: building the view and
# painting its first screen must not grow with the row count.
# Run by hand:  QT_QPA_PLATFORM=offscreen build/bin/bench_grid [--runs N]
add_executable(bench_grid ${CMAKE_CURRENT_LIST_DIR}/bench_grid.cpp
                          ${CMAKE_CURRENT_LIST_DIR}/SyntheticCatalogue.cpp)
target_link_libraries(bench_grid PRIVATE vedosys_widgets)
