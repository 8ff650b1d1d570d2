vedosys_add_test(tst_store core ${CMAKE_CURRENT_LIST_DIR}/tst_store.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_catalogue core ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_makedb core ${CMAKE_CURRENT_LIST_DIR}/tst_makedb.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h
                 ${CMAKE_CURRENT_LIST_DIR}/support/Gb18030.h)
vedosys_add_test(tst_csv_reader core ${CMAKE_CURRENT_LIST_DIR}/tst_csv_reader.cpp ${CMAKE_CURRENT_LIST_DIR}/support/Gb18030.h)
vedosys_add_test(tst_pinyin core ${CMAKE_CURRENT_LIST_DIR}/tst_pinyin.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_catalogue_update core ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue_update.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_database_open core ${CMAKE_CURRENT_LIST_DIR}/tst_database_open.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
# The key of an existing file, derived by the program (PBKDF2-HMAC-SHA1).
vedosys_add_test(tst_file_key core ${CMAKE_CURRENT_LIST_DIR}/tst_file_key.cpp)
vedosys_add_test(tst_catalogue_indexes core ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue_indexes.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_search_forms core ${CMAKE_CURRENT_LIST_DIR}/tst_search_forms.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
