target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitList.h
  ${CMAKE_CURRENT_LIST_DIR}/UnitStore.h ${CMAKE_CURRENT_LIST_DIR}/UnitStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeskReader.h ${CMAKE_CURRENT_LIST_DIR}/DeskReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueLookup.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../common/FileFingerprint.h ${CMAKE_CURRENT_LIST_DIR}/../common/FileFingerprint.cpp)
