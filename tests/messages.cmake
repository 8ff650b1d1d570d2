# What a failure tells the user: the engine's result codes and the system's
# reasons in Chinese with the engine's words as the detail, the start-up
# messages by cause, and the command line's English.
vedosys_add_test(tst_error_messages widgets ${CMAKE_CURRENT_LIST_DIR}/tst_error_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
