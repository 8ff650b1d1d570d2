# Browsing a catalogue by category, the dates that matter (the date line and
# vedosys-cli status) and the year at a glance (the series and its chart).
vedosys_add_test(tst_glance core ${CMAKE_CURRENT_LIST_DIR}/tst_glance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
