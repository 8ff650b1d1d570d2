target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueSearch.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PinyinKeys.h ${CMAKE_CURRENT_LIST_DIR}/PinyinKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueImport.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueImport.cpp)
# Pinyin readings of Han characters come from ICU's transliterator.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET GLOBAL icu-uc icu-i18n)
target_link_libraries(vedosys_core PRIVATE PkgConfig::ICU)
