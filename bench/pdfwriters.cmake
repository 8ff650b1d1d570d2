# The PDF back ends compared on the same laid-out pages (bench_pdfwriters.cpp).
pkg_check_modules(BENCH_CAIRO QUIET IMPORTED_TARGET cairo-pdf cairo-ft fontconfig)
if(BENCH_CAIRO_FOUND)
  add_executable(bench_pdfwriters ${CMAKE_CURRENT_LIST_DIR}/bench_pdfwriters.cpp)
  target_link_libraries(bench_pdfwriters PRIVATE vedosys_paint PkgConfig::BENCH_CAIRO)
endif()
