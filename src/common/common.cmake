target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppError.h
  ${CMAKE_CURRENT_LIST_DIR}/Clock.h ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileError.h
  ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.h ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.h ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.h ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp)
target_sources(vedosys_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Text.h)
