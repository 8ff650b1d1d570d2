target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppError.h ${CMAKE_CURRENT_LIST_DIR}/Text.h
  ${CMAKE_CURRENT_LIST_DIR}/Clock.h ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileError.h
  ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.h ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemporaryFolder.h ${CMAKE_CURRENT_LIST_DIR}/TemporaryFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoreDumps.h ${CMAKE_CURRENT_LIST_DIR}/CoreDumps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseFolder.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalPath.h ${CMAKE_CURRENT_LIST_DIR}/LocalPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.h ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramVersion.h ${CMAKE_CURRENT_LIST_DIR}/ProgramVersion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunningProgram.h ${CMAKE_CURRENT_LIST_DIR}/RunningProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReason.h ${CMAKE_CURRENT_LIST_DIR}/SystemReason.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.h ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextDecoding.h ${CMAKE_CURRENT_LIST_DIR}/TextDecoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CsvReader.h ${CMAKE_CURRENT_LIST_DIR}/CsvReader.cpp)
# Only this file sees the version, so a new version does not rebuild everything.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ProgramVersion.cpp PROPERTIES
  COMPILE_DEFINITIONS VEDOSYS_VERSION="${PROJECT_VERSION}")
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileFingerprint.h ${CMAKE_CURRENT_LIST_DIR}/FileFingerprint.cpp)
