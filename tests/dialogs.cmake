vedosys_add_test(tst_orderdialog widgets ${CMAKE_CURRENT_LIST_DIR}/tst_orderdialog.cpp)
vedosys_add_test(tst_customerdialog widgets ${CMAKE_CURRENT_LIST_DIR}/tst_customerdialog.cpp)

# Renders both dialogs to PNG files for looking at; built with the tests,
# never run by ctest.
add_executable(dialogs_shots ${CMAKE_CURRENT_LIST_DIR}/dialogs_shots.cpp)
target_link_libraries(dialogs_shots PRIVATE vedosys_widgets Qt6::Test)
