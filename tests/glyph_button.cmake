vedosys_add_test(tst_glyphbuttongeometry paint ${CMAKE_CURRENT_LIST_DIR}/tst_glyphbuttongeometry.cpp)
vedosys_add_test(tst_glyphresources widgets ${CMAKE_CURRENT_LIST_DIR}/tst_glyphresources.cpp)
vedosys_add_test(tst_glyphbutton widgets ${CMAKE_CURRENT_LIST_DIR}/tst_glyphbutton.cpp)

# Renders the contact sheet of all glyphs and sample buttons to PNG files for
# looking at; built with the tests, never run by ctest.
add_executable(glyphbutton_shots ${CMAKE_CURRENT_LIST_DIR}/glyphbutton_shots.cpp)
target_link_libraries(glyphbutton_shots PRIVATE vedosys_widgets)
