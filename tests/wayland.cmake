# The window under a headless Wayland compositor (weston), on Qt's wayland
# platform; skipped when weston or qt6-wayland is missing.
vedosys_add_test(tst_wayland_window core ${CMAKE_CURRENT_LIST_DIR}/tst_wayland_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/CliSite.h)
target_compile_definitions(tst_wayland_window PRIVATE VEDOSYS_GUI="$<TARGET_FILE:vedosys>")
add_dependencies(tst_wayland_window vedosys)
