# The application icon for the window, compiled into the executable itself so
# that it needs no Q_INIT_RESOURCE (dist/icons/render draws the PNG).
target_sources(vedosys PRIVATE ${CMAKE_CURRENT_LIST_DIR}/appicon.qrc)
