vedosys_add_test(tst_qevbtngeometry core ${CMAKE_CURRENT_LIST_DIR}/tst_qevbtngeometry.cpp)
vedosys_add_test(tst_glyphresources widgets ${CMAKE_CURRENT_LIST_DIR}/tst_glyphresources.cpp)
vedosys_add_test(tst_qevbtn widgets ${CMAKE_CURRENT_LIST_DIR}/tst_qevbtn.cpp)

# Renders the contact sheet of all glyphs and sample buttons to PNG files for
# looking at; built with the tests, never run by ctest.
add_executable(qevbtn_shots ${CMAKE_CURRENT_LIST_DIR}/qevbtn_shots.cpp)
target_link_libraries(qevbtn_shots PRIVATE vedosys_widgets)
