# The issues of the orders: expected dates, check-in, late issues, the claim slip.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IssueRules.h ${CMAKE_CURRENT_LIST_DIR}/IssueRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExpectedIssues.h ${CMAKE_CURRENT_LIST_DIR}/ExpectedIssues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckIn.h ${CMAKE_CURRENT_LIST_DIR}/CheckIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClaimSlip.h ${CMAKE_CURRENT_LIST_DIR}/ClaimSlip.cpp)
# The unit's consolidated order as orders of the mail room, and the day's
# distribution slip of what came for the departments.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitOrderRows.h ${CMAKE_CURRENT_LIST_DIR}/UnitOrderRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DistributionSlip.h ${CMAKE_CURRENT_LIST_DIR}/DistributionSlip.cpp)
# The check-ins and claims as stored, and the orders read with their catalogue values.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IssueLog.h ${CMAKE_CURRENT_LIST_DIR}/IssueLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IssueCorrections.h ${CMAKE_CURRENT_LIST_DIR}/IssueCorrections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialOrderReader.h ${CMAKE_CURRENT_LIST_DIR}/SerialOrderReader.cpp)
# A check-in and its take-back recorded, for the window's undo and redo.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CheckInUndo.h ${CMAKE_CURRENT_LIST_DIR}/CheckInUndo.cpp)
