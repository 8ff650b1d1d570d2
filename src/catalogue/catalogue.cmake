# catalogue/: the three catalogues: built and updated from CSV files, searched, looked up by code.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueSearch.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueCategories.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueCategories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PinyinKeys.h ${CMAKE_CURRENT_LIST_DIR}/PinyinKeys.cpp)
# Pinyin readings of Han characters come from ICU's transliterator.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET GLOBAL icu-uc icu-i18n)
target_link_libraries(vedosys_core PRIVATE PkgConfig::ICU)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueBuilder.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueUpdate.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueCode.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueLookup.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueLookup.cpp)
