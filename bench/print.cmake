if(benchmark_FOUND)
  add_executable(bench_printlayout ${CMAKE_CURRENT_LIST_DIR}/bench_printlayout.cpp)
  target_link_libraries(bench_printlayout PRIVATE vedosys_paint benchmark::benchmark)
endif()
