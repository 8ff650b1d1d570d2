# "清空" on 10,000 orders of one kind: time of OrderListCommands::clear(), one
# repaint signal, the other kinds kept; one subscribe's time as a note.
# Run by hand:  build/bin/bench_clear [--orders N] [--runs N]
add_executable(bench_clear ${CMAKE_CURRENT_LIST_DIR}/bench_clear.cpp)
target_link_libraries(bench_clear PRIVATE vedosys_core)
target_include_directories(bench_clear PRIVATE ${CMAKE_SOURCE_DIR}/tests)
