target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppError.h
  ${CMAKE_CURRENT_LIST_DIR}/Clock.h ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.h ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.h ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextDecoding.h ${CMAKE_CURRENT_LIST_DIR}/TextDecoding.cpp)
target_sources(vedosys_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Text.h)
