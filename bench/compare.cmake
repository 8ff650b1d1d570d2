# The floor of the window start-up case of bench/compare: a plain table window
# with the same exit-after-first-paint hook as the program. Run by bench/compare.
add_executable(minimal_table_window ${CMAKE_CURRENT_LIST_DIR}/minimal_table_window.cpp
                                    ${CMAKE_SOURCE_DIR}/src/app/BenchExitAfterPaint.cpp
                                    ${CMAKE_SOURCE_DIR}/src/app/AfterFirstPaint.cpp)
target_include_directories(minimal_table_window PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(minimal_table_window PRIVATE Qt6::Widgets)
