vedosys_add_test(tst_pagelayout paint ${CMAKE_CURRENT_LIST_DIR}/tst_pagelayout.cpp ${CMAKE_CURRENT_LIST_DIR}/OrderRowsFixture.h)
vedosys_add_test(tst_printpdf paint ${CMAKE_CURRENT_LIST_DIR}/tst_printpdf.cpp ${CMAKE_CURRENT_LIST_DIR}/OrderRowsFixture.h)
vedosys_add_test(tst_printersetup widgets ${CMAKE_CURRENT_LIST_DIR}/tst_printersetup.cpp)
vedosys_add_test(tst_printpreview widgets ${CMAKE_CURRENT_LIST_DIR}/tst_printpreview.cpp ${CMAKE_CURRENT_LIST_DIR}/OrderRowsFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h ${CMAKE_CURRENT_LIST_DIR}/support/LinkSwapper.h)
target_sources(tst_printpdf PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h)
vedosys_add_test(tst_printpdfwriter paint ${CMAKE_CURRENT_LIST_DIR}/tst_printpdfwriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderRowsFixture.h ${CMAKE_CURRENT_LIST_DIR}/FailingDevice.h)
vedosys_add_test(tst_reportpaper paint ${CMAKE_CURRENT_LIST_DIR}/tst_reportpaper.cpp ${CMAKE_CURRENT_LIST_DIR}/MemoryTable.h)
vedosys_add_test(tst_printoptions paint ${CMAKE_CURRENT_LIST_DIR}/tst_printoptions.cpp ${CMAKE_CURRENT_LIST_DIR}/OrderRowsFixture.h)
