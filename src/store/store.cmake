target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Connection.h ${CMAKE_CURRENT_LIST_DIR}/Connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileKey.h ${CMAKE_CURRENT_LIST_DIR}/FileKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Statement.h ${CMAKE_CURRENT_LIST_DIR}/Statement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowBlob.h ${CMAKE_CURRENT_LIST_DIR}/RowBlob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableReader.h ${CMAKE_CURRENT_LIST_DIR}/TableReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowedTable.h ${CMAKE_CURRENT_LIST_DIR}/WindowedTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchCondition.h ${CMAKE_CURRENT_LIST_DIR}/SearchCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowCondition.h ${CMAKE_CURRENT_LIST_DIR}/StoredSchema.h
  ${CMAKE_CURRENT_LIST_DIR}/DataSet.h ${CMAKE_CURRENT_LIST_DIR}/DataSet.cpp ${CMAKE_CURRENT_LIST_DIR}/DataSetEditing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSetReload.cpp ${CMAKE_CURRENT_LIST_DIR}/RowChangedError.h
  ${CMAKE_CURRENT_LIST_DIR}/Kind.h ${CMAKE_CURRENT_LIST_DIR}/Kind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSource.h ${CMAKE_CURRENT_LIST_DIR}/GridColumn.h
  ${CMAKE_CURRENT_LIST_DIR}/CsvReader.h ${CMAKE_CURRENT_LIST_DIR}/CsvReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Database.h ${CMAKE_CURRENT_LIST_DIR}/Database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueBuilder.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchKeyTable.h ${CMAKE_CURRENT_LIST_DIR}/SearchKeyTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueUpdate.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueIndexes.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueIndexes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialOrderReader.h ${CMAKE_CURRENT_LIST_DIR}/SerialOrderReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IssueLog.h ${CMAKE_CURRENT_LIST_DIR}/IssueLog.cpp)
target_sources(vedosys_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DatabaseOpenError.h)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataVersion.h ${CMAKE_CURRENT_LIST_DIR}/DataVersion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableGeneration.h ${CMAKE_CURRENT_LIST_DIR}/TableGeneration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderSerial.h ${CMAKE_CURRENT_LIST_DIR}/OrderSerial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseLock.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseLock.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EngineError.h ${CMAKE_CURRENT_LIST_DIR}/EngineError.cpp)

# A database file put into the database folder on a first start.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseInstall.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseInstall.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderListTables.h ${CMAKE_CURRENT_LIST_DIR}/OrderListTables.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Sha1Lanes.h ${CMAKE_CURRENT_LIST_DIR}/Sha1Lanes.cpp)
# Past years of orders, renewals and their undo; the lists the program makes itself.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StoredOrder.h ${CMAKE_CURRENT_LIST_DIR}/StoredOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderHistory.h ${CMAKE_CURRENT_LIST_DIR}/OrderHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalPlanTable.h ${CMAKE_CURRENT_LIST_DIR}/RenewalPlanTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueEntries.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueTable.h)
# The unit's collected department lists, another desk's database read-only, catalogue lookups.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitList.h
  ${CMAKE_CURRENT_LIST_DIR}/UnitStore.h ${CMAKE_CURRENT_LIST_DIR}/UnitStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitStoreReading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeskReader.h ${CMAKE_CURRENT_LIST_DIR}/DeskReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueLookup.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueLookup.cpp)
