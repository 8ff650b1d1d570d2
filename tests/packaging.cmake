# The settings file installed by the package is derived from config/vedosys.ini
# at build time (cmake/IniSetKey.cmake); these cases pin that rewrite.
add_test(NAME installedIni_folderKey_setExactlyOnce
         COMMAND ${CMAKE_COMMAND} -DSCRIPT=${CMAKE_SOURCE_DIR}/cmake/IniSetKey.cmake
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/ini_set_key -P ${CMAKE_CURRENT_LIST_DIR}/support/ini_set_key_cases.cmake)
