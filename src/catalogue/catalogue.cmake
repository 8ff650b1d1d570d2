target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueSearch.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueSearch.cpp)
