# The start-up benchmark's exit-after-first-paint hook of the window program.
vedosys_add_test(tst_bench_exit_after_paint widgets ${CMAKE_CURRENT_LIST_DIR}/tst_bench_exit_after_paint.cpp)
