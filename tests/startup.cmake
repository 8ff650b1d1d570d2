# Start-up pieces shared by both programs: settings lookup, database folder, core dumps.
vedosys_add_test(tst_settings core ${CMAKE_CURRENT_LIST_DIR}/tst_settings.cpp)
vedosys_add_test(tst_database_folder core ${CMAKE_CURRENT_LIST_DIR}/tst_database_folder.cpp)
vedosys_add_test(tst_core_dumps core ${CMAKE_CURRENT_LIST_DIR}/tst_core_dumps.cpp)
# The database keyed on a worker while the window is built.
vedosys_add_test(tst_database_opening widgets ${CMAKE_CURRENT_LIST_DIR}/tst_database_opening.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
# Work put off until the window's first paint (the window icon).
vedosys_add_test(tst_after_first_paint widgets ${CMAKE_CURRENT_LIST_DIR}/tst_after_first_paint.cpp)
# The window's style: the menu bar's overflow icon read when first drawn.
vedosys_add_test(tst_deferred_icon_style widgets ${CMAKE_CURRENT_LIST_DIR}/tst_deferred_icon_style.cpp)
