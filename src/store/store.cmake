# store/: the engine. The only folder that includes the engine's header: connection and
# keying, statements, data sets, readers, conditions, indexes, the lock, the data version,
# the order serial, and the five stored tables' names.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Connection.h ${CMAKE_CURRENT_LIST_DIR}/Connection.cpp ${CMAKE_CURRENT_LIST_DIR}/UntrustedOpen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileKey.h ${CMAKE_CURRENT_LIST_DIR}/FileKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Statement.h ${CMAKE_CURRENT_LIST_DIR}/Statement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineError.h ${CMAKE_CURRENT_LIST_DIR}/EngineError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseOpenError.h
  ${CMAKE_CURRENT_LIST_DIR}/RowBlob.h ${CMAKE_CURRENT_LIST_DIR}/RowBlob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableReader.h ${CMAKE_CURRENT_LIST_DIR}/TableReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowedTable.h ${CMAKE_CURRENT_LIST_DIR}/WindowedTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchCondition.h ${CMAKE_CURRENT_LIST_DIR}/SearchCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowCondition.h ${CMAKE_CURRENT_LIST_DIR}/StoredSchema.h
  ${CMAKE_CURRENT_LIST_DIR}/DataSet.h ${CMAKE_CURRENT_LIST_DIR}/DataSet.cpp ${CMAKE_CURRENT_LIST_DIR}/DataSetEditing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSetReload.cpp ${CMAKE_CURRENT_LIST_DIR}/RowChangedError.h
  ${CMAKE_CURRENT_LIST_DIR}/Kind.h ${CMAKE_CURRENT_LIST_DIR}/Kind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSource.h ${CMAKE_CURRENT_LIST_DIR}/GridColumn.h ${CMAKE_CURRENT_LIST_DIR}/ValueTable.h
  ${CMAKE_CURRENT_LIST_DIR}/Database.h ${CMAKE_CURRENT_LIST_DIR}/Database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchKeyTable.h ${CMAKE_CURRENT_LIST_DIR}/SearchKeyTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueIndexes.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueIndexes.cpp)
# Two programs on one file: what each sees and writes.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataVersion.h ${CMAKE_CURRENT_LIST_DIR}/DataVersion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableGeneration.h ${CMAKE_CURRENT_LIST_DIR}/TableGeneration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderSerial.h ${CMAKE_CURRENT_LIST_DIR}/OrderSerial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseLock.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseLock.cpp)
# The order list and the customer record as stored; a database copied in on a first start.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StoredOrder.h ${CMAKE_CURRENT_LIST_DIR}/StoredOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListTables.h ${CMAKE_CURRENT_LIST_DIR}/OrderListTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseInstall.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseInstall.cpp)
