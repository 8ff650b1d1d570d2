vedosys_add_test(tst_biff_writer core ${CMAKE_CURRENT_LIST_DIR}/tst_biff_writer.cpp)
vedosys_add_test(tst_grid_export core ${CMAKE_CURRENT_LIST_DIR}/tst_grid_export.cpp)
target_sources(tst_grid_export PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h)
